// The wall clock moved while the game runs: forward and back by a day, across midnight,
// a month's end, a leap day and a year's end, far forward and far back. The map's stamina
// recovery, every lottery kind's window and refresh counter and the day's reward offer must
// each come out as their rules say for the new date: no negative or absurd countdown, and
// no once-a-day prize given again by going back and forth.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameManager.h"
#include "GamePassErrorLayer.h"
#include "LevelTables.h"
#include "LotteryRules.h"
#include "MapLayer.h"
#include "PaiDuiLayer.h"
#include "RewardCoinLayer.h"
#include "StaminaClock.h"
#include "TemkoNumber.h"
#include "engine/ui/label.h"
#include "game/map_test_harness.h"
#include "game/outcome_harness.h"
#include "game/recording_store.h"

namespace temko {
namespace {

using testing::kUtcOffset;

// The instant of a local time at the harness's UTC+8.
int64_t localInstant(int year, int month, int day, int hour, int minute) {
    const long long days = *stamina::dayNumber(year * 10000 + month * 100 + day);
    return days * 86400 + hour * 3600 + minute * 60 - kUtcOffset;
}

struct Travel {
    const char* name;
    int64_t from;   // where the clock stands first
    int64_t delta;  // how far it is moved (negative: back)
};

constexpr int64_t kDay = 86400;

const Travel kTravels[] = {
    {"ForwardADay", localInstant(2013, 12, 25, 10, 0), kDay},
    {"BackADay", localInstant(2013, 12, 25, 10, 0), -kDay},
    {"ForwardAcrossMidnight", localInstant(2013, 12, 25, 23, 55), 10 * 60},
    {"ForwardJustPastMidnight", localInstant(2013, 12, 25, 23, 58), 5 * 60},
    {"BackAcrossMidnight", localInstant(2013, 12, 26, 0, 3), -10 * 60},
    {"AcrossAMonthsEnd", localInstant(2014, 1, 31, 23, 50), 20 * 60},
    {"OntoALeapDay", localInstant(2016, 2, 28, 23, 55), 10 * 60},
    {"OffALeapDay", localInstant(2016, 2, 29, 23, 55), 10 * 60},
    {"AcrossAYearsEnd", localInstant(2013, 12, 31, 23, 55), 10 * 60},
    {"BackAcrossAYearsEnd", localInstant(2014, 1, 1, 0, 5), -10 * 60},
    {"ForwardSixDaysOverAMonthsEnd", localInstant(2014, 1, 28, 12, 0), 6 * kDay},
    {"ForwardEightDays", localInstant(2014, 1, 28, 12, 0), 8 * kDay},
    {"ForwardAYearAndADay", localInstant(2013, 12, 25, 10, 0), 366 * kDay},
    {"BackAYear", localInstant(2013, 12, 25, 10, 0), -365 * kDay},
    {"ForwardAMinute", localInstant(2013, 12, 25, 10, 0), 60},
};

// Test names and failure lines show the move by its name.
void PrintTo(const Travel& travel, std::ostream* os) { *os << travel.name; }

class ClockTravel : public testing::MapTest, public ::testing::WithParamInterface<Travel> {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        clock_->set(GetParam().from);
    }
    lottery::Date dateAt(int64_t t) const { return lottery::localDate(clock_->localTime(t)); }
    bool dayChanges() const {
        return !(dateAt(GetParam().from) == dateAt(GetParam().from + GetParam().delta));
    }
    void travel() { clock_->advance(GetParam().delta); }

    // A lottery panel of `kind` over the map as the game opens it, then closed again.
    PaiDuiLayer* openLottery(MapLayer* map, int kind) {
        // The seven-day draw's window is judged before its panel is made, as the map's
        // lottery button does.
        if (kind == lottery::kSevenDay) PaiDuiLayer::prepareSevenDayDraw();
        PaiDuiLayer* panel = PaiDuiLayer::create(map, kind);
        if (panel) map->addChild(panel, 10);
        return panel;
    }
};

// The countdown and the stamina after the clock moved on the open map.
TEST_P(ClockTravel, StaminaRecoveryOnTheMap) {
    gm().setPresentGift(true);
    gm().setActorCurrentSM(2);
    MapLayer* map = openLoadedMap();
    ASSERT_NE(map, nullptr);
    step(kFrame);
    ASSERT_NE(map->getCountdown(), nullptr);
    EXPECT_EQ(map->getCountdown()->getValue(), stamina::kRecoverySeconds);

    travel();
    step(3 * kFrame);
    const int64_t delta = GetParam().delta;
    // One unit at most however far the clock went: a unit restarts the interval from now.
    EXPECT_EQ(gm().getActorCurrentSM(), delta >= stamina::kRecoverySeconds ? 3 : 2);
    ASSERT_TRUE(map->isRecovering());
    ASSERT_NE(map->getCountdown(), nullptr);
    const int shown = map->getCountdown()->getValue();
    EXPECT_GT(shown, 0);
    EXPECT_LE(shown, stamina::kRecoverySeconds);
    if (delta > 0 && delta < stamina::kRecoverySeconds)
        EXPECT_EQ(shown, stamina::kRecoverySeconds - delta) << "the interval goes on";
    else
        EXPECT_EQ(shown, stamina::kRecoverySeconds) << "a new interval starts now";
    // The stored start is a real moment no later than now.
    const engine::Clock& clock = engine::Director::getInstance()->clock();
    const std::optional<std::tm> start =
        stamina::localStart(gm().getRecoverSMDay(), gm().getRecoverSMTime());
    ASSERT_TRUE(start);
    EXPECT_FALSE(stamina::countdown(clock.instantsOf(*start), clock.now()).restart);

    // Back where it started: a clock set back never gives a unit, one set on gives one at
    // most, so the two moves together give one unit whichever came first, never two.
    clock_->advance(-delta);
    step(3 * kFrame);
    const bool far = delta >= stamina::kRecoverySeconds || -delta >= stamina::kRecoverySeconds;
    EXPECT_EQ(gm().getActorCurrentSM(), far ? 3 : 2);
    EXPECT_GT(map->getCountdown()->getValue(), 0);
    EXPECT_LE(map->getCountdown()->getValue(), stamina::kRecoverySeconds);
}

// Every kind's window and refresh counter after the clock moved.
TEST_P(ClockTravel, LotteryWindowsAndRefreshCounters) {
    gm().setCoin(2000);
    MapLayer* map = openLoadedMap();
    ASSERT_NE(map, nullptr);
    // Before the move: each kind opened once, its draw bought where it must be, two
    // refreshes used (three of the common one).
    for (int kind = 0; kind < lottery::kKindCount; ++kind) {
        PaiDuiLayer* panel = openLottery(map, kind);
        ASSERT_NE(panel, nullptr) << "kind " << kind;
        panel->menuExitCallback(nullptr);
        step(1.f);
    }
    gm().setSpecialLevelPayOne(false);
    gm().set7Tag(false);
    gm().setItemRefreshCount(3);
    gm().setSpecialLevelTagCount(2);
    gm().set30TagCount(2);
    gm().set7refreshCount(2);
    const lottery::Date before = dateAt(GetParam().from);
    ASSERT_EQ(lottery::sevenDayDate(gm()), before);

    travel();
    const lottery::Date now = dateAt(GetParam().from + GetParam().delta);
    const int64_t days = lottery::daysBetween(before, now);
    const bool newDay = dayChanges();
    const bool windowOver = days < 0 || days > 7;
    for (int kind = 0; kind < lottery::kKindCount; ++kind) {
        PaiDuiLayer* panel = openLottery(map, kind);
        ASSERT_NE(panel, nullptr) << "kind " << kind;
        const int used = lottery::refreshCount(gm(), kind);
        EXPECT_EQ(panel->tip()->getString(), lottery::refreshTip(lottery::refreshCost(kind, used)))
            << "kind " << kind;
        switch (kind) {
            case lottery::kCommon:
                EXPECT_EQ(used, newDay ? 0 : 3);
                EXPECT_EQ(lottery::commonDrawDate(gm()), now);
                break;
            case lottery::kSpecialLevel:
                EXPECT_EQ(used, newDay ? 0 : 2);
                // A new day's first special draw is bought again, never given.
                EXPECT_EQ(gm().getSpecialLevelPayOne(), newDay);
                EXPECT_EQ(panel->startButton()->isEnabled(), newDay);
                break;
            case lottery::kFirstStart:
                EXPECT_EQ(used, 2) << "the first-start counter is never reset";
                break;
            case lottery::kSevenDay:
                EXPECT_EQ(used, windowOver ? 0 : 2);
                EXPECT_EQ(gm().get7Tag(), windowOver);
                EXPECT_EQ(lottery::sevenDayDate(gm()), windowOver ? now : before);
                break;
        }
        EXPECT_TRUE(lottery::refreshCost(kind, used) > 0 &&
                    lottery::refreshCost(kind, used) <= 300);
        panel->menuExitCallback(nullptr);
        step(1.f);
    }

    // Back where it started: the special draw of that day, already taken, is not free again.
    clock_->advance(-GetParam().delta);
    PaiDuiLayer* special = openLottery(map, lottery::kSpecialLevel);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(gm().getSpecialLevelPayOne(), newDay);
    EXPECT_EQ(lottery::specialLevelDate(gm()), before);
    special->menuExitCallback(nullptr);
    step(1.f);
}

// The day's reward offer: taken once per calendar day, whichever way the clock goes.
TEST_P(ClockTravel, RewardOfferOncePerCalendarDay) {
    gm().setRewardCoin(1);
    ASSERT_TRUE(gm().isRewardCoin(1));
    EXPECT_FALSE(gm().isRewardCoin(2));
    travel();
    EXPECT_EQ(gm().isRewardCoin(1), !dayChanges());
    EXPECT_FALSE(gm().isRewardCoin(2));
    if (dayChanges()) gm().setRewardCoin(1);  // taken on the new day too
    clock_->advance(-GetParam().delta);
    EXPECT_TRUE(gm().isRewardCoin(1)) << "the first day's offer stays taken";
    EXPECT_FALSE(gm().isRewardCoin(2));
}

// The same moves on the board: the day's reward offer after a loss comes once per calendar
// day, and going back to a day it came on does not bring it again.
class ClockTravelOnTheBoard : public testing::OutcomeTest,
                              public ::testing::WithParamInterface<Travel> {
  protected:
    void SetUp() override {
        OutcomeTest::SetUp();
        clock_->set(GetParam().from);
    }
    // Loses a moves level; true when the reward offer came before the failed panel.
    bool lossBringsTheOffer() {
        constexpr int kMovesLevel = 23;
        if (!endLevel(kMovesLevel, 0)) return false;
        bool offered = false, failed = false;
        stepUntil(
            [&] {
                offered = layer_->getChildByTag(RewardCoinLayer::kTag) != nullptr;
                failed = layer_->getChildByTag(GamePassErrorLayer::kTag) != nullptr;
                return offered || failed;
            },
            5.f);
        EXPECT_TRUE(offered || failed) << "no panel after the loss";
        return offered;
    }
};

TEST_P(ClockTravelOnTheBoard, RewardOfferAfterALossOncePerDay) {
    const bool newDay =
        !(lottery::localDate(clock_->localTime(GetParam().from)) ==
          lottery::localDate(clock_->localTime(GetParam().from + GetParam().delta)));
    EXPECT_TRUE(lossBringsTheOffer()) << "the first loss of the day";
    EXPECT_FALSE(lossBringsTheOffer()) << "the second loss of the day";
    clock_->advance(GetParam().delta);
    EXPECT_EQ(lossBringsTheOffer(), newDay);
    EXPECT_FALSE(lossBringsTheOffer());
    clock_->advance(-GetParam().delta);
    EXPECT_FALSE(lossBringsTheOffer()) << "back on the first day: already offered";
}

INSTANTIATE_TEST_SUITE_P(Moves, ClockTravelOnTheBoard, ::testing::ValuesIn(kTravels),
                         [](const ::testing::TestParamInfo<Travel>& info) {
                             return std::string(info.param.name);
                         });

// The interval's start is a day and a time of day: a clock set back restarts both at once,
// never one without the other (a kill between would leave a start that gives a unit early).
using ClockSetBack = testing::MapTest;
TEST_F(ClockSetBack, RestartsTheIntervalStartAsOneValue) {
    auto recording = std::make_unique<testing::RecordingStore>();
    testing::RecordingStore* store = recording.get();
    director()->setSettings(std::move(recording));
    gm().setPresentGift(true);
    gm().setActorCurrentSM(2);
    ASSERT_NE(openLoadedMap(), nullptr);
    step(kFrame);
    clock_->advance(-3600);
    store->stored.clear();
    step(kFrame);
    bool restarted = false;
    for (const auto& keys : store->stored) {
        const bool day = std::count(keys.begin(), keys.end(), "RecoverSMDay") > 0;
        const bool time = std::count(keys.begin(), keys.end(), "RecoverSMTime") > 0;
        EXPECT_EQ(day, time) << "one half of the start stored alone";
        restarted |= day && time;
    }
    EXPECT_TRUE(restarted);
    EXPECT_EQ(gm().getRecoverSMTime(), gm().getCurrentTime());
}

INSTANTIATE_TEST_SUITE_P(Moves, ClockTravel, ::testing::ValuesIn(kTravels),
                         [](const ::testing::TestParamInfo<Travel>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace temko
