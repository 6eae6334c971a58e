/*
 * Checks GameManager's saved state, such as counters, flags, level results and the consumption
 * record, against the settings store, most tests by calling an accessor and then comparing the
 * stored key. The fixture pins the clock just before local midnight, so a few seconds' advance
 * moves day stamps and dated keys to the next day. Tests about damaged or refusing storage build a
 * real SQLite file with raw SQL, then swap a store opened on it into the director. That order
 * matters: the file must be prepared before the store under test opens it, and the store replaced
 * before the directory is deleted.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameManager.h"
#include "engine/core/director.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "game/game_test_fixture.h"

namespace temko {
namespace {

// 2013-12-25 23:59:50 at UTC+8, ten seconds before the local day changes.
constexpr int64_t kChristmasEvening = 1387987190;
// Seconds in a day; the local offset is constant here, so advancing by it changes the calendar day
// by exactly one.
constexpr int64_t kDay = 24 * 3600;

// Starts each test at the same instant, so literal stamps such as 20131225 can be expected, and
// owns the temporary directory of a test that calls useSettingsFile.
class GameManagerTest : public testing::StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        setClock(kChristmasEvening);
    }

    // The directory goes after the base class has torn down. A test that never called
    // useSettingsFile has an empty dir_ and removes nothing.
    void TearDown() override {
        StoreTest::TearDown();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // Looks the store up on every call, so it follows a setSettings swap; a reference kept from
    // before the swap would not.
    static engine::SettingsStore& store() { return director()->settings(); }

    // Plays on a settings file that holds what `sql` puts into its table, as a file
    // damaged or edited by hand would.
    void useSettingsFile(const std::string& sql) {
        // mkdtemp writes the generated name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/candy-gm-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        const std::string path = engine::settingsPathIn(dir_);
        ASSERT_TRUE(engine::SqliteSettingsStore::open(path));  // makes the table
        sqlite3* db = nullptr;
        // A failed ASSERT returns from this helper only, and the calling test still runs on. The
        // exec below uses EXPECT so that the handle is closed even if the SQL fails.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Opened only once the rows are in and the raw connection is closed, so the store starts
        // from the prepared contents.
        director()->setSettings(engine::SqliteSettingsStore::open(path));
    }

    // Empty until useSettingsFile makes a directory.
    std::string dir_;
};

// One getter and the value it gives on an empty store. Flags are cast to int so that they fit the
// same table.
struct IntDefault {
    const char* name;
    std::function<int()> get;
    int expected;
};

// Nothing is written first, so each value is the getter's own fallback. Not all are zero: stamina
// starts at 5, the current level at 1 and the 30-day flag at true.
TEST_F(GameManagerTest, FreshInstallationDefaults) {
    const IntDefault cases[] = {
        {"coins", [] { return gm().getCoin(); }, 0},
        {"diamonds", [] { return gm().getDiamond(); }, 0},
        {"stamina", [] { return gm().getActorCurrentSM(); }, 5},
        {"finished", [] { return gm().getFinishedLevel(); }, 0},
        {"current level", [] { return gm().getCurLevel(); }, 1},
        {"score 12", [] { return gm().getLevelScore(12); }, 0},
        {"stars 12", [] { return gm().getLevelStar(12); }, 0},
        {"moves", [] { return gm().getItemNum(kItemJiawubu); }, 0},
        {"brush", [] { return gm().getItemNum(kItemShuazi); }, 0},
        {"scissors", [] { return gm().getItemNum(kItemJiandao); }, 0},
        {"booster 1005", [] { return gm().getItemNum(kItemPreLevel1); }, 0},
        {"booster 1006", [] { return gm().getItemNum(kItemPreLevel2); }, 0},
        {"recover day", [] { return gm().getRecoverSMDay(); }, 0},
        {"30-day draw pending", [] { return int(gm().get30Tag()); }, 1},
        {"gift pack", [] { return int(gm().getPresentGift()); }, 0},
        {"7-day draw", [] { return int(gm().get7Tag()); }, 0},
        {"reward 1", [] { return int(gm().isRewardCoin(1)); }, 0},
        {"role walked 3", [] { return int(gm().getRoleIsFinished(3)); }, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.get(), c.expected) << c.name;
    EXPECT_EQ(gm().getXiaoFeiXinXi(), "");
}

// Ties a setter and getter to the literal key they must share; a renamed key would lose the value
// in existing saves.
struct IntKey {
    const char* key;
    std::function<void(int)> set;
    std::function<int()> get;
};

// Each accessor pair goes through exactly the stored key (other code and saved games rely on them).
TEST_F(GameManagerTest, IntegerAccessorsUseTheirKeys) {
    GameManager& g = gm();
    const IntKey cases[] = {
        {"actorCoinNum", [&](int v) { g.setCoin(v); }, [&] { return g.getCoin(); }},
        {"actorDiamondNum", [&](int v) { g.setDiamond(v); }, [&] { return g.getDiamond(); }},
        {"curLevel", [&](int v) { g.setCurLevel(v); }, [&] { return g.getCurLevel(); }},
        {"levelScore12", [&](int v) { g.setLevelScore(12, v); },
         [&] { return g.getLevelScore(12); }},
        {"levelStar12", [&](int v) { g.setLevelStar(12, v); }, [&] { return g.getLevelStar(12); }},
        {"levelId1001", [&](int v) { g.setItemNum(1001, v); }, [&] { return g.getItemNum(1001); }},
        {"curCleanIceNum", [&](int v) { g.setCurCleanIceNum(v); },
         [&] { return g.getCurCleanIceNum(); }},
        {"allIceNum", [&](int v) { g.setAllIceNum(v); }, [&] { return g.getAllIceNum(); }},
        {"RecoverSMDay", [&](int v) { g.setRecoverSMDay(v); }, [&] { return g.getRecoverSMDay(); }},
        {"RecoverSMTime", [&](int v) { g.setRecoverSMTime(v); },
         [&] { return g.getRecoverSMTime(); }},
        {"year", [&](int v) { g.setYear(v); }, [&] { return g.getYear(); }},
        {"month", [&](int v) { g.setMonth(v); }, [&] { return g.getMonth(); }},
        {"day", [&](int v) { g.setDay(v); }, [&] { return g.getDay(); }},
        {"refreshCount", [&](int v) { g.setItemRefreshCount(v); },
         [&] { return g.getItemRefreahCount(); }},
        {"1year", [&](int v) { g.setBuyCoinYear(v); }, [&] { return g.getBuyCoinYear(); }},
        {"1month", [&](int v) { g.setBuyCoinMonth(v); }, [&] { return g.getBuyCoinMonth(); }},
        {"1day", [&](int v) { g.setBuyCoinDay(v); }, [&] { return g.getBuyCoinDay(); }},
        {"SpecialLevelYear", [&](int v) { g.setSpecialLevelYear(v); },
         [&] { return g.getSpecialLevelYear(); }},
        {"SpecialLevelMonth", [&](int v) { g.setSpecialLevelMonth(v); },
         [&] { return g.getSpecialLevelMonth(); }},
        {"SpecialLevelDay", [&](int v) { g.setSpecialLevelDay(v); },
         [&] { return g.getSpecialLevelDay(); }},
        {"SpecialLevelTagCount", [&](int v) { g.setSpecialLevelTagCount(v); },
         [&] { return g.getSpecialLevelTagCount(); }},
        {"30year", [&](int v) { g.set30Year(v); }, [&] { return g.get30Year(); }},
        {"30month", [&](int v) { g.set30Month(v); }, [&] { return g.get30Month(); }},
        {"30day", [&](int v) { g.set30Day(v); }, [&] { return g.get30Day(); }},
        {"30TagCount", [&](int v) { g.set30TagCount(v); }, [&] { return g.get30TagCount(); }},
        {"7year", [&](int v) { g.set7Year(v); }, [&] { return g.get7Year(); }},
        {"7month", [&](int v) { g.set7Month(v); }, [&] { return g.get7Month(); }},
        {"7day", [&](int v) { g.set7Day(v); }, [&] { return g.get7Day(); }},
        {"7dayRefreshTag", [&](int v) { g.set7refreshCount(v); },
         [&] { return g.get7refreshCount(); }},
    };
    // Each case gets its own number, 101 for the first, 102 for the second, so a getter that reads
    // a neighbouring key returns a visibly different value.
    int value = 100;
    for (const auto& c : cases) {
        c.set(++value);
        // The fallback of -1 is never a value under test, so a setter that wrote to some other key
        // shows up as -1.
        EXPECT_EQ(store().getIntegerForKey(c.key, -1), value) << c.key;
        // Nothing is cached: a value changed underneath is what the getter returns.
        store().setIntegerForKey(c.key, value + 1000);
        // For the first case the setter stored 101 and the store was then changed to 1101; a
        // getter with a remembered copy would still say 101.
        EXPECT_EQ(c.get(), value + 1000) << c.key;
    }
}

// The setter takes no argument because some of these flags can only be raised, as setRewardCoin
// and setItemHelp show.
struct BoolKey {
    const char* key;
    std::function<void()> set;  // sets the flag to true
    std::function<bool()> get;
};

// Parameterised flags put their argument in the key, and the reward flag adds the day too, hence
// the pinned clock's 20131225 in its key.
TEST_F(GameManagerTest, BooleanAccessorsUseTheirKeys) {
    GameManager& g = gm();
    const BoolKey cases[] = {
        {"presentGift", [&] { g.setPresentGift(true); }, [&] { return g.getPresentGift(); }},
        {"status_10", [&] { g.setStatus_10(true); }, [&] { return g.getStatus_10(); }},
        {"rewardCoin_20131225_1", [&] { g.setRewardCoin(1); }, [&] { return g.isRewardCoin(1); }},
        {"RoleMove_7", [&] { g.setRoleIsFinished(7); }, [&] { return g.getRoleIsFinished(7); }},
        {"LevelInfo_3", [&] { g.setLevelInfoUMeng(3); }, [&] { return g.getLevelInfoUMeng(3); }},
        {"itemHelp_1002", [&] { g.setItemHelp(1002); }, [&] { return g.isItemHelp(1002); }},
        {"PaiDuiLevel_9", [&] { g.setOpenPaiDuiLayer(9); },
         [&] { return g.getOpenPaiDuiLayer(9); }},
        {"FirstBuyCoinTag", [&] { g.setFirstBuyCoinTag(true); },
         [&] { return g.getFirstBuyCoinTag(); }},
        {"7dayTag", [&] { g.set7Tag(true); }, [&] { return g.get7Tag(); }},
        {"SpecialLevelPayOne", [&] { g.setSpecialLevelPayOne(true); },
         [&] { return g.getSpecialLevelPayOne(); }},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.get()) << c.key;
        c.set();
        // With a fallback of false, true can only come from a stored value.
        EXPECT_TRUE(store().getBoolForKey(c.key, false)) << c.key;
        EXPECT_TRUE(c.get()) << c.key;
    }
    // This flag starts out true, so it is checked the other way round: it is lowered, and the
    // store is read with a fallback of true so that only a stored false passes.
    g.set30Tag(false);
    EXPECT_FALSE(store().getBoolForKey("30dayTag", true));
    EXPECT_FALSE(g.get30Tag());
}

// Setting stamina has a side effect: below 5 it stamps the current day and second of the day, and
// at 5 it zeroes both stamps.
TEST_F(GameManagerTest, StaminaBelowFullStartsTheRecoveryClockAndFullClearsIt) {
    gm().setActorCurrentSM(4);
    EXPECT_EQ(store().getIntegerForKey("actorCurrentSMNum", -1), 4);
    EXPECT_EQ(gm().getRecoverSMDay(), 20131225);
    // The time stamp counts seconds since local midnight: 82800 + 3540 + 50 = 86390.
    EXPECT_EQ(gm().getRecoverSMTime(), 23 * 3600 + 59 * 60 + 50);
    // 23:59:50 plus 20 seconds is 00:00:10 the next day, so the next stamp is 20131226 with 10
    // seconds. Going from 4 to 3 stamps again and does not keep the earlier start.
    clock_->advance(20);  // past local midnight: a new day stamp
    gm().setActorCurrentSM(3);
    EXPECT_EQ(gm().getRecoverSMDay(), 20131226);
    EXPECT_EQ(gm().getRecoverSMTime(), 10);
    gm().setActorCurrentSM(5);
    EXPECT_EQ(gm().getActorCurrentSM(), 5);
    // Read with -1 as the fallback, so the zeros prove that the stamps were written as 0 and not
    // merely absent.
    EXPECT_EQ(store().getIntegerForKey("RecoverSMDay", -1), 0);
    EXPECT_EQ(store().getIntegerForKey("RecoverSMTime", -1), 0);
}

// The day is packed as year * 10000 + month * 100 + day, and the time is the second within that
// local day.
TEST_F(GameManagerTest, CalendarFollowsTheLocalDate) {
    EXPECT_EQ(gm().getCurrentDay(), 20131225);
    EXPECT_EQ(gm().getCurrentTime(), 86390);
    // 1388534400 is midnight UTC; local time is eight hours ahead, so local midnight comes 28800
    // seconds earlier.
    clock_->set(1388534400 - 8 * 3600);  // 2014-01-01 00:00:00 local
    EXPECT_EQ(gm().getCurrentDay(), 20140101);
    EXPECT_EQ(gm().getCurrentTime(), 0);
    // A clock past the four-digit years gives the last of them, not an overflowing stamp.
    clock_->set(int64_t{100'000'000'000'000});  // in the year 3170843
    // Dividing by 10000 leaves the year. Packing year 3170843 would need about 31.7 billion, far
    // beyond a 32-bit int, while a stamp in year 9999 still fits.
    EXPECT_EQ(gm().getCurrentDay() / 10000, 9999);
}

// The stored side is 64-bit because the file can hold numbers that an int cannot.
struct StoredCount {
    const char* key;
    int64_t stored;  // what the settings file holds
    std::function<int()> get;
    int read;  // what the game reads
};

// A damaged or hand-edited settings file: every count reads within 0..kCounterMax (so no
// prize or purchase added to it overflows), with one warning per damaged key however often
// it is read, and the file keeps what it holds.
TEST_F(GameManagerTest, DamagedCountsReadWithinTheirRange) {
    constexpr int kMax = GameManager::kCounterMax;
    GameManager& g = gm();
    // The rows cover both sides of each bound: kMax is accepted while kMax + 1 is cut back.
    // 4294967303 is 2^32 + 7 and -4294967289 is -2^32 + 7, so narrowing to int before the range
    // check would turn both into a believable 7.
    const StoredCount cases[] = {
        {"actorCoinNum", INT32_MAX, [&] { return g.getCoin(); }, kMax},
        {"actorDiamondNum", -5, [&] { return g.getDiamond(); }, 0},
        {"actorCurrentSMNum", INT32_MIN, [&] { return g.getActorCurrentSM(); }, 0},
        {"levelId1001", 99999999999, [&] { return g.getItemNum(1001); }, kMax},
        {"levelId1002", 4294967303, [&] { return g.getItemNum(1002); }, kMax},  // low bits: 7
        {"levelId1003", -4294967289, [&] { return g.getItemNum(1003); }, 0},    // low bits: 7
        {"levelId1005", 81, [&] { return g.getItemNum(1005); }, 81},
        {"refreshCount", kMax, [&] { return g.getItemRefreahCount(); }, kMax},
        {"SpecialLevelTagCount", kMax + 1LL, [&] { return g.getSpecialLevelTagCount(); }, kMax},
        {"30TagCount", 0, [&] { return g.get30TagCount(); }, 0},
        {"7dayRefreshTag", INT64_MAX, [&] { return g.get7refreshCount(); }, kMax},
    };
    std::string rows;
    for (const auto& c : cases) {
        rows += "INSERT INTO settings(key, kind, value) VALUES('" + std::string(c.key) + "', 0, " +
                std::to_string(c.stored) + ");";
    }
    useSettingsFile(rows);
    std::vector<std::string> warnings;
    // Installed after the file is opened, so only warnings logged from here on, by the reads
    // below, are collected.
    engine::setLogSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
    // The second pass shows that repeated reads give the same value without warning again.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) EXPECT_EQ(c.get(), c.read) << c.key << " pass " << pass;
    }
    for (const auto& c : cases) {
        // A row counts as damaged when reading changes it, so 81, 0 and kMax itself must produce
        // no warning.
        const bool damaged = c.stored != c.read;
        const auto said = std::count_if(warnings.begin(), warnings.end(), [&](const auto& line) {
            // The key is matched with a space on either side, so it cannot be found inside a
            // longer key.
            return line.find(std::string(" ") + c.key + " ") != std::string::npos;
        });
        EXPECT_EQ(said, damaged ? 1 : 0) << c.key;
    }
    // The store still returns the raw number that getCoin cut to kMax: the limit is applied on
    // reading and is not written back.
    EXPECT_EQ(store().getIntegerForKey("actorCoinNum"), INT32_MAX) << "the file is left as it was";
}

TEST_F(GameManagerTest, FinishedLevelNeverGoesDown) {
    gm().setFinishedLevel(7);
    gm().setFinishedLevel(3);
    EXPECT_EQ(gm().getFinishedLevel(), 7);
    gm().setFinishedLevel(8);
    EXPECT_EQ(gm().getFinishedLevel(), 8);
    // Scores and stars overwrite, lower or not.
    gm().setLevelScore(2, 9000);
    // Unlike the finished level, a lower score replaces the higher one; the best score is kept
    // separately by saveLevelResult.
    gm().setLevelScore(2, 100);
    EXPECT_EQ(gm().getLevelScore(2), 100);
}

// One finished game of level 6: what was stored before it, the result passed in, and what must be
// stored after it.
struct LevelResultCase {
    const char* name;
    int finishedBefore, starsBefore, bestBefore;
    int score, stars;
    bool passed;
    int finished, storedStars, storedBest;  // what the store holds afterwards
};

TEST_F(GameManagerTest, LevelResultStoresScoreCurrentFinishedAndStars) {
    // A pass can only raise the finished level and stars, so level 6 leaves a finished level of 9
    // alone. The best score does not depend on passing: the failed game on a fresh level still
    // lifts it from 0 to 10.
    const LevelResultCase cases[] = {
        {"first pass", 0, 0, 0, 5000, 2, true, 6, 2, 5000},
        {"weaker pass below the finished level keeps the stars and best", 9, 3, 8000, 3000, 1, true,
         9, 3, 8000},
        {"better replay raises the stars and best", 9, 1, 4000, 9000, 3, true, 9, 3, 9000},
        {"failed keeps stars, finished and best", 9, 3, 8000, 700, 0, false, 9, 3, 8000},
        {"failed on a fresh level", 0, 0, 0, 10, 0, false, 0, 0, 10},
    };
    for (const auto& c : cases) {
        // Seeded through the store because setFinishedLevel refuses to go down, and the last case
        // needs 0 after the one before it left 9.
        store().setIntegerForKey("finishedLevel", c.finishedBefore);
        store().setIntegerForKey("levelStar6", c.starsBefore);
        // Higher than any score in the table, to show that the last score is overwritten even by a
        // lower one and is not what the best is judged by.
        store().setIntegerForKey("levelScore6", 99999);
        store().setIntegerForKey("levelBest6", c.bestBefore);
        store().setIntegerForKey("curLevel", 2);
        std::vector<std::string> written;
        // Set after the seeding so that only the keys saveLevelResult writes are recorded. It
        // captures this pass's local vector, so it has to be removed before the pass ends.
        store().setWriteObserver(
            [&](const std::string& key, const std::string&) { written.push_back(key); });
        EXPECT_TRUE(gm().saveLevelResult(6, c.score, c.stars, c.passed)) << c.name;
        store().setWriteObserver(nullptr);
        EXPECT_EQ(gm().getLevelScore(6), c.score) << c.name;
        EXPECT_EQ(gm().getCurLevel(), 6) << c.name;
        EXPECT_EQ(gm().getFinishedLevel(), c.finished) << c.name;
        EXPECT_EQ(gm().getLevelStar(6), c.storedStars) << c.name;
        EXPECT_EQ(gm().getLevelBestScore(6), c.storedBest) << c.name;
        // The writes go out in the board's order: score, best, current level, finished, stars.
        std::vector<std::string> order = {"levelScore6"};
        // Values that would not improve are not written at all. The weaker pass, 3000 against a
        // best of 8000, writes just levelScore6 and curLevel; the first pass writes all five keys.
        if (c.storedBest > c.bestBefore) order.push_back("levelBest6");
        order.push_back("curLevel");
        if (c.passed && c.finished > c.finishedBefore) order.push_back("finishedLevel");
        if (c.passed && c.stars > c.starsBefore) order.push_back("levelStar6");
        EXPECT_EQ(written, order) << c.name;
    }
}

// A store that refuses part of a result keeps none of it: the score is not left
// standing beside the stars of an older game.
TEST_F(GameManagerTest, RefusedLevelResultLeavesTheOldResultWhole) {
    char pattern[] = "/tmp/candy-gm-XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    const std::string path = engine::settingsPathIn(dir);
    {
        auto file = engine::SqliteSettingsStore::open(path);
        ASSERT_TRUE(file);
        // The block closes this store before the raw connection below alters the file. levelStar4
        // must already exist, because the trigger fires on an update and not on a first insert.
        file->setIntegerForKey("levelScore4", 1200);
        file->setIntegerForKey("levelStar4", 1);
        file->setIntegerForKey("finishedLevel", 3);
        file->setIntegerForKey("curLevel", 3);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Stars are the last write of a result, so by the time this aborts, the score and the other
    // keys have already been accepted and must be undone.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.key = "
                           "'levelStar4' BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    director()->setSettings(engine::SqliteSettingsStore::open(path));

    EXPECT_FALSE(gm().saveLevelResult(4, 8000, 3, true));
    // The coins are accepted before the nested result fails, yet they must vanish too: a failure
    // inside the group discards everything written in it, including what came before.
    EXPECT_FALSE(gm().writeTogether([] {
        gm().setCoin(50);
        gm().saveLevelResult(4, 9000, 3, true);  // joins the group and goes with it
    }));
    // The first pass reads the store that refused the writes, which must not keep the rejected
    // values in memory; the second reads a store freshly opened on the file.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(gm().getLevelScore(4), 1200);
        EXPECT_EQ(gm().getLevelStar(4), 1);
        EXPECT_EQ(gm().getFinishedLevel(), 3);
        EXPECT_EQ(gm().getCurLevel(), 3);
        EXPECT_EQ(gm().getCoin(), 0);
        director()->setSettings(engine::SqliteSettingsStore::open(path));  // and on disk
    }
    // A failed level writes no stars, so it is stored.
    EXPECT_TRUE(gm().saveLevelResult(4, 300, 0, false));
    // The trigger matches the stars key alone, so this write succeeds, and 300 replaces the higher
    // 1200.
    EXPECT_EQ(gm().getLevelScore(4), 300);
    // Swapping in a memory store releases the SQLite file before its directory is deleted. This
    // test keeps its own local directory, so TearDown would not remove it.
    director()->setSettings(std::make_unique<engine::MemorySettingsStore>());
    std::filesystem::remove_all(dir);
}

TEST_F(GameManagerTest, RewardOfferIsOncePerCalendarDayAndType) {
    gm().setRewardCoin(1);
    EXPECT_TRUE(gm().isRewardCoin(1));
    EXPECT_FALSE(gm().isRewardCoin(2));
    // The flag's key contains the day, so a new day simply reads a key that was never set.
    // Yesterday's flag stays in the store.
    clock_->advance(kDay);
    EXPECT_FALSE(gm().isRewardCoin(1));
    EXPECT_TRUE(store().getBoolForKey("rewardCoin_20131225_1", false));
}

TEST_F(GameManagerTest, RandomItemIsBrushOrScissorsWithEqualChance) {
    // A fixed seed makes the run repeatable. For 20000 even draws the standard deviation is about
    // 71, so the margin of 400 is more than five deviations wide.
    director()->random().srand48(20131225);
    int brush = 0, scissors = 0;
    for (int i = 0; i < 20000; ++i) {
        int item = gm().getRandomItem();
        ASSERT_TRUE(item == kItemShuazi || item == kItemJiandao) << item;
        (item == kItemShuazi ? brush : scissors)++;
    }
    EXPECT_NEAR(brush, 10000, 400);
    EXPECT_NEAR(scissors, 10000, 400);
    // The draw is the one random source's: the same seed gives the same items.
    director()->random().srand48(7);
    int first[8];
    for (int& item : first) item = gm().getRandomItem();
    director()->random().srand48(7);
    for (int item : first) EXPECT_EQ(gm().getRandomItem(), item);
}

TEST_F(GameManagerTest, PresentGiftOfferOnlyWhenOutOfStaminaWithoutThePack) {
    struct Case {
        int stamina;
        bool bought;
        bool offer;
    } cases[] = {{0, false, true}, {0, true, false}, {1, false, false}, {5, false, false}};
    // The offer needs both conditions, no stamina and no pack: at 0 stamina a bought pack
    // suppresses it, and a single unit is enough to suppress it without one.
    for (const auto& c : cases) {
        gm().setActorCurrentSM(c.stamina);
        gm().setPresentGift(c.bought);
        EXPECT_EQ(gm().isOpenPresentGift(), c.offer) << c.stamina << " " << c.bought;
    }
}

TEST_F(GameManagerTest, ConsumptionRecordAppendsCodes) {
    gm().saveBuyCoinLog();
    gm().saveRewardCoin1Log();
    gm().saveRewardCoin2Log();
    // Adds nothing to the record: the expected text holds just the three codes before it, 4, 1 and
    // 2, each led by a comma.
    gm().savePassLevelLog(3, 1);
    EXPECT_EQ(gm().getXiaoFeiXinXi(), ",4,1,2");
    EXPECT_EQ(store().getStringForKey("record_xiaofeijilu"), ",4,1,2");
}

TEST_F(GameManagerTest, ConsumptionRecordStaysWithinItsLimitKeepingTheNewest) {
    std::string full;
    while (full.size() + 2 <= GameManager::kRecordLimit) full += ",4";
    // The record is filled with two-character entries until another would not fit, so the next
    // append has to drop an old one.
    store().setStringForKey("record_xiaofeijilu", full);
    gm().saveRewardCoin1Log();
    gm().saveRewardCoin2Log();
    std::string record = gm().getXiaoFeiXinXi();
    EXPECT_LE(record.size(), GameManager::kRecordLimit);
    // Each new entry is as long as the one it displaces, so two appends leave the length
    // unchanged.
    EXPECT_EQ(record.size(), full.size());
    EXPECT_EQ(record.substr(record.size() - 4), ",1,2");
    EXPECT_EQ(record.front(), ',');  // whole entries were dropped, not halves
    // 3000 entries would take 6000 characters if nothing were dropped, so the limit has to hold
    // over many appends in a row.
    for (int i = 0; i < 3000; ++i) gm().saveBuyCoinLog();
    EXPECT_LE(gm().getXiaoFeiXinXi().size(), GameManager::kRecordLimit);

    // A record already over the limit (an older build wrote it) is brought back in.
    store().setStringForKey("record_xiaofeijilu", std::string(2500, '9'));
    // The 2500 nines contain no comma and so count as one entry, which is dropped whole; only the
    // new code is left.
    gm().saveRewardCoin2Log();
    EXPECT_EQ(gm().getXiaoFeiXinXi(), ",2");
}

}  // namespace
}  // namespace temko
