// The game installed as a desktop application: `cmake --install` into a folder of
// its own lays out the program, its resources, desktop entry, icons and metainfo, and
// the installed program, started from anywhere, plays from its own resources.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/resource_root.h"
#include "host_support.h"

namespace hosttest {
namespace {

namespace fs = std::filesystem;

// Installs the game once into a fresh prefix with cmake, then checks the files laid out there and
// runs the installed program. The installer, the validators and the game all go through runIn(),
// which returns the exit code and the captured output as a RunResult. The tests share that single
// install through static members, and the last one takes a level out of it, so a test that needs
// level 3 there cannot come after it.
const std::string kId = CANDY_APP_ID;

// Inside single quotes the shell treats everything but a single quote as plain text. Each one
// therefore closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quote(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a shell command in `dir`, keeping its output there.
RunResult runIn(const std::string& dir, const std::string& command) {
    // The redirections are opened after the cd, so `dir` must be an absolute path that exists.
    // Input comes from /dev/null, so a command that reads it meets end of file instead of waiting.
    std::string line = "cd " + quote(dir) + " && " + command + " >" + quote(dir + "/out") + " 2>" +
                       quote(dir + "/err") + " </dev/null";
    RunResult result;
    int status = std::system(line.c_str());
    // system() returns a wait status, not an exit code. A shell that could not be started or did
    // not exit normally gives -1, which no real exit code can equal.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(dir + "/out");
    result.err = readFile(dir + "/err");
    return result;
}

bool haveTool(const std::string& name) {
    // The name goes into the shell line unquoted, so it must be a plain tool name.
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Width and height from a PNG's header; {0, 0} when the file is not a PNG.
std::pair<int, int> pngSize(const std::string& path) {
    std::string bytes = readFile(path);
    // The size is checked first because the reads below go up to byte 23. The name starts at byte
    // 1, after the signature's first, non-text byte.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](std::size_t at) {
        int v = 0;
        // PNG numbers are big-endian: the bytes 0, 0, 1, 224 give 1 * 256 + 224 = 480. Without the
        // cast, 224 could be read as -32 where char is signed.
        for (std::size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

// One install for the whole suite: it copies every resource, so it is done once.
class HostInstall : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        prefix_ = new std::string(freshDir("install") + "/prefix");
        // The installer's output goes to a folder of its own, so the prefix holds nothing but what
        // was installed.
        const std::string dir = freshDir("install-log");
        installed_ =
            new RunResult(runIn(dir, quote(CANDY_CMAKE_COMMAND) + " --install " +
                                         quote(CANDY_BINARY_DIR) + " --prefix " + quote(*prefix_)));
    }
    static void TearDownTestSuite() {
        delete prefix_;
        delete installed_;
    }
    void SetUp() override {
        // The install's result is checked here and not where it ran, so each test stops with the
        // installer's output when it failed.
        ASSERT_EQ(installed_->exitCode, 0) << installed_->out << installed_->err;
    }
    static std::string at(const std::string& relative) { return *prefix_ + "/" + relative; }
    // Runs the installed candy in `dir`, a folder outside the prefix and the build.
    static RunResult runInstalled(const std::string& dir, const std::string& args) {
        // `args` reaches the shell as it stands, so a caller must quote any path in it. The two
        // variables spare the run a display and a sound device.
        return runIn(dir, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                              quote(at("bin/candy")) + " " + args);
    }

    static std::string* prefix_;
    static RunResult* installed_;
};

std::string* HostInstall::prefix_ = nullptr;
RunResult* HostInstall::installed_ = nullptr;

TEST_F(HostInstall, LaysOutTheProgramResourcesEntryMetainfoAndIcons) {
    const std::vector<std::string> files = {
        "bin/candy",
        "share/temko-candy/resources/map/1.tmx",
        "share/temko-candy/resources/map/100.tmx",
        "share/temko-candy/resources/sounds/bg.mp3",
        "share/temko-candy/resources/new_paidui.ccbi",
        "share/applications/" + kId + ".desktop",
        "share/metainfo/" + kId + ".metainfo.xml",
    };
    for (const std::string& f : files) {
        EXPECT_TRUE(fs::is_regular_file(at(f))) << f;
        EXPECT_GT(fs::file_size(at(f)), 0u) << f;
    }
    EXPECT_NE(fs::status(at("bin/candy")).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_FALSE(fs::exists(at("share/temko-candy/resources/.artgen-partial")));
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        const std::string icon =
            "share/icons/hicolor/" + side + "x" + side + "/apps/" + kId + ".png";
        EXPECT_EQ(pngSize(at(icon)), std::make_pair(size, size)) << icon;
    }
}

TEST_F(HostInstall, TheDesktopEntryStartsTheInstalledProgramWithItsIcon) {
    const std::string entry = readFile(at("share/applications/" + kId + ".desktop"));
    // The line breaks on both sides make this match a whole line; "TryExec=candy" or "Exec=candy
    // %f" would not pass.
    EXPECT_NE(entry.find("\nExec=candy\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + kId + "\n"), std::string::npos) << entry;
    const std::string meta = readFile(at("share/metainfo/" + kId + ".metainfo.xml"));
    EXPECT_NE(meta.find("<id>" + kId + "</id>"), std::string::npos) << meta;
    EXPECT_NE(meta.find(">" + kId + ".desktop</launchable>"), std::string::npos) << meta;
    EXPECT_EQ(meta.find('@'), std::string::npos) << "a template value was left unfilled";
    // Debian's own checkers, where installed (desktop-file-utils, appstream).
    const std::string dir = freshDir("install-validate");
    if (haveTool("desktop-file-validate")) {
        RunResult run = runIn(
            dir, "desktop-file-validate " + quote(at("share/applications/" + kId + ".desktop")));
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(run.out + run.err, "") << "every warning is a fault of the entry";
    }
    if (haveTool("appstreamcli")) {
        RunResult run = runIn(dir, "appstreamcli validate --no-net --no-color " +
                                       quote(at("share/metainfo/" + kId + ".metainfo.xml")));
        // Only the exit code counts here, while the desktop entry's validator must also print
        // nothing.
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    }
    if (!haveTool("desktop-file-validate") || !haveTool("appstreamcli")) {
        std::printf(
            "note: install the Debian packages desktop-file-utils and appstream to "
            "validate the entry and the metainfo\n");
    }
}

TEST_F(HostInstall, TheInstalledProgramPlaysFromItsOwnResourcesFromAnyFolder) {
    // The expected path is made canonical because the two are compared as text, and a symbolic
    // link in the prefix would make them differ.
    EXPECT_EQ(desktop::installedResources(at("bin/candy")),
              fs::canonical(at("share/temko-candy/resources")).string());
    EXPECT_EQ(desktop::installedResources(CANDY_BINARY_DIR "/desktop/candy"), "")
        << "the build tree has no installed layout";
    const std::string dir = freshDir("install-run");
    RunResult run = runInstalled(dir, "--offscreen --frames 5 --screenshot out.png");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A run can log an error and still exit with 0, so the log is searched as well.
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    EXPECT_EQ(pngSize(dir + "/out.png"), std::make_pair(480, 800));
}

TEST_F(HostInstall, ItReadsTheInstalledCopyAndResourcesStillOverrides) {
    // A level taken out of the installed copy only: the build's copy is still whole.
    const std::string level = at("share/temko-candy/resources/map/3.tmx");
    // The removal must succeed, or the failure expected below would prove nothing about this file.
    ASSERT_TRUE(fs::remove(level));
    const std::string dir = freshDir("install-missing");
    RunResult run = runInstalled(dir, "--offscreen --frames 5 --level 3");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // The file is gone by now, and canonical() throws for a missing path; weakly_canonical()
    // resolves the part that still exists.
    EXPECT_NE(run.err.find(fs::weakly_canonical(level).string()), std::string::npos)
        << "the log names the installed file: " << run.err;
    run =
        runInstalled(dir, "--offscreen --frames 5 --level 3 --resources " + quote(CANDY_RESOURCES));
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace hosttest
