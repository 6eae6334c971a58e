/*
 * Turns the game's typed getters and setters into reads and writes of named keys in the director's
 * settings store. Plain numbers and flags go straight through small read and write helpers, while
 * counts are read through a range check that hides damaged values without rewriting them. Updates
 * that must not be split, such as stamina with its recovery clock or the result of a level, run as
 * one store transaction. Day stamps and times of day come from the director's clock, and the day
 * stamp also forms part of the daily reward keys. The key strings are the saved format, so
 * renaming one makes the value already stored under it unreachable.
 */
#include "GameManager.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "LevelTables.h"
#include "engine/core/director.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"

namespace temko {
namespace {

// The store is asked of the director on each call instead of being kept, so a replaced store is
// picked up at once.
engine::SettingsStore& store() { return engine::Director::getInstance()->settings(); }

// A key with a number in place of its "%d" ("levelStar12", "rewardCoin_20131225_1").
std::string keyOf(const char* pattern, int n) {
    // The pattern must hold exactly one %d, since snprintf cannot check it against the argument. A
    // key longer than 63 characters would be cut, and two cut keys could then coincide.
    char key[64];
    std::snprintf(key, sizeof key, pattern, n);
    return key;
}

// Same rules with two numbers. The one pattern used with it, "rewardCoin_%d_%d", needs at most 34
// characters even with two 11-character numbers, so it fits the buffer.
std::string keyOf(const char* pattern, int a, int b) {
    char key[64];
    std::snprintf(key, sizeof key, pattern, a, b);
    return key;
}

// Gives the stored number as it is, with no range check; counts that get added to go through
// readCounter instead. The fallback is the value of a key the store does not have.
int readInt(const std::string& key, int fallback = 0) {
    return store().getIntegerForKey(key, fallback);
}
void writeInt(const std::string& key, int value) { store().setIntegerForKey(key, value); }
bool readBool(const std::string& key, bool fallback = false) {
    return store().getBoolForKey(key, fallback);
}
void writeBool(const std::string& key, bool value) { store().setBoolForKey(key, value); }

constexpr const char* kRecordKey = "record_xiaofeijilu";

// The years a day stamp (year * 10000 + month * 100 + day) is made for; a clock beyond
// them gives its month and day in the nearest of these years rather than an overflowing stamp.
constexpr int kFirstYear = 0;
// The latest stamp is then 99991231, well inside a 32-bit int; a year of 214749 times 10000 would
// already overflow it.
constexpr int kLastYear = 9999;

}  // namespace

// The store is compared as well as the revision, because two stores can stand at the same revision
// number. The null store_ of a new watch matches no store, which makes its first call true. Asking
// also consumes the change: each follower needs a watch of its own, or one would swallow the news
// for another.
bool GameManager::ChangeWatch::changed() {
    const engine::SettingsStore& current = store();
    if (store_ == &current && seen_ == current.revision()) return false;
    store_ = &current;
    seen_ = current.revision();
    return true;
}

// clang-format off
int GameManager::getCoin() const { return readCounter("actorCoinNum"); }
// Count setters store what they are given, unclamped; the limits of 0 and kCounterMax are applied
// when the count is read back.
void GameManager::setCoin(int coins) { writeInt("actorCoinNum", coins); }
int GameManager::getDiamond() const { return readCounter("actorDiamondNum"); }
void GameManager::setDiamond(int diamonds) { writeInt("actorDiamondNum", diamonds); }
// A store without this key means full stamina, so a new player starts with 5 and not 0.
int GameManager::getActorCurrentSM() const { return readCounter("actorCurrentSMNum", kFullStamina); }
// Booster counts live under "levelId" plus the item id, for example "levelId1002" for kItemShuazi.
// The number is not a level, and the prefix must stay for saved counts to be found.
int GameManager::getItemNum(int itemId) const { return readCounter(keyOf("levelId%d", itemId)); }
void GameManager::setItemNum(int itemId, int count) { writeInt(keyOf("levelId%d", itemId), count); }

int GameManager::getFinishedLevel() const { return readInt("finishedLevel"); }
// Without a stored value the current level is 1, while the finished level above falls back to 0,
// meaning none passed yet.
int GameManager::getCurLevel() const { return readInt("curLevel", 1); }
void GameManager::setCurLevel(int level) { writeInt("curLevel", level); }
int GameManager::getLevelScore(int level) const { return readInt(keyOf("levelScore%d", level)); }
void GameManager::setLevelScore(int level, int score) { writeInt(keyOf("levelScore%d", level), score); }
int GameManager::getLevelBestScore(int level) const { return readInt(keyOf("levelBest%d", level)); }
void GameManager::setLevelBestScore(int level, int score) { writeInt(keyOf("levelBest%d", level), score); }
int GameManager::getLevelStar(int level) const { return readInt(keyOf("levelStar%d", level)); }
void GameManager::setLevelStar(int level, int stars) { writeInt(keyOf("levelStar%d", level), stars); }
int GameManager::getCurCleanIceNum() const { return readInt("curCleanIceNum"); }
void GameManager::setCurCleanIceNum(int count) { writeInt("curCleanIceNum", count); }
int GameManager::getAllIceNum() const { return readInt("allIceNum"); }
void GameManager::setAllIceNum(int count) { writeInt("allIceNum", count); }

int GameManager::getRecoverSMDay() const { return readInt("RecoverSMDay"); }
void GameManager::setRecoverSMDay(int dayStamp) { writeInt("RecoverSMDay", dayStamp); }
int GameManager::getRecoverSMTime() const { return readInt("RecoverSMTime"); }
void GameManager::setRecoverSMTime(int secondsOfDay) { writeInt("RecoverSMTime", secondsOfDay); }

// Year, month and day are three separate keys, here and in the dated groups below. A caller that
// must not leave a half-changed date has to wrap the three setters in writeTogether.
int GameManager::getYear() const { return readInt("year"); }
void GameManager::setYear(int year) { writeInt("year", year); }
int GameManager::getMonth() const { return readInt("month"); }
void GameManager::setMonth(int month) { writeInt("month", month); }
int GameManager::getDay() const { return readInt("day"); }
void GameManager::setDay(int day) { writeInt("day", day); }
int GameManager::getItemRefreahCount() const { return readCounter("refreshCount"); }
void GameManager::setItemRefreshCount(int count) { writeInt("refreshCount", count); }
int GameManager::getBuyCoinYear() const { return readInt("1year"); }
void GameManager::setBuyCoinYear(int year) { writeInt("1year", year); }
int GameManager::getBuyCoinMonth() const { return readInt("1month"); }
void GameManager::setBuyCoinMonth(int month) { writeInt("1month", month); }
int GameManager::getBuyCoinDay() const { return readInt("1day"); }
void GameManager::setBuyCoinDay(int day) { writeInt("1day", day); }
int GameManager::getSpecialLevelYear() const { return readInt("SpecialLevelYear"); }
void GameManager::setSpecialLevelYear(int year) { writeInt("SpecialLevelYear", year); }
int GameManager::getSpecialLevelMonth() const { return readInt("SpecialLevelMonth"); }
void GameManager::setSpecialLevelMonth(int month) { writeInt("SpecialLevelMonth", month); }
int GameManager::getSpecialLevelDay() const { return readInt("SpecialLevelDay"); }
void GameManager::setSpecialLevelDay(int day) { writeInt("SpecialLevelDay", day); }
int GameManager::getSpecialLevelTagCount() const { return readCounter("SpecialLevelTagCount"); }
void GameManager::setSpecialLevelTagCount(int count) { writeInt("SpecialLevelTagCount", count); }
int GameManager::get30Year() const { return readInt("30year"); }
void GameManager::set30Year(int year) { writeInt("30year", year); }
int GameManager::get30Month() const { return readInt("30month"); }
void GameManager::set30Month(int month) { writeInt("30month", month); }
int GameManager::get30Day() const { return readInt("30day"); }
void GameManager::set30Day(int day) { writeInt("30day", day); }
int GameManager::get30TagCount() const { return readCounter("30TagCount"); }
void GameManager::set30TagCount(int count) { writeInt("30TagCount", count); }
int GameManager::get7Year() const { return readInt("7year"); }
void GameManager::set7Year(int year) { writeInt("7year", year); }
int GameManager::get7Month() const { return readInt("7month"); }
void GameManager::set7Month(int month) { writeInt("7month", month); }
int GameManager::get7Day() const { return readInt("7day"); }
void GameManager::set7Day(int day) { writeInt("7day", day); }
int GameManager::get7refreshCount() const { return readCounter("7dayRefreshTag"); }
void GameManager::set7refreshCount(int count) { writeInt("7dayRefreshTag", count); }

bool GameManager::getPresentGift() const { return readBool("presentGift"); }
void GameManager::setPresentGift(bool bought) { writeBool("presentGift", bought); }
bool GameManager::getStatus_10() const { return readBool("status_10"); }
void GameManager::setStatus_10(bool value) { writeBool("status_10", value); }
// The day stamp is part of the key, so nothing has to be reset at midnight: on a new local day the
// key is a different one, which reads false until the reward is taken.
bool GameManager::isRewardCoin(int type) const { return readBool(keyOf("rewardCoin_%d_%d", getCurrentDay(), type)); }
void GameManager::setRewardCoin(int type) { writeBool(keyOf("rewardCoin_%d_%d", getCurrentDay(), type), true); }
bool GameManager::getRoleIsFinished(int level) const { return readBool(keyOf("RoleMove_%d", level)); }
void GameManager::setRoleIsFinished(int level) { writeBool(keyOf("RoleMove_%d", level), true); }
bool GameManager::getLevelInfoUMeng(int n) const { return readBool(keyOf("LevelInfo_%d", n)); }
void GameManager::setLevelInfoUMeng(int n) { writeBool(keyOf("LevelInfo_%d", n), true); }
bool GameManager::isItemHelp(int itemId) const { return readBool(keyOf("itemHelp_%d", itemId)); }
void GameManager::setItemHelp(int itemId) { writeBool(keyOf("itemHelp_%d", itemId), true); }
bool GameManager::getOpenPaiDuiLayer(int level) const { return readBool(keyOf("PaiDuiLevel_%d", level)); }
void GameManager::setOpenPaiDuiLayer(int level) { writeBool(keyOf("PaiDuiLevel_%d", level), true); }
bool GameManager::getFirstBuyCoinTag() const { return readBool("FirstBuyCoinTag"); }
void GameManager::setFirstBuyCoinTag(bool value) { writeBool("FirstBuyCoinTag", value); }
// Unlike the other flags this one is true when absent, so it counts as pending until false is
// stored.
bool GameManager::get30Tag() const { return readBool("30dayTag", true); }
void GameManager::set30Tag(bool pending) { writeBool("30dayTag", pending); }
bool GameManager::get7Tag() const { return readBool("7dayTag"); }
void GameManager::set7Tag(bool open) { writeBool("7dayTag", open); }
bool GameManager::getSpecialLevelPayOne() const { return readBool("SpecialLevelPayOne"); }
void GameManager::setSpecialLevelPayOne(bool taken) { writeBool("SpecialLevelPayOne", taken); }
bool GameManager::getReducedFlashing() const { return readBool("calmEffects"); }
void GameManager::setReducedFlashing(bool on) { writeBool("calmEffects", on); }
// clang-format on

void GameManager::setActorCurrentSM(int stamina) {
    // The count and the start of its recovery interval are stored together: a kill between
    // them would leave a new count with the old interval (a unit due at once on the next run).
    writeTogether([&] {
        writeInt("actorCurrentSMNum", stamina);
        const bool full = stamina == kFullStamina;
        // One reading supplies both day and time, so they cannot fall on different sides of
        // midnight. Dropping to 4 at 10:00:00 stores that day's stamp and 36000; reaching 5 stores
        // 0 and 0.
        const DayAndTime now = getCurrentDayAndTime();
        setRecoverSMDay(full ? 0 : now.day);
        setRecoverSMTime(full ? 0 : now.time);
    });
}

// Compares with the stored level, so replaying level 3 after passing level 8 leaves 8 in place.
// saveLevelResult relies on this check and makes none of its own.
void GameManager::setFinishedLevel(int level) {
    if (level > getFinishedLevel()) writeInt("finishedLevel", level);
}

void GameManager::carryOverBestScores() {
    // The mark is stored in the same transaction as the scores. If that transaction fails the mark
    // stays absent and the next call tries again, which does no harm because a best score is only
    // ever raised.
    if (readBool("bestScoresKept")) return;
    writeTogether([&] {
        for (int level = 1; level <= kLevelCount; ++level) {
            const int score = getLevelScore(level);
            if (score > getLevelBestScore(level)) setLevelBestScore(level, score);
        }
        writeBool("bestScoresKept", true);
    });
}

bool GameManager::saveLevelResult(int level, int score, int stars, bool passed) {
    return writeTogether([&] {
        setLevelScore(level, score);
        // The last run's score is what the panels show; the best is the player's.
        if (score > getLevelBestScore(level)) setLevelBestScore(level, score);
        setCurLevel(level);
        // This leaves only the lambda, not the transaction: a failed run still has its score, best
        // score and current level stored, but touches neither the finished level nor the stars.
        if (!passed) return;
        setFinishedLevel(level);
        // The stars a level earned are the player's: a weaker replay keeps them.
        if (stars > getLevelStar(level)) setLevelStar(level, stars);
    });
}

// Callers pass lambdas that capture their locals by reference, so the writes have to run before
// this returns; they must not be queued for later.
bool GameManager::writeTogether(const std::function<void()>& writes) {
    return store().transaction(writes);
}

std::string GameManager::getXiaoFeiXinXi() const { return store().getStringForKey(kRecordKey, ""); }

void GameManager::saveBuyCoinLog() { appendRecord('4'); }
void GameManager::saveRewardCoin1Log() { appendRecord('1'); }
void GameManager::saveRewardCoin2Log() { appendRecord('2'); }
void GameManager::savePassLevelLog(int, int) {}

// Each entry is a comma and one digit, so the oldest is at the front. With such entries the record
// settles at 1998 characters: adding one makes 2000, over the limit of 1999, and dropping the
// first brings it back to 1998.
void GameManager::appendRecord(char code) {
    std::string record = getXiaoFeiXinXi();
    record += ',';
    record += code;
    // Drop the oldest entries (",d") until the record fits its limit again.
    while (record.size() > kRecordLimit) {
        // The search starts at 1 because the comma at 0 belongs to the entry being dropped. In
        // ",4,1" it finds position 2, and erasing two characters leaves ",1".
        std::size_t next = record.find(',', 1);
        record.erase(0, next == std::string::npos ? record.size() - 2 : next);
    }
    store().setStringForKey(kRecordKey, record);
}

int GameManager::getCurrentDay() const { return getCurrentDayAndTime().day; }

GameManager::DayAndTime GameManager::getCurrentDayAndTime() const {
    return dayAndTimeAt(engine::Director::getInstance()->clock().now());
}

// Converts to local time, so the same instant can give another day and time once the device's time
// zone changes.
GameManager::DayAndTime GameManager::dayAndTimeAt(int64_t instant) const {
    const std::tm local = engine::Director::getInstance()->clock().localTime(instant);
    // tm_year counts from 1900, so the limits are shifted to -1900 and 8099 and the clamp comes
    // before 1900 is added; adding first could overflow on an extreme clock.
    const int year = std::clamp(local.tm_year, kFirstYear - 1900, kLastYear - 1900) + 1900;
    // tm_mon counts from 0, hence the + 1: a tm_year of 113, month 11 and day 25 give 20131225. A
    // time of 23:59:59 gives 86399.
    return {year * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday,
            local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec};
}

// Clamps the count for the caller and leaves the store alone. A stored -3 is returned as 0 and
// logged; further reads of -3 are silent, but a change to -7 is logged again.
int GameManager::readCounter(const std::string& key, int fallback) const {
    const int stored = readInt(key, fallback);
    const int value = std::clamp(stored, 0, kCounterMax);
    // Reports belong to one store, so a different one starts with an empty list and its damaged
    // counts are logged even under keys already reported.
    if (reportedStore_ != &store()) {
        reportedStore_ = &store();
        reported_.clear();
    }
    if (value == stored) {
        // Forgetting a count that is back in range lets later damage be reported again, even with
        // the same bad value as before.
        reported_.erase(key);
        return value;
    }
    // try_emplace leaves an existing entry unchanged, so it->second still holds the value last
    // reported and can be compared with the present one.
    auto [it, first] = reported_.try_emplace(key, stored);
    if (!first && it->second == stored) return value;
    it->second = stored;
    engine::logAt(engine::LogLevel::Warning,
                  "GameManager: stored %s %d is outside 0-%d; it counts as %d", key.c_str(), stored,
                  kCounterMax, value);
    return value;
}

int GameManager::getCurrentTime() const { return getCurrentDayAndTime().time; }

int GameManager::getRandomItem() const {
    // Remainders 0 to 4 give the brush and 5 to 9 the scissors, five out of ten each.
    return engine::Director::getInstance()->random().lrand48() % 10 < 5 ? kItemShuazi
                                                                        : kItemJiandao;
}

bool GameManager::isOpenPresentGift() const {
    // Stamina comes through the range check, so a damaged negative count also reads as 0 here,
    // while a store with no stamina yet reads as 5 and gives false.
    return getActorCurrentSM() == 0 && !getPresentGift();
}

}  // namespace temko
