// How the game reaches the daily lottery: the board after a three-star win (the common or
// the special-level draw over the passed panel) and the map screen's lottery button (the
// seven-day draw), each spun through to its prize with the stored counters checked.
#include <algorithm>
#include <ctime>
#include <memory>

#include "BuyDiamondLayer.h"
#include "GamePassOKLayer.h"
#include "LevelTables.h"
#include "LotteryRules.h"
#include "PaiDuiLayer.h"
#include "PaiDuiPayLayer.h"
#include "RewardCoinLayer.h"
#include "ScreenLayer.h"
#include "engine/platform/log.h"
#include "engine/ui/label.h"
#include "game/map_test_harness.h"
#include "game/outcome_harness.h"
#include "game/recording_store.h"
#include "getItemLayer.h"

namespace temko::testing {
namespace {

constexpr int kUtcPlus8 = 8 * 3600;

// Seconds since the epoch of a local time at UTC+8.
int64_t localTime(int year, int month, int day, int hour = 12, int minute = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return static_cast<int64_t>(timegm(&t)) - kUtcPlus8;
}

PaiDuiLayer* lotteryOn(engine::Node* screen) {
    if (!screen) return nullptr;
    for (engine::Node* child : screen->getChildren())
        if (auto* lottery = dynamic_cast<PaiDuiLayer*>(child)) return lottery;
    return nullptr;
}

getItemLayer* prizePanelOf(PaiDuiLayer* lottery) {
    for (engine::Node* child : lottery->getChildren())
        if (auto* p = dynamic_cast<getItemLayer*>(ModalPanel::panelIn(child))) return p;
    return nullptr;
}

// What the store holds that a prize can change.
struct Holdings {
    int coins, scissors, brushes, stamina;
    static Holdings now() {
        GameManager& gm = *GameManager::getInstance();
        return {gm.getCoin(), gm.getItemNum(1003), gm.getItemNum(1002), gm.getActorCurrentSM()};
    }
};

// The store after a spin holds what it held plus the drawn prize's grant.
void expectGranted(const Holdings& before, int prize) {
    const lottery::Grant g = lottery::grantOf(prize);
    const Holdings after = Holdings::now();
    EXPECT_EQ(after.coins, before.coins + g.coins) << "prize " << prize;
    EXPECT_EQ(after.scissors, before.scissors + g.scissors) << "prize " << prize;
    EXPECT_EQ(after.brushes, before.brushes + g.brushes) << "prize " << prize;
    EXPECT_EQ(after.stamina, std::min(GameManager::kFullStamina, before.stamina + g.stamina))
        << "prize " << prize;
}

// --- the board after a win ---

class LotteryAfterWinTest : public OutcomeTest {
  protected:
    void SetUp() override {
        OutcomeTest::SetUp();
        // The day's reward offer is taken, so the passed panel comes at once.
        gm().setRewardCoin(RewardCoinLayer::kAfterThreeStars);
    }
    static int scoreFor(int level, int stars) { return level_tables::starScores(level)[stars - 1]; }
    // Ends `level` with a game of `stars` and waits until the passed panel rests.
    PaiDuiLayer* win(int level, int stars) {
        if (!endLevel(level, scoreFor(level, stars))) return nullptr;
        if (!waitForPanel<GamePassOKLayer>(GamePassOKLayer::kTag)) return nullptr;
        step(0.1f);
        return lotteryOn(layer_);
    }
    // Presses start and runs the spin to its prize panel.
    getItemLayer* spin(PaiDuiLayer* lottery) {
        lottery->startButton()->activate();
        if (!lottery->isSpinning()) return nullptr;
        step(7.7f);
        return prizePanelOf(lottery);
    }
};

TEST_F(LotteryAfterWinTest, WhichWinsOpenWhichDraw) {
    constexpr int kNone = GameLayer::kNoLottery;
    struct Case {
        const char* name;
        int level;
        int stars;          // of the game just played
        int finishedLevel;  // stored before the game
        int storedStars;    // the level's stored best before the game
        bool shownBefore;   // "PaiDuiLevel_<level>" already set
        int kind;
    };
    const Case cases[] = {
        {"first three stars on level 5", 5, 3, 4, 0, false, lottery::kCommon},
        {"level 5 again", 5, 3, 5, 3, true, kNone},
        {"two stars on level 5", 5, 2, 4, 0, false, kNone},
        {"weaker replay of a three-star level", 23, 2, 30, 3, false, kNone},
        {"level 9", 9, 3, 8, 0, false, lottery::kCommon},
        {"level 10", 10, 3, 9, 0, false, lottery::kSpecialLevel},
        {"level 23 every time", 23, 3, 40, 3, true, lottery::kCommon},
        {"level 50", 50, 3, 50, 0, false, lottery::kSpecialLevel},
        {"level 59", 59, 3, 58, 0, false, lottery::kCommon},
        {"level 60", 60, 3, 59, 0, false, kNone},
        {"level 23 with 60 finished", 23, 3, 60, 0, false, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::getInstance()->setSettings(
            std::make_unique<engine::MemorySettingsStore>());
        gm().setRewardCoin(RewardCoinLayer::kAfterThreeStars);
        gm().setFinishedLevel(c.finishedLevel);
        gm().setLevelStar(c.level, c.storedStars);
        if (c.shownBefore) gm().setOpenPaiDuiLayer(c.level);
        PaiDuiLayer* lottery = win(c.level, c.stars);
        ASSERT_NE(panel<GamePassOKLayer>(GamePassOKLayer::kTag), nullptr);
        if (c.kind == kNone) {
            EXPECT_EQ(lottery, nullptr);
        } else {
            ASSERT_NE(lottery, nullptr);
            EXPECT_EQ(lottery->getKind(), c.kind);
        }
        if (c.level < 10) {
            EXPECT_EQ(gm().getOpenPaiDuiLayer(c.level), c.kind != kNone || c.shownBefore);
        }
        if (c.level >= 10 && !c.shownBefore) {
            EXPECT_FALSE(gm().getOpenPaiDuiLayer(c.level)) << "levels from 10 on keep no flag";
        }
    }
}

TEST_F(LotteryAfterWinTest, DropsInOverThePassedPanelAndTheBackKeyTakesItFirst) {
    gm().setFinishedLevel(30);
    ASSERT_TRUE(endLevel(23, scoreFor(23, 3)));
    stepUntil([&] { return panel<GamePassOKLayer>(GamePassOKLayer::kTag) != nullptr; }, 5.f);
    PaiDuiLayer* lottery = lotteryOn(layer_);
    ASSERT_NE(lottery, nullptr) << "the lottery comes with the passed panel";
    EXPECT_EQ(lottery->getPosition(), engine::Vec2(0.f, 800.f));
    EXPECT_EQ(lottery->getZOrder(), ModalPanel::kPanelZOrder);
    EXPECT_EQ(lottery->getTag(), engine::Node::kNoTag);
    EXPECT_EQ(ModalPanel::blockedBy(lottery), static_cast<unsigned>(kBlocksNothing));
    step(0.2f);
    EXPECT_NEAR(lottery->getPositionY(), 800.f * (1.f - 0.2f / 0.44f), 2.f) << "a 0.44 s slide";
    step(0.65f);
    EXPECT_GT(lottery->getNumberOfRunningActions(), 0u) << "then a 0.44 s jump";
    step(0.05f);
    EXPECT_EQ(lottery->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(lottery->getPosition(), engine::Vec2(0.f, 0.f));

    std::vector<PanelLayer*> open = ModalPanel::openPanels(layer_);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0], lottery) << "the lottery is on top";
    // A tap on the ring where the passed panel's replay button lies beneath replays nothing.
    GamePassOKLayer* passed = panel<GamePassOKLayer>(GamePassOKLayer::kTag);
    press(passed->replayItem());
    step(kFrame);
    EXPECT_EQ(boardOnScreen(), layer_);
    EXPECT_TRUE(layer_->isGameOver());

    EXPECT_TRUE(handleBackKey());
    EXPECT_EQ(lotteryOn(layer_), nullptr);
    EXPECT_EQ(panel<GamePassOKLayer>(GamePassOKLayer::kTag), passed) << "the passed panel stays";
    press(passed->replayItem());
    step(kFrame);
    GameLayer* again = boardOnScreen();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isGameOver()) << "with the lottery gone its buttons work again";
}

// The day's reward offer, when due, comes before the passed panel; the lottery follows the
// passed panel when the offer closes.
TEST_F(LotteryAfterWinTest, FollowsThePassedPanelAfterTheRewardOffer) {
    clock_->advance(86400);  // a new day: the offer is due again
    gm().setFinishedLevel(30);
    ASSERT_TRUE(endLevel(23, scoreFor(23, 3)));
    RewardCoinLayer* offer = waitForPanel<RewardCoinLayer>(RewardCoinLayer::kTag);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(lotteryOn(layer_), nullptr);
    press(offer->closeItem());
    ASSERT_NE(waitForPanel<GamePassOKLayer>(GamePassOKLayer::kTag), nullptr);
    PaiDuiLayer* lottery = lotteryOn(layer_);
    ASSERT_NE(lottery, nullptr);
    EXPECT_EQ(lottery->getKind(), lottery::kCommon);
}

// A common draw from the board: the prize is stored, refreshes cost 10 then 20 on the same
// day, and the next day's win starts again at 10.
TEST_F(LotteryAfterWinTest, CommonDrawGrantsItsPrizeAndRefreshCostsRestartAtMidnight) {
    clock_->set(localTime(2013, 12, 25, 23, 50));
    gm().setRewardCoin(RewardCoinLayer::kAfterThreeStars);
    gm().setFinishedLevel(30);
    gm().setCoin(35);
    gm().setActorCurrentSM(3);
    PaiDuiLayer* lottery = win(23, 3);
    ASSERT_NE(lottery, nullptr);
    EXPECT_EQ(lottery->tip()->getString(), "刷新消耗金币:10");
    EXPECT_FALSE(lottery->refreshButton()->isEnabled()) << "no refresh before the first draw";

    const Holdings before = Holdings::now();
    getItemLayer* prize = spin(lottery);
    ASSERT_NE(prize, nullptr);
    const int drawn = lottery->getDrawnItem();
    EXPECT_NE(drawn, lottery::kNoPrize);
    expectGranted(before, drawn);
    EXPECT_FALSE(lottery->startButton()->isEnabled());

    const int coins = gm().getCoin();
    ASSERT_TRUE(lottery->refreshButton()->isEnabled());
    lottery->refreshButton()->activate();
    EXPECT_EQ(gm().getCoin(), coins - 10);
    EXPECT_EQ(gm().getItemRefreahCount(), 1);
    EXPECT_EQ(lottery->tip()->getString(), "刷新消耗金币:20");
    EXPECT_TRUE(lottery->startButton()->isEnabled());
    lottery->refreshButton()->activate();
    EXPECT_EQ(gm().getCoin(), coins - 30);
    EXPECT_EQ(gm().getItemRefreahCount(), 2);

    // Past midnight the next three-star win deals a new board at the first price.
    clock_->advance(20 * 60);
    gm().setRewardCoin(RewardCoinLayer::kAfterThreeStars);
    PaiDuiLayer* next = win(23, 3);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(gm().getItemRefreahCount(), 0);
    EXPECT_EQ(gm().getDay(), 26);
    EXPECT_EQ(next->tip()->getString(), "刷新消耗金币:10");
}

// Level 10's special draw must first be bought for 40 diamonds; buying refills the stamina
// and the next press of start spins.
TEST_F(LotteryAfterWinTest, SpecialLevelDrawIsBoughtThenSpun) {
    gm().setFinishedLevel(9);
    gm().setDiamond(40);
    gm().setActorCurrentSM(1);
    gm().setCoin(120);
    PaiDuiLayer* lottery = win(10, 3);
    ASSERT_NE(lottery, nullptr);
    ASSERT_EQ(lottery->getKind(), lottery::kSpecialLevel);
    EXPECT_TRUE(gm().getSpecialLevelPayOne()) << "a new day: the draw is to be bought";
    lottery->startButton()->activate();
    auto* pay = dynamic_cast<PaiDuiPayLayer*>(
        ModalPanel::panelIn(lottery->getChildByTag(PaiDuiPayLayer::kTag)));
    ASSERT_NE(pay, nullptr);
    EXPECT_FALSE(lottery->isSpinning());
    pay->okButton()->activate();
    EXPECT_EQ(gm().getDiamond(), 0);
    EXPECT_EQ(gm().getActorCurrentSM(), GameManager::kFullStamina);
    EXPECT_FALSE(gm().getSpecialLevelPayOne());

    const Holdings before = Holdings::now();
    ASSERT_NE(spin(lottery), nullptr);
    expectGranted(before, lottery->getDrawnItem());
}

// --- the map screen's button ---

class LotteryFromMapTest : public MapTest {
  protected:
    PaiDuiLayer* pressLotteryButton(MapLayer* screen) {
        screen->menuDuiCallback(nullptr);
        return lotteryOn(screen);
    }
    static engine::Menu* levelNodes() {
        engine::Node* nodes = worldMap()->getChildByTag(ModalPanel::kWorldMapNodesTag);
        return nodes ? dynamic_cast<engine::Menu*>(nodes->getChildByTag(ModalPanel::kMenuTag))
                     : nullptr;
    }
};

TEST_F(LotteryFromMapTest, ButtonDropsTheSevenDayDrawInAndExitGivesTheMapBack) {
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(levelNodes(), nullptr);
    audio_->clearCalls();
    PaiDuiLayer* lottery = pressLotteryButton(screen);
    ASSERT_NE(lottery, nullptr);
    EXPECT_EQ(lottery->getKind(), lottery::kSevenDay);
    EXPECT_EQ(lottery->getZOrder(), ModalPanel::kPanelZOrder);
    EXPECT_EQ(lottery->getTag(), engine::Node::kNoTag);
    EXPECT_EQ(lottery->getPosition(), engine::Vec2(0.f, 800.f));
    EXPECT_EQ(audio_->calls().size(), 0u) << "the opening is silent";
    EXPECT_FALSE(screen->getMenu()->isEnabled());
    EXPECT_FALSE(levelNodes()->isEnabled());
    EXPECT_FALSE(worldMap()->isBlockedByPanel()) << "the map still drags";
    step(0.2f);
    EXPECT_NEAR(lottery->getPositionY(), 400.f, 2.f) << "a 0.4 s slide";
    step(0.55f);
    EXPECT_GT(lottery->getNumberOfRunningActions(), 0u) << "then a 0.4 s jump";
    step(0.07f);
    EXPECT_EQ(lottery->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(lottery->getPosition(), engine::Vec2(0.f, 0.f));

    lottery->menuExitCallback(nullptr);
    EXPECT_EQ(lotteryOn(screen), nullptr);
    EXPECT_TRUE(screen->getMenu()->isEnabled());
    EXPECT_TRUE(levelNodes()->isEnabled());
    EXPECT_FALSE(worldMap()->isBlockedByPanel());
}

// The first week's draw is bought for 40 diamonds (too few bring the diamond panel over the
// lottery), spun to its prize, and the stored counters follow.
TEST_F(LotteryFromMapTest, SevenDayDrawIsBoughtSpunAndGranted) {
    gm().setDiamond(39);
    gm().setCoin(150);
    gm().setActorCurrentSM(2);
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    PaiDuiLayer* lottery = pressLotteryButton(screen);
    ASSERT_NE(lottery, nullptr);
    EXPECT_TRUE(gm().get7Tag());
    EXPECT_EQ(gm().get7refreshCount(), 0);
    step(0.9f);

    lottery->startButton()->activate();
    auto* pay = dynamic_cast<PaiDuiPayLayer*>(
        ModalPanel::panelIn(lottery->getChildByTag(PaiDuiPayLayer::kTag)));
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->getKind(), PaiDuiPayLayer::kSevenDayDraw);
    audio_->clearCalls();
    pay->okButton()->activate();
    auto* diamonds = dynamic_cast<BuyDiamondLayer*>(
        ModalPanel::panelIn(lottery->getChildByTag(BuyDiamondLayer::kTag)));
    ASSERT_NE(diamonds, nullptr) << "39 diamonds bring the diamond panel over the lottery";
    EXPECT_TRUE(diamonds->isOverPanel());
    EXPECT_EQ(playedEffects("sounds/normal.mp3"), 1);
    EXPECT_EQ(gm().getDiamond(), 39);
    EXPECT_TRUE(gm().get7Tag());
    step(0.5f);
    EXPECT_FLOAT_EQ(diamonds->getParent()->getPositionY(), -(400.f - 307.f));
    diamonds->menuCloseCallback(nullptr);
    EXPECT_EQ(lottery->getChildByTag(BuyDiamondLayer::kTag), nullptr);

    gm().setDiamond(45);
    pay->okButton()->activate();
    EXPECT_EQ(gm().getDiamond(), 5);
    EXPECT_EQ(gm().getActorCurrentSM(), GameManager::kFullStamina);
    EXPECT_FALSE(gm().get7Tag());

    const Holdings before = Holdings::now();
    lottery->startButton()->activate();
    ASSERT_TRUE(lottery->isSpinning());
    step(7.7f);
    ASSERT_NE(prizePanelOf(lottery), nullptr);
    expectGranted(before, lottery->getDrawnItem());

    // One paid refresh per draw: 100 coins for the first.
    const int coins = gm().getCoin();
    ASSERT_TRUE(lottery->refreshButton()->isEnabled());
    lottery->refreshButton()->activate();
    EXPECT_EQ(gm().getCoin(), coins - lottery::refreshCost(lottery::kSevenDay, 0));
    EXPECT_EQ(gm().get7refreshCount(), 1);
    EXPECT_FALSE(lottery->refreshButton()->isEnabled());
    EXPECT_TRUE(lottery->startButton()->isEnabled());
}

// The purchase panel holds the start button while it is open (a second press would charge
// twice), and the payment and the draw it buys are stored as one write.
TEST_F(LotteryFromMapTest, ThePurchasePanelHoldsStartAndTheDrawIsBoughtInOneWrite) {
    auto recording = std::make_unique<RecordingStore>();
    RecordingStore* store = recording.get();
    director()->setSettings(std::move(recording));
    gm().setDiamond(45);
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    PaiDuiLayer* lottery = pressLotteryButton(screen);
    ASSERT_NE(lottery, nullptr);
    step(0.9f);
    auto payPanel = [&] {
        return dynamic_cast<PaiDuiPayLayer*>(
            ModalPanel::panelIn(lottery->getChildByTag(PaiDuiPayLayer::kTag)));
    };

    lottery->startButton()->activate();
    ASSERT_NE(payPanel(), nullptr);
    EXPECT_FALSE(lottery->startButton()->isEnabled());
    payPanel()->menuCloseCallback(nullptr);
    EXPECT_EQ(payPanel(), nullptr);
    EXPECT_TRUE(lottery->startButton()->isEnabled()) << "start opens the purchase again";
    EXPECT_TRUE(gm().get7Tag());
    EXPECT_EQ(gm().getDiamond(), 45);

    lottery->startButton()->activate();
    ASSERT_NE(payPanel(), nullptr);
    store->stored.clear();
    payPanel()->okButton()->activate();
    EXPECT_EQ(payPanel(), nullptr);
    EXPECT_TRUE(lottery->startButton()->isEnabled());
    EXPECT_EQ(gm().getDiamond(), 5);
    EXPECT_FALSE(gm().get7Tag());
    EXPECT_TRUE(store->storedTogether("actorDiamondNum", "7dayTag"));
}

// The seven-day window counts real calendar days, across month and year ends.
TEST_F(LotteryFromMapTest, WindowCountsCalendarDays) {
    struct Case {
        int storedYear, storedMonth, storedDay;
        int year, month, day;
        const char* logged;
        bool over;
    };
    const Case cases[] = {
        {2014, 1, 31, 2014, 2, 1, "diffDay is 1", false},
        {2013, 12, 31, 2014, 1, 7, "diffDay is 7", false},
        {2014, 2, 28, 2014, 3, 8, "diffDay is 8", true},
        {2014, 3, 1, 2014, 2, 1, "diffDay is -28", true},  // the clock was set back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        clock_->set(localTime(c.year, c.month, c.day));
        gm().set7Year(c.storedYear);
        gm().set7Month(c.storedMonth);
        gm().set7Day(c.storedDay);
        gm().set7Tag(false);
        gm().set7refreshCount(2);
        logs_.clear();
        director()->runWithScene(MapLayer::scene());  // in place of the last case's map
        step(kFrame);
        MapLayer* screen = MapLayer::running();
        ASSERT_NE(screen, nullptr);
        PaiDuiLayer* lottery = pressLotteryButton(screen);
        ASSERT_NE(lottery, nullptr);
        EXPECT_TRUE(logged(c.logged));
        EXPECT_EQ(gm().get7Tag(), c.over);
        EXPECT_EQ(gm().get7refreshCount(), c.over ? 0 : 2);
        EXPECT_EQ(gm().get7Day(), c.over ? c.day : c.storedDay);
        EXPECT_EQ(lottery->startButton()->isEnabled(), c.over)
            << "inside the window the bought draw is used up";
        lottery->menuExitCallback(nullptr);
    }
}

}  // namespace
}  // namespace temko::testing
