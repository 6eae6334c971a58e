// One game per data folder: while a `candy` runs on a folder, a second `candy` or a
// `candy-sim` on the same folder says so and stops, instead of both writing it.
// The first game is held mid-start by giving it a named pipe as its script: it has
// its folder locked by the time it opens the pipe, and runs on once the pipe closes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "host_support.h"

namespace hosttest {
namespace {

const std::string kCandy = std::string(CANDY_BINARY_DIR) + "/desktop/candy";
const std::string kSim = std::string(CANDY_BINARY_DIR) + "/tools/candy-sim";

// A `candy` that has locked `dataDir` and waits for its script on the pipe.
class WaitingGame {
  public:
    WaitingGame(const std::string& dir, const std::string& dataDir) : pipe_(dir + "/script.pipe") {
        EXPECT_EQ(::mkfifo(pipe_.c_str(), 0600), 0);
        const std::string out = dir + "/first.out", err = dir + "/first.err";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::freopen(out.c_str(), "w", stdout);
            ::freopen(err.c_str(), "w", stderr);
            ::execl(kCandy.c_str(), kCandy.c_str(), "--resources", CANDY_RESOURCES, "--offscreen",
                    "--data", dataDir.c_str(), "--script", pipe_.c_str(), nullptr);
            ::_exit(127);
        }
        // Opening the writing end succeeds only once the game has opened its script.
        while ((writer_ = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
            if (errno != ENXIO || ::waitpid(pid_, &status_, WNOHANG) == pid_) {
                ADD_FAILURE() << "the first game ended before reading its script: "
                              << readFile(err);
                pid_ = -1;
                return;
            }
            ::sched_yield();
        }
    }
    ~WaitingGame() {
        if (pid_ > 0) kill();
    }
    bool waiting() const { return writer_ >= 0; }
    pid_t pid() const { return pid_; }

    // Hands over a script and returns the game's exit code once it has run it.
    int finish(const std::string& script) {
        EXPECT_EQ(::write(writer_, script.data(), script.size()),
                  static_cast<ssize_t>(script.size()));
        ::close(writer_);
        writer_ = -1;
        ::waitpid(pid_, &status_, 0);
        pid_ = -1;
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
        pid_ = -1;
        if (writer_ >= 0) ::close(writer_);
        writer_ = -1;
    }

  private:
    std::string pipe_;
    pid_t pid_ = -1;
    int writer_ = -1;
    int status_ = 0;
};

RunResult runSim(const std::vector<std::string>& args, const std::string& dir) {
    std::string command = kSim;
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " >" + dir + "/sim.out 2>" + dir + "/sim.err </dev/null";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir + "/sim.out"),
            readFile(dir + "/sim.err")};
}

std::vector<std::string> gameOn(const std::string& dataDir) {
    return {"--resources", CANDY_RESOURCES, "--offscreen", "--data", dataDir, "--frames", "1"};
}

TEST(HostDataLock, SecondProgramOnTheSameFolderIsTurnedAway) {
    const std::string dir = freshDir("data-lock-second");
    const std::string data = dir + "/data";
    WaitingGame first(dir, data);
    ASSERT_TRUE(first.waiting());

    RunResult second = runCandy(gameOn(data));
    EXPECT_NE(second.exitCode, 0);
    EXPECT_EQ(second.err, "candy: the data folder " + data + " is in use by process " +
                              std::to_string(first.pid()) +
                              " (another candy); one game per data folder\n");
    EXPECT_EQ(second.out, "");

    RunResult sim = runSim({"--level", "1", "--resources", CANDY_RESOURCES, "--data", data}, dir);
    EXPECT_NE(sim.exitCode, 0);
    EXPECT_EQ(sim.err, "candy-sim: the data folder " + data + " is in use by process " +
                           std::to_string(first.pid()) + "\n");
    EXPECT_EQ(sim.out, "") << "the simulator stopped before playing";

    // Other folders, and runs that keep their data in memory, are not held up.
    EXPECT_EQ(runCandy(gameOn(dir + "/other")).exitCode, 0);
    EXPECT_EQ(runCandy({"--resources", CANDY_RESOURCES, "--offscreen", "--frames", "1"}).exitCode,
              0);

    EXPECT_EQ(first.finish("wait 0.1\n"), 0) << "the first game runs on undisturbed";
    RunResult next = runCandy(gameOn(data));
    EXPECT_EQ(next.exitCode, 0) << next.err;
}

TEST(HostDataLock, KilledGameDoesNotKeepTheFolder) {
    const std::string dir = freshDir("data-lock-killed");
    const std::string data = dir + "/data";
    WaitingGame first(dir, data);
    ASSERT_TRUE(first.waiting());
    first.kill();
    RunResult next = runCandy(gameOn(data));
    EXPECT_EQ(next.exitCode, 0) << next.err;
    RunResult sim = runSim({"--level", "1", "--resources", CANDY_RESOURCES, "--data", data}, dir);
    EXPECT_EQ(sim.exitCode, 0) << sim.err;
}

}  // namespace
}  // namespace hosttest
