/*
 * Checks the lottery's rules apart from any panel: odds, boards, refresh prices, spin length,
 * calendar windows and prize grants. Draws and boards run on a seeded random source and are
 * compared with tables written out by hand or with chi-square bounds. The day rules and grants
 * work on a player store and a clock moved by hand, so they can be seen on both sides of midnight.
 * A dealt board, a draw and the spin have to agree, because the spin can stop only on a prize that
 * is on the board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameManager.h"
#include "LotteryRules.h"
#include "engine/core/director.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "game/game_test_fixture.h"

namespace temko::lottery {
namespace {

// The game's generator behind the lottery's random source.
class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(long seed) : random_(seed) {}
    long next() override { return random_.lrand48(); }
    // Dealing a board calls this between filling and shuffling. The count lets a test check that
    // there is one reseed for each deal.
    void reseed(int64_t seconds) override {
        random_.srand48(static_cast<long>(seconds));
        ++reseeds;
    }
    engine::Random48 random_;
    int reseeds = 0;
};

// ---------------------------------------------------------------------------------------
// The odds. Each group is written out here as the rows that can match, {id, from, to}: a roll
// r gives the id when from <= r < to.

struct Row {
    int id, from, to;
};
using Group = std::vector<Row>;

// Groups 0-4 serve common draws at levels 1-9, 5-9 common draws at levels 10-59, and 10-14 the
// other three kinds. Inside each five, the group goes by coins: up to 40, 41-99, 100-299, 300-499,
// and 500 or more. A common draw at level 10 with 41 coins is therefore 5 + 1 = group 6. Ids that
// a group cannot draw have no row here, although the table under test keeps a row for them.
const std::map<int, Group>& expectedGroups() {
    // Used by groups 3 and 8: with 300-499 coins both level bands share the same odds.
    static const Group kLowCoinsEarly = {{10, 0, 15}, {11, 15, 35}, {2, 35, 45},
                                         {1, 45, 55}, {0, 55, 65},  {5, 65, 70},
                                         {4, 70, 90}, {8, 90, 95},  {7, 95, 100}};
    // Used by groups 4 and 9. The coin prizes, ids 0, 1 and 2, are missing, so a common draw with
    // 500 coins or more wins stamina, scissors or brushes only.
    static const Group kRich = {{10, 0, 20}, {11, 20, 40}, {5, 40, 45},
                                {4, 45, 65}, {8, 65, 70},  {7, 70, 100}};
    static const std::map<int, Group> groups = {
        {0, {{2, 0, 60}, {1, 60, 90}, {0, 90, 100}}},
        {1, {{2, 0, 50}, {1, 50, 85}, {0, 85, 100}}},
        {2, {{2, 0, 40}, {1, 40, 70}, {0, 70, 80}, {4, 80, 90}, {7, 90, 100}}},
        {3, kLowCoinsEarly},
        {4, kRich},
        {5,
         {{10, 0, 5},
          {11, 5, 15},
          {2, 15, 20},
          {1, 20, 30},
          {0, 30, 45},
          {5, 45, 55},
          {4, 55, 65},
          {8, 65, 80},
          {7, 80, 100}}},
        {6,
         {{10, 0, 10},
          {11, 10, 20},
          {2, 20, 30},
          {1, 30, 45},
          {0, 45, 60},
          {5, 60, 65},
          {4, 65, 75},
          {8, 75, 85},
          {7, 85, 100}}},
        {7, {{2, 0, 40}, {1, 40, 70}, {0, 70, 80}, {4, 80, 85}, {7, 85, 100}}},
        {8, kLowCoinsEarly},
        {9, kRich},
        {10, {{15, 0, 60}, {16, 60, 90}, {17, 90, 95}, {18, 95, 100}}},
        {11, {{2, 0, 5}, {3, 5, 20}, {16, 20, 80}, {17, 80, 95}, {18, 95, 100}}},
        {12, {{2, 0, 25}, {16, 25, 65}, {17, 65, 95}, {18, 95, 100}}},
        {13, {{2, 0, 50}, {17, 50, 90}, {18, 90, 100}}},
        {14, {{2, 0, 100}}},
    };
    return groups;
}

TEST(LotteryTable, EveryRollOfEveryGroupGivesThePrizeOfItsRange) {
    for (const auto& [group, rows] : expectedGroups()) {
        for (int roll = 0; roll < 100; ++roll) {
            // Stays -1 only for a roll outside every range. For group 0, roll 59 gives id 2 and
            // roll 60 gives id 1, as the upper end is not part of a range.
            int expected = -1;
            for (const Row& row : rows)
                if (row.from <= roll && roll < row.to) expected = row.id;
            EXPECT_EQ(prizeForRoll(group, roll), expected) << "group " << group << " roll " << roll;
        }
    }
}

// Checks the shape of the table, where the row for position i of group g is at g * 9 + i. Ids 12,
// 13 and 14 have rows in the special groups, though none of those groups can draw them.
TEST(LotteryTable, HoldsFifteenGroupsOfNineRowsInTheFixedIdOrder) {
    const std::vector<int> common = {10, 11, 2, 1, 0, 5, 4, 8, 7};
    const std::vector<int> special = {2, 3, 12, 13, 14, 15, 16, 17, 18};
    ASSERT_EQ(drawTable().size(), 135u);
    for (int g = 0; g < 15; ++g) {
        int covered = 0;
        for (int i = 0; i < 9; ++i) {
            const DrawRow& row = drawTable()[g * 9 + i];
            EXPECT_EQ(row.prizeId, (g < 10 ? common : special)[i]) << g << "/" << i;
            if (row.lower == -1) {
                EXPECT_EQ(row.upper, 0) << "a row that never matches is -1/0";
            } else {
                covered += row.upper - row.lower;
            }
        }
        // Together with the roll test, which finds a prize for each roll, a sum of 100 rules out
        // overlapping ranges.
        EXPECT_EQ(covered, 100) << "group " << g;
    }
}

// Chi-square bounds at significance 0.001 by degrees of freedom (1-8).
constexpr double kChiSquareBound[] = {0,      10.828, 13.816, 16.266, 18.467,
                                      20.515, 22.458, 24.322, 26.124};
// The narrowest range in the expected groups is 5 in 100, so even the rarest prize should come up
// about 1000 times.
constexpr int kDraws = 20000;

struct OddsCase {
    const char* name;
    int kind;
    int level;
    int coins;
    int group;  // whose odds apply; -1: nothing is ever drawn
};

void PrintTo(const OddsCase& c, std::ostream* os) { *os << c.name; }

class LotteryOdds : public ::testing::TestWithParam<OddsCase> {};

TEST_P(LotteryOdds, DrawsMatchTheGroupOfTheBandAndLevel) {
    const OddsCase& c = GetParam();
    // The seed is worked out from the case, so it is the same on every run: Level5Coins30 gets
    // 1000 + 210 + 655 + 0 = 1865.
    SeededRandom random(1000 + c.coins * 7 + c.level * 131 + c.kind);
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) {
        Draw draw = drawFor(c.kind, c.level, c.coins, random);
        ASSERT_GE(draw.roll, 0);
        ASSERT_LT(draw.roll, 100);
        ++counts[draw.prizeId];
    }
    if (c.group < 0) {
        EXPECT_EQ(counts[-1], kDraws) << "nothing may be drawn";
        return;
    }
    const Group& rows = expectedGroups().at(c.group);
    std::set<int> possible;
    double chi = 0;
    for (const Row& row : rows) {
        possible.insert(row.id);
        // For group 0 and id 2 this is 20000 * 60 / 100 = 12000. A prize that never came up counts
        // as 0 and adds its full expected number to chi.
        double expected = kDraws * (row.to - row.from) / 100.0;
        double diff = counts[row.id] - expected;
        chi += diff * diff / expected;
    }
    // The sum above looks only at ids the group has, so an id from another group has to be caught
    // here.
    for (const auto& [id, n] : counts)
        EXPECT_TRUE(possible.count(id)) << "drew id " << id << " " << n << " times";
    // One row leaves no degrees of freedom, and the bound at index 0 is 0, which a strict
    // less-than could not pass.
    if (rows.size() == 1) {
        EXPECT_EQ(counts[rows[0].id], kDraws) << "a group of one prize always gives it";
        return;
    }
    ASSERT_LT(rows.size(), std::size(kChiSquareBound) + 1);
    // Degrees of freedom are the rows less one: group 0 with three rows must stay below 13.816.
    EXPECT_LT(chi, kChiSquareBound[rows.size() - 1]) << "chi-square " << chi;
}

// The limits are tested on both sides: 40 and 41 coins, 99 and 100, 299 and 300, 499 and 500, and
// levels 9 and 10, 59 and 60. The three special kinds share their groups and ignore the level, so
// their cases are spread over kinds and levels.
INSTANTIATE_TEST_SUITE_P(CoinBandsAndLevels, LotteryOdds,
                         ::testing::Values(
                             // common draws, levels 1-9
                             OddsCase{"Level5Coins30", kCommon, 5, 30, 0},
                             OddsCase{"Level1Coins0", kCommon, 1, 0, 0},
                             OddsCase{"Level9Coins40", kCommon, 9, 40, 0},
                             OddsCase{"Level9Coins41", kCommon, 9, 41, 1},
                             OddsCase{"Level9Coins99", kCommon, 9, 99, 1},
                             OddsCase{"Level9Coins100", kCommon, 9, 100, 2},
                             OddsCase{"Level9Coins299", kCommon, 9, 299, 2},
                             OddsCase{"Level9Coins300", kCommon, 9, 300, 3},
                             OddsCase{"Level9Coins499", kCommon, 9, 499, 3},
                             OddsCase{"Level9Coins500", kCommon, 9, 500, 4},
                             // common draws, levels 10-59
                             OddsCase{"Level10Coins40", kCommon, 10, 40, 5},
                             OddsCase{"Level10Coins41", kCommon, 10, 41, 6},
                             OddsCase{"Level10Coins99", kCommon, 10, 99, 6},
                             OddsCase{"Level10Coins100", kCommon, 10, 100, 7},
                             OddsCase{"Level10Coins299", kCommon, 10, 299, 7},
                             OddsCase{"Level10Coins300", kCommon, 10, 300, 8},
                             OddsCase{"Level10Coins499", kCommon, 10, 499, 8},
                             OddsCase{"Level10Coins500", kCommon, 10, 500, 9},
                             OddsCase{"Level20Coins600", kCommon, 20, 600, 9},
                             OddsCase{"Level59Coins0", kCommon, 59, 0, 5},
                             OddsCase{"Level59Coins500", kCommon, 59, 500, 9},
                             // levels 60 and above draw nothing in the common draw
                             OddsCase{"Level60Coins0", kCommon, 60, 0, -1},
                             OddsCase{"Level100Coins600", kCommon, 100, 600, -1},
                             // the special draw, whatever the level
                             OddsCase{"SpecialCoins40", kSpecialLevel, 20, 40, 10},
                             OddsCase{"SpecialCoins41", kSpecialLevel, 20, 41, 11},
                             OddsCase{"SpecialCoins99", kFirstStart, 1, 99, 11},
                             OddsCase{"SpecialCoins100", kFirstStart, 1, 100, 12},
                             OddsCase{"SpecialCoins299", kSevenDay, 59, 299, 12},
                             OddsCase{"SpecialCoins300", kSevenDay, 59, 300, 13},
                             OddsCase{"SpecialCoins499", kSpecialLevel, 60, 499, 13},
                             OddsCase{"SpecialCoins500", kSevenDay, 90, 500, 14},
                             OddsCase{"SpecialCoins5000", kFirstStart, 100, 5000, 14}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The boards.

struct BoardCase {
    const char* name;
    int kind;
    std::vector<int> fixed;  // every board holds these at least once
    int repeated;            // held once or twice, never more
    std::set<int> allowed;
};

void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class LotteryBoards : public ::testing::TestWithParam<BoardCase> {};

// A board is 18 slots: nine fixed prizes, perhaps a second copy of one of them, and a fill. The
// second copy is id 2 on the common board and id 14 on the special one. Order does not matter
// here, only how often each id occurs.
TEST_P(LotteryBoards, HoldTheFixedPartAndOnlyTheirOwnPrizes) {
    const BoardCase& c = GetParam();
    SeededRandom random(7);
    std::map<int, int> repeatedSeen;
    for (int deal = 0; deal < 2000; ++deal) {
        Board board = dealBoard(c.kind, random, 1387987190 + deal);
        std::map<int, int> count;
        for (int id : board) {
            EXPECT_TRUE(c.allowed.count(id)) << "id " << id << " on the " << c.name << " board";
            ++count[id];
        }
        for (int id : c.fixed) EXPECT_GE(count[id], 1) << "id " << id << " missing";
        ++repeatedSeen[count[c.repeated]];
    }
    EXPECT_EQ(random.reseeds, 2000);
    // There must be exactly two different counts, and the next two checks show that these are 1
    // and 2. Each must turn up in over 800 of 2000 boards, which is 40%.
    ASSERT_EQ(repeatedSeen.size(), 2u) << "one and two copies both occur";
    EXPECT_GT(repeatedSeen[1], 800);
    EXPECT_GT(repeatedSeen[2], 800);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LotteryBoards,
                         ::testing::Values(BoardCase{"common",
                                                     kCommon,
                                                     {10, 11, 5, 2, 1, 0, 4, 8, 7},
                                                     2,
                                                     {10, 11, 5, 2, 1, 0, 4, 8, 7}},
                                           BoardCase{"special",
                                                     kSevenDay,
                                                     {2, 3, 12, 13, 14, 15, 16, 17, 18},
                                                     14,
                                                     {2, 3, 12, 13, 14, 15, 16, 17, 18}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LotteryBoards, FillIsDrawnEvenlyFromTheFillers) {
    // The common board's fill: 8 or 9 slots drawn from 1, 0, 4, 8, 7, each once in the fixed part.
    // The clock readings come from a generator of their own, so successive deals do not start
    // from neighbouring seeds.
    SeededRandom random(11);
    engine::Random48 clock(12);
    std::map<int, int> filled;
    // Counted and not taken as fixed, since a board has 9 fill slots, or 8 when id 2 is there
    // twice.
    int slots = 0;
    for (int deal = 0; deal < 3000; ++deal) {
        Board board = dealCommonBoard(random, clock.lrand48());
        std::map<int, int> count;
        for (int id : board) ++count[id];
        for (int id : {1, 0, 4, 8, 7}) {
            filled[id] += count[id] - 1;
            slots += count[id] - 1;
        }
    }
    double chi = 0;
    for (int id : {1, 0, 4, 8, 7}) {
        double expected = slots / 5.0;
        chi += (filled[id] - expected) * (filled[id] - expected) / expected;
    }
    // Five fillers leave 4 degrees of freedom, so the bound is 18.467. With 8 or 9 slots from each
    // of 3000 boards, at least 24000 go into it.
    EXPECT_LT(chi, kChiSquareBound[4]);
}

TEST(LotteryBoards, TheShuffleFollowsTheWallClockAfterTheFill) {
    // The same generator state and the same second give the same board; the fill comes
    // before the reseed, the order after it.
    SeededRandom a(5), b(5), c(5);
    Board first = dealSpecialBoard(a, 1700000000);
    EXPECT_EQ(dealSpecialBoard(b, 1700000000), first);
    Board later = dealSpecialBoard(c, 1700000001);
    EXPECT_NE(later, first);
    // Sorting takes the order away, leaving only which prizes are on the board.
    Board sortedFirst = first, sortedLater = later;
    std::sort(sortedFirst.begin(), sortedFirst.end());
    std::sort(sortedLater.begin(), sortedLater.end());
    EXPECT_EQ(sortedFirst, sortedLater) << "the fill did not depend on the clock";
    // After the deal the generator runs on from the clock's seed (17 shuffle draws).
    engine::Random48 fromClock(1700000000);
    // Shuffling 18 slots takes 17 draws, one for each slot but one. The next number from a must
    // then be the 18th of the clock's sequence, so the deal draws nothing more after the shuffle.
    for (int i = 0; i < 17; ++i) fromClock.lrand48();
    EXPECT_EQ(a.next(), fromClock.lrand48());
}

// ---------------------------------------------------------------------------------------
// Refresh costs.

TEST(LotteryRefresh, CostsAndLimitsPerKind) {
    struct Case {
        int kind, used, cost;
        bool allowed;
    };
    // The common price is 10 * (used + 1) up to 50, the others 100 * (used + 1) up to 300.
    // kSpecialLevel and kSevenDay allow three refreshes; after that refreshCost still gives 300,
    // so a caller must ask refreshAllowed too.
    const Case cases[] = {
        {kCommon, 0, 10, true},        {kCommon, 1, 20, true},
        {kCommon, 2, 30, true},        {kCommon, 3, 40, true},
        {kCommon, 4, 50, true},        {kCommon, 9, 50, true},
        {kSpecialLevel, 0, 100, true}, {kSpecialLevel, 1, 200, true},
        {kSpecialLevel, 2, 300, true}, {kSpecialLevel, 3, 300, false},
        {kFirstStart, 2, 300, true},   {kFirstStart, 3, 300, true},
        {kFirstStart, 20, 300, true},  {kSevenDay, 0, 100, true},
        {kSevenDay, 2, 300, true},     {kSevenDay, 3, 300, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refreshCost(c.kind, c.used), c.cost) << "kind " << c.kind << " used " << c.used;
        EXPECT_EQ(refreshAllowed(c.kind, c.used), c.allowed)
            << "kind " << c.kind << " used " << c.used;
    }
    EXPECT_EQ(refreshTip(40), "刷新消耗金币:40");
}

// ---------------------------------------------------------------------------------------
// The spin.

TEST(LotterySpin, StopsOnTheFirstSlotOfTheDrawnPrizeFromTheFourthRound) {
    Board board{};
    // Slot numbers start at 1 and array indexes at 0, so prize 100 is in slot 1 and 117 in slot
    // 18.
    for (int i = 0; i < 18; ++i) board[i] = 100 + i;  // every slot its own prize
    // A step lights slot step % 18 + 1. The first three rounds are steps 0-53, so slot 1 can stop
    // the spin at 54 and slot 18 at 53 + 18 = 71.
    EXPECT_EQ(spinLength(board, 100), 54) << "slot 1";
    EXPECT_EQ(spinLength(board, 117), 71) << "slot 18";
    EXPECT_EQ(spinStep(54, board, 100).slot, 1);
    EXPECT_EQ(spinStep(71, board, 117).slot, 18);
    EXPECT_FALSE(spinStep(36, board, 100).found) << "the third round passes the prize by";

    // Without a prize the spin goes through the fourth round and ends at 73, where 73 % 18 = 1
    // gives slot 2.
    EXPECT_EQ(spinLength(board, kNoPrize), 73);
    SpinStep last = spinStep(73, board, kNoPrize);
    EXPECT_TRUE(last.over);
    EXPECT_FALSE(last.found);
    EXPECT_EQ(last.slot, 2);
    for (int step = 0; step < 73; ++step) EXPECT_FALSE(spinStep(step, board, kNoPrize).over);
}

TEST(LotterySpin, NeverStopsOnASlotOfAnotherPrize) {
    SeededRandom random(3);
    for (int round = 0; round < 500; ++round) {
        int kind = round % 4;
        Board board = dealBoard(kind, random, round);
        // Levels go from 1 to 59, as from 60 on a common draw gives nothing. Coins are spread over
        // 0-699 and so over the coin bands: round 20 is a common draw at level 21 with 740 % 700 =
        // 40 coins.
        Draw draw = drawFor(kind, 1 + round % 59, (round * 37) % 700, random);
        int end = spinLength(board, draw.prizeId);
        SpinStep s = spinStep(end, board, draw.prizeId);
        ASSERT_TRUE(s.found) << "every drawable prize is on its board";
        EXPECT_EQ(board[s.slot - 1], draw.prizeId);
        EXPECT_GE(end, 54);
        EXPECT_LE(end, 71);
        // A prize can be on the board more than once, and the spin must stop on its lowest slot.
        for (int slot = 1; slot < s.slot; ++slot) EXPECT_NE(board[slot - 1], draw.prizeId);
    }
}

// ---------------------------------------------------------------------------------------
// Calendar days.

TEST(LotteryCalendar, SevenDayWindowCountsRealCalendarDays) {
    struct Case {
        Date stored, today;
        int64_t days;
        bool over;
    };
    // The window is still open at 7 days and over at 8. The pairs across month ends would come out
    // wrong with fixed 30-day months, and 2016 needs its leap day: 28 February to 1 March is 2
    // days. A distance of -1 counts as over, so a missing or impossible date opens a new window
    // and does not block the draw for good.
    const Case cases[] = {
        {{2014, 1, 31}, {2014, 2, 1}, 1, false},
        {{2014, 2, 28}, {2014, 3, 1}, 1, false},
        {{2016, 2, 28}, {2016, 3, 1}, 2, false},
        {{2013, 12, 25}, {2014, 1, 1}, 7, false},
        {{2013, 12, 25}, {2014, 1, 2}, 8, true},
        {{2014, 3, 10}, {2014, 3, 10}, 0, false},
        {{2014, 3, 10}, {2014, 3, 17}, 7, false},
        {{2014, 3, 10}, {2014, 3, 18}, 8, true},
        {{2014, 1, 1}, {2015, 1, 1}, 365, true},
        {{2014, 3, 18}, {2014, 3, 17}, -1, true},  // the clock was set back
        {{0, 0, 0}, {2014, 3, 17}, -1, true},      // nothing stored yet
        {{2014, 2, 30}, {2014, 3, 1}, -1, true},   // not a date
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sevenDayDistance(c.stored, c.today), c.days)
            << c.stored.year << "-" << c.stored.month << "-" << c.stored.day;
        EXPECT_EQ(sevenDayWindowOver(c.stored, c.today), c.over)
            << c.stored.year << "-" << c.stored.month << "-" << c.stored.day;
    }
}

// ---------------------------------------------------------------------------------------
// Rules that read and write the player store.

// 2013-12-25 23:59:50 at UTC+8, ten seconds before the local day changes.
constexpr int64_t kChristmasEvening = 1387987190;

// Store tests begin ten seconds before local midnight, so advance(9) is the last second of the day
// and advance(10) the first of the next.
class LotteryStoreTest : public testing::StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        setClock(kChristmasEvening);
    }
    Date today() const { return localDate(clock_->localTime(clock_->now())); }
};

TEST_F(LotteryStoreTest, CommonRefreshCostRestartsAtLocalMidnight) {
    EXPECT_EQ(today(), (Date{2013, 12, 25}));
    EXPECT_TRUE(applyCommonDayRule(gm(), today())) << "no date stored yet";
    // Five refreshes bought during the day: 10, 20, 30, 40, 50, then 50 again.
    std::vector<int> paid;
    for (int i = 0; i < 6; ++i) {
        // The rule can run any number of times on one day: with the date already stored it returns
        // false and keeps the count.
        EXPECT_FALSE(applyCommonDayRule(gm(), today()));
        int used = refreshCount(gm(), kCommon);
        paid.push_back(refreshCost(kCommon, used));
        // The price depends only on the kind and the stored count, and the caller has to raise
        // that count after paying.
        setRefreshCount(gm(), kCommon, used + 1);
    }
    EXPECT_EQ(paid, (std::vector<int>{10, 20, 30, 40, 50, 50}));
    clock_->advance(9);  // 23:59:59, still the same day
    EXPECT_FALSE(applyCommonDayRule(gm(), today()));
    EXPECT_EQ(refreshCost(kCommon, refreshCount(gm(), kCommon)), 50);
    clock_->advance(1);  // midnight
    EXPECT_TRUE(applyCommonDayRule(gm(), today()));
    EXPECT_EQ(refreshCount(gm(), kCommon), 0);
    EXPECT_EQ(refreshCost(kCommon, 0), 10);
    EXPECT_EQ(commonDrawDate(gm()), (Date{2013, 12, 26}));
}

TEST_F(LotteryStoreTest, SpecialLevelDrawMustBeBoughtAgainEachDay) {
    EXPECT_TRUE(applySpecialLevelDayRule(gm(), today()));
    EXPECT_TRUE(gm().getSpecialLevelPayOne());
    // The draw bought and two refreshes used.
    gm().setSpecialLevelPayOne(false);
    gm().setSpecialLevelTagCount(2);
    EXPECT_FALSE(applySpecialLevelDayRule(gm(), today()));
    EXPECT_FALSE(gm().getSpecialLevelPayOne());
    EXPECT_EQ(refreshCost(kSpecialLevel, refreshCount(gm(), kSpecialLevel)), 300);
    clock_->advance(10);
    EXPECT_TRUE(applySpecialLevelDayRule(gm(), today()));
    EXPECT_TRUE(gm().getSpecialLevelPayOne());
    EXPECT_EQ(gm().getSpecialLevelTagCount(), 0);
    EXPECT_EQ(specialLevelDate(gm()), (Date{2013, 12, 26}));
    // The first-start counter belongs to no window: no rule resets it.
    gm().set30TagCount(5);
    // The last of these three rules does change the store, as no seven-day date is stored yet, and
    // still has to leave this counter alone.
    applyCommonDayRule(gm(), today());
    applySpecialLevelDayRule(gm(), today());
    applySevenDayRule(gm(), today());
    EXPECT_EQ(refreshCount(gm(), kFirstStart), 5);
}

TEST_F(LotteryStoreTest, SevenDayDrawOpensAgainAfterAWeek) {
    EXPECT_TRUE(applySevenDayRule(gm(), today())) << "a fresh installation";
    EXPECT_TRUE(gm().get7Tag());
    EXPECT_EQ(sevenDayDate(gm()), (Date{2013, 12, 25}));
    gm().set7Tag(false);  // bought
    gm().set7refreshCount(3);
    // The 10 seconds reach 26 December and six more days 1 January: distance 7, the last day of
    // the window.
    clock_->advance(10 + 6 * 86400);  // 2014-01-01, seven days on
    EXPECT_FALSE(applySevenDayRule(gm(), today()));
    EXPECT_FALSE(gm().get7Tag());
    EXPECT_EQ(gm().get7refreshCount(), 3);
    clock_->advance(86400);  // eight days on
    EXPECT_TRUE(applySevenDayRule(gm(), today()));
    EXPECT_TRUE(gm().get7Tag());
    EXPECT_EQ(gm().get7refreshCount(), 0);
    EXPECT_EQ(sevenDayDate(gm()), (Date{2014, 1, 2}));
    // A clock set back a day counts as a new window too.
    gm().set7Tag(false);
    clock_->advance(-2 * 86400);
    EXPECT_TRUE(applySevenDayRule(gm(), today()));
    EXPECT_TRUE(gm().get7Tag());
}

TEST_F(LotteryStoreTest, EveryPrizeGrantsItsOwnAmountOnce) {
    struct Case {
        int id;
        int coins, scissors, brushes, stamina;  // after the grant
    };
    // Start: 100 coins, 2 scissors, 5 brushes, 3 stamina.
    const Case cases[] = {
        {0, 110, 2, 5, 3},  {1, 120, 2, 5, 3},  {2, 150, 2, 5, 3},  {3, 200, 2, 5, 3},
        {4, 100, 3, 5, 3},  {5, 100, 4, 5, 3},  {6, 100, 6, 5, 3},  {7, 100, 2, 6, 3},
        {8, 100, 2, 7, 3},  {9, 100, 2, 9, 3},  {10, 100, 2, 5, 4}, {11, 100, 2, 5, 5},
        {12, 100, 2, 5, 3}, {13, 100, 2, 5, 3}, {14, 100, 2, 5, 3}, {15, 100, 2, 5, 3},
        {16, 100, 2, 5, 3}, {17, 100, 2, 5, 3}, {18, 100, 2, 5, 3}, {-1, 100, 2, 5, 3},
    };
    for (const Case& c : cases) {
        // Set afresh for each prize, so amounts do not add up from case to case.
        gm().setCoin(100);
        gm().setItemNum(kItemJiandao, 2);
        gm().setItemNum(kItemShuazi, 5);
        gm().setActorCurrentSM(3);
        // No prize may touch this item; it is checked along with the diamonds to catch a grant
        // that goes to the wrong place.
        gm().setItemNum(kItemJiawubu, 1);
        // Ids 12 to 18 and -1 change nothing in the store; 15 to 18 are only offers to exchange.
        grantPrize(gm(), c.id);
        EXPECT_EQ(gm().getCoin(), c.coins) << "prize " << c.id;
        EXPECT_EQ(gm().getItemNum(kItemJiandao), c.scissors) << "prize " << c.id;
        EXPECT_EQ(gm().getItemNum(kItemShuazi), c.brushes) << "prize " << c.id;
        EXPECT_EQ(gm().getActorCurrentSM(), c.stamina) << "prize " << c.id;
        EXPECT_EQ(gm().getItemNum(kItemJiawubu), 1) << "prize " << c.id;
        EXPECT_EQ(gm().getDiamond(), 0) << "prize " << c.id;
    }
}

// Prize 10 gives 1 stamina and prize 11 gives 2, with 5 as the ceiling: 11 from 4 ends at 5 and
// not 6.
TEST_F(LotteryStoreTest, StaminaPrizesStopAtFull) {
    const struct {
        int id, before, after;
    } cases[] = {{11, 4, 5}, {10, 5, 5}, {11, 5, 5}, {11, 0, 2}, {10, 4, 5}};
    for (const auto& c : cases) {
        gm().setActorCurrentSM(c.before);
        grantPrize(gm(), c.id);
        EXPECT_EQ(gm().getActorCurrentSM(), c.after) << c.id << " from " << c.before;
    }
    // At full stamina the recovery clock is cleared, as for any full stamina.
    EXPECT_EQ(gm().getRecoverSMDay(), 0);
}

// A damaged store's count at the top of what an int holds takes a prize without wrapping
// round: the count reads as the largest one kept, and the prize goes on top of that.
TEST_F(LotteryStoreTest, PrizesOnTopCountsStayInRange) {
    // The expected amounts are kMax plus the prize: 100 coins for id 3, 4 scissors for id 6, 4
    // brushes for id 9. Stamina has its own ceiling and ends at full.
    constexpr int64_t kMax = GameManager::kCounterMax;
    const struct {
        int id;
        const char* key;
        int64_t stored;  // afterwards
    } cases[] = {
        {3, "actorCoinNum", kMax + 100},
        {6, "levelId1003", kMax + 4},
        {9, "levelId1002", kMax + 4},
        {11, "actorCurrentSMNum", GameManager::kFullStamina},
    };
    for (const auto& c : cases) {
        director()->settings().setIntegerForKey(c.key, INT32_MAX);
        grantPrize(gm(), c.id);
        EXPECT_EQ(director()->settings().getIntegerForKey(c.key), c.stored) << c.key;
    }
    // The store holds kMax + 100, but reading gives kMax at most, so another prize would start
    // again from kMax and the number does not keep growing.
    EXPECT_EQ(gm().getCoin(), kMax);
}

// ---------------------------------------------------------------------------------------
// The catalogue and the exchange prizes.

TEST(LotteryCatalogue, NineteenPrizesInIdOrderWithTheirPictures) {
    ASSERT_EQ(prizeCatalogue().size(), 19u);
    // A set, so its size shows that no two prizes share a picture.
    std::set<std::string> pictures;
    for (int id = 0; id < 19; ++id) {
        const itemInfoDef& record = prizeCatalogue()[id];
        EXPECT_EQ(record.id, id);
        EXPECT_EQ(record.picture, prizePictures()[id]);
        EXPECT_EQ(record.picture.rfind("images/paidui_", 0), 0u) << record.picture;
        pictures.insert(record.picture);
        // Compares addresses: findPrize hands out the catalogue's own record, not a copy.
        EXPECT_EQ(findPrize(id), &record);
    }
    EXPECT_EQ(pictures.size(), 19u);
    EXPECT_EQ(prizeCatalogue()[9].picture, "images/paidui_shua_4.png");
    EXPECT_EQ(prizeCatalogue()[18].picture, "images/paidui_dui1000.png");
    EXPECT_EQ(findPrize(19), nullptr);
    EXPECT_EQ(findPrize(-1), nullptr);
}

TEST(LotteryCatalogue, ExchangeOffersOfTheFourExchangePrizes) {
    const struct {
        int id, price, credit;
    } cases[] = {{15, 100, 10}, {16, 300, 30}, {17, 500, 30}, {18, 1000, 100}};
    for (const auto& c : cases) {
        ExchangeOffer offer{};
        ASSERT_TRUE(exchangeOffer(c.id, offer)) << c.id;
        EXPECT_EQ(offer.price, c.price);
        EXPECT_EQ(offer.credit, c.credit);
    }
    ExchangeOffer offer{};
    for (int id : {-1, 0, 2, 12, 14, 19}) EXPECT_FALSE(exchangeOffer(id, offer)) << id;
}

}  // namespace
}  // namespace temko::lottery
