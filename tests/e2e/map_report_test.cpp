// Runs the built candy-sim on map files and checks what a level designer sees.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string kTool = std::string(CANDY_BINARY_DIR) + "/tools/candy-sim";
// Ends with a slash, so a fixture's file name can be appended as it stands.
const std::string kMaps = std::string(CANDY_FIXTURES) + "/tmx/";

struct ToolRun {
    int status = -1;  // exit code, or -1 when the tool did not exit normally
    std::string out, err;
};

// Reads the whole file in binary mode, so comparisons with the expected output are byte for byte.
// A file that can't be opened gives an empty string, not an error.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the tool through the shell and collects its exit code and both output streams from
// temporary files. The arguments are pasted into the command unquoted, so callers put their own
// single quotes around paths.
ToolRun runTool(const std::string& args) {
    // Per-process names: the suite's cases may run side by side.
    std::string stem = ::testing::TempDir() + "/inspect_" + std::to_string(getpid());
    // The names depend only on the process, so a second call in the same test overwrites these
    // files. That works because both are read into the result before this function returns.
    std::string out = stem + "_out.txt", err = stem + "_err.txt";
    std::string command = "'" + kTool + "' " + args + " >'" + out + "' 2>'" + err + "' </dev/null";
    int raw = std::system(command.c_str());
    ToolRun run;
    // The raw value is a wait status, not the exit code, and -1 means the shell could not be
    // started. In both that case and an abnormal end the status stays -1.
    if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    run.out = slurp(out);
    run.err = slurp(err);
    return run;
}

// The process id goes in front and the given name stays whole at the end, so a test can look for
// that name in the tool's error message.
std::string writeTemp(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "/" + std::to_string(getpid()) + "_" + name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // tool opens the file.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// What every encoding of the fixture board must show.
const std::string kBoardJson =
    R"({"event":"map","orientation":"orthogonal","width":5,"height":3,"tilewidth":50,)"
    R"("tileheight":50,"tilesets":[{"firstgid":1,"name":"dx"},{"firstgid":29,"name":"candy"}],)"
    R"("layers":[{"name":"title","width":5,"height":3,"gids":[[1,1,1,1,0],[1,0,1,1,1],[1,1,1,1,1]],)"
    R"("flipped":0},{"name":"candy","width":5,"height":3,"gids":[[29,30,31,32,0],[33,0,34,35,36],)"
    R"([37,38,39,40,41]],"flipped":2}]})"
    "\n";

}  // namespace

TEST(InspectTest, EveryEncodingPrintsTheSameLine) {
    for (const char* file :
         {"tiled_xml.tmx", "tiled_csv.tmx", "tiled_base64.tmx", "tiled_zlib.tmx", "tiled_gzip.tmx",
          "tiled_zstd.tmx", "tiled_embedded.tmx", "hand_zstd.tmx"}) {
        SCOPED_TRACE(file);
        ToolRun run = runTool("--inspect '" + kMaps + file + "'");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, kBoardJson);
        EXPECT_EQ(run.err, "");
    }
}

// The first gid is 2147483649, or 2^31 + 1: the top bit is the TMX horizontal flip flag, so the
// output must show gid 1 and one flipped cell. The tileset name holds a backslash and a quote, and
// both must come out escaped in the JSON.
TEST(InspectTest, MapWithoutItsPicturesStillInspects) {
    std::string path = writeTemp(
        "no_pictures.tmx",
        R"(<map orientation="orthogonal" width="2" height="1" tilewidth="50" tileheight="50">
  <tileset firstgid="1" name="he said \&quot;hi\&quot;" tilewidth="50" tileheight="50">
    <image source="absent/never.png" width="100" height="50"/></tileset>
  <layer name="title" width="2" height="1"><data encoding="csv">2147483649,2</data></layer>
</map>)");
    ToolRun run = runTool("--inspect '" + path + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              R"({"event":"map","orientation":"orthogonal","width":2,"height":1,"tilewidth":50,)"
              R"("tileheight":50,"tilesets":[{"firstgid":1,"name":"he said \\\"hi\\\""}],)"
              R"("layers":[{"name":"title","width":2,"height":1,"gids":[[1,2]],"flipped":1}]})"
              "\n");
}

TEST(InspectTest, RefusedFilesGiveOneLineAndFail) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The garbage text passes its length of 12 because it contains zero bytes, at which a plain
    // literal would be cut. The short map declares 3 x 3 cells but lists three, hence "expected
    // 9".
    const Case cases[] = {
        {"garbage.tmx", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12), "well-formed"},
        {"short.tmx",
         R"(<map orientation="orthogonal" width="3" height="3" tilewidth="8" tileheight="8">)"
         R"(<layer name="a"><data encoding="csv">1,2,3</data></layer></map>)",
         "expected 9"},
        {"bomb.tmx",
         R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">)"
         R"(<layer name="a"><data encoding="base64" compression="zlib">eNrtwTEBAAAAwqD1T20ND6AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAACAVwOGrwAB</data></layer></map>)",
         "larger than the layer"},  // 100000 zeros for a 4-byte layer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = writeTemp(c.name, c.text);
        ToolRun run = runTool("--inspect '" + path + "'");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // On an empty string size() - 1 wraps round to npos, which is also what find returns, so
        // the one-line check below would pass without any message.
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // exactly one line
        EXPECT_NE(run.err.find(c.name), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
    ToolRun missing = runTool("--inspect '" + kMaps + "missing.tmx'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("missing.tmx: cannot open file"), std::string::npos);
}

// Status 2 tells a wrong command line from a refused map file, which gives 1.
TEST(InspectTest, InspectWithoutAFileIsAUsageError) {
    ToolRun run = runTool("--inspect");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage"), std::string::npos);
}
