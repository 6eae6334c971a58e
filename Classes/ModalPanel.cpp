#include "ModalPanel.h"

#include "MusicHelper.h"
#include "engine/core/action_composite.h"
#include "engine/core/action_interval.h"
#include "engine/platform/log.h"
#include "engine/ui/menu.h"

namespace temko {
namespace {

constexpr int kCloseEffect = 1;

void setMenuEnabled(engine::Node* node, bool enabled) {
    if (auto* menu = dynamic_cast<engine::Menu*>(node)) menu->setEnabled(enabled);
}

void setWorldMapInput(engine::Node* map, bool enabled) {
    if (!map) return;
    if (auto* blockable = dynamic_cast<PanelBlockable*>(map)) {
        blockable->setBlockedByPanel(!enabled);
    } else if (auto* layer = dynamic_cast<engine::Layer*>(map)) {
        layer->setTouchEnabled(enabled);
    }
    if (engine::Node* nodes = map->getChildByTag(ModalPanel::kWorldMapNodesTag)) {
        setMenuEnabled(nodes->getChildByTag(ModalPanel::kMenuTag), enabled);
    }
}

}  // namespace

void ModalPanel::setParentInput(engine::Node* parent, unsigned blocks, bool enabled) {
    if (!parent) return;
    if (blocks & kBlocksMenu) setMenuEnabled(parent->getChildByTag(kMenuTag), enabled);
    if (blocks & kBlocksWorldMap) setWorldMapInput(parent->getChildByTag(kWorldMapTag), enabled);
}

void ModalPanel::open(engine::Node* parent, engine::Node* container, const PanelOpening& opening) {
    if (!parent || !container) {
        engine::log("Classes/ModalPanel: panel %d not opened (no %s)", opening.tag,
                    parent ? "panel" : "parent");
        return;
    }
    setParentInput(parent, opening.blocks, false);
    // The container carries what was switched off, for the close to give back.
    container->setUserValue(static_cast<int64_t>(opening.blocks));
    MusicHelper::getInstance()->playEffect(kCloseEffect);
    container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    container->setPosition(opening.startPosition);
    container->runAction(engine::Sequence::create(
        engine::MoveTo::create(opening.moveDuration, opening.restingPosition),
        engine::JumpBy::create(opening.jumpDuration, engine::Vec2(0.f, 0.f), kJumpHeight, 1)));
    parent->addChild(container, kPanelZOrder, opening.tag);
}

bool ModalPanel::close(engine::Node* parent, int tag, bool reenable) {
    if (!parent) return false;
    engine::Node* container = parent->getChildByTag(tag);
    if (!container) return false;
    if (reenable) setParentInput(parent, static_cast<unsigned>(container->getUserValue()), true);
    parent->removeChild(container, true);
    return true;
}

void PanelLayer::menuCloseCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kCloseEffect);
    closeCallBack();
}

void PanelLayer::closeCallBack() {
    // Removing the container drops the last reference to this panel while its own
    // call-back is still running; keep it alive until the end of the frame.
    retain();
    autorelease();
    ModalPanel::close(parent_, tag_, reenablesParentOnClose());
}

}  // namespace temko
