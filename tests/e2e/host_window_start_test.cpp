// How a window run starts: the settings open and the first scene is built on a start thread
// beside SDL's set-up of the display and the window. The jobs run in order and are all done
// before the caller goes on; a broken settings file or a missing display ends the same way
// as when everything ran in turn.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "desktop/services.h"
#include "engine/platform/settings_store.h"
#include "host_support.h"
#include "private_x_server.h"

namespace hosttest {
namespace {

TEST(StartThread, RunsItsJobsInOrderBesideTheCallerAndFinishesThemAll) {
    std::vector<int> order;
    std::thread::id ranOn;
    std::mutex mutex;
    std::condition_variable changed;
    bool callerWentOn = false;
    bool sawCallerGoOn = false;
    {
        desktop::StartThread start;
        // The first job waits for the caller to go on past post(): it can only see that if
        // it runs on a thread of its own (at most 10 s, so a job run in turn cannot hang).
        start.post([&] {
            std::unique_lock<std::mutex> lock(mutex);
            sawCallerGoOn =
                changed.wait_for(lock, std::chrono::seconds(10), [&] { return callerWentOn; });
            order.push_back(1);
            ranOn = std::this_thread::get_id();
        });
        start.post([&order] { order.push_back(2); });
        // A tracked job's future is ready once it has run, not before, nor only at finish().
        std::atomic<bool> thirdRan{false};
        std::shared_future<void> third = start.postTracked([&] {
            order.push_back(3);
            thirdRan = true;
        });
        for (int k = 4; k <= 5; ++k) start.post([&order, k] { order.push_back(k); });
        EXPECT_EQ(third.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
        {
            std::lock_guard<std::mutex> lock(mutex);
            callerWentOn = true;
        }
        changed.notify_all();
        EXPECT_EQ(third.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_TRUE(thirdRan);
        start.finish();
        // Every job has run once finish() returns, in the order posted.
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_TRUE(sawCallerGoOn);
        EXPECT_NE(ranOn, std::this_thread::get_id());

        // A job posted after finish() runs at once, on the caller's thread.
        std::thread::id lateOn;
        start.post([&] { lateOn = std::this_thread::get_id(); });
        EXPECT_EQ(lateOn, std::this_thread::get_id());
    }

    // Going out of scope waits for what was posted, as finish() does.
    std::atomic<int> done{0};
    {
        desktop::StartThread start;
        for (int k = 0; k < 3; ++k) {
            start.post([&done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++done;
            });
        }
    }
    EXPECT_EQ(done.load(), 3);
}

// A settings file that is not a database, as a crash or a full disk can leave it.
void breakSettings(const std::string& dataDir) {
    std::filesystem::create_directories(dataDir);
    writeFile(engine::settingsPathIn(dataDir), "not a database, only some words\n");
}

RunResult runOnDisplay(const std::string& display, const std::string& dir,
                       const std::string& dataDir, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--resources", CANDY_RESOURCES, "--data", dataDir,
                                     "--mute",      "--frames",      "20"};
    args.insert(args.end(), more.begin(), more.end());
    return runInShell(
        "env -u WAYLAND_DISPLAY DISPLAY=" + display + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy",
        args, dir);
}

TEST(HostWindowStart, ABrokenSettingsFileIsSetAsideBeforeTheGameStarts) {
    if (!testx::haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    testx::PrivateXServer server;
    ASSERT_FALSE(server.name().empty()) << "the private X server did not start";
    const std::string dir = freshDir("window-start-broken-settings");
    const std::string data = dir + "/data";
    breakSettings(data);
    RunResult run = runOnDisplay(server.name(), dir, data);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("is unreadable"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("starting from defaults"), std::string::npos) << run.err;
    // The game started on the files of the data folder, not on stand-ins in memory: the
    // analytics log has the session's start and the settings file is a database again.
    EXPECT_NE(readFile(data + "/analytics.log").find(" start "), std::string::npos);
    EXPECT_EQ(readFile(engine::settingsPathIn(data)).rfind("SQLite format 3", 0), 0u);
}

TEST(HostWindowStart, AFailureIsToldLastAfterTheSettingsWereOpened) {
    struct Case {
        const char* name;
        const char* display;
        std::vector<std::string> args;
        const char* failure;
    };
    // A display number no server listens on, and a recording that cannot be written (the host
    // turns that away after the settings are open, before any window).
    const std::vector<Case> cases = {
        {"no-display", ":59417", {}, "candy: no display: "},
        {"no-recording",
         ":59417",
         {"--record", "/nonexistent/folder/input.txt"},
         "candy: cannot write the recording /nonexistent/folder/input.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = freshDir(std::string("window-start-") + c.name);
        const std::string data = dir + "/data";
        breakSettings(data);
        RunResult run = runOnDisplay(c.display, dir, data, c.args);
        EXPECT_EQ(run.exitCode, 1);
        const std::size_t settingsLine = run.err.find("is unreadable");
        const std::size_t failureLine = run.err.find(c.failure);
        ASSERT_NE(settingsLine, std::string::npos) << run.err;
        ASSERT_NE(failureLine, std::string::npos) << run.err;
        EXPECT_LT(settingsLine, failureLine) << run.err;
        EXPECT_EQ(run.err.find('\n', failureLine), run.err.size() - 1) << run.err;
        // Nothing of the game ran: it starts only once there is a window.
        EXPECT_EQ(readFile(data + "/analytics.log").find(" start "), std::string::npos);
    }
}

}  // namespace
}  // namespace hosttest
