/*
 * Shows an exchange offer on a panel read from a scene file: the coins held, the price and the
 * credit for the parent panel's prize. Reading the file binds its named nodes through
 * onAssignMember(). scene() then sets parent_, lets setupViews() check the bindings and only after
 * that calls layout(), which uses the labels without testing them for null.
 */
#include "getDuihuanLayer.h"

#include <string>

#include "GameManager.h"
#include "LotteryRules.h"
#include "engine/platform/log.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "getItemLayer.h"

namespace temko {
namespace {
constexpr const char* kSource = "Classes/getDuihuanLayer";
}

engine::Node* getDuihuanLayer::scene(engine::Node* parent) {
    getDuihuanLayer* panel = nullptr;
    engine::Node* root = readScene(kSceneFile, kClassName, &panel);
    // The root is returned in any case. Without a panel object, or with nodes missing, it keeps
    // what the file put there.
    if (panel) {
        panel->parent_ = parent;
        if (panel->setupViews()) panel->layout();
    }
    return root;
}

bool getDuihuanLayer::setupViews() {
    // The exchange button is not bound by name but looked up by tag, so it can be found only once
    // menu_ is bound.
    if (menu_) exchange_ = dynamic_cast<engine::MenuItem*>(menu_->getChildByTag(kExchangeTag));
    if (coins_ && price_ && credit_ && exchange_) return true;
    engine::logAt(engine::LogLevel::Error,
                  "%s: %s lacks have_coin, duihuan_coin, duihuan_huafei or menu_main item 100",
                  kSource, kSceneFile);
    return false;
}

void getDuihuanLayer::layout() {
    centreBackground();
    auto* prize = dynamic_cast<getItemLayer*>(parent_);
    if (!prize) return;
    const int coins = GameManager::getInstance()->getCoin();
    coins_->setString(std::to_string(coins));
    lottery::ExchangeOffer offer{};
    // With no offer for this prize the coin count is already shown, while price and credit keep
    // the scene file's text.
    if (!lottery::exchangeOffer(prize->getPrize(), offer)) return;
    price_->setString(std::to_string(offer.price));
    credit_->setString(std::to_string(offer.credit));
    // Having exactly the price is enough: at a price of 500, 500 coins enable the button and 499
    // do not.
    exchange_->setEnabled(coins >= offer.price);
}

void getDuihuanLayer::menuExitCallback(engine::Ref*) {
    // Nothing is taken or stored: both panels close.
    if (auto* prize = dynamic_cast<getItemLayer*>(parent_)) {
        prize->closePanel();
    } else {
        // Without a prize panel as parent, only this panel is removed.
        removeFromParent();
    }
}

bool getDuihuanLayer::onBackKey() {
    // The callback ignores its sender, so null will do.
    menuExitCallback(nullptr);
    return true;
}

bool getDuihuanLayer::onAssignMember(engine::Ref* target, const std::string& name,
                                     engine::Node* node) {
    // Names are bound only when this panel is the target; otherwise false reports that nothing was
    // assigned.
    if (target != this) return false;
    auto bind = [&](auto& member, const char* what) {
        return bindMember(member, node, name, what, kSource);
    };
    if (name == "duihuan_UI") return bind(background_, "sprite");
    if (name == "have_coin") return bind(coins_, "text label");
    if (name == "duihuan_coin") return bind(price_, "text label");
    if (name == "duihuan_huafei") return bind(credit_, "text label");
    if (name == "menu_main") return bind(menu_, "menu");
    return false;
}

std::function<void(engine::Ref*)> getDuihuanLayer::onResolveMenuSelector(engine::Ref* target,
                                                                         const std::string& name) {
    if (target != this) return {};
    if (name == "menu_duihuan" || name == "menu_exit")
        return [this](engine::Ref* s) { menuExitCallback(s); };
    return {};
}

}  // namespace temko
