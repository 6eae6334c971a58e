// The player's progress and possessions. Nothing is kept here: every getter reads
// the director's settings store and every setter writes it at once, so a value
// read is always the stored one. Only the current panel (a plain pointer, not
// stored) and the damaged counters already reported live in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "Singleton.h"

namespace engine {
class Node;
class SettingsStore;
}  // namespace engine

namespace temko {

// Booster item ids; their counts are stored per id.
enum ItemId {
    kItemJiawubu = 1001,  // five extra moves
    kItemShuazi = 1002,   // brush
    kItemJiandao = 1003,  // scissors
    kItemPreLevel1 = 1005,
    kItemPreLevel2 = 1006,
};

class GameManager : public Singleton<GameManager> {
  public:
    static constexpr int kFullStamina = 5;
    // The consumption record is kept within this many characters; older entries go first.
    static constexpr std::size_t kRecordLimit = 1999;
    // Counts (coins, diamonds, items, stamina, lottery refreshes) read back within
    // 0..kCounterMax, whatever a damaged store holds, so adding any prize or purchase to
    // one cannot overflow. A value out of range is reported once, and left as stored.
    static constexpr int kCounterMax = 999'999'999;

    // Tells a label that follows stored values (counts, coins, stamina) whether any stored
    // value has changed since it last asked, so its refresh can skip the reads in between.
    class ChangeWatch {
      public:
        // True on the first call and after any stored change since the last call.
        bool changed();

      private:
        // The store last asked: a new one starts afresh.
        const engine::SettingsStore* store_ = nullptr;
        uint64_t seen_ = 0;
    };

    // --- possessions ---
    int getCoin() const;
    void setCoin(int coins);
    int getDiamond() const;
    void setDiamond(int diamonds);
    int getActorCurrentSM() const;
    // Stores the stamina; below full it also restarts the recovery clock (day and
    // time of day), at full it clears both.
    void setActorCurrentSM(int stamina);
    int getItemNum(int itemId) const;
    void setItemNum(int itemId, int count);

    // --- progress ---
    int getFinishedLevel() const;
    // Keeps the highest passed level: a lower value is ignored.
    void setFinishedLevel(int level);
    int getCurLevel() const;
    void setCurLevel(int level);
    // The score of the level's last run (or of the run in play, stored when its menu
    // opens): the outcome panels and the exit question read it back.
    int getLevelScore(int level) const;
    void setLevelScore(int level, int score);
    // The highest score a run of the level ended with; never lowered by a weaker run.
    int getLevelBestScore(int level) const;
    void setLevelBestScore(int level, int score);
    // A store from before the best was kept apart holds each level's high score only as its
    // last score. The first launch that finds no "bestScoresKept" mark takes every last score
    // above the level's best as its best, with the mark, in one write; later launches do
    // nothing. Without it the next weaker run, or the board's menu, overwrote that score.
    void carryOverBestScores();
    int getLevelStar(int level) const;
    void setLevelStar(int level, int stars);
    int getCurCleanIceNum() const;
    void setCurCleanIceNum(int count);
    int getAllIceNum() const;
    void setAllIceNum(int count);

    // --- writes that belong together ---
    // Stores how a level ended as one write: its score, its best score (only upward) and
    // the current level, and for a passed level also the finished level and its stars
    // (both only upward). Stopped
    // part-way (even by a kill) it leaves all of it or none. False when nothing could
    // be stored (the store logged why).
    bool saveLevelResult(int level, int score, int stars, bool passed);
    // Runs `writes` (calls of the setters here) so that all of them are stored or none;
    // reads inside see the writes made so far. False when none could be stored.
    bool writeTogether(const std::function<void()>& writes);

    // --- stamina recovery clock ---
    int getRecoverSMDay() const;
    void setRecoverSMDay(int dayStamp);
    int getRecoverSMTime() const;
    void setRecoverSMTime(int secondsOfDay);

    // --- stored dates and draw counters ---
    int getYear() const;
    void setYear(int year);
    int getMonth() const;
    void setMonth(int month);
    int getDay() const;
    void setDay(int day);
    int getItemRefreahCount() const;
    void setItemRefreshCount(int count);
    int getBuyCoinYear() const;
    void setBuyCoinYear(int year);
    int getBuyCoinMonth() const;
    void setBuyCoinMonth(int month);
    int getBuyCoinDay() const;
    void setBuyCoinDay(int day);
    int getSpecialLevelYear() const;
    void setSpecialLevelYear(int year);
    int getSpecialLevelMonth() const;
    void setSpecialLevelMonth(int month);
    int getSpecialLevelDay() const;
    void setSpecialLevelDay(int day);
    int getSpecialLevelTagCount() const;
    void setSpecialLevelTagCount(int count);
    int get30Year() const;
    void set30Year(int year);
    int get30Month() const;
    void set30Month(int month);
    int get30Day() const;
    void set30Day(int day);
    int get30TagCount() const;
    void set30TagCount(int count);
    int get7Year() const;
    void set7Year(int year);
    int get7Month() const;
    void set7Month(int month);
    int get7Day() const;
    void set7Day(int day);
    int get7refreshCount() const;
    void set7refreshCount(int count);

    // --- flags ---
    bool getPresentGift() const;
    void setPresentGift(bool bought);
    bool getStatus_10() const;
    void setStatus_10(bool value);
    // Whether the reward offer of `type` was taken today; setting marks it taken today.
    bool isRewardCoin(int type) const;
    void setRewardCoin(int type);
    bool getRoleIsFinished(int level) const;
    void setRoleIsFinished(int level);
    bool getLevelInfoUMeng(int n) const;
    void setLevelInfoUMeng(int n);
    bool isItemHelp(int itemId) const;
    void setItemHelp(int itemId);
    bool getOpenPaiDuiLayer(int level) const;
    void setOpenPaiDuiLayer(int level);
    bool getFirstBuyCoinTag() const;
    void setFirstBuyCoinTag(bool value);
    bool get30Tag() const;
    void set30Tag(bool pending);
    bool get7Tag() const;
    void set7Tag(bool open);
    bool getSpecialLevelPayOne() const;
    void setSpecialLevelPayOne(bool taken);

    // --- display ---
    // Calmer effects for players sensitive to flashing ("calmEffects", off when absent):
    // the board's specials go off without bursts or screen-wide flashes, the hint glows
    // softly instead of blinking.
    bool getReducedFlashing() const;
    void setReducedFlashing(bool on);

    // --- the consumption record (",4,1,2...") ---
    std::string getXiaoFeiXinXi() const;
    void saveBuyCoinLog();
    void saveRewardCoin1Log();
    void saveRewardCoin2Log();
    // Nothing is recorded at the end of a level; kept so callers have one place to report it.
    void savePassLevelLog(int level, int result);

    // --- derived ---
    // Today's local date as year * 10000 + month * 100 + day.
    int getCurrentDay() const;
    // The local time of day in seconds (hour * 3600 + minute * 60 + second).
    int getCurrentTime() const;
    // Both from one reading of the clock, so a start stored at midnight is not a day early.
    struct DayAndTime {
        int day = 0;
        int time = 0;
    };
    DayAndTime getCurrentDayAndTime() const;
    // The same of an instant on the director's clock.
    DayAndTime dayAndTimeAt(int64_t instant) const;
    // A random booster for prizes: brush or scissors with equal chance, never extra moves.
    int getRandomItem() const;
    // True when stamina is 0 and the gift pack was not bought (the map offers the pack instead).
    bool isOpenPresentGift() const;

    // --- the panel that started a real-money purchase (not stored, not retained) ---
    void setCurLayer(engine::Node* layer) { curLayer_ = layer; }
    engine::Node* getCurLayer() const { return curLayer_; }

  private:
    friend class Singleton<GameManager>;
    GameManager() = default;
    void appendRecord(char code);
    // The count under `key` within 0..kCounterMax (see there).
    int readCounter(const std::string& key, int fallback = 0) const;

    engine::Node* curLayer_ = nullptr;
    // The out-of-range counts already reported (key to stored value), for the store named,
    // so a count read every frame is reported once.
    mutable const engine::SettingsStore* reportedStore_ = nullptr;
    mutable std::unordered_map<std::string, int> reported_;
};

}  // namespace temko
