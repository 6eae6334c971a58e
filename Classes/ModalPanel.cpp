/*
 * Opens panels over a screen and closes them again, holding back the input underneath in the
 * meantime. open switches off the parent's menus and map touch, stores in the container's user
 * value which of them it really switched off, and starts the motion described by a PanelOpening.
 * Closing reads that value, turns just those back on and removes the container. When no panel is
 * left, the world map is told, so it can restore what it held back itself.
 */
#include "ModalPanel.h"

#include <algorithm>

#include "MusicHelper.h"
#include "engine/core/action_composite.h"
#include "engine/core/action_interval.h"
#include "engine/platform/log.h"
#include "engine/ui/menu.h"

namespace temko {
namespace {

engine::Menu* menuAt(engine::Node* parent, int tag) {
    // Null both when no child has the tag and when the child is not a menu, so callers can treat
    // either as nothing to switch.
    return parent ? dynamic_cast<engine::Menu*>(parent->getChildByTag(tag)) : nullptr;
}

engine::Node* worldMap(engine::Node* parent) {
    return parent ? parent->getChildByTag(ModalPanel::kWorldMapTag) : nullptr;
}

engine::Menu* mapNodesMenu(engine::Node* parent) {
    engine::Node* map = worldMap(parent);
    engine::Node* nodes = map ? map->getChildByTag(ModalPanel::kWorldMapNodesTag) : nullptr;
    return menuAt(nodes, ModalPanel::kMenuTag);
}

bool mapTouchOn(engine::Node* map) {
    // The map's own blocking is asked before the plain layer switch. MapSprite is both kinds, and
    // its blocking also settles a drag in progress. Anything else counts as off, so it is never
    // recorded as switched off.
    if (auto* blockable = dynamic_cast<PanelBlockable*>(map)) return !blockable->isBlockedByPanel();
    if (auto* layer = dynamic_cast<engine::Layer*>(map)) return layer->isTouchEnabled();
    return false;
}

void setMapTouch(engine::Node* map, bool enabled) {
    if (auto* blockable = dynamic_cast<PanelBlockable*>(map)) {
        blockable->setBlockedByPanel(!enabled);
    } else if (auto* layer = dynamic_cast<engine::Layer*>(map)) {
        layer->setTouchEnabled(enabled);
    }
}

// Switches off those of `blocks` that are on now and returns them: a widget that
// something else already holds is left to that, so this panel's close leaves it alone.
unsigned switchOff(engine::Node* parent, unsigned blocks) {
    unsigned off = kBlocksNothing;
    auto take = [&](unsigned bit, engine::Menu* menu) {
        // Only a menu found on is taken. If a panel opens while the token walks, the level buttons
        // are already off, so their bit stays out of the result and closing the panel does not
        // turn them on too early.
        if (!(blocks & bit) || !menu || !menu->isEnabled()) return;
        menu->setEnabled(false);
        off |= bit;
    };
    take(kBlocksMenu, menuAt(parent, ModalPanel::kMenuTag));
    take(kBlocksSecondMenu, menuAt(parent, ModalPanel::kSecondMenuTag));
    take(kBlocksMapNodes, mapNodesMenu(parent));
    engine::Node* map = worldMap(parent);
    if ((blocks & kBlocksMapTouch) && map && mapTouchOn(map)) {
        setMapTouch(map, false);
        off |= kBlocksMapTouch;
    }
    return off;
}

engine::FiniteTimeAction* plainMotionOf(const PanelOpening& o) {
    switch (o.motion) {
        case PanelMotion::kSlideThenJump:
            // The jump has no offset, so after sliding to its resting place the panel bounces once
            // on the spot.
            return engine::Sequence::create(
                engine::MoveTo::create(o.moveDuration, o.restingPosition),
                engine::JumpBy::create(o.jumpDuration, engine::Vec2(0.f, 0.f),
                                       ModalPanel::kJumpHeight, 1));
        case PanelMotion::kSlide:
            return engine::MoveTo::create(o.moveDuration, o.restingPosition);
        case PanelMotion::kMoveBy:
            return engine::MoveBy::create(o.moveDuration, o.offset);
        case PanelMotion::kPlaced:
            return nullptr;
    }
    return nullptr;
}

// Shown at whole points on the way, a panel's pixels are moved rather than drawn again.
engine::FiniteTimeAction* motionOf(const PanelOpening& o) {
    engine::FiniteTimeAction* motion = plainMotionOf(o);
    return motion ? engine::WholePoints::create(motion) : nullptr;
}

}  // namespace

PanelOpening PanelOpening::dropIn(int tag, engine::Vec2 resting, engine::Vec2 start,
                                  float seconds) {
    PanelOpening o(tag, resting, start);
    // The time is given to each part and not shared out: 0.2 means 0.2 seconds of slide and 0.2 of
    // jump, 0.4 in all when the motion has both.
    o.moveDuration = o.jumpDuration = seconds;
    return o;
}

PanelOpening PanelOpening::slide(int tag, engine::Vec2 resting, engine::Vec2 start, float seconds) {
    PanelOpening o(tag, resting, start);
    o.motion = PanelMotion::kSlide;
    o.moveDuration = seconds;
    o.jumpDuration = 0.f;
    return o;
}

PanelOpening PanelOpening::moveBy(int tag, engine::Vec2 offset, float seconds, engine::Vec2 start) {
    // The motion itself uses only the offset; the resting position is worked out so that the
    // description still names where the panel ends up.
    PanelOpening o(tag, start + offset, start);
    o.motion = PanelMotion::kMoveBy;
    o.offset = offset;
    o.moveDuration = seconds;
    o.jumpDuration = 0.f;
    return o;
}

PanelOpening PanelOpening::placed(int tag, engine::Vec2 at) {
    PanelOpening o(tag, at, at);
    o.motion = PanelMotion::kPlaced;
    o.moveDuration = o.jumpDuration = 0.f;
    return o;
}

float PanelOpening::totalDuration() const {
    switch (motion) {
        case PanelMotion::kSlideThenJump:
            return moveDuration + jumpDuration;
        case PanelMotion::kSlide:
        case PanelMotion::kMoveBy:
            return moveDuration;
        case PanelMotion::kPlaced:
            return 0.f;
    }
    return 0.f;
}

// Sets the state without looking at what it was, unlike switchOff. On closing it is therefore
// given only the bits that the container recorded.
void ModalPanel::setParentInput(engine::Node* parent, unsigned blocks, bool enabled) {
    if (!parent) return;
    auto set = [&](unsigned bit, engine::Menu* menu) {
        if ((blocks & bit) && menu) menu->setEnabled(enabled);
    };
    set(kBlocksMenu, menuAt(parent, kMenuTag));
    set(kBlocksSecondMenu, menuAt(parent, kSecondMenuTag));
    set(kBlocksMapNodes, mapNodesMenu(parent));
    if (blocks & kBlocksMapTouch) {
        if (engine::Node* map = worldMap(parent)) setMapTouch(map, enabled);
    }
}

void ModalPanel::open(engine::Node* parent, engine::Node* container, const PanelOpening& opening) {
    if (!parent || !container) {
        engine::log("Classes/ModalPanel: panel %d not opened (no %s)", opening.tag,
                    parent ? "panel" : "parent");
        return;
    }
    // One panel of a tag over a parent: a second press that reaches the opener before the
    // first panel holds its buttons (the same frame, or a button the panel leaves on) opens
    // nothing more, and closes nothing it would have replaced.
    const bool replacesItsTag = std::find(opening.replaces.begin(), opening.replaces.end(),
                                          opening.tag) != opening.replaces.end();
    // Only a child that is or directly holds a panel counts as open; another node with the same
    // tag does not stop the opening. Panels without a tag are not checked and can be stacked.
    if (opening.tag != engine::Node::kNoTag && !replacesItsTag &&
        panelIn(parent->getChildByTag(opening.tag))) {
        engine::log("Classes/ModalPanel: panel %d is open already", opening.tag);
        return;
    }
    // Replaced panels go before switchOff looks at the parent. The other way round, it would find
    // the menus they hold already off and not record them, and closing the new panel would not
    // give them back.
    for (int tag : opening.replaces) close(parent, tag);
    // The container carries what was switched off, for the close to give back.
    container->setUserValue(static_cast<int64_t>(switchOff(parent, opening.blocks)));
    if (opening.effect != PanelOpening::kSilent) {
        MusicHelper::getInstance()->playEffect(opening.effect);
    }
    container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // A placed panel has no motion, and motionOf gives null for it, so there is nothing to run.
    if (opening.motion == PanelMotion::kPlaced) {
        container->setPosition(opening.restingPosition);
    } else {
        container->setPosition(opening.startPosition);
        container->runAction(motionOf(opening));
    }
    parent->addChild(container, kPanelZOrder, opening.tag);
}

unsigned ModalPanel::blockedBy(const engine::Node* container) {
    // The container's user value is taken for this from opening to closing; writing anything else
    // there would switch the wrong input back on.
    return container ? static_cast<unsigned>(container->getUserValue()) : kBlocksNothing;
}

bool ModalPanel::close(engine::Node* parent, int tag, bool reenable) {
    if (!parent) return false;
    engine::Node* container = parent->getChildByTag(tag);
    if (!container) return false;
    return closeContainer(container, reenable);
}

bool ModalPanel::closeContainer(engine::Node* container, bool reenable) {
    // The parent is fetched, and the recorded bits are read, before the removal, which may destroy
    // the container.
    engine::Node* parent = container ? container->getParent() : nullptr;
    if (!parent) return false;
    if (reenable) setParentInput(parent, blockedBy(container), true);
    parent->removeChild(container, true);
    // Asked after the removal, so the closing panel is not counted. With another panel still open,
    // the map hears nothing until that one goes too.
    if (auto* map = dynamic_cast<PanelBlockable*>(worldMap(parent));
        map && openPanels(parent).empty())
        map->onPanelsClosed();
    return true;
}

PanelLayer* ModalPanel::panelIn(engine::Node* child) {
    // Looks at the node itself and its direct children, no deeper, so a panel may be added bare or
    // inside one container such as a scene.
    if (auto* panel = dynamic_cast<PanelLayer*>(child)) return panel;
    if (!child) return nullptr;
    for (engine::Node* inner : child->getChildren()) {
        if (auto* panel = dynamic_cast<PanelLayer*>(inner)) return panel;
    }
    return nullptr;
}

std::vector<PanelLayer*> ModalPanel::openPanels(engine::Node* screen) {
    std::vector<PanelLayer*> found;
    if (!screen) return found;
    const std::vector<engine::Node*>& children = screen->getChildren();  // drawing order
    // Goes from the topmost child down, and lists panels opened over a panel before that panel.
    // With A below B on the screen and C opened over B, the result is C, B, A.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        PanelLayer* panel = panelIn(*it);
        if (!panel) continue;
        std::vector<PanelLayer*> over = openPanels(panel);
        found.insert(found.end(), over.begin(), over.end());
        found.push_back(panel);
    }
    return found;
}

}  // namespace temko
