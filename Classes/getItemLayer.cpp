/*
 * Builds the prize panel from its scene file and runs its buttons. scene() reads the file, stores
 * the parent and root pointers, then lets setupViews() decide whether layout() may run. layout()
 * copies the drawn prize from the lottery panel into prize_, and menuOKCallback() later uses that
 * value to choose between closing and opening the exchange panel.
 */
#include "getItemLayer.h"

#include "LotteryRules.h"
#include "PaiDuiLayer.h"
#include "engine/platform/log.h"
#include "getDuihuanLayer.h"

namespace temko {
namespace {
constexpr const char* kSource = "Classes/getItemLayer";
}

engine::Node* getItemLayer::scene(engine::Node* parent) {
    getItemLayer* panel = nullptr;
    engine::Node* root = readScene(kSceneFile, kClassName, &panel);
    if (!root) return nullptr;
    engine::log("scene child count is %d", static_cast<int>(root->getChildrenCount()));
    if (panel) {
        // Set before layout(), which finds the lottery panel through parent_.
        panel->parent_ = parent;
        panel->root_ = root;
        // layout() uses picture_ unchecked, so it runs only once setupViews() has found it;
        // otherwise the root is still returned, not laid out.
        if (panel->setupViews()) panel->layout();
    }
    return root;
}

bool getItemLayer::setupViews() {
    if (picture_) return true;
    engine::logAt(engine::LogLevel::Error, "%s: %s lacks getItem_item1", kSource, kSceneFile);
    return false;
}

void getItemLayer::layout() {
    centreBackground();
    picture_->setVisible(true);
    auto* lottery = dynamic_cast<PaiDuiLayer*>(parent_);
    // Under another kind of parent, or with nothing drawn, prize_ stays -1 and the picture keeps
    // the scene file's image.
    if (!lottery || lottery->getDrawnItem() == lottery::kNoPrize) return;
    prize_ = lottery->getDrawnItem();
    if (const itemInfoDef* record = lottery::findPrize(prize_))
        picture_->setTexture(record->picture);
}

void getItemLayer::menuOKCallback(engine::Ref*) {
    lottery::ExchangeOffer offer{};
    if (!lottery::exchangeOffer(prize_, offer)) {
        closePanel();
        return;
    }
    // One exchange panel: its exchange button, grey while the coins fall short, lies over
    // this panel's OK, which would open another under every press on it.
    for (engine::Node* child : getChildren())
        if (dynamic_cast<getDuihuanLayer*>(ModalPanel::panelIn(child))) return;
    // When the exchange file cannot be read, nothing is added and this panel stays open.
    if (engine::Node* exchange = getDuihuanLayer::scene(this))
        addChild(exchange, ModalPanel::kPanelZOrder);
}

void getItemLayer::menuExitCallback(engine::Ref*) { closePanel(); }

bool getItemLayer::onBackKey() {
    closePanel();
    return true;
}

void getItemLayer::closePanel() {
    // The file's root goes with the panel when the panel still sits in it.
    if (root_ && getParent() == root_) {
        root_->removeFromParent();
    } else {
        removeFromParent();
    }
}

bool getItemLayer::onAssignMember(engine::Ref* target, const std::string& name,
                                  engine::Node* node) {
    if (target != this) return false;
    if (name == "getItem_UIbg") return bindMember(background_, node, name, "sprite", kSource);
    if (name == "getItem_item1") return bindMember(picture_, node, name, "sprite", kSource);
    return false;
}

std::function<void(engine::Ref*)> getItemLayer::onResolveMenuSelector(engine::Ref* target,
                                                                      const std::string& name) {
    if (target != this) return {};
    if (name == "getItem_ok") return [this](engine::Ref* s) { menuOKCallback(s); };
    if (name == "getItem_exit") return [this](engine::Ref* s) { menuExitCallback(s); };
    return {};
}

}  // namespace temko
