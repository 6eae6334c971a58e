// Runs the built scene compiler the way the content build does.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Runs the scenec binary through the shell and judges it by its exit status, its error text and
// the bytes it writes. runTool discards standard output and hands back the errors, so the dump
// test, which needs that output, builds its own command. Files the tests write carry the process
// id in their names, so test processes running at once do not share them.
const std::string kTool = std::string(CANDY_BINARY_DIR) + "/tools/scenec/scenec";
const std::string kScenes = std::string(CANDY_FIXTURES) + "/scenes/";

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Exit status of the tool (-1 if it did not exit normally); its standard error in `err`.
int runTool(const std::string& args, std::string& err) {
    std::string errFile = ::testing::TempDir() + "/scenec_err_" + std::to_string(getpid());
    int raw = std::system(("'" + kTool + "' " + args + " >/dev/null 2>'" + errFile + "'").c_str());
    err = slurp(errFile);
    // std::system returns a wait status, not an exit code: on Linux an exit with 1 arrives as 256,
    // so it is decoded before any comparison.
    return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string temp(const std::string& name) {
    return ::testing::TempDir() + "/" + std::to_string(getpid()) + "_" + name;
}

}  // namespace

TEST(ScenecTest, CompilesTheSourceToTheCommittedBytes) {
    std::string out = temp("panel.ccbi"), err;
    ASSERT_EQ(runTool("'" + kScenes + "panel.scene' '" + out + "'", err), 0) << err;
    EXPECT_EQ(slurp(out), slurp(kScenes + "panel.ccbi"));
}

TEST(ScenecTest, BadSourceFailsWithItsLineAndWritesNothing) {
    std::string source = temp("bad.scene"), out = temp("bad.ccbi"), err;
    // The stream is a temporary that closes at the end of the statement, so the tool finds the
    // whole source on disk. The unknown property stands on the third line of it.
    std::ofstream(source) << "Node {\n  Sprite {\n    selector start\n  }\n}\n";
    // A file left here earlier would look like output of the failed compile.
    std::remove(out.c_str());
    EXPECT_EQ(runTool("'" + source + "' '" + out + "'", err), 1);
    EXPECT_NE(err.find("line 3: 'selector' is not a property of Sprite"), std::string::npos) << err;
    EXPECT_FALSE(std::ifstream(out).good());
}

TEST(ScenecTest, DumpShowsTheSourceOfAFile) {
    std::string err;
    std::string out = temp("dump.txt");
    int raw =
        std::system(("'" + kTool + "' --dump '" + kScenes + "panel.ccbi' >'" + out + "'").c_str());
    ASSERT_TRUE(raw != -1 && WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    std::string text = slurp(out);
    EXPECT_NE(text.find("class TestPanel"), std::string::npos) << text;
    EXPECT_NE(text.find("selector start"), std::string::npos) << text;
    EXPECT_EQ(runTool("--dump '" + kScenes + "bg.png'", err), 1);
    EXPECT_NE(err.find("not a scene file"), std::string::npos) << err;
}

TEST(ScenecTest, PathThatCannotBeReadFailsWithItsName) {
    std::string missing = temp("missing.scene"), folder = ::testing::TempDir(), err;
    std::remove(missing.c_str());
    // On Linux a folder can be opened and fails only when read, so it tests another path than the
    // missing file does.
    for (const std::string& path : {missing, folder}) {
        for (const std::string& args :
             {"'" + path + "' '" + temp("out.ccbi") + "'", "--dump '" + path + "'"}) {
            EXPECT_EQ(runTool(args, err), 1) << args;
            EXPECT_EQ(err, "scenec: cannot read " + path + "\n") << args;
        }
    }
}
