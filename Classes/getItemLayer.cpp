#include "getItemLayer.h"

#include "LotteryRules.h"
#include "PaiDuiLayer.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/ui/sprite.h"
#include "getDuihuanLayer.h"

namespace temko {
namespace {
constexpr const char* kSource = "Classes/getItemLayer";
}

engine::Node* getItemLayer::scene(engine::Node* parent) {
    engine::SceneReader reader;
    reader.registerClassLoader(kClassName, [] {
        auto* layer = engine::createObject<getItemLayer>();
        if (layer) {
            engine::Size size = engine::Director::getInstance()->getVisibleSize();
            layer->scaleX_ = size.width / 480.f;
            layer->scaleY_ = size.height / 800.f;
        }
        return static_cast<engine::Node*>(layer);
    });
    engine::Node* root = reader.readNodeGraphFromFile(kSceneFile);
    if (!root) return nullptr;
    engine::log("scene child count is %d", static_cast<int>(root->getChildrenCount()));
    auto* panel =
        root->getChildrenCount() ? dynamic_cast<getItemLayer*>(root->getChildren()[0]) : nullptr;
    if (panel) {
        panel->parent_ = parent;
        panel->root_ = root;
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
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    if (background_) {
        background_->setScale(scaleX_, scaleY_);
        background_->setAnchorPoint({0.5f, 0.5f});
        background_->setPosition(size.width / 2, size.height / 2);
    }
    picture_->setVisible(true);
    auto* lottery = dynamic_cast<PaiDuiLayer*>(parent_);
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
    engine::RefPtr<engine::Sprite>* member = name == "getItem_UIbg"    ? &background_
                                             : name == "getItem_item1" ? &picture_
                                                                       : nullptr;
    if (!member) return false;
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!engine::assertLog(sprite != nullptr, kSource,
                           ("member '" + name + "' is not a sprite").c_str()))
        return false;
    *member = sprite;
    return true;
}

std::function<void(engine::Ref*)> getItemLayer::onResolveMenuSelector(engine::Ref* target,
                                                                      const std::string& name) {
    if (target != this) return {};
    if (name == "getItem_ok") return [this](engine::Ref* s) { menuOKCallback(s); };
    if (name == "getItem_exit") return [this](engine::Ref* s) { menuExitCallback(s); };
    return {};
}

}  // namespace temko
