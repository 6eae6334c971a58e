// The built `candy` binary run the way testers and bug reports use it: bad
// command lines, scripted runs, the node tree, screenshots and replayed recordings.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/platform/settings_store.h"
#include "host_support.h"

namespace hosttest {
namespace {

// Splits with getline, so a final newline adds no empty entry: "a\nb\n" gives two lines and ""
// gives none. The tests that count output lines rely on this.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A line that does not parse fails the test but does not stop it, because a function that returns
// a value cannot use the ASSERT macros. The message is cut to 300 characters since a whole tree
// sits on one line.
Json parseTree(const std::string& line) {
    Json tree;
    std::string error;
    EXPECT_TRUE(parseJson(line, tree, error)) << error << "\n" << line.substr(0, 300);
    return tree;
}

// Returns the first node, in list order, whose kind equals `kind` and whose info contains
// `infoPart`, or null when there is none. The result points into `nodes`, so a caller that goes on
// to read it must keep that vector alive.
const DrawnNode* findDrawn(const std::vector<DrawnNode>& nodes, const std::string& kind,
                           const std::string& infoPart) {
    for (const DrawnNode& n : nodes) {
        if ((*n.node)["kind"].text == kind &&
            (*n.node)["info"].text.find(infoPart) != std::string::npos)
            return &n;
    }
    return nullptr;
}

// Every refusal has the same form: a non-zero exit code, a single line on stderr starting with
// "candy: ", and nothing on stdout.
TEST(HostCommandLine, BadOptionsFailWithOneLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--level", "x"},
        {"--offscreen"},
        {"--resources", "/nonexistent/candy-resources", "--offscreen", "--frames", "1"},
        // A folder, but not one of the game's content.
        {"--resources", CANDY_FIXTURES, "--offscreen", "--frames", "1"},
        {"--offscreen", "--script", "/nonexistent/script.txt"},
    };
    for (const auto& args : cases) {
        RunResult r = runCandy(args);
        EXPECT_NE(r.exitCode, 0) << args[0];
        EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
        // rfind with position 0 can match only at the very start, so this checks the prefix and
        // not just that the word occurs somewhere.
        EXPECT_EQ(r.err.rfind("candy: ", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(HostCommandLine, HelpDescribesTheScriptCommands) {
    RunResult r = runCandy({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* word : {"--offscreen", "--script", "--record", "tap X Y", "clock +SECONDS"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

TEST(HostScript, BadLineStopsTheRunWithItsNumber) {
    RunResult r =
        runCandyScript("bad-line", "# setup\ntap 10 10\n\nwait 0.1\ndrag 1 2 3\ntree\n", {});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("line 5"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "nothing of a bad script may run";
}

TEST(HostScript, TreeShowsTheDrawnPicturesOfTheFirstScreen) {
    RunResult r = runCandyScript("tree", "wait 0.5\ntree\n", {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> out = lines(r.out);
    // Has to be an ASSERT, as out[0] is read next and would be out of range with no output.
    ASSERT_EQ(out.size(), 1u);
    Json tree = parseTree(out[0]);
    EXPECT_EQ(tree["kind"].text, "scene");
    ASSERT_EQ(tree["rect"].items.size(), 4u);
    EXPECT_EQ(tree["rect"].items[2].number, 480);
    EXPECT_EQ(tree["rect"].items[3].number, 800);
    int pictures = 0;
    for (const DrawnNode& n : drawnNodes(tree)) {
        const Json& node = *n.node;
        // Only sprites that name a picture can be looked up on disk. The others are passed over
        // and not counted.
        if (node["kind"].text != "sprite" || node["info"].text.empty()) continue;
        ++pictures;
        // The info text of such a sprite is a path relative to the resources folder, which is why
        // the folder is put in front of it.
        SDL_Surface* picture =
            IMG_Load((std::string(CANDY_RESOURCES) + "/" + node["info"].text).c_str());
        EXPECT_NE(picture, nullptr)
            << "a drawn sprite names a picture that is not there: " << node["info"].text;
        // SDL_FreeSurface does nothing on null, so a picture that failed to load needs no branch
        // and the loop goes on to report further ones.
        SDL_FreeSurface(picture);
    }
    // Without the count, a tree that names no picture at all would pass, since the loop would have
    // checked nothing.
    EXPECT_GT(pictures, 0) << out[0];
}

// Two runs: one into a fresh folder, whose picture is loaded back and measured, and one into a
// folder that does not exist, so that writing fails. The tree command after the failing shot would
// print a line if the run went on.
TEST(HostScript, ShotWritesTheFrameAndAFailedShotNamesItsLine) {
    const std::string dir = freshDir("shot");
    RunResult ok = runCandyScript("shot-ok", "wait 0.2\nshot " + dir + "/a.png\n", {});
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    SDL_Surface* picture = IMG_Load((dir + "/a.png").c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 480);
    EXPECT_EQ(picture->h, 800);
    SDL_FreeSurface(picture);

    RunResult bad = runCandyScript("shot-bad", "wait 0.1\nshot /nonexistent/dir/b.png\ntree\n", {});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.out, "") << "the run stops at the failed line";
}

TEST(HostScript, BackOnTheStartScreenEndsTheRunAndSkipsTheRest) {
    RunResult r = runCandyScript("back-start", "wait 0.1\ntree\nback\ntree\nwait 1\n", {});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("the game ended at script line 3; 2 remaining command(s) skipped"),
              std::string::npos)
        << r.err;
    std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 1u) << "the tree after the back key is not printed";
    Json tree = parseTree(out[0]);
    // The tree printed before the back key shows which screen it was pressed on. Elsewhere the key
    // need not end the game, and the checks above would then mean something else.
    EXPECT_NE(findDrawn(drawnNodes(tree), "sprite", "images/fengmian_logo.png"), nullptr)
        << "the start screen was showing";
}

TEST(HostOffscreen, FramesEndInAScreenshotOfTheFirstScreen) {
    const std::string dir = freshDir("frames");
    RunResult r = runCandy({"--resources", CANDY_RESOURCES, "--offscreen", "--frames", "60",
                            "--screenshot", dir + "/out.png"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* raw = IMG_Load((dir + "/out.png").c_str());
    ASSERT_NE(raw, nullptr);
    // Converting fixes the layout at 32 bits a pixel, so the uint32_t reads below hold whatever
    // format the PNG was loaded in. The result is a surface of its own, so `raw` can be freed at
    // once.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 480);
    EXPECT_EQ(picture->h, 800);
    // A drawn screen, not a cleared frame: many colours.
    std::set<uint32_t> colours;
    // Every fourth pixel of every fourth row is enough to tell: 120 x 200 = 24,000 samples of a
    // 480 x 800 picture.
    for (int y = 0; y < picture->h; y += 4) {
        // The pitch is the length of a row in bytes and may include padding, so the row is found
        // by byte arithmetic before the cast to pixels.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                      y * picture->pitch);
        for (int x = 0; x < picture->w; x += 4) colours.insert(row[x]);
    }
    SDL_FreeSurface(picture);
    EXPECT_GT(colours.size(), 50u);
}

// A board with boosters in stock, so pressing a booster button visibly does something.
std::string stockedDataDir(const std::string& name) {
    const std::string dir = freshDir(name);
    auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(dir));
    EXPECT_NE(store, nullptr);
    // Writes three of each item under the keys levelId1001, levelId1002 and levelId1003. A test
    // hands the folder to the game with --data.
    for (int item : {1001, 1002, 1003})
        store->setIntegerForKey("levelId" + std::to_string(item), 3);
    return dir;
}

TEST(HostScript, TappingAMenuItemRunsItsCallBack) {
    // The tree of the board first, to find where its buttons are drawn.
    const std::vector<std::string> level = {"--level", "1", "--seed", "3", "--clock", "1700000000"};
    // Each of the three runs gets a freshly stocked folder of its own, so that nothing one run
    // saves can change how the next one starts.
    auto withData = [&](const std::string& dir) {
        std::vector<std::string> args = level;
        args.insert(args.end(), {"--data", dir});
        return args;
    };
    RunResult first =
        runCandyScript("tap-find", "wait 1\ntree\n", withData(stockedDataDir("tap-a")));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    Json tree = parseTree(lines(first.out).at(0));
    // Kept in a variable because `item` points into this vector and is read again when the tap is
    // written.
    std::vector<DrawnNode> drawn = drawnNodes(tree);
    const DrawnNode* item = findDrawn(drawn, "menuitem", "dj_1001");
    ASSERT_NE(item, nullptr) << "no five-moves button on the board";
    std::ostringstream tap;
    tap << "tap " << item->centerX << " " << item->centerY << "\n";

    // Both runs share this opening, and its tree shows that they start alike. Both then wait the
    // same half second, so a difference between the second trees comes from the tap alone.
    const std::string before = "wait 1\ntree\n";
    RunResult control = runCandyScript("tap-control", before + "wait 0.5\ntree\n",
                                       withData(stockedDataDir("tap-b")));
    RunResult tapped = runCandyScript("tap-run", before + tap.str() + "wait 0.5\ntree\n",
                                      withData(stockedDataDir("tap-c")));
    ASSERT_EQ(control.exitCode, 0) << control.err;
    ASSERT_EQ(tapped.exitCode, 0) << tapped.err;
    std::vector<std::string> c = lines(control.out), t = lines(tapped.out);
    ASSERT_EQ(c.size(), 2u);
    ASSERT_EQ(t.size(), 2u);
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not two whole
    // trees.
    EXPECT_TRUE(c[0] == t[0]) << "the runs started differently";
    EXPECT_TRUE(c[1] != t[1]) << "the tap changed nothing on screen";
}

TEST(HostRecording, ARecordedSessionReplaysToTheSameTree) {
    const std::string dir = freshDir("record");
    const std::vector<std::string> run = {"--level", "1", "--seed", "11", "--clock", "1700000000"};
    // Taps and drags across the board, in the gaps the background and the clock. (The
    // back key would leave the board for a screen that does not show the game's state.)
    const std::string session =
        "wait 1\ndrag 40 500 90 500 0.2\nwait 1.5\ndrag 240 350 240 400\nwait 2\n"
        "tap 100 100\nbackground\nwait 0.5\nforeground\nclock +3600\ndrag 190 450 190 500 0.1\n"
        "wait 2.3\ntree\n";
    // Only the first run is given --record. The replay uses plain `run`, with the same level, seed
    // and clock.
    std::vector<std::string> recording = run;
    recording.insert(recording.end(), {"--record", dir + "/session.txt"});
    RunResult original = runCandyScript("record-run", session, recording);
    ASSERT_EQ(original.exitCode, 0) << original.err;

    std::string log = readFile(dir + "/session.txt");
    EXPECT_NE(log.find("drag 40 500 90 500"), std::string::npos) << log;
    // The session itself ends in a tree command, so its absence here shows that commands which
    // only print are left out. That is also why each replay below adds "tree\n" to the log.
    EXPECT_EQ(log.find("tree"), std::string::npos) << "only input is recorded:\n" << log;
    // The run was not given --pay, yet the line must state it, so a setting left at its default is
    // written down too.
    EXPECT_NE(log.find("--seed 11 --clock 1700000000 --level 1 --pay ask"), std::string::npos)
        << "the replay line names the run's seed, clock, level and purchase answers:\n"
        << log;
    RunResult replay = runCandyScript("record-replay", log + "tree\n", run);
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    // Makes sure there is a tree to compare: two empty outputs would be equal as well.
    ASSERT_EQ(lines(original.out).size(), 1u);
    EXPECT_TRUE(lines(replay.out) == lines(original.out)) << "the replay ended elsewhere";

    // The seed deals the board: another seed is another game, so the equal trees above
    // are not just a screen that ignores its input. Without a seed the board deals from
    // the wall clock, so another start time is another game too.
    std::vector<std::string> otherSeed = {"--level", "1", "--seed", "12", "--clock", "1700000000"};
    // Only the seed differs from the recorded run, 12 for 11. Clock, level and input stay the
    // same.
    RunResult other = runCandyScript("record-other", log + "tree\n", otherSeed);
    ASSERT_EQ(other.exitCode, 0) << other.err;
    EXPECT_TRUE(lines(other.out) != lines(original.out)) << "--seed does not reach the game";
    // The recorded input plays out differently on each deal.
    RunResult clockA =
        runCandyScript("record-clock-a", log + "tree\n", {"--level", "1", "--clock", "1700000000"});
    // Neither of these two runs has a --seed, and their clocks are 777 seconds apart.
    RunResult clockB =
        runCandyScript("record-clock-b", log + "tree\n", {"--level", "1", "--clock", "1700000777"});
    ASSERT_EQ(clockA.exitCode, 0) << clockA.err;
    ASSERT_EQ(clockB.exitCode, 0) << clockB.err;
    EXPECT_TRUE(lines(clockA.out) != lines(clockB.out)) << "--clock does not reach the game";

    // And the input itself mattered: the same waits alone end elsewhere.
    std::string waitsOnly;
    // Keeps just the wait lines of the log, which drops the taps, the drags, the trip to the
    // background and the clock move.
    for (const std::string& line : lines(log)) {
        if (line.rfind("wait", 0) == 0) waitsOnly += line + "\n";
    }
    RunResult idle = runCandyScript("record-idle", waitsOnly + "tree\n", run);
    ASSERT_EQ(idle.exitCode, 0) << idle.err;
    EXPECT_TRUE(lines(idle.out) != lines(original.out)) << "the recorded input did nothing";
}

}  // namespace
}  // namespace hosttest
