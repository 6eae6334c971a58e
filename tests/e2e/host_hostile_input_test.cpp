// The built programs given what a careless or hostile user hands them: named pipes and
// folders where files belong, runaway script lines and arguments. Each run ends on its own
// (the `timeout` wrapper only turns a hang into a failure) with one clear line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "host_support.h"

namespace hosttest {
namespace {

namespace fs = std::filesystem;

// Long enough for any of these runs on a loaded machine; a run that hangs is stopped with 124.
const char* const kHangGuard = "timeout 60";

// SDL's offscreen and dummy drivers let the runs go without a display or a sound device. `timeout`
// exits with 124 when it has to stop a program, so the tests below compare against 124 to tell a
// hang from a refusal.
RunResult runGuarded(const std::vector<std::string>& args, const std::string& dir) {
    return runInShell(std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + kHangGuard,
                      args, dir);
}

// Holds no standard output, because `runSim` sends that to /dev/null. An exit code of -1 stands
// for a run that did not exit normally.
struct SimResult {
    int exitCode = -1;
    std::string err;
};

// `args` goes into the shell command as it is, so callers put single quotes around paths
// themselves. Each call overwrites sim.err in `dir`.
SimResult runSim(const std::string& dir, const std::string& args) {
    std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                          kHangGuard + " '" + CANDY_BINARY_DIR + "/tools/candy-sim' " + args +
                          " >/dev/null 2>'" + dir + "/sim.err' </dev/null";
    // `std::system` returns a wait status, not an exit code; the code can be taken out only after
    // a normal exit.
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir + "/sim.err")};
}

// A copy of the built resources made of links, with `replaced` (a content path) swapped for
// a named pipe nobody writes to.
std::string resourcesWithPipe(const std::string& dir, const std::string& replaced) {
    const fs::path root = fs::path(dir) / "resources";
    const fs::path source = CANDY_RESOURCES;
    // Compared with `target` as plain path text, so `replaced` must be spelled just as
    // `fs::relative` gives it, such as map/1.tmx. Otherwise the link is made after all and
    // `mkfifo` fails because the name is taken.
    const fs::path pipe = root / replaced;
    // The iterator yields a folder before its contents, so the folder exists by the time links are
    // put into it.
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        fs::path target = root / fs::relative(entry.path(), source);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (target != pipe) {
            // The link stores the entry's path unchanged, so it resolves from the new place only
            // if CANDY_RESOURCES is absolute.
            fs::create_symlink(entry.path(), target);
        }
    }
    // Comes after the loop, which has made the parent folder. A plain blocking open for reading
    // would wait here forever, as no writer ever comes.
    EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << pipe;
    return root.string();
}

TEST(HostileInput, LevelFileThatIsANamedPipeIsRefusedByBothPrograms) {
    const std::string dir = freshDir("pipe-level");
    const std::string resources = resourcesWithPipe(dir, "map/1.tmx");

    RunResult game =
        runGuarded({"--resources", resources, "--offscreen", "--level", "1", "--frames", "3"}, dir);
    EXPECT_NE(game.exitCode, 124) << "candy hung on the pipe";
    EXPECT_NE(game.err.find("1.tmx: not a regular file"), std::string::npos) << game.err;

    const std::string pipe = resources + "/map/1.tmx";
    SimResult inspect = runSim(dir, "--inspect '" + pipe + "'");
    EXPECT_NE(inspect.exitCode, 124) << "candy-sim --inspect hung on the pipe";
    EXPECT_NE(inspect.exitCode, 0);
    EXPECT_NE(inspect.err.find("not a regular file"), std::string::npos) << inspect.err;

    SimResult play =
        runSim(dir, "--resources '" + resources + "' --level 1 --level-file '" + pipe + "'");
    EXPECT_NE(play.exitCode, 124) << "candy-sim --level-file hung on the pipe";
    EXPECT_NE(play.exitCode, 0);
    EXPECT_NE(play.err.find("not a regular file"), std::string::npos) << play.err;
}

TEST(HostileInput, PictureThatIsANamedPipeIsReportedAndTheGameGoesOn) {
    const std::string dir = freshDir("pipe-picture");
    const std::string resources = resourcesWithPipe(dir, "images/f_li.png");
    // Three frames give the run an end of its own, so 124 can only mean that it got stuck.
    RunResult game = runGuarded({"--resources", resources, "--offscreen", "--frames", "3"}, dir);
    EXPECT_NE(game.exitCode, 124) << "candy hung on the pipe";
    EXPECT_NE(game.err.find("f_li.png: not a regular file"), std::string::npos) << game.err;
}

TEST(HostileInput, ScriptThatIsAFolderIsRefused) {
    const std::string dir = freshDir("script-folder");
    RunResult r = runGuarded({"--resources", CANDY_RESOURCES, "--offscreen", "--script", dir}, dir);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(r.err, "candy: the script " + dir + " is not a file but a folder\n");
    EXPECT_EQ(r.out, "");
}

TEST(HostileInput, RunawayValuesAreShownCutWithTheirLength) {
    const std::string dir = freshDir("runaway");
    // The x added in the script makes the word no number and brings it to 5,000,001 bytes, the
    // length expected in the message. The valid `tree` before it would show in the output if lines
    // ran before the whole script was checked.
    const std::string huge(5'000'000, '7');
    writeFile(dir + "/script.txt", "tree\nwait " + huge + "x\n");
    RunResult script = runGuarded(
        {"--resources", CANDY_RESOURCES, "--offscreen", "--script", dir + "/script.txt"}, dir);
    EXPECT_NE(script.exitCode, 0);
    EXPECT_LT(script.err.size(), 300u);
    EXPECT_NE(script.err.find("line 2"), std::string::npos) << script.err;
    EXPECT_NE(script.err.find("(5000001 bytes)"), std::string::npos) << script.err;
    EXPECT_EQ(script.out, "") << "nothing of a bad script may run";

    // One argument of a command line holds at most 128 KiB.
    const std::string longValue(100'000, '7');
    RunResult option = runGuarded({"--offscreen", "--frames", longValue}, dir);
    EXPECT_NE(option.exitCode, 0);
    EXPECT_LT(option.err.size(), 300u);
    EXPECT_NE(option.err.find("(100000 bytes)"), std::string::npos) << option.err;

    // The shell gets the whole command as one argument, so the 100,000 digits must leave room
    // below 131,072 bytes for the paths and redirections too.
    SimResult sim = runSim(dir, "--level " + longValue);
    EXPECT_NE(sim.exitCode, 0);
    EXPECT_LT(sim.err.size(), 300u);
    EXPECT_NE(sim.err.find("(100000 bytes)"), std::string::npos) << sim.err;
}

TEST(HostileInput, FramesAboveTheLimitAreToldTheLimit) {
    struct Case {
        const char* frames;
        const char* said;
    };
    // The first value is one above the limit. The second, with twenty digits, does not fit in 64
    // bits, yet must get the same message as a number that is merely too large.
    const Case cases[] = {
        {"100000001", "--frames is at most 100000000"},
        {"99999999999999999999", "--frames is at most 100000000"},
        {"0", "--frames needs a positive count, not 0"},
        {"-5", "--frames needs a positive count, not -5"},
        {"ten", "--frames needs a positive count, not ten"},
    };
    const std::string dir = freshDir("frames-limit");
    for (const Case& c : cases) {
        RunResult r = runGuarded({"--offscreen", "--frames", c.frames}, dir);
        EXPECT_NE(r.exitCode, 0) << c.frames;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.frames << ": " << r.err;
    }
}

TEST(HostileInput, OffscreenRunsCloseTheirSettingsStore) {
    const std::string dir = freshDir("store-closed");
    const std::string data = dir + "/data";
    writeFile(dir + "/script.txt", "wait 0.5\n");
    writeFile(dir + "/bad.txt", "wait 0.1\nshot /nonexistent-folder/x.png\n");
    // Three ways for a run to end: its frame count, the end of its script, and a `shot` that fails
    // because the folder does not exist. They share one data folder and run one after another.
    const std::vector<std::vector<std::string>> runs = {
        {"--offscreen", "--frames", "5"},
        {"--offscreen", "--script", dir + "/script.txt"},
        {"--offscreen", "--script", dir + "/bad.txt"},  // ends on a failed command
    };
    for (const auto& extra : runs) {
        std::vector<std::string> args = {"--resources", CANDY_RESOURCES, "--data", data};
        args.insert(args.end(), extra.begin(), extra.end());
        RunResult r = runGuarded(args, dir);
        EXPECT_NE(r.exitCode, 124) << extra.back();
        // Without this check, a run that never opened the store would pass the next two. SQLite
        // removes the -wal and -shm files when the last connection closes properly, so one left
        // behind means the store was not closed.
        EXPECT_TRUE(fs::exists(data + "/settings.db")) << extra.back();
        EXPECT_FALSE(fs::exists(data + "/settings.db-wal")) << extra.back() << ": " << r.err;
        EXPECT_FALSE(fs::exists(data + "/settings.db-shm")) << extra.back();
    }
}

}  // namespace
}  // namespace hosttest
