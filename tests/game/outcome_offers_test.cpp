// The panels around the outcome: the day's reward offer before the passed or failed
// panel, at most once a type and calendar day, the notice that +5 moves do nothing on a
// timed level, and the back key over them.
#include "BuyCoinLayer.h"
#include "BuyItemLayer.h"
#include "GamePassErrorLayer.h"
#include "GamePassOKLayer.h"
#include "LeftMenuLayer.h"
#include "LevelTables.h"
#include "PassOneGameLayer.h"
#include "PayHelper.h"
#include "RewardCoinLayer.h"
#include "TipLayer.h"
#include "game/outcome_harness.h"

namespace temko::testing {
namespace {

constexpr int kMovesLevel = 23;
constexpr int kTimedLevel = 21;

class OutcomeOffersTest : public OutcomeTest {
  protected:
    // Ends the moves level as a three-star win or a loss and waits for the panel that comes:
    // the reward offer, or else the passed or failed panel (a lottery may come over that).
    PanelLayer* finish(bool threeStars) {
        int score = threeStars ? level_tables::starScores(kMovesLevel)[2] : 600;
        if (!endLevel(kMovesLevel, score)) return nullptr;
        PanelLayer* found = nullptr;
        stepUntil(
            [&] {
                for (int tag :
                     {RewardCoinLayer::kTag, GamePassOKLayer::kTag, GamePassErrorLayer::kTag}) {
                    found = ModalPanel::panelIn(layer_->getChildByTag(tag));
                    if (found) return found->getParent()->getNumberOfRunningActions() == 0;
                }
                return false;
            },
            5.f);
        return found;
    }
};

// Type 1 after three stars, type 2 after a loss; each opens the panel it stood in for.
TEST_F(OutcomeOffersTest, OfferComesFirstThenGivesWayToTheOutcomePanel) {
    struct Case {
        bool threeStars;
        int type;
        int outcomeTag;
    };
    for (const Case& c :
         {Case{true, 1, GamePassOKLayer::kTag}, Case{false, 2, GamePassErrorLayer::kTag}}) {
        auto* offer = dynamic_cast<RewardCoinLayer*>(finish(c.threeStars));
        ASSERT_NE(offer, nullptr) << c.type;
        EXPECT_EQ(offer->getType(), c.type);
        EXPECT_EQ(layer_->getChildByTag(c.outcomeTag), nullptr) << "not yet";
        EXPECT_FLOAT_EQ(offer->getParent()->getPositionY(), -180.f);
        EXPECT_EQ(pictures(offer, "images/ext_reward_" + std::to_string(c.type) + ".png").size(),
                  1u);
        EXPECT_TRUE(gm().isRewardCoin(c.type));
        press(offer->closeItem());
        step(kFrame);
        EXPECT_EQ(layer_->getChildByTag(RewardCoinLayer::kTag), nullptr);
        EXPECT_NE(ModalPanel::panelIn(layer_->getChildByTag(c.outcomeTag)), nullptr) << c.type;
        EXPECT_EQ(gm().getXiaoFeiXinXi(), "") << "closing without a purchase records none";
    }
}

TEST_F(OutcomeOffersTest, OfferIsShownOncePerTypeAndCalendarDayAcrossMidnight) {
    clock_->set(kMorning + 13 * 3600 + 3590);  // 23:59:50 the same day
    ASSERT_NE(dynamic_cast<RewardCoinLayer*>(finish(false)), nullptr) << "first loss of the day";
    EXPECT_NE(dynamic_cast<GamePassErrorLayer*>(finish(false)), nullptr) << "second: none";
    EXPECT_NE(dynamic_cast<RewardCoinLayer*>(finish(true)), nullptr) << "the other type is due";
    clock_->advance(20);  // past midnight
    EXPECT_NE(dynamic_cast<RewardCoinLayer*>(finish(false)), nullptr) << "a new day";
    EXPECT_NE(dynamic_cast<RewardCoinLayer*>(finish(true)), nullptr);
    EXPECT_NE(dynamic_cast<GamePassOKLayer*>(finish(true)), nullptr);
    EXPECT_NE(dynamic_cast<GamePassErrorLayer*>(finish(false)), nullptr);
}

// A granted purchase closes the offer through closeCallBack: its record entry, then the panel.
TEST_F(OutcomeOffersTest, GrantedOfferRecordsItsEntryAndOpensTheOutcomePanel) {
    auto* offer = dynamic_cast<RewardCoinLayer*>(finish(false));
    ASSERT_NE(offer, nullptr);
    offer->closeCallBack();
    step(kFrame);
    EXPECT_EQ(gm().getXiaoFeiXinXi(), ",2");
    EXPECT_NE(panel<GamePassErrorLayer>(GamePassErrorLayer::kTag), nullptr);
    auto* first = dynamic_cast<RewardCoinLayer*>(finish(true));
    ASSERT_NE(first, nullptr);
    first->closeCallBack();
    step(kFrame);
    EXPECT_EQ(gm().getXiaoFeiXinXi(), ",2,1");
    EXPECT_NE(panel<GamePassOKLayer>(GamePassOKLayer::kTag), nullptr);
    EXPECT_STREQ(RewardCoinLayer::product(1), "RewardCoin_Type1");
    EXPECT_STREQ(RewardCoinLayer::product(2), "RewardCoin_Type2");
}

TEST_F(OutcomeOffersTest, ExtraMovesOnATimedLevelShowTheNoticeUntilItsButton) {
    gm().setItemNum(kItemJiawubu, 2);
    ASSERT_TRUE(openStarted(kTimedLevel, stillRows()));
    const int limit = layer_->getLastCanMoveCount();
    layer_->menuMenu_jiawubu_Callback(nullptr);
    TipLayer* tip = panel<TipLayer>(TipLayer::kTag);
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(menuEnabled());
    tip = waitForPanel<TipLayer>(TipLayer::kTag);
    ASSERT_NE(tip, nullptr);
    EXPECT_FLOAT_EQ(tip->getParent()->getPositionY(), 380.f);
    EXPECT_EQ(gm().getItemNum(kItemJiawubu), 2) << "the item is never used on a timed level";
    press(tip->okItem());
    step(kFrame);
    EXPECT_EQ(layer_->getChildByTag(TipLayer::kTag), nullptr);
    EXPECT_TRUE(menuEnabled());
    EXPECT_EQ(gm().getItemNum(kItemJiawubu), 2);
    EXPECT_LE(layer_->getLastCanMoveCount(), limit);

    // On a moves level the same button adds five moves and shows no notice.
    ASSERT_TRUE(openStarted(kMovesLevel, stillRows()));
    const int moves = layer_->getLastCanMoveCount();
    layer_->menuMenu_jiawubu_Callback(nullptr);
    EXPECT_EQ(layer_->getChildByTag(TipLayer::kTag), nullptr);
    EXPECT_EQ(layer_->getLastCanMoveCount(), moves + 5);
    EXPECT_EQ(gm().getItemNum(kItemJiawubu), 1);
}

// A timed level that runs out under the +5 notice ends once: the notice goes with the
// failed panel's coming, and the board's menu opens nothing over the outcome, so its exit
// question cannot end the level a second time.
TEST_F(OutcomeOffersTest, ATimedLevelRunningOutUnderTheNoticeEndsOnce) {
    gm().setRewardCoin(RewardCoinLayer::kAfterLoss);
    gm().setItemNum(kItemJiawubu, 2);
    ASSERT_TRUE(openStarted(kTimedLevel, stillRows()));
    layer_->menuMenu_jiawubu_Callback(nullptr);
    ASSERT_NE(waitForPanel<TipLayer>(TipLayer::kTag), nullptr);
    while (layer_->getLastCanMoveCount() > 0) layer_->updateLastCanMoveCount_Timer(1.f);
    layer_->checkGameOver();
    ASSERT_NE(waitForPanel<GamePassErrorLayer>(GamePassErrorLayer::kTag), nullptr);
    EXPECT_EQ(layer_->getChildByTag(TipLayer::kTag), nullptr);
    layer_->menuMenuCallback(nullptr);
    step(0.5f);
    EXPECT_EQ(layer_->getChildByTag(LeftMenuLayer::kTag), nullptr);
}

// A timed level that runs out under a booster's quick-buy panel (and the coin panel it
// opened for too few coins) closes them: nothing hidden under the failed panel takes its
// taps or the player's coins, and the board's menu stays off.
TEST_F(OutcomeOffersTest, ATimedLevelRunningOutUnderAQuickBuyClosesIt) {
    for (bool coinPanelOverIt : {false, true}) {
        SCOPED_TRACE(coinPanelOverIt ? "coin panel over the quick-buy" : "quick-buy alone");
        gm().setItemNum(kItemShuazi, 0);
        gm().setCoin(coinPanelOverIt ? 0 : 100);
        ASSERT_TRUE(openStarted(kTimedLevel, stillRows()));
        layer_->menuMenu_shuazi_Callback(nullptr);
        auto* quickBuy = waitForPanel<BuyItemLayer>(BuyItemLayer::kTag);
        ASSERT_NE(quickBuy, nullptr);
        if (coinPanelOverIt) {
            press(quickBuy->buyButton());
            ASSERT_NE(waitForPanel<BuyCoinLayer>(BuyCoinLayer::kTag), nullptr);
        }
        while (layer_->getLastCanMoveCount() > 0) layer_->updateLastCanMoveCount_Timer(1.f);
        layer_->checkGameOver();
        ASSERT_TRUE(layer_->isGameOver());
        EXPECT_EQ(layer_->getChildByTag(BuyItemLayer::kTag), nullptr);
        EXPECT_EQ(layer_->getChildByTag(BuyCoinLayer::kTag), nullptr);
        EXPECT_FALSE(menuEnabled());
        EXPECT_EQ(gm().getCoin(), coinPanelOverIt ? 0 : 100);
        EXPECT_EQ(gm().getItemNum(kItemShuazi), 0);
    }
}

// A purchase over the board: the brush's quick-buy opened with no coins, the coin panel over
// it, and the coins asked of the host, whose answer the test gives.
class PaymentOverBoardTest : public OutcomeOffersTest {
  protected:
    void SetUp() override {
        OutcomeOffersTest::SetUp();
        PayHelper::getInstance()->reset();
        PayHelper::getInstance()->setHostRelay(
            [this](const std::string& alias) { sent_.push_back(alias); });
    }
    void TearDown() override {
        PayHelper::getInstance()->setHostRelay(nullptr);
        PayHelper::getInstance()->reset();
        OutcomeOffersTest::TearDown();
    }
    bool askForCoinsOn(int level) {
        gm().setItemNum(kItemShuazi, 0);
        gm().setCoin(0);
        if (!openStarted(level, stillRows())) return false;
        layer_->menuMenu_shuazi_Callback(nullptr);
        auto* quickBuy = waitForPanel<BuyItemLayer>(BuyItemLayer::kTag);
        if (!quickBuy) return false;
        press(quickBuy->buyButton());
        auto* coins = waitForPanel<BuyCoinLayer>(BuyCoinLayer::kTag);
        if (!coins) return false;
        press(coins->buyButton());
        return sent_.size() == 1;
    }
    std::vector<std::string> sent_;
};

// While the player is in the host's payment dialog over a timed board the clock waits for
// the answer, so the level cannot end and take away the panel the purchase is granted to.
TEST_F(PaymentOverBoardTest, ATimedLevelsClockWaitsForTheAnswer) {
    ASSERT_TRUE(askForCoinsOn(kTimedLevel));
    const int left = layer_->getLastCanMoveCount();
    for (int i = 0; i < left + 5; ++i) layer_->updateLastCanMoveCount_Timer(1.f);
    EXPECT_EQ(layer_->getLastCanMoveCount(), left) << "the clock waits for the answer";
    PayHelper::getInstance()->hostAnswered(true, sent_[0]);
    step(kFrame);
    EXPECT_GT(gm().getCoin(), 0) << "granted to the panel that asked";
    layer_->updateLastCanMoveCount_Timer(1.f);
    EXPECT_EQ(layer_->getLastCanMoveCount(), left - 1) << "and runs on after it";
}

// A limit used up while the payment was already asked for (the last move's cascade, or the
// clock at 0 under a cascade) ends the level only after the answer, with the grant made.
TEST_F(PaymentOverBoardTest, ALevelWhoseLimitRunsOutDuringAPaymentEndsAfterTheAnswer) {
    ASSERT_TRUE(askForCoinsOn(kMovesLevel));
    layer_->updateLastCanMoveCount_Step(-layer_->getLastCanMoveCount());
    layer_->checkGameOver();  // as the cascade's end does
    step(1.f);
    EXPECT_FALSE(layer_->isGameOver());
    EXPECT_NE(panel<BuyCoinLayer>(BuyCoinLayer::kTag), nullptr);
    EXPECT_NE(layer_->getBusyState(), GameLayer::kIdle) << "no swap while the level waits to end";
    PayHelper::getInstance()->hostAnswered(true, sent_[0]);
    step(kFrame);
    EXPECT_GT(gm().getCoin(), 0);
    step(1.f);
    EXPECT_TRUE(layer_->isGameOver());
}

}  // namespace
}  // namespace temko::testing

namespace temko::testing {
namespace {

// The device's back key goes to the topmost panel: the reward offer gives way to the failed
// panel, the skip offer closes alone, and the failed panel's close costs a stamina unit.
TEST_F(OutcomeOffersTest, BackKeyClosesTheTopmostPanelFirst) {
    gm().setActorCurrentSM(3);
    ASSERT_NE(dynamic_cast<RewardCoinLayer*>(finish(false)), nullptr);
    EXPECT_TRUE(handleBackKey());
    step(kFrame);
    auto* failed = waitForPanel<GamePassErrorLayer>(GamePassErrorLayer::kTag);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(layer_->getChildByTag(RewardCoinLayer::kTag), nullptr);
    press(failed->skipItem());
    ASSERT_NE(waitForPanel<PassOneGameLayer>(PassOneGameLayer::kTag), nullptr);
    EXPECT_TRUE(handleBackKey());
    step(kFrame);
    EXPECT_EQ(layer_->getChildByTag(PassOneGameLayer::kTag), nullptr);
    EXPECT_EQ(panel<GamePassErrorLayer>(GamePassErrorLayer::kTag), failed);
    EXPECT_EQ(gm().getActorCurrentSM(), 3);
    EXPECT_TRUE(handleBackKey());
    EXPECT_TRUE(onMap());
    EXPECT_EQ(gm().getActorCurrentSM(), 2) << "once, by the panel; the board's own key not too";
    step(kFrame);
}

}  // namespace
}  // namespace temko::testing
