// The daily lottery's game of chance, as data with its rules beside it: the prize
// catalogue, the 135-row draw table, the dealing of the two boards, the common and
// special draws, the refresh costs, the grants and the calendar rules of the four
// lottery kinds. Everything here is a plain function: draws and deals take the random
// source, calendar rules take today's date, grants and counters take the player store.
// The lottery panel (PaiDuiLayer) animates what these decide.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace temko {

class GameManager;

// One catalogue record: a prize id and its picture.
struct itemInfoDef {
    int id;
    std::string picture;
};

namespace lottery {

constexpr int kPrizeCount = 19;  // prize ids 0-18, the index into the catalogue
constexpr int kSlotCount = 18;   // slots "item1" ... "item18" of the ring
constexpr int kGroupRows = 9;
constexpr int kGroupCount = 15;
constexpr int kNoPrize = -1;  // what a draw yields when no group applies

// The four lottery kinds: which board, draw and refresh rules a panel uses.
enum Kind {
    kCommon = 0,        // after a three-star win
    kSpecialLevel = 1,  // after a three-star win of a level that is a multiple of 10
    kFirstStart = 2,    // once per installation from the title screen
    kSevenDay = 3,      // the map screen's lottery button
};
constexpr int kKindCount = 4;

// Prize ids with a meaning of their own.
enum Prize {
    kCoin10 = 0,
    kCoin20 = 1,
    kCoin50 = 2,
    kCoin100 = 3,
    kScissors1 = 4,
    kScissors2 = 5,
    kScissors4 = 6,
    kBrush1 = 7,
    kBrush2 = 8,
    kBrush4 = 9,
    kLife1 = 10,
    kLife2 = 11,
    kCredit10 = 12,
    kCredit30 = 13,
    kCredit50 = 14,
    kExchange100 = 15,
    kExchange300 = 16,
    kExchange500 = 17,
    kExchange1000 = 18,
};

// The picture list: the picture of each prize id.
const std::array<const char*, kPrizeCount>& prizePictures();
// The catalogue records, in id order.
const std::vector<itemInfoDef>& prizeCatalogue();
// The record with that id, or null.
const itemInfoDef* findPrize(int id);

// One row of the draw table: it matches a roll r when lower <= r < upper; a row that
// can never match is (-1, 0).
struct DrawRow {
    int prizeId;
    int lower;
    int upper;
};
// 15 groups of 9 rows; groups 0-4 common draws up to level 9, 5-9 levels 10-59 (both by
// coin band), 10-14 the special draw by coin band.
const std::array<DrawRow, kGroupRows * kGroupCount>& drawTable();

// Coin bands: 0 up to 40 coins, 1 41-99, 2 100-299, 3 300-499, 4 500 and more.
int coinBand(int coins);
// The group of a common draw, or -1 from level 60 on.
int commonGroup(int level, int coins);
// The group of a special draw (kinds 1-3); the level plays no part.
int specialGroup(int coins);
// The id of the first row of `group` that matches `roll` (0-99), or -1.
int prizeForRoll(int group, int roll);

// The game's random source as the lottery needs it: the C library's lrand48 draws and its
// srand48 reseed with the wall clock.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Next value in [0, 2^31).
    virtual long next() = 0;
    // Reseeds with the wall clock in seconds.
    virtual void reseed(int64_t seconds) = 0;
};

// A draw: the roll and the prize it gave (-1 for none).
struct Draw {
    int roll;
    int prizeId;
};
// The common draw (kind 0) for the current level and coin balance.
Draw drawCommon(int level, int coins, RandomSource& random);
// The special draw (kinds 1-3) for the coin balance.
Draw drawSpecial(int coins, RandomSource& random);
// The draw of a kind.
Draw drawFor(int kind, int level, int coins, RandomSource& random);

using Board = std::array<int, kSlotCount>;  // prize id of slot 1 ... 18
// The common board: ids 10, 11, 5, one or two 50-coin prizes, 1, 0, 4, 8, 7, the rest filled
// at random from 1, 0, 4, 8, 7; then reseeded with `now` and shuffled.
Board dealCommonBoard(RandomSource& random, int64_t now);
// The special board: ids 2, 3, 12, 13, one or two 14s, 15-18, the rest filled from 2, 15, 16.
Board dealSpecialBoard(RandomSource& random, int64_t now);
// The board of a kind.
Board dealBoard(int kind, RandomSource& random, int64_t now);

// The price of the next refresh with `used` refreshes already bought in the window.
int refreshCost(int kind, int used);
// Whether a further refresh may be bought at all (kinds 1 and 3 allow three per window).
bool refreshAllowed(int kind, int used);
// The tip text ("刷新消耗金币:%d") for a cost.
std::string refreshTip(int cost);

// The highlight's spin: step m shows slot m mod 18 + 1; from the fourth round on it stops on
// the first slot holding the drawn prize; a spin that gets past step 72 ends with nothing.
constexpr int kSpinRounds = 3;
constexpr int kLastSpinStep = 72;
struct SpinStep {
    int slot;    // 1-18: the slot the highlight shows in this step
    bool found;  // this step stops on the drawn prize (grant it)
    bool over;   // the spin ends here with nothing granted
};
SpinStep spinStep(int step, const Board& board, int drawn);
// The step at which a spin for `drawn` ends (found or over).
int spinLength(const Board& board, int drawn);

// What a prize adds when granted: coins, scissors (1003), brushes (1002) and stamina.
struct Grant {
    int coins = 0;
    int scissors = 0;
    int brushes = 0;
    int stamina = 0;  // the result is capped at full stamina
    bool empty() const { return !coins && !scissors && !brushes && !stamina; }
};
Grant grantOf(int prizeId);
// Applies a prize's grant to the player store, all of it or none.
void grantPrize(GameManager& store, int prizeId);

// The exchange panel's texts for an exchange prize (15-18): the coin price and the credit value.
struct ExchangeOffer {
    int price;
    int credit;
};
// False for a prize that is not an exchange prize.
bool exchangeOffer(int prizeId, ExchangeOffer& offer);

// A local calendar date (month 1-12).
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const Date&) const = default;
};
// The date of a local calendar time.
Date localDate(const std::tm& local);
// Whether the fields make a real calendar date.
bool isValidDate(const Date& date);
// Calendar days from `from` to `to` (negative when `to` is earlier); both must be valid.
int64_t daysBetween(const Date& from, const Date& to);
// Calendar days from the seven-day draw's stored date to today; -1 when either is no date
// (a fresh installation stores none).
int64_t sevenDayDistance(const Date& stored, const Date& today);
// Whether the seven-day window that began at `stored` is over today: more than seven
// calendar days have passed, or `stored` is no date or lies in the future (a clock set back).
bool sevenDayWindowOver(const Date& stored, const Date& today);

// The kind's refresh counter in the player store.
int refreshCount(const GameManager& store, int kind);
void setRefreshCount(GameManager& store, int kind, int used);

// The stored dates of the calendar rules.
Date commonDrawDate(const GameManager& store);
Date specialLevelDate(const GameManager& store);
Date sevenDayDate(const GameManager& store);

// Calendar rules; each returns true when it started a new window.
// Any lottery panel: on a new day the common refresh counter restarts and today is stored.
bool applyCommonDayRule(GameManager& store, const Date& today);
// The special-level draw: on a new day its counter restarts, today is stored and the first
// draw must be bought again.
bool applySpecialLevelDayRule(GameManager& store, const Date& today);
// The seven-day draw (before the map screen opens it): once the window is over the draw must be
// bought again, today is stored and its counter restarts.
bool applySevenDayRule(GameManager& store, const Date& today);

}  // namespace lottery
}  // namespace temko
