/*
 * Draws the shop as four rows from one table and carries out a tap on a row's button. setupViews
 * gives each button its offer's tag, and menuBuyItemCallback finds the offer again by that tag and
 * sends it to buyItem or refillStamina. Both check the money first, opening a money panel when it
 * is short, and then write goods and price together. buyItem also disables the menu while its
 * notice runs; the notice's call-back, removeItemError_sprite or cleanTstTipAndDoEffect, enables
 * it again.
 */
#include "ShopLayer.h"

#include <iterator>
#include <string>

#include "BuyCoinLayer.h"
#include "BuyDiamondLayer.h"
#include "DesignFrame.h"
#include "GameManager.h"
#include "Layout.h"
#include "MusicHelper.h"
#include "PurchaseNotice.h"
#include "engine/core/director.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

constexpr const char* kRefreshKey = "refreshItem";

// The offers from the top row down, with the picture of each row.
constexpr ShopLayer::Offer kOfferTable[ShopLayer::kOffers] = {
    {kItemShuazi, 20, false, 1},
    {kItemJiandao, 40, false, 4},
    {kItemJiawubu, 20, true, 4},
    {ShopLayer::kStaminaOffer, 20, true, 0},
};
// Indexed by row like kOfferTable, kRowY and buttons_, so a change in the order of offers must be
// made in both this table and kOfferTable.
constexpr const char* kRowPicture[ShopLayer::kOffers] = {"1002", "1003", "1001", "1004"};
// The order here is the order of counts_: slot i holds the label for kCountItems[i], and the two
// are passed to Layout as a pair.
constexpr int kCountItems[3] = {kItemShuazi, kItemJiandao, kItemJiawubu};

// The panel is laid out 100 design units above where it rests (its drop).
constexpr float kCentreY = 500.f;
constexpr float kRowY[ShopLayer::kOffers] = {675.f, 555.f, 435.f, 315.f};
constexpr float kPictureX = 72.f, kTipX = 200.f, kPriceX = 320.f, kBuyX = 395.f;

}  // namespace

const ShopLayer::Offer* ShopLayer::offerOf(int tag) {
    for (const Offer& offer : kOfferTable) {
        if (offer.tag == tag) return &offer;
    }
    return nullptr;
}

engine::Node* ShopLayer::scene(engine::Node* parent) { return buildScene<ShopLayer>(parent, kTag); }

engine::Vec2 ShopLayer::restingPosition() {
    const float h = engine::Director::getInstance()->getVisibleSize().height;
    // With a visible height of 800 and scale 1 this is -(400 - 300) = -100, which brings the
    // background from kCentreY 500 to the middle at 400.
    return {0.f, -(h / 2 - 300.f * Layout::frameScale().y)};
}

bool ShopLayer::setupViews() {
    Layout layout(this);
    layout.require(layout.picture("images/uibg4.png", {.x = kDesignWidth / 2, .y = kCentreY}));
    layout.picture("images/bt5.png", {.x = kDesignWidth / 2, .y = kCentreY + 300.f, .z = 1});
    std::vector<engine::MenuItem*> items{layout.button(
        "images/gb.png", "images/gb.png", [this](engine::Ref* s) { menuCloseCallback(s); },
        {.x = 438.f, .y = kCentreY + 298.f})};
    GameManager* gm = GameManager::getInstance();
    for (int row = 0; row < kOffers; ++row) {
        const Offer& offer = kOfferTable[row];
        const std::string name = std::string("images/dj_shop_") + kRowPicture[row];
        const float y = kRowY[row];
        layout.require(layout.picture(name + ".png", {.x = kPictureX, .y = y, .z = 1}));
        layout.picture(name + "_tip.png", {.x = kTipX, .y = y, .z = 1});
        layout.label(std::to_string(offer.price), "Arial", 24, {.x = kPriceX, .y = y, .z = 2});
        const bool diamonds = offer.diamonds;
        buttons_[row] = layout.require(
            layout.button(diamonds ? "images/an_shop_zs.png" : "images/an_shop.png",
                          "images/an_shop2.png", [this](engine::Ref* s) { menuBuyItemCallback(s); },
                          {.x = kBuyX, .y = y, .scaleX = 0.9f, .scaleY = 0.9f, .tag = offer.tag}));
        items.push_back(buttons_[row]);
        // The count comes after its badge at the same z, so it shows over the badge, and
        // the purchase notices (z 2, added later still) cover both.
        const Place badge{.x = kPictureX + 30.f, .y = y - 28.f, .z = 2};
        const Place count = badge;
        if (offer.tag == kStaminaOffer) {
            // With full stamina the row gets no badge, and both markers stay null, which is what
            // showsStaminaMarkers reports.
            if (gm->getActorCurrentSM() == GameManager::kFullStamina) continue;
            staminaMarkers_[0] = layout.picture("images/djsl.png", badge);
            staminaMarkers_[1] = layout.badgeCount(gm->getActorCurrentSM(), 18, count);
            continue;
        }
        layout.picture("images/djsl.png", badge);
        for (std::size_t i = 0; i < std::size(kCountItems); ++i) {
            // The label goes to the slot of its item id, not of its row, so counts_ stays matched
            // to kCountItems whatever the row order is.
            if (kCountItems[i] == offer.tag)
                counts_[i] = layout.badgeCount(gm->getItemNum(offer.tag), 18, count);
        }
    }
    menu_ = layout.menu(items, 1, ModalPanel::kMenuTag);
    if (!layout.ok("ShopLayer")) return false;
    // Scheduled only once the layout is complete, so the refresh does not start for a panel that
    // failed to build.
    scheduleRefresh([this](float dt) { refreshItem(dt); }, kRefreshKey);
    return true;
}

engine::MenuItem* ShopLayer::buyButton(int tag) const {
    for (int row = 0; row < kOffers; ++row) {
        if (kOfferTable[row].tag == tag) return buttons_[row];
    }
    return nullptr;
}

engine::Label* ShopLayer::countLabel(int itemId) const {
    return Layout::countLabel(kCountItems, counts_, itemId);
}

void ShopLayer::refreshItem(float) {
    // The labels are rewritten only when the watch reports a change, so the scheduled calls cost
    // little in between.
    if (countsWatch_.changed()) Layout::showCounts(kCountItems, counts_);
}

void ShopLayer::menuBuyItemCallback(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A null sender or one that is not a node gives tag -1, which no offer has, so the tap is
    // ignored.
    const Offer* offer = offerOf(node ? node->getTag() : -1);
    if (!offer) return;
    if (offer->tag == kStaminaOffer) {
        refillStamina(*offer);
    } else {
        buyItem(*offer);
    }
}

void ShopLayer::openMoneyPanel(bool diamonds) {
    if (diamonds) {
        // The money panel is built on parent_, not on the shop, so it is not a child of the panel
        // it opens over.
        openOverThis(BuyDiamondLayer::scene(parent_, true), BuyDiamondLayer::overPanelOpening());
    } else {
        openOverThis(BuyCoinLayer::scene(parent_, true), BuyCoinLayer::overPanelOpening());
    }
}

void ShopLayer::setBusy(bool busy) {
    if (menu_) menu_->setEnabled(!busy);
}

void ShopLayer::buyItem(const Offer& offer) {
    GameManager* gm = GameManager::getInstance();
    const int balance = offer.diamonds ? gm->getDiamond() : gm->getCoin();
    // Money is checked before the cap, so a player who is short and also near the cap gets the
    // money panel, not the refusal. A balance equal to the price is enough.
    if (balance < offer.price) {
        openMoneyPanel(offer.diamonds);
        return;
    }
    MusicHelper::getInstance()->playEffect(kEffectBuy);
    // From here each way out must enable the menu again: the early returns do it themselves,
    // otherwise the notice's call-back does. A path that forgets it leaves the shop's buttons
    // dead, the close button included.
    setBusy(true);
    const int held = gm->getItemNum(offer.tag);
    // The pack is refused whole, not cut to fit: with 26 held a pack of 4 gives 30 and passes,
    // with 27 it would give 31 and is refused without a charge.
    if (held + offer.count > kItemCap) {
        error_ = PurchaseNotice::show(this, "images/itemError.png", PurchaseNotice::refusal(),
                                      [this](engine::Sprite*) { removeItemError_sprite(); });
        // Without a sprite there is no call-back to enable the menu, so it is done here.
        if (!error_) setBusy(false);
        return;
    }
    // Count and money go into one write. Buying kItemShuazi with 5 held and 100 coins stores 6 and
    // 80.
    const bool stored = gm->writeTogether([&] {
        gm->setItemNum(offer.tag, held + offer.count);
        if (offer.diamonds) {
            gm->setDiamond(balance - offer.price);
        } else {
            gm->setCoin(balance - offer.price);
        }
    });
    if (!stored) {
        setBusy(false);
        return;
    }
    // Called directly so the new count shows at once, without waiting for the scheduled refresh.
    refreshItem(0.f);
    tip_ = PurchaseNotice::show(
        this, "images/tst1.png",
        {.from = {kDesignWidth / 2, kDesignHeight + 100.f}, .to = {kDesignWidth / 2, kCentreY}},
        [this](engine::Sprite*) { cleanTstTipAndDoEffect(); });
    if (!tip_) setBusy(false);
}

void ShopLayer::refillStamina(const Offer& offer) {
    GameManager* gm = GameManager::getInstance();
    if (gm->getDiamond() < offer.price) {
        openMoneyPanel(true);
        return;
    }
    MusicHelper::getInstance()->playEffect(kEffectBuy);
    // Full stamina ends the purchase before anything is written, so no diamonds are taken.
    if (gm->getActorCurrentSM() == GameManager::kFullStamina) return;
    const bool stored = gm->writeTogether([&] {
        gm->setActorCurrentSM(GameManager::kFullStamina);
        gm->setDiamond(gm->getDiamond() - offer.price);
    });
    if (!stored) return;
    // The badge and its number go only after the write succeeded. The pointers are cleared with
    // them, as the removed nodes may be freed.
    for (engine::Node*& marker : staminaMarkers_) {
        if (marker) marker->removeFromParentAndCleanup(true);
        marker = nullptr;
    }
}

void ShopLayer::removeItemError_sprite() {
    // Runs as the last step of the sprite's own sequence; clearing error_ keeps errorSprite from
    // returning a removed sprite.
    if (error_) error_->removeFromParentAndCleanup(true);
    error_ = nullptr;
    setBusy(false);
}

void ShopLayer::cleanTstTipAndDoEffect() {
    setBusy(false);
    if (tip_) tip_->removeFromParentAndCleanup(true);
    tip_ = nullptr;
}

}  // namespace temko
