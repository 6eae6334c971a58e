/*
 * Sells one booster pack: a small table gives the price, the currency and the count, and the buy
 * button compares the matching balance with that price. A balance that is too low opens the coin
 * or diamond panel over the same parent and leaves this one up. Otherwise the grant and the charge
 * are stored in one grouped write, a tip flies in, and the end of the tip closes the panel. The
 * item id set in scene picks both the pictures and the pack.
 */
#include "BuyItemLayer.h"

#include <string>

#include "BuyCoinLayer.h"
#include "BuyDiamondLayer.h"
#include "DesignFrame.h"
#include "GameManager.h"
#include "Layout.h"
#include "MusicHelper.h"
#include "PurchaseNotice.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

struct PackRow {
    int item;
    BuyItemLayer::Pack pack;
};
// The inner braces are price, paid in diamonds, count: {40, false, 4} sells four for 40 coins.
constexpr PackRow kPacks[] = {
    {kItemJiawubu, {20, true, 4}},    {kItemShuazi, {20, false, 1}},
    {kItemJiandao, {40, false, 4}},   {kItemPreLevel1, {20, false, 1}},
    {kItemPreLevel2, {20, false, 1}},
};

}  // namespace

BuyItemLayer::Pack BuyItemLayer::packOf(int itemId) {
    for (const PackRow& row : kPacks) {
        if (row.item == itemId) return row.pack;
    }
    return {};
}

engine::Node* BuyItemLayer::scene(engine::Node* parent, int itemId, int source) {
    return buildScene<BuyItemLayer>(parent, kTag, [itemId, source](BuyItemLayer& p) {
        p.itemId_ = itemId;
        p.source_ = source;
    });
}

PanelOpening BuyItemLayer::opening(int source) {
    // The rise is in design units, so it is scaled to the frame first: at a vertical scale of 1.5
    // the panel moves 570 points.
    const engine::Vec2 rise{0.f, kRise * Layout::frameScale().y};
    if (source == kFromStartPanel)
        return PanelOpening::moveBy(kTag, rise).silent().blocking(kBlocksNothing);
    return PanelOpening::moveBy(kTag, rise, 0.44f).silent();
}

bool BuyItemLayer::setupViews() {
    Layout layout(this);
    const std::string item = std::to_string(itemId_);
    layout.require(layout.picture("images/uibg5.png", {.x = kDesignWidth / 2, .y = 0.f}));
    layout.require(layout.picture("images/dj_" + item + ".png", {.x = 100.f, .y = 130.f, .z = 1}));
    layout.picture("images/dj_" + item + "_infor.png", {.x = kDesignWidth / 2, .y = 40.f, .z = 1});
    engine::MenuItemImage* close =
        layout.button("images/gb.png", "images/gb.png",
                      [this](engine::Ref* s) { menuCloseCallback(s); }, {.x = 420.f, .y = 130.f});
    buy_ = layout.require(layout.button("images/an_qd.png", "images/an_qd2.png",
                                        [this](engine::Ref* s) { menuBuyItemCallback(s); },
                                        {.x = kDesignWidth / 2, .y = -100.f}));
    layout.menu({close, buy_}, 1, ModalPanel::kMenuTag);
    return layout.ok("BuyItemLayer: item " + std::to_string(itemId_));
}

void BuyItemLayer::menuBuyItemCallback(engine::Ref*) {
    if (tip_) return;  // bought: the tip is showing and the panel is on its way out
    GameManager* gm = GameManager::getInstance();
    const Pack pack = packOf(itemId_);
    // This reading is also the base of the subtraction below: 50 with a price of 20 is stored as
    // 30.
    const int balance = pack.diamonds ? gm->getDiamond() : gm->getCoin();
    // A balance equal to the price is enough.
    if (balance < pack.price) {
        if (pack.diamonds) {
            openOverThis(BuyDiamondLayer::scene(parent_, true),
                         BuyDiamondLayer::overPanelOpening());
        } else {
            openOverThis(BuyCoinLayer::scene(parent_, true), BuyCoinLayer::overPanelOpening());
        }
        return;
    }
    MusicHelper::getInstance()->playEffect(kEffectBuy);
    // The one result covers grant and charge; on false no tip is shown and the panel stays open.
    const bool stored = gm->writeTogether([&] {
        gm->setItemNum(itemId_, gm->getItemNum(itemId_) + pack.count);
        if (pack.diamonds) {
            gm->setDiamond(balance - pack.price);
        } else {
            gm->setCoin(balance - pack.price);
        }
    });
    if (!stored) return;
    // The tip is placed in the panel's own space, which sits 380 units up. Local y 420 is
    // therefore the screen's top edge (800), and the end point 20 is mid-height (400).
    const float top = kDesignHeight - kRise;
    tip_ = PurchaseNotice::show(this, "images/tst1.png",
                                {.from = {kDesignWidth / 2, top},
                                 .to = {kDesignWidth / 2, kDesignHeight / 2 - kRise},
                                 .move = 0.2f,
                                 .before = 0.1f,
                                 .jump = 0.2f,
                                 .after = 0.5f},
                                [this](engine::Sprite*) { cleanTstTipAndDoEffect(); });
    // With no tip there is no animation end to wait for, so the closing step runs at once.
    if (!tip_) cleanTstTipAndDoEffect();
}

void BuyItemLayer::cleanTstTipAndDoEffect() {
    if (tip_) tip_->removeFromParentAndCleanup(true);
    tip_ = nullptr;
    closeCallBack();
}

}  // namespace temko
