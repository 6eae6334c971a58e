/*
 * Holds the rules of the prize draws: which prize a roll wins, how the board is dealt, how the
 * spin finds the prize, what it gives and what a refresh costs. Level and coins choose a group of
 * rows, a roll from 0 to 99 picks one row, and the spin then walks the dealt board until it meets
 * that prize. Randomness and today's date are passed in, and the player's data is reached only
 * through the GameManager given. The day rules at the end reset the refresh counters.
 */
#include "LotteryRules.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "GameManager.h"

namespace temko::lottery {
namespace {

// The prizes of the nine rows of each group, in row order.
constexpr int kCommonRowIds[kGroupRows] = {kLife1,     kLife2,     kCoin50, kCoin20, kCoin10,
                                           kScissors2, kScissors1, kBrush2, kBrush1};
constexpr int kSpecialRowIds[kGroupRows] = {kCoin50,      kCoin100,     kCredit10,
                                            kCredit30,    kCredit50,    kExchange100,
                                            kExchange300, kExchange500, kExchange1000};
// Groups 10-14 serve the special draw, one for each coin band.
constexpr int kFirstSpecialGroup = 10;
constexpr int kLevelGroups = 5;  // groups 5-9 serve levels 10-59

struct Range {
    int lower, upper;
};
// The range is empty for rolls of 0-99. A roll of -1 would match it, so rolls must not be
// negative.
constexpr Range kNo = {-1, 0};  // never drawn

// The roll ranges of each group's rows (lower <= roll < upper); each group covers 0-99 once.
// Rows of groups 0-9: 10, 11, 2, 1, 0, 5, 4, 8, 7; groups 10-14: 2, 3, 12, 13, 14, 15, 16, 17, 18.
constexpr Range kRanges[kGroupCount][kGroupRows] = {
    // levels 1-9 by coin band
    {kNo, kNo, {0, 60}, {60, 90}, {90, 100}, kNo, kNo, kNo, kNo},
    {kNo, kNo, {0, 50}, {50, 85}, {85, 100}, kNo, kNo, kNo, kNo},
    {kNo, kNo, {0, 40}, {40, 70}, {70, 80}, kNo, {80, 90}, kNo, {90, 100}},
    {{0, 15}, {15, 35}, {35, 45}, {45, 55}, {55, 65}, {65, 70}, {70, 90}, {90, 95}, {95, 100}},
    {{0, 20}, {20, 40}, kNo, kNo, kNo, {40, 45}, {45, 65}, {65, 70}, {70, 100}},
    // levels 10-59 by coin band
    {{0, 5}, {5, 15}, {15, 20}, {20, 30}, {30, 45}, {45, 55}, {55, 65}, {65, 80}, {80, 100}},
    {{0, 10}, {10, 20}, {20, 30}, {30, 45}, {45, 60}, {60, 65}, {65, 75}, {75, 85}, {85, 100}},
    {kNo, kNo, {0, 40}, {40, 70}, {70, 80}, kNo, {80, 85}, kNo, {85, 100}},
    {{0, 15}, {15, 35}, {35, 45}, {45, 55}, {55, 65}, {65, 70}, {70, 90}, {90, 95}, {95, 100}},
    {{0, 20}, {20, 40}, kNo, kNo, kNo, {40, 45}, {45, 65}, {65, 70}, {70, 100}},
    // the special draw by coin band
    {kNo, kNo, kNo, kNo, kNo, {0, 60}, {60, 90}, {90, 95}, {95, 100}},
    {{0, 5}, {5, 20}, kNo, kNo, kNo, kNo, {20, 80}, {80, 95}, {95, 100}},
    {{0, 25}, kNo, kNo, kNo, kNo, kNo, {25, 65}, {65, 95}, {95, 100}},
    {{0, 50}, kNo, kNo, kNo, kNo, kNo, kNo, {50, 90}, {90, 100}},
    {{0, 100}, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},
};

// Flattens the groups into one array, with row i of group g at g * kGroupRows + i. Group 7, row 2
// lands at 65 and holds kCoin50 for rolls 0-39. prizeForRoll relies on the same formula.
std::array<DrawRow, kGroupRows * kGroupCount> buildDrawTable() {
    std::array<DrawRow, kGroupRows * kGroupCount> rows{};
    for (int g = 0; g < kGroupCount; ++g) {
        const int* ids = g < kFirstSpecialGroup ? kCommonRowIds : kSpecialRowIds;
        for (int i = 0; i < kGroupRows; ++i)
            rows[g * kGroupRows + i] = {ids[i], kRanges[g][i].lower, kRanges[g][i].upper};
    }
    return rows;
}

// How a board is dealt: a fixed part (with one or two copies of one prize), then the rest
// drawn from a few fillers, appended filler by filler.
struct BoardRecipe {
    // With two copies of the repeated prize, the fixed part must still fit in kSlotCount, because
    // deal copies every id into the board.
    std::vector<int> before;  // ids before the repeated one
    int repeated;             // one or two copies
    std::vector<int> after;
    std::vector<int> fillers;  // lrand48() mod size picks one
};

// The order of the random calls is part of the result: one for the number of copies, one for each
// slot left to fill, then, after the reseed, one for each shuffle swap. Adding or moving a call
// changes the board a given seed produces.
Board deal(const BoardRecipe& recipe, RandomSource& random, int64_t now) {
    std::vector<int> ids = recipe.before;
    ids.insert(ids.end(), static_cast<std::size_t>(random.next() % 2 + 1), recipe.repeated);
    ids.insert(ids.end(), recipe.after.begin(), recipe.after.end());
    // The fillers are counted first and appended in recipe order, so the order in which they were
    // picked does not reach the board.
    std::vector<int> counts(recipe.fillers.size(), 0);
    for (std::size_t i = ids.size(); i < kSlotCount; ++i)
        ++counts[static_cast<std::size_t>(random.next() % static_cast<long>(counts.size()))];
    for (std::size_t f = 0; f < counts.size(); ++f)
        ids.insert(ids.end(), static_cast<std::size_t>(counts[f]), recipe.fillers[f]);

    // Reseeded with the wall clock, then shuffled the way the C library's random shuffle does.
    random.reseed(now);
    // From here on the order depends on now alone: two deals with the same now shuffle the slots
    // alike, even if their prizes differ. Step i swaps slot i with one of slots 0 to i.
    Board board{};
    std::copy(ids.begin(), ids.end(), board.begin());
    for (int i = 1; i < kSlotCount; ++i)
        std::swap(board[static_cast<std::size_t>(i)],
                  board[static_cast<std::size_t>(random.next() % (i + 1))]);
    return board;
}

// Day number counted from 1 January 1970, which gives 0. The year is taken to begin in March, so a
// leap day falls at its end and needs no special case. For 1970-01-01 y becomes 1969, era 4, yoe
// 369, doy 306 and doe 135080; 4 * 146097 + 135080 is 719468, which the last line takes off.
int64_t daysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    // Rounds down for negative years too, where plain division would round towards zero.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

// The index is the prize id, so the order must follow the ids; prizeCatalogue pairs them that way.
const std::array<const char*, kPrizeCount>& prizePictures() {
    static const std::array<const char*, kPrizeCount> pictures = {
        "images/paidui_coin_10.png",  "images/paidui_coin_20.png", "images/paidui_coin_50.png",
        "images/paidui_coin_100.png", "images/paidui_dao_1.png",   "images/paidui_dao_2.png",
        "images/paidui_dao_4.png",    "images/paidui_shua_1.png",  "images/paidui_shua_2.png",
        "images/paidui_shua_4.png",   "images/paidui_life1.png",   "images/paidui_life2.png",
        "images/paidui_chong10.png",  "images/paidui_chong30.png", "images/paidui_chong50.png",
        "images/paidui_dui100.png",   "images/paidui_dui300.png",  "images/paidui_dui500.png",
        "images/paidui_dui1000.png",
    };
    return pictures;
}

const std::vector<itemInfoDef>& prizeCatalogue() {
    static const std::vector<itemInfoDef> records = [] {
        std::vector<itemInfoDef> list;
        for (int id = 0; id < kPrizeCount; ++id) list.push_back({id, prizePictures()[id]});
        return list;
    }();
    return records;
}

// Null for an id outside 0 to kPrizeCount - 1. Otherwise the pointer stays valid, since the
// catalogue is built once and never changed.
const itemInfoDef* findPrize(int id) {
    for (const itemInfoDef& record : prizeCatalogue())
        if (record.id == id) return &record;
    return nullptr;
}

const std::array<DrawRow, kGroupRows * kGroupCount>& drawTable() {
    static const auto table = buildDrawTable();
    return table;
}

// The edges are uneven: 40 coins are still band 0, while 100, 300 and 500 each open the next band.
int coinBand(int coins) {
    if (coins <= 40) return 0;
    if (coins < 100) return 1;
    if (coins < 300) return 2;
    if (coins < 500) return 3;
    return 4;
}

// With 100 coins (band 2), level 9 gives group 2 and level 10 gives group 7. From level 60 there
// is no common group, and prizeForRoll turns the -1 into kNoPrize.
int commonGroup(int level, int coins) {
    if (level <= 9) return coinBand(coins);
    if (level <= 59) return kLevelGroups + coinBand(coins);
    return -1;
}

int specialGroup(int coins) { return kFirstSpecialGroup + coinBand(coins); }

// In group 2 a roll of 85 falls in 80-89, row 6, and wins kScissors1. The upper bound is excluded,
// so a roll of 90 already belongs to the next range.
int prizeForRoll(int group, int roll) {
    if (group < 0 || group >= kGroupCount) return kNoPrize;
    for (int i = 0; i < kGroupRows; ++i) {
        const DrawRow& row = drawTable()[static_cast<std::size_t>(group * kGroupRows + i)];
        if (row.lower <= roll && roll < row.upper) return row.prizeId;
    }
    return kNoPrize;
}

// The roll is taken even for a level without a group, which then gets that roll with kNoPrize.
Draw drawCommon(int level, int coins, RandomSource& random) {
    int roll = static_cast<int>(random.next() % 100);
    return {roll, prizeForRoll(commonGroup(level, coins), roll)};
}

Draw drawSpecial(int coins, RandomSource& random) {
    int roll = static_cast<int>(random.next() % 100);
    return {roll, prizeForRoll(specialGroup(coins), roll)};
}

// Every kind except kCommon uses the special table, where the level plays no part.
Draw drawFor(int kind, int level, int coins, RandomSource& random) {
    return kind == kCommon ? drawCommon(level, coins, random) : drawSpecial(coins, random);
}

// The fixed part is 9 or 10 ids and contains each prize the common groups can draw, so the spin
// has a slot to stop on. A prize added to the rows has to be added here too. kLife1, kLife2 and
// kScissors2 are not fillers and appear exactly once.
Board dealCommonBoard(RandomSource& random, int64_t now) {
    static const BoardRecipe recipe{{kLife1, kLife2, kScissors2},
                                    kCoin50,
                                    {kCoin20, kCoin10, kScissors1, kBrush2, kBrush1},
                                    {kCoin20, kCoin10, kScissors1, kBrush2, kBrush1}};
    return deal(recipe, random, now);
}

// Again 9 or 10 fixed ids covering each prize of the special groups. Only kCoin50 and the two
// lowest exchange prizes fill the rest, so kCoin100 and kExchange1000, for example, appear once.
Board dealSpecialBoard(RandomSource& random, int64_t now) {
    static const BoardRecipe recipe{{kCoin50, kCoin100, kCredit10, kCredit30},
                                    kCredit50,
                                    {kExchange100, kExchange300, kExchange500, kExchange1000},
                                    {kCoin50, kExchange100, kExchange300}};
    return deal(recipe, random, now);
}

Board dealBoard(int kind, RandomSource& random, int64_t now) {
    return kind == kCommon ? dealCommonBoard(random, now) : dealSpecialBoard(random, now);
}

// used counts the refreshes already made. Common refreshes cost 10, 20, 30, 40 and then 50 each;
// the other kinds cost 100, 200 and then 300 each.
int refreshCost(int kind, int used) {
    if (kind == kCommon) return used + 1 <= 4 ? 10 * (used + 1) : 50;
    return used <= 2 ? 100 * (used + 1) : 300;
}

// Special-level and seven-day draws allow three refreshes, at used 0, 1 and 2; the other kinds
// have no limit.
bool refreshAllowed(int kind, int used) {
    return !(kind == kSpecialLevel || kind == kSevenDay) || used <= 2;
}

std::string refreshTip(int cost) {
    char text[64];
    std::snprintf(text, sizeof text, "刷新消耗金币:%d", cost);
    return text;
}

// The slot is the step modulo the board size, and the quotient is the number of laps done. The
// prize is passed over until kSpinRounds laps are complete, so the spin stops on its first slot in
// a later lap. The first value returned is the slot counted from 1.
SpinStep spinStep(int step, const Board& board, int drawn) {
    int k = step % kSlotCount;
    bool found = step / kSlotCount >= kSpinRounds && board[static_cast<std::size_t>(k)] == drawn;
    // Past the last step the spin ends with nothing, even on the prize.
    bool over = step > kLastSpinStep;
    return {k + 1, found && !over, over};
}

// Ends even when the prize is not on the board, as with kNoPrize, because over turns true right
// after kLastSpinStep.
int spinLength(const Board& board, int drawn) {
    for (int step = 0;; ++step) {
        SpinStep s = spinStep(step, board, drawn);
        if (s.found || s.over) return step;
    }
}

Grant grantOf(int prizeId) {
    Grant g;
    switch (prizeId) {
        case kCoin10:
            g.coins = 10;
            break;
        case kCoin20:
            g.coins = 20;
            break;
        case kCoin50:
            g.coins = 50;
            break;
        case kCoin100:
            g.coins = 100;
            break;
        case kScissors1:
            g.scissors = 1;
            break;
        case kScissors2:
            g.scissors = 2;
            break;
        case kScissors4:
            g.scissors = 4;
            break;
        case kBrush1:
            g.brushes = 1;
            break;
        case kBrush2:
            g.brushes = 2;
            break;
        case kBrush4:
            g.brushes = 4;
            break;
        case kLife1:
            g.stamina = 1;
            break;
        case kLife2:
            g.stamina = 2;
            break;
        default:
            break;  // phone credit, exchange prizes and no prize store nothing
    }
    return g;
}

// Prizes that store nothing return before any write. The others add to the stored amounts inside
// one writeTogether.
void grantPrize(GameManager& store, int prizeId) {
    Grant g = grantOf(prizeId);
    if (g.empty()) return;
    store.writeTogether([&] {
        if (g.coins) store.setCoin(store.getCoin() + g.coins);
        if (g.scissors) store.setItemNum(kItemJiandao, store.getItemNum(kItemJiandao) + g.scissors);
        if (g.brushes) store.setItemNum(kItemShuazi, store.getItemNum(kItemShuazi) + g.brushes);
        // Stamina is capped at kFullStamina: a kLife2 won with one point missing adds just one.
        // Coins and items have no cap here.
        if (g.stamina)
            store.setActorCurrentSM(
                std::min(store.getActorCurrentSM() + g.stamina, GameManager::kFullStamina));
    });
}

// Writes offer only for the four exchange prizes; on false it keeps its earlier contents.
bool exchangeOffer(int prizeId, ExchangeOffer& offer) {
    switch (prizeId) {
        case kExchange100:
            offer = {100, 10};
            return true;
        case kExchange300:
            offer = {300, 30};
            return true;
        case kExchange500:
            offer = {500, 30};
            return true;
        case kExchange1000:
            offer = {1000, 100};
            return true;
        default:
            return false;
    }
}

// std::tm counts years from 1900 and months from 0.
Date localDate(const std::tm& local) {
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The month is checked before it indexes the table. 29 February passes in 2024 and fails in 2023;
// a date of all zeros fails on its year.
bool isValidDate(const Date& date) {
    static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1) return false;
    int days = kMonthDays[date.month - 1] + (date.month == 2 && isLeap(date.year) ? 1 : 0);
    return date.day <= days;
}

// Negative when to lies before from. From 28 February to 1 March 2024 is 2 days.
int64_t daysBetween(const Date& from, const Date& to) {
    return daysFromCivil(to.year, to.month, to.day) -
           daysFromCivil(from.year, from.month, from.day);
}

// An invalid date gives -1, the same as a stored date one day ahead of today; sevenDayWindowOver
// treats both as over.
int64_t sevenDayDistance(const Date& stored, const Date& today) {
    if (!isValidDate(stored) || !isValidDate(today)) return -1;
    return daysBetween(stored, today);
}

// Day 7 still counts: a window stored on 1 March holds through 8 March and is over on the 9th.
bool sevenDayWindowOver(const Date& stored, const Date& today) {
    int64_t d = sevenDayDistance(stored, today);
    return d < 0 || d > 7;
}

// Each kind has its own stored counter. An unknown kind reads as 0, and setRefreshCount ignores
// it.
int refreshCount(const GameManager& store, int kind) {
    switch (kind) {
        case kCommon:
            return store.getItemRefreahCount();
        case kSpecialLevel:
            return store.getSpecialLevelTagCount();
        case kFirstStart:
            return store.get30TagCount();
        case kSevenDay:
            return store.get7refreshCount();
        default:
            return 0;
    }
}

void setRefreshCount(GameManager& store, int kind, int used) {
    switch (kind) {
        case kCommon:
            store.setItemRefreshCount(used);
            break;
        case kSpecialLevel:
            store.setSpecialLevelTagCount(used);
            break;
        case kFirstStart:
            store.set30TagCount(used);
            break;
        case kSevenDay:
            store.set7refreshCount(used);
            break;
        default:
            break;
    }
}

Date commonDrawDate(const GameManager& store) {
    return {store.getYear(), store.getMonth(), store.getDay()};
}
Date specialLevelDate(const GameManager& store) {
    return {store.getSpecialLevelYear(), store.getSpecialLevelMonth(), store.getSpecialLevelDay()};
}
Date sevenDayDate(const GameManager& store) {
    return {store.get7Year(), store.get7Month(), store.get7Day()};
}

// Any difference counts as a new day, even a clock set back. The counter and the date are written
// together, and with the count at 0 the next refresh costs 10 again. True means a reset took
// place.
bool applyCommonDayRule(GameManager& store, const Date& today) {
    if (commonDrawDate(store) == today) return false;
    store.writeTogether([&] {
        store.setItemRefreshCount(0);
        store.setYear(today.year);
        store.setMonth(today.month);
        store.setDay(today.day);
    });
    return true;
}

// Works like the common rule on its own date and counter, and also turns the pay-one flag back on.
bool applySpecialLevelDayRule(GameManager& store, const Date& today) {
    if (specialLevelDate(store) == today) return false;
    store.writeTogether([&] {
        store.setSpecialLevelTagCount(0);
        store.setSpecialLevelYear(today.year);
        store.setSpecialLevelMonth(today.month);
        store.setSpecialLevelDay(today.day);
        store.setSpecialLevelPayOne(true);
    });
    return true;
}

// An invalid stored date counts as over and so starts a window. Storing today makes the following
// calls return false until the new window has passed.
bool applySevenDayRule(GameManager& store, const Date& today) {
    if (!sevenDayWindowOver(sevenDayDate(store), today)) return false;
    store.writeTogether([&] {
        store.set7Tag(true);
        store.set7Year(today.year);
        store.set7Month(today.month);
        store.set7Day(today.day);
        store.set7refreshCount(0);
    });
    return true;
}

}  // namespace temko::lottery
