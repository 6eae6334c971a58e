// A level's result survives the game being killed at any moment while storing it:
// a child process stores results one after another through GameManager and is
// killed without warning, over and over; after every kill the file must hold the
// results of exactly the first K writes for some K (never a new score with old
// stars), and every write the child reported as done must be among them.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameManager.h"
#include "engine/core/director.h"
#include "engine/platform/settings_store.h"
#include "game/game_test_fixture.h"

namespace temko {
namespace {

constexpr int kLevels = 12;
constexpr int kKills = 120;

// The n-th result the child stores: levels in a scattered order, every fifth one failed.
struct Result {
    int level, score, stars;
    bool passed;
};
Result resultOf(int n) {
    Result r;
    r.level = n * 7 % kLevels + 1;
    r.passed = n % 5 != 4;
    r.stars = r.passed ? n % 3 + 1 : 0;
    r.score = n * 100 + r.level;  // the write's number can be read back from the score
    return r;
}

// What the store must hold after the first `count` results, worked out on its own.
struct Saved {
    std::array<int, kLevels + 1> score{}, stars{};
    int finished = 0, current = 1;
};
Saved expectedAfter(int count) {
    Saved s;
    for (int n = 0; n < count; ++n) {
        Result r = resultOf(n);
        s.score[r.level] = r.score;
        s.current = r.level;
        if (!r.passed) continue;
        s.stars[r.level] = std::max(s.stars[r.level], r.stars);  // stars never go down
        s.finished = std::max(s.finished, r.level);
    }
    return s;
}

Saved readSaved() {
    GameManager& gm = *GameManager::getInstance();
    Saved s;
    for (int level = 1; level <= kLevels; ++level) {
        s.score[level] = gm.getLevelScore(level);
        s.stars[level] = gm.getLevelStar(level);
    }
    s.finished = gm.getFinishedLevel();
    s.current = gm.getCurLevel();
    return s;
}

// How many results are stored: one more than the newest write's number.
int storedCount(const Saved& s) {
    int count = 0;
    for (int level = 1; level <= kLevels; ++level) {
        if (s.score[level] > 0) count = std::max(count, s.score[level] / 100 + 1);
    }
    return count;
}

bool openStore(const std::string& path) {
    auto store = engine::SqliteSettingsStore::open(path);
    if (!store || !store->movedAsideTo().empty()) return false;
    engine::Director::getInstance()->setSettings(std::move(store));
    return true;
}

// The child: carries on from what is stored, reporting each result once it is saved.
[[noreturn]] void storeResultsUntilKilled(const std::string& path, int report) {
    engine::Director::resetInstance();
    if (!openStore(path)) ::_exit(2);
    for (int n = storedCount(readSaved());; ++n) {
        Result r = resultOf(n);
        if (!GameManager::getInstance()->saveLevelResult(r.level, r.score, r.stars, r.passed))
            ::_exit(3);
        if (::write(report, &n, sizeof n) != sizeof n) ::_exit(4);
    }
}

TEST(LevelResultKill, EveryKillLeavesWholeResults) {
    char pattern[] = "/tmp/candy-kill-XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    const std::string path = engine::settingsPathIn(dir);
    int reported = -1;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            storeResultsUntilKilled(path, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Kill at once (while the file opens), or after a few saved results; giving up
        // the processor a scattered number of times first moves the kill to a different
        // point of the next save each round.
        int n = 0;
        for (int wait = kill % 4; wait > 0 && ::read(pipeFds[0], &n, sizeof n) == sizeof n; --wait)
            reported = std::max(reported, n);
        for (int yield = kill * 7919 % 256; yield > 0; --yield) ::sched_yield();
        ::kill(child, SIGKILL);
        while (::read(pipeFds[0], &n, sizeof n) == sizeof n) reported = std::max(reported, n);
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

        // A kill before the file was first made leaves nothing to check yet.
        if (reported < 0 && !std::filesystem::exists(path)) continue;
        ASSERT_EQ(testing::integrityOf(path), "ok") << "after kill " << kill;
        engine::Director::resetInstance();
        ASSERT_TRUE(openStore(path)) << "after kill " << kill;
        Saved saved = readSaved();
        const int count = storedCount(saved);
        ASSERT_GT(count, reported) << "a result reported as saved is gone, kill " << kill;
        Saved expected = expectedAfter(count);
        for (int level = 1; level <= kLevels; ++level) {
            ASSERT_EQ(saved.score[level], expected.score[level]) << "level " << level;
            ASSERT_EQ(saved.stars[level], expected.stars[level])
                << "level " << level << " keeps stars of another write, kill " << kill;
        }
        ASSERT_EQ(saved.finished, expected.finished) << "kill " << kill;
        ASSERT_EQ(saved.current, expected.current) << "kill " << kill;
    }
    engine::Director::resetInstance();
    std::printf("%d results stored over %d kills\n", reported + 1, kKills);
    EXPECT_GT(reported, kKills) << "too few results were stored to mean much";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace temko
