// The purchase bridge without a host VM: what each product grants to each kind of
// panel, and that odd answers (an error, a second success, a late one for a closed
// panel, one from another thread) are harmless. The same table runs through a real
// virtual machine in the Java host check.
#include <gtest/gtest.h>

#include <thread>

#include "BuyCoinLayer.h"
#include "BuyDiamondLayer.h"
#include "GameManager.h"
#include "MMGame.h"
#include "PassOneGameLayer.h"
#include "PayHelper.h"
#include "PresentGiftLayer.h"
#include "RewardCoinLayer.h"
#include "engine/platform/analytics.h"
#include "game/map_test_harness.h"

namespace temko {
namespace {

class PayHelperTest : public testing::PurchaseMapTest {
  protected:
    // Opens a purchase panel of `kind` over the map screen; returns it (its tag in `tag`).
    PayPanel* open(PayPanelKind kind) {
        engine::Node* container = nullptr;
        switch (kind) {
            case PayPanelKind::kCoinPanel:
                tag_ = BuyCoinLayer::kTag, container = BuyCoinLayer::scene(screen_, false);
                break;
            case PayPanelKind::kGiftPanel:
                tag_ = PresentGiftLayer::kTag, container = PresentGiftLayer::scene(screen_);
                break;
            case PayPanelKind::kDiamondPanel:
                tag_ = BuyDiamondLayer::kTag, container = BuyDiamondLayer::scene(screen_, false);
                break;
            case PayPanelKind::kRewardOffer:
                tag_ = RewardCoinLayer::kTag, container = RewardCoinLayer::scene(screen_, 2);
                break;
            case PayPanelKind::kSkipOffer:
                tag_ = PassOneGameLayer::kTag, container = PassOneGameLayer::scene(screen_, 7);
                break;
        }
        ModalPanel::open(screen_, container, PanelOpening::placed(tag_).silent());
        return dynamic_cast<PayPanel*>(ModalPanel::panelIn(container));
    }
    bool panelOpen() const { return screen_->getChildByTag(tag_) != nullptr; }
    int boosters() const { return gm().getItemNum(kItemShuazi) + gm().getItemNum(kItemJiandao); }
    int events(const std::string& name) const {
        int n = 0;
        for (const auto& e : director()->analytics().events()) n += e.detail == name;
        return n;
    }

    int tag_ = 0;
};

TEST_F(PayHelperTest, EveryRowOfTheGrantTable) {
    struct Row {
        PayPanelKind panel;
        const char* requested;
        const char* sent;
        int coins, diamonds, boosters;
        bool giftPack;
        const char* event;
    };
    const Row rows[] = {
        {PayPanelKind::kCoinPanel, "BuyCoin", "BuyCoin", 42, 0, 0, false, "jin_bi_gou_mai_user"},
        {PayPanelKind::kGiftPanel, "PresentGift", "BuyCoin", 372, 30, 0, true, nullptr},
        {PayPanelKind::kDiamondPanel, "BuyDiamond_1", "BuyDiamond_1", 0, 30, 0, false, nullptr},
        {PayPanelKind::kDiamondPanel, "BuyDiamond_2", "BuyDiamond_2", 50, 50, 0, false, nullptr},
        {PayPanelKind::kDiamondPanel, "BuyDiamond_3", "BuyDiamond_3", 100, 90, 0, false, nullptr},
        {PayPanelKind::kDiamondPanel, "BuyDiamond_4", "BuyDiamond_4", 200, 300, 0, false, nullptr},
        {PayPanelKind::kRewardOffer, "RewardCoin_Type2", "BuyDiamond_1", 50, 0, 5, false,
         "san_xing_chao_user"},
        {PayPanelKind::kRewardOffer, "RewardCoin_Type1", "PassOneGameLayer", 15, 0, 2, false,
         "san_xing_chao_user"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.requested);
        gm().setCoin(100);
        gm().setDiamond(7);
        gm().setActorCurrentSM(0);
        gm().setPresentGift(false);
        const int boostersBefore = boosters();
        PayPanel* panel = open(row.panel);
        ASSERT_NE(panel, nullptr);
        PayHelper::getInstance()->buyItem(row.requested, panel);
        ASSERT_FALSE(sent_.empty());
        EXPECT_EQ(sent_.back(), row.sent);
        EXPECT_EQ(PayHelper::getInstance()->requestInFlight(), row.sent);
        const int eventsBefore = row.event ? events(row.event) : 0;
        PayHelper::getInstance()->hostAnswered(true, row.sent);
        EXPECT_EQ(gm().getCoin(), 100 + row.coins);
        EXPECT_EQ(gm().getDiamond(), 7 + row.diamonds);
        EXPECT_EQ(boosters(), boostersBefore + row.boosters);
        EXPECT_EQ(gm().getActorCurrentSM(), row.giftPack ? 5 : 0);
        EXPECT_EQ(gm().getPresentGift(), row.giftPack);
        if (row.event) {
            EXPECT_EQ(events(row.event), eventsBefore + 1);
        }
        EXPECT_FALSE(panelOpen()) << "the panel closes after its grant";
        EXPECT_EQ(PayHelper::getInstance()->requestInFlight(), "");
        step(kFrame);
    }
}

TEST_F(PayHelperTest, TheSkipOfferRecordsTheLevelAndLeadsToTheMap) {
    gm().setFinishedLevel(3);
    PayPanel* panel = open(PayPanelKind::kSkipOffer);
    ASSERT_NE(panel, nullptr);
    PayHelper::getInstance()->buyItem("PassOneGameLayer", panel);
    PayHelper::getInstance()->hostAnswered(true, "PassOneGameLayer");
    EXPECT_EQ(events("zhi_jie_tong_guan_user"), 1);
    EXPECT_EQ(gm().getFinishedLevel(), 7);
    EXPECT_EQ(gm().getCurLevel(), 7);
    EXPECT_EQ(gm().getCoin(), 0);
}

// A product answered for the wrong kind of panel, an error, or no panel at all: nothing.
TEST_F(PayHelperTest, AnswersThatMatchNoRowGrantNothing) {
    struct Case {
        PayPanelKind panel;
        const char* requested;
        bool ok;
        const char* answered;
    };
    const Case cases[] = {
        {PayPanelKind::kCoinPanel, "BuyCoin", false, "BuyCoin"},
        {PayPanelKind::kCoinPanel, "BuyCoin", true, "BuyDiamond_4"},
        {PayPanelKind::kDiamondPanel, "BuyDiamond_1", true, "BuyCoin"},
        {PayPanelKind::kGiftPanel, "PresentGift", true, "PassOneGameLayer"},
        {PayPanelKind::kDiamondPanel, "BuyDiamond_2", true, "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answered);
        gm().setCoin(10);
        gm().setDiamond(10);
        PayPanel* panel = open(c.panel);
        PayHelper::getInstance()->buyItem(c.requested, panel);
        PayHelper::getInstance()->hostAnswered(c.ok, c.answered);
        EXPECT_EQ(gm().getCoin(), 10);
        EXPECT_EQ(gm().getDiamond(), 10);
        EXPECT_TRUE(panelOpen()) << "the panel stays for another try";
        ModalPanel::close(screen_, tag_);
        step(kFrame);
    }
}

TEST_F(PayHelperTest, ASecondSuccessForOneRequestGrantsNothingMore) {
    PayHelper::getInstance()->buyItem("BuyDiamond_3", open(PayPanelKind::kDiamondPanel));
    PayHelper::getInstance()->hostAnswered(true, "BuyDiamond_3");
    step(kFrame);
    // Another diamond panel is current now, but it asked for nothing: the repeated answer
    // belongs to the request already granted.
    gm().setCurLayer(open(PayPanelKind::kDiamondPanel));
    PayHelper::getInstance()->hostAnswered(true, "BuyDiamond_3");
    EXPECT_EQ(gm().getDiamond(), 90);
    EXPECT_EQ(gm().getCoin(), 100);
    EXPECT_TRUE(panelOpen());
    EXPECT_TRUE(logged("no purchase awaits it"));
}

TEST_F(PayHelperTest, ALateAnswerForAClosedPanelMatchesNoPanel) {
    gm().setCoin(5);
    PayPanel* panel = open(PayPanelKind::kCoinPanel);
    PayHelper::getInstance()->buyItem("BuyCoin", panel);
    panel->menuCloseCallback(nullptr);         // the player closes it while the host's dialog runs
    for (int i = 0; i < 5; ++i) step(kFrame);  // and it is gone
    EXPECT_EQ(gm().getCurLayer(), nullptr);
    PayHelper::getInstance()->hostAnswered(true, "BuyCoin");
    EXPECT_EQ(gm().getCoin(), 5);
    EXPECT_TRUE(logged("its panel has gone"));
}

// A double tap on a buy button asks the host once; the answer ends the request, and the
// panel may ask again.
TEST_F(PayHelperTest, TheSamePanelAsksOnceWhileItsAnswerIsAwaited) {
    int asked = 0;
    PayHelper::getInstance()->setHostRelay([&](const std::string&) { ++asked; });
    PayPanel* panel = open(PayPanelKind::kDiamondPanel);
    PayHelper::getInstance()->buyItem("BuyDiamond_1", panel);
    PayHelper::getInstance()->buyItem("BuyDiamond_1", panel);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(logged("not asked again"));
    PayHelper::getInstance()->hostAnswered(false, "BuyDiamond_1");
    PayHelper::getInstance()->buyItem("BuyDiamond_1", panel);
    EXPECT_EQ(asked, 2);
    ModalPanel::close(screen_, tag_);

    // The coin panel's purchase record counts the requests really sent.
    gm().setCoin(0);
    auto* coins = static_cast<BuyCoinLayer*>(open(PayPanelKind::kCoinPanel));
    const std::string record = gm().getXiaoFeiXinXi();
    coins->menuBuyCoinCallback(nullptr);
    coins->menuBuyCoinCallback(nullptr);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(gm().getXiaoFeiXinXi(), record + ",4");
}

// The coin panel is closed while the host's dialog runs, and diamonds are asked for: the coin
// payment's late answer must neither grant nor use up the answer the diamonds await.
TEST_F(PayHelperTest, ALateAnswerForAnEarlierRequestLeavesTheCurrentOneAwaited) {
    gm().setCoin(5);
    gm().setDiamond(0);
    PayPanel* coins = open(PayPanelKind::kCoinPanel);
    PayHelper::getInstance()->buyItem("BuyCoin", coins);
    coins->menuCloseCallback(nullptr);
    for (int i = 0; i < 5; ++i) step(kFrame);
    PayHelper::getInstance()->buyItem("BuyDiamond_4", open(PayPanelKind::kDiamondPanel));
    for (bool ok : {true, false}) {
        PayHelper::getInstance()->hostAnswered(ok, "BuyCoin");
        EXPECT_EQ(PayHelper::getInstance()->requestInFlight(), "BuyDiamond_4");
    }
    EXPECT_TRUE(logged("the purchase awaited is BuyDiamond_4"));
    PayHelper::getInstance()->hostAnswered(true, "BuyDiamond_4");
    EXPECT_EQ(gm().getCoin(), 205);
    EXPECT_EQ(gm().getDiamond(), 300);
    EXPECT_FALSE(panelOpen());
}

TEST_F(PayHelperTest, AnAnswerFromAnotherThreadRunsOnTheGameThreadAtTheNextFrame) {
    PayPanel* panel = open(PayPanelKind::kCoinPanel);
    PayHelper::getInstance()->buyItem("BuyCoin", panel);
    // An error then a success, in that order: the error ends the request, so the success
    // must find none. Run out of order, the success would grant.
    std::thread host([] {
        PayHelper::getInstance()->hostAnswered(false, "BuyCoin");
        PayHelper::getInstance()->hostAnswered(true, "BuyCoin");
    });
    host.join();
    EXPECT_EQ(gm().getCoin(), 0);
    EXPECT_EQ(PayHelper::getInstance()->requestInFlight(), "BuyCoin") << "nothing ran yet";
    step(kFrame);
    EXPECT_EQ(gm().getCoin(), 0);
    EXPECT_EQ(PayHelper::getInstance()->requestInFlight(), "");
    EXPECT_TRUE(panelOpen());

    PayHelper::getInstance()->buyItem("BuyCoin", panel);
    std::thread success([] { PayHelper::getInstance()->hostAnswered(true, "BuyCoin"); });
    success.join();
    EXPECT_TRUE(panelOpen());
    step(kFrame);
    EXPECT_EQ(gm().getCoin(), 42);
    EXPECT_FALSE(panelOpen());
}

TEST_F(PayHelperTest, AnAnswerFromInsideTheRequestWaitsForTheNextFrame) {
    PayHelper::getInstance()->setHostRelay(
        [](const std::string& alias) { PayHelper::getInstance()->hostAnswered(true, alias); });
    PayPanel* panel = open(PayPanelKind::kCoinPanel);
    PayHelper::getInstance()->buyItem("BuyCoin", panel);
    EXPECT_EQ(gm().getCoin(), 0) << "not while the panel's own button is still running";
    step(kFrame);
    EXPECT_EQ(gm().getCoin(), 42);
    EXPECT_FALSE(panelOpen());
}

// A store that keeps single writes but refuses every group of writes.
// Purchases on counts at the top of what an int holds (a damaged store) do not wrap round:
// each count reads as the largest one kept and the grant goes on top of that.
TEST_F(PayHelperTest, GrantsOnTopCountsStayInRange) {
    const char* keys[] = {"actorCoinNum", "actorDiamondNum", "levelId1002", "levelId1003"};
    for (const char* key : keys) director()->settings().setIntegerForKey(key, INT32_MAX);
    const struct {
        PayPanelKind panel;
        const char* product;
    } purchases[] = {
        {PayPanelKind::kDiamondPanel, "BuyDiamond_4"},     // coins and diamonds
        {PayPanelKind::kRewardOffer, "RewardCoin_Type2"},  // coins and boosters
    };
    for (const auto& p : purchases) {
        PayHelper::getInstance()->buyItem(p.product, open(p.panel));
        ASSERT_FALSE(sent_.empty());
        PayHelper::getInstance()->hostAnswered(true, sent_.back());
        EXPECT_FALSE(panelOpen()) << p.product << " was granted";
        step(kFrame);
    }
    for (const char* key : keys) {
        EXPECT_GE(director()->settings().getIntegerForKey(key), GameManager::kCounterMax) << key;
    }
    EXPECT_EQ(gm().getCoin(), GameManager::kCounterMax);
    EXPECT_EQ(gm().getDiamond(), GameManager::kCounterMax);
}

class GroupRefusingStore : public engine::SettingsStore {
  protected:
    void persist(const std::string&, const Value&) override {}
    bool persistAll(const Writes&) override { return false; }
};

TEST_F(PayHelperTest, AGrantIsStoredWhole) {
    gm().setCoin(1);
    gm().setDiamond(2);
    gm().setActorCurrentSM(0);
    director()->setSettings(std::make_unique<GroupRefusingStore>());
    gm().setCoin(1);
    gm().setDiamond(2);
    // Stamina and its recovery start are stored as one group, which this store refuses.
    director()->settings().setIntegerForKey("actorCurrentSMNum", 0);
    PayPanel* panel = open(PayPanelKind::kGiftPanel);
    PayHelper::getInstance()->buyItem("PresentGift", panel);
    PayHelper::getInstance()->hostAnswered(true, "BuyCoin");
    EXPECT_EQ(gm().getCoin(), 1);
    EXPECT_EQ(gm().getDiamond(), 2);
    EXPECT_EQ(gm().getActorCurrentSM(), 0);
    EXPECT_FALSE(gm().getPresentGift());
    EXPECT_TRUE(panelOpen()) << "nothing was granted, so the offer stays";
}

TEST_F(PayHelperTest, WithoutTheHostClassTheRequestEndsAsFailedAndCanBeAskedAgain) {
    PayHelper::getInstance()->setHostRelay(nullptr);
    gm().setCoin(5);
    PayPanel* panel = open(PayPanelKind::kCoinPanel);
    PayHelper::getInstance()->buyItem("BuyCoin", panel);
    EXPECT_TRUE(logged("aliasName:BuyCoin"));
    EXPECT_TRUE(logged("Classes/MMGame 26: error to get methodInfo"));
    EXPECT_EQ(getEnv(), nullptr);
    EXPECT_TRUE(panelOpen());
    EXPECT_TRUE(logged("purchase of BuyCoin failed"));
    EXPECT_EQ(PayHelper::getInstance()->requestInFlight(), "") << "no answer is awaited";

    // The buy button works again: the next press is a new request, not a refused double tap.
    logs_.clear();
    EXPECT_TRUE(PayHelper::getInstance()->buyItem("BuyCoin", panel));
    EXPECT_TRUE(logged("aliasName:BuyCoin"));
    EXPECT_FALSE(logged("not asked again"));
    EXPECT_EQ(gm().getCoin(), 5) << "a failed purchase grants nothing";
}

}  // namespace
}  // namespace temko
