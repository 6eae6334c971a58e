// The shop and the quick-buy panels over the map screen: prices, caps and refusals,
// and which panel opens when the player is short of money.
#include <gtest/gtest.h>

#include "BuyCoinLayer.h"
#include "BuyDiamondLayer.h"
#include "BuyItemLayer.h"
#include "BuySMLayer.h"
#include "Layout.h"
#include "PayHelper.h"
#include "ShopLayer.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "game/map_test_harness.h"

namespace temko {
namespace {

// Checks what a press on a buy button does to the player's counters and to the panels on the
// screen. The table tests set the amounts, open a panel over the map, press its button, and
// compare the stored values and the panels left open. The rounds of a test share one screen and
// one store, so each sets its amounts before its panel is built, then closes its panels and steps
// a frame before the next round.
class BuyPanelsTest : public testing::PurchaseMapTest {
  protected:
    // Opens the container under `tag`, then casts the panel inside it; the result is null when
    // that panel is not a P.
    template <class P>
    P* open(engine::Node* container, int tag) {
        ModalPanel::open(screen_, container, PanelOpening::placed(tag).silent());
        return dynamic_cast<P*>(ModalPanel::panelIn(container));
    }
    bool isOpen(int tag) const { return screen_->getChildByTag(tag) != nullptr; }
    // ASSERT_NE returns from this helper only: a null item is recorded as a failure and the
    // calling test goes on.
    static void press(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        item->activate();
    }
};

// The rows sit at or near the price. kItemJiandao costs 40 coins for 4 pieces: 40 coins leave 0
// and 4 pieces, while 39 stay untouched and bring the coin panel. kItemJiawubu is paid in
// diamonds, so 50 coins do not help when only 19 of the 20 diamonds are there.
TEST_F(BuyPanelsTest, ItemPanelPricesAndShortfalls) {
    struct Case {
        int item, coins, diamonds;
        int coinsAfter, diamondsAfter, countAfter;
        int moneyPanel;  // the panel opened instead, or 0 when bought
    };
    const Case cases[] = {
        {kItemJiandao, 40, 0, 0, 0, 4, 0},
        {kItemJiandao, 39, 0, 39, 0, 0, BuyCoinLayer::kTag},
        {kItemJiawubu, 0, 20, 0, 0, 4, 0},
        {kItemJiawubu, 50, 19, 50, 19, 0, BuyDiamondLayer::kTag},
        {kItemShuazi, 25, 5, 5, 5, 1, 0},
        {kItemPreLevel1, 20, 0, 0, 0, 1, 0},
        {kItemPreLevel2, 19, 0, 19, 0, 0, BuyCoinLayer::kTag},
    };
    EXPECT_EQ(BuyItemLayer::packOf(1004).price, 0) << "an id with no pack is free and empty";
    EXPECT_EQ(BuyItemLayer::packOf(1004).count, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        gm().setCoin(c.coins);
        gm().setDiamond(c.diamonds);
        gm().setItemNum(c.item, 0);
        auto* panel =
            open<BuyItemLayer>(BuyItemLayer::scene(screen_, c.item, 1), BuyItemLayer::kTag);
        ASSERT_NE(panel, nullptr);
        press(panel->buyButton());
        EXPECT_EQ(gm().getCoin(), c.coinsAfter);
        EXPECT_EQ(gm().getDiamond(), c.diamondsAfter);
        EXPECT_EQ(gm().getItemNum(c.item), c.countAfter);
        if (c.moneyPanel) {
            EXPECT_TRUE(isOpen(c.moneyPanel));
            EXPECT_TRUE(isOpen(BuyItemLayer::kTag)) << "the item panel stays";
            ModalPanel::close(screen_, c.moneyPanel);
        } else {
            EXPECT_NE(panel->tipSprite(), nullptr);
            // A purchase shows its tip before the panel closes itself, so the panel is looked for
            // only after 1.2 seconds.
            step(1.2f);
            EXPECT_FALSE(isOpen(BuyItemLayer::kTag)) << "gone after its tip";
        }
        ModalPanel::close(screen_, BuyItemLayer::kTag);
        step(kFrame);
    }
}

// A pack adds 42 coins and the label shows the sum: 958 + 42 = 1000 may still be asked for, 999 +
// 42 = 1041 is refused. At kCounterMax the label reads 999999999.
TEST_F(BuyPanelsTest, CoinPanelShowsTheBalanceAfterAndRefusesAbove1000) {
    struct Case {
        int coins;
        const char* shown;
        bool asks;
    };
    for (Case c : {Case{999, "1041", false}, Case{958, "1000", true}, Case{0, "42", true},
                   Case{GameManager::kCounterMax, "999999999", false}}) {
        SCOPED_TRACE(c.coins);
        gm().setCoin(c.coins);
        // Requests pile up in sent_ from round to round; emptied here, it holds only what this
        // case's press asks for.
        sent_.clear();
        const std::string recordBefore = gm().getXiaoFeiXinXi();
        auto* panel = open<BuyCoinLayer>(BuyCoinLayer::scene(screen_, false), BuyCoinLayer::kTag);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->balanceLabel()->getString(), c.shown);
        // Never more than the grey field after it holds (80 points).
        const engine::Label* shown = panel->balanceLabel();
        EXPECT_LE(shown->getContentSize().width * shown->getScaleX(),
                  80.f * Layout::frameScale().x + 0.01f);
        press(panel->buyButton());
        EXPECT_EQ(!sent_.empty(), c.asks);
        // The record grows by ",4" as soon as the host is asked, without waiting for an answer; a
        // refusal leaves it as it was.
        EXPECT_EQ(gm().getXiaoFeiXinXi(), c.asks ? recordBefore + ",4" : recordBefore);
        EXPECT_EQ(panel->errorSprite() != nullptr, !c.asks);
        step(1.5f);
        EXPECT_EQ(panel->errorSprite(), nullptr) << "the refusal goes after its motion";
        EXPECT_EQ(gm().getCoin(), c.coins) << "nothing is granted before the host answers";
        ModalPanel::close(screen_, BuyCoinLayer::kTag);
        step(kFrame);
    }
}

TEST_F(BuyPanelsTest, DiamondPackButtonsAskForTheirProducts) {
    auto* panel =
        open<BuyDiamondLayer>(BuyDiamondLayer::scene(screen_, false), BuyDiamondLayer::kTag);
    ASSERT_NE(panel, nullptr);
    for (int pack = 1; pack <= 4; ++pack) press(panel->packButton(pack));
    EXPECT_EQ(sent_, (std::vector<std::string>{"BuyDiamond_1", "BuyDiamond_2", "BuyDiamond_3",
                                               "BuyDiamond_4"}));
}

// The cap is 30 of an item, counted with the whole pack: 26 + 4 = 30 is sold, 27 + 4 = 31 is
// refused and no part of the pack is given. The refused rows hold enough coins, so only the cap
// can stop them. Being short of money is not a refusal: it opens the coin or diamond panel and
// shows no error.
TEST_F(BuyPanelsTest, ShopOffersCapsAndRefusals) {
    struct Case {
        int tag, held, coins, diamonds;
        int heldAfter, coinsAfter, diamondsAfter;
        bool refused;
        int moneyPanel;
    };
    const Case cases[] = {
        {kItemShuazi, 29, 20, 0, 30, 0, 0, false, 0},
        {kItemShuazi, 30, 20, 0, 30, 20, 0, true, 0},
        {kItemJiandao, 27, 100, 0, 27, 100, 0, true, 0},
        {kItemJiandao, 26, 100, 0, 30, 60, 0, false, 0},
        {kItemJiandao, 0, 39, 0, 0, 39, 0, false, BuyCoinLayer::kTag},
        {kItemJiawubu, 0, 0, 20, 4, 0, 0, false, 0},
        {kItemJiawubu, 0, 0, 19, 0, 0, 19, false, BuyDiamondLayer::kTag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tag) + " holding " + std::to_string(c.held));
        gm().setItemNum(c.tag, c.held);
        gm().setCoin(c.coins);
        gm().setDiamond(c.diamonds);
        auto* shop = open<ShopLayer>(ShopLayer::scene(screen_), ShopLayer::kTag);
        ASSERT_NE(shop, nullptr);
        press(shop->buyButton(c.tag));
        EXPECT_EQ(gm().getItemNum(c.tag), c.heldAfter);
        EXPECT_EQ(gm().getCoin(), c.coinsAfter);
        EXPECT_EQ(gm().getDiamond(), c.diamondsAfter);
        EXPECT_EQ(shop->errorSprite() != nullptr, c.refused);
        if (c.moneyPanel) {
            EXPECT_TRUE(isOpen(c.moneyPanel));
        }
        // Lets the motion after a refusal or a purchase run out, so that a menu still disabled
        // afterwards is held by the money panel.
        step(2.f);
        if (c.moneyPanel) {
            EXPECT_FALSE(shop->getMenu()->isEnabled()) << "the money panel holds the shop";
            ModalPanel::close(screen_, c.moneyPanel);
        }
        EXPECT_TRUE(shop->getMenu()->isEnabled()) << "the shop takes presses again";
        EXPECT_EQ(shop->countLabel(c.tag)->getString(), std::to_string(c.heldAfter));
        ModalPanel::close(screen_, ShopLayer::kTag);
        step(kFrame);
    }
}

// A refill costs 20 diamonds and sets the stamina to 5: from 2 with 30 diamonds, it leaves 10.
// With 19 the diamond panel opens instead, and at 5 nothing is spent.
TEST_F(BuyPanelsTest, ShopStaminaRefill) {
    struct Case {
        int stamina, diamonds, staminaAfter, diamondsAfter;
        bool diamondPanel;
    };
    for (Case c :
         {Case{5, 30, 5, 30, false}, Case{2, 30, 5, 10, false}, Case{0, 19, 0, 19, true}}) {
        SCOPED_TRACE(c.stamina);
        gm().setActorCurrentSM(c.stamina);
        gm().setDiamond(c.diamonds);
        // The count runs on through the rounds, so the check after the press compares with the
        // count taken here.
        const int buys = playedEffects("sounds/buy_something.mp3");
        auto* shop = open<ShopLayer>(ShopLayer::scene(screen_), ShopLayer::kTag);
        EXPECT_EQ(shop->showsStaminaMarkers(), c.stamina != 5);
        press(shop->buyButton(ShopLayer::kStaminaOffer));
        EXPECT_EQ(gm().getActorCurrentSM(), c.staminaAfter);
        EXPECT_EQ(gm().getDiamond(), c.diamondsAfter);
        EXPECT_EQ(isOpen(BuyDiamondLayer::kTag), c.diamondPanel);
        // One more sound unless the diamond panel opened; the press at full stamina plays it too,
        // though it spends nothing.
        EXPECT_EQ(playedEffects("sounds/buy_something.mp3"), buys + (c.diamondPanel ? 0 : 1));
        EXPECT_FALSE(shop->showsStaminaMarkers() && c.staminaAfter == 5);
        ModalPanel::close(screen_, BuyDiamondLayer::kTag);
        ModalPanel::close(screen_, ShopLayer::kTag);
        step(kFrame);
    }
}

// needBuy selects what OK does: with it, 20 diamonds are paid when stamina is missing; without it,
// OK only closes the panel, even at stamina 3 with 50 diamonds in hand.
TEST_F(BuyPanelsTest, StaminaPanelRefillsToFullForTwentyDiamonds) {
    struct Case {
        bool needBuy;
        int stamina, diamonds, staminaAfter, diamondsAfter;
        bool closes, diamondPanel;
    };
    const Case cases[] = {
        {true, 3, 20, 5, 0, true, false},    // set to full, not added to
        {true, 0, 19, 0, 19, false, true},   // short: the diamond panel, the stamina panel stays
        {false, 3, 50, 3, 50, true, false},  // only tells: OK closes
        {true, 5, 50, 5, 50, true, false},   // full again while it was open: nothing to buy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamonds);
        gm().setActorCurrentSM(c.stamina);
        gm().setDiamond(c.diamonds);
        auto* panel = open<BuySMLayer>(BuySMLayer::scene(screen_, c.needBuy), BuySMLayer::kTag);
        ASSERT_NE(panel, nullptr);
        press(panel->okButton());
        step(kFrame);
        EXPECT_EQ(gm().getActorCurrentSM(), c.staminaAfter);
        EXPECT_EQ(gm().getDiamond(), c.diamondsAfter);
        EXPECT_EQ(isOpen(BuySMLayer::kTag), !c.closes);
        EXPECT_EQ(isOpen(BuyDiamondLayer::kTag), c.diamondPanel);
        ModalPanel::close(screen_, BuyDiamondLayer::kTag);
        ModalPanel::close(screen_, BuySMLayer::kTag);
        step(kFrame);
    }
}

}  // namespace
}  // namespace temko
