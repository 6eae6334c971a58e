// The real window, on a private X display: the game opens its window, draws and
// closes on its own after a number of frames. Skipped where no X server can be started.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/settings_store.h"
#include "host_support.h"

namespace hosttest {
namespace {

bool haveVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

RunResult runInWindow(const std::string& dir, std::vector<std::string> args) {
    args.insert(args.begin(), {"--resources", CANDY_RESOURCES, "--data", dir, "--mute"});
    return runInShell(
        "xvfb-run -a -s '-screen 0 1280x1024x24' env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy",
        args, dir);
}

TEST(HostWindow, OpensDrawsAndClosesAfterItsFrames) {
    if (!haveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"window-start", {"--frames", "30"}},
        {"window-board", {"--level", "1", "--frames", "120"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = freshDir(c.name);
        RunResult run = runInWindow(dir, c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
        // The session kept the player's data where it was told to, as a player's would be.
        EXPECT_NE(readFile(engine::settingsPathIn(dir)), "") << "no settings file in " << dir;
    }
}

}  // namespace
}  // namespace hosttest
