/*
 * Builds the coin panel and handles its buy button. setupViews lays out the background, the
 * balance after a purchase, and the close and buy buttons. A press either puts up a refusal
 * notice, held in error_ until its callback removes it, or passes the product to PayHelper with
 * this panel as the receiver.
 */
#include "BuyCoinLayer.h"

#include <algorithm>
#include <string>

#include "DesignFrame.h"
#include "GameManager.h"
#include "Layout.h"
#include "MusicHelper.h"
#include "PurchaseNotice.h"
#include "engine/core/director.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

constexpr float kCloseHalfHeight = 28.f;  // half the close button's picture
constexpr float kBalanceWidth = 80.f;     // the grey field after "购买后拥有"

}  // namespace

// The flag is handed over as a setter, so buildScene can apply it to the panel it creates.
engine::Node* BuyCoinLayer::scene(engine::Node* parent, bool overPanel) {
    return buildScene<BuyCoinLayer>(parent, kTag,
                                    [overPanel](BuyCoinLayer& p) { p.overPanel_ = overPanel; });
}

engine::Vec2 BuyCoinLayer::restingPosition() {
    const float h = engine::Director::getInstance()->getVisibleSize().height;
    // The offset is negative, so the panel rests below its parent's origin. A visible height of
    // 800 at scale 1 gives -(400 - 220) = -180.
    return {0.f, -(h / 2 - 220.f * Layout::frameScale().y)};
}

PanelOpening BuyCoinLayer::overPanelOpening() {
    return PanelOpening::dropIn(kTag, restingPosition()).blocking(kBlocksNothing);
}

bool BuyCoinLayer::setupViews() {
    Layout layout(this);
    engine::Sprite* background = layout.require(layout.picture(
        "images/uibg9.png", {.x = kDesignWidth / 2, .y = kDesignHeight, .anchor = {0.5f, 1.f}}));
    // The total is capped at the counter's maximum, so the label doesn't promise more than the
    // counter can hold.
    const int after = std::min(GameManager::getInstance()->getCoin() + kCoinsPerPurchase,
                               GameManager::kCounterMax);
    balance_ = layout.label(std::to_string(after), "Arial", 30,
                            {.x = kDesignWidth / 2 + 70.f, .y = 615.f, .z = 2}, {120, 52, 24});
    // Shrinks a long number to the width of its grey field.
    Layout::fitWidth(balance_, kBalanceWidth);
    // A fixed half width stands in when the background didn't load, so the close button can still
    // be placed without touching a null picture.
    const float halfWidth = background ? background->getContentSize().width / 2 : 200.f;
    engine::MenuItemImage* close = layout.button("images/gb.png", "images/gb.png",
                                                 [this](engine::Ref* s) { menuCloseCallback(s); },
                                                 {.x = kDesignWidth / 2 + halfWidth,
                                                  .y = kDesignHeight - kCloseHalfHeight,
                                                  .anchor = {1.f, 1.f}});
    buy_ = layout.require(layout.button("images/an_qd.png", "images/an_qd2.png",
                                        [this](engine::Ref* s) { menuBuyCoinCallback(s); },
                                        {.x = kDesignWidth / 2, .y = 545.f}));
    layout.menu({close, buy_}, 1, ModalPanel::kMenuTag);
    return layout.ok("BuyCoinLayer");
}

void BuyCoinLayer::menuBuyCoinCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kEffectBuy);
    GameManager* gm = GameManager::getInstance();
    // Landing on the cap exactly is allowed: 958 + 42 = 1000 goes through, while 959 is refused.
    if (gm->getCoin() + kCoinsPerPurchase > kCoinCap) {
        if (error_) return;  // the refusal is already showing
        error_ = PurchaseNotice::show(this, "images/coinError.png", PurchaseNotice::refusal(),
                                      [this](engine::Sprite*) { removeCoinError_sprite(); });
        return;
    }
    // The purchase record counts requests the host was really asked for.
    if (PayHelper::getInstance()->buyItem(kProduct, this)) gm->saveBuyCoinLog();
}

// Clearing the pointer matters as much as removing the sprite, since menuBuyCoinCallback shows no
// new notice while error_ is set.
void BuyCoinLayer::removeCoinError_sprite() {
    if (error_) error_->removeFromParentAndCleanup(true);
    error_ = nullptr;
}

}  // namespace temko
