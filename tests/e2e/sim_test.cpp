// candy-sim's playing options, run as the built binary the way testers run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BoardModel.h"
#include "game/game_layer_harness.h"

namespace {

using temko::BoardState;
using temko::TilePostion;

// Runs candy-sim as a child process and checks its exit status, its JSON lines and its error text.
// runSim collects all three into a SimRun; lines, gridOf and panelOf then pick the output apart.
// Outside the trace runs, output is indexed by position: a state line for the opening board, one
// more for each swap, wait or tap carried out, and an end line where a level ends. Adding an
// option to a command therefore shifts the indexes after it. Runs share state only through what
// the tests pass them, such as a data folder.
struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string and no error, so callers that compare
// contents have to rule that out themselves.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// std::system gives back only a status, so both output streams go through files, read before their
// folder is removed. The folder is named by process id alone: calls within one process must follow
// each other, not overlap.
SimRun runSim(const std::string& args) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sim_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
    // The offscreen and dummy drivers let the binary run without a display or a sound device. args
    // goes in unquoted so that it can hold many options, which leaves quoting any path in it to
    // the caller.
    std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                          std::string(CANDY_BINARY_DIR) + "/tools/candy-sim' --resources '" +
                          CANDY_RESOURCES + "' " + args + " >'" + out + "' 2>'" + err + "'";
    int raw = std::system(command.c_str());
    SimRun r;
    // A run ended by a signal has no exit code; -1 keeps it apart from every real one.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(out);
    r.err = readFile(err);
    std::filesystem::remove_all(dir);
    return r;
}

// A final line end adds no entry: "a\nb\n" gives two lines and empty text none. The size checks
// below count on this, and a blank line in between does count.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) out.push_back(line);
    return out;
}

std::string fixture(const std::string& name) {
    return std::string(CANDY_FIXTURES) + "/board/" + name;
}

TEST(CandySim, SameSeedGivesTheSameGameAndAnotherSeedAnother) {
    SimRun a = runSim("--level 50 --seed 7 --autoplay --trace");
    SimRun b = runSim("--level 50 --seed 7 --autoplay --trace");
    SimRun c = runSim("--level 50 --seed 8 --autoplay --trace");
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
    auto out = lines(a.out);
    // back() on an empty vector is undefined, so the test has to stop here if nothing was printed.
    ASSERT_FALSE(out.empty());
    // rfind with position 0 can match only at the start of the line, which makes this a prefix
    // test: 0 when the line begins so, npos otherwise.
    EXPECT_EQ(out.back().rfind("{\"event\":\"end\",\"result\":", 0), 0u) << out.back();
    EXPECT_NE(a.out.find("{\"event\":\"cleared\""), std::string::npos);
    EXPECT_NE(a.out.find("{\"event\":\"effect\",\"id\":10}"), std::string::npos);
    EXPECT_NE(a.out.find("{\"event\":\"store\",\"key\":\"levelScore50\""), std::string::npos);
}

TEST(CandySim, StateLinesShowTheBoardRowsOuterAndEachSwapThroughTheTouchPath) {
    SimRun r = runSim("--level 21 --level-file '" + fixture("one_move_board.tmx") +
                      "' --seed 1 --swap 0,0,1,0 --swap 4,4,3,4");
    ASSERT_EQ(r.status, 0) << r.err;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 3u);
    // Row 4 of the file is "caadafabc": c = 31, a = 29, d = 32, f = 34, b = 30.
    EXPECT_NE(out[0].find("[31,29,29,32,29,34,29,30,31]"), std::string::npos) << out[0];
    EXPECT_NE(out[0].find("\"limit\":60,\"busy\":0,\"over\":false"), std::string::npos);
    // The whole line is compared, so a refused swap may change neither the grid nor the score nor
    // the limit shown.
    EXPECT_EQ(out[1], out[0]) << "a refused swap leaves the board as it was";
    // The next check passes when a text is absent, so the score field must first be shown to be
    // there at all.
    EXPECT_NE(out[2].find("\"score\":"), std::string::npos);
    // Swapping x 4 with x 3 in the row above turns "caada" into "caaad": three a's side by side at
    // x 1 to 3.
    EXPECT_EQ(out[2].find("\"score\":0,"), std::string::npos) << "the second swap made a line";
}

TEST(CandySim, SwapAskedForAfterTheLevelEndedFails) {
    std::string swaps;
    // Refused swaps still use a little of the clock. One is too short to show in the limit, but
    // 120 outlast the 60 this level starts with, so a later swap meets a finished level.
    for (int i = 0; i < 120; ++i) swaps += " --swap 0,0,1,0";
    SimRun r =
        runSim("--level 21 --level-file '" + fixture("one_move_board.tmx") + "' --seed 1" + swaps);
    EXPECT_NE(r.status, 0);
    auto err = lines(r.err);
    ASSERT_EQ(err.size(), 1u) << r.err;
    EXPECT_NE(err[0].find("after the level ended"), std::string::npos);
    EXPECT_NE(r.out.find("{\"event\":\"end\",\"result\":\"failed\",\"score\":0,\"stars\":0}"),
              std::string::npos);
}

// Games recorded with candy-sim before the board's rules moved out of the animated layer;
// the same seed and swaps must still give the same trace, byte for byte.
TEST(CandySim, RecordedGamesReplayByteForByte) {
    std::string dir = std::string(CANDY_FIXTURES) + "/traces/";
    std::ifstream cases(dir + "cases.txt");
    ASSERT_TRUE(cases) << dir << "cases.txt";
    int replayed = 0;
    for (std::string line; std::getline(cases, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream words(line);
        std::string name, args, word;
        // The first word of a case names the file with the expected trace; the rest of the line is
        // the command that must reproduce it.
        words >> name;
        while (words >> word) {
            args += " " + word;
            // A level file is listed by its bare name, so the word after the option is read here
            // and put back as a quoted path: "--level-file a.tmx" becomes "--level-file
            // '<dir>a.tmx'". The loop then goes on with the word after it.
            if (word == "--level-file" && words >> word) args += " '" + dir + word + "'";
        }
        SimRun r = runSim(args);
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        std::string expected = readFile(dir + name);
        // A missing trace reads as empty and would match a run that printed nothing.
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_EQ(r.out, expected) << name << " no longer replays as recorded";
        ++replayed;
    }
    // Without a lower bound, a list cut short or holding only comments would pass with little or
    // nothing compared.
    EXPECT_GE(replayed, 8);
}

// The 81 numbers of a state line's grid ("mask" or "board"), rows outer, as [x][y].
temko::BoardGrid gridOf(const std::string& stateLine, const std::string& name) {
    temko::BoardGrid grid;
    size_t at = stateLine.find("\"" + name + "\":[");
    EXPECT_NE(at, std::string::npos) << name << " in " << stateLine;
    // EXPECT has recorded the failure but does not leave the function; going on would use npos as
    // an offset.
    if (at == std::string::npos) return grid;
    // The 3 covers the two quotes and the colon: for "mask" p moves 4 + 3 = 7 characters and
    // stands on the opening bracket, which the loop skips.
    const char* p = stateLine.c_str() + at + name.size() + 3;
    for (int i = 0; i < 81; ++i) {
        while (*p == '[' || *p == ']' || *p == ',') ++p;
        char* end = nullptr;
        // The numbers come row by row, so i % 9 is x and i / 9 is y: number 31, counted from 0,
        // lands in [4][3]. strtol leaves end on the comma or bracket after the number, where the
        // next round starts.
        grid[i % 9][i / 9] = static_cast<int>(std::strtol(p, &end, 10));
        p = end;
    }
    return grid;
}

std::string writeStillBoard() {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("sim_still_" + std::to_string(::getpid()) + ".tmx"))
                           .string();
    // The temporary stream closes with this statement, so the level is complete on disk when its
    // path is returned. Removing the file is left to the caller.
    std::ofstream(path) << temko::testing::levelTmx(
        temko::testing::parseBoard(temko::testing::stillRows()));
    return path;
}

TEST(CandySim, WaitLetsTheNoMoveNoticeAndReRollComeSoAScriptedGameGoesOn) {
    std::string file = writeStillBoard();
    std::string level = "--level 23 --level-file '" + file + "' --seed 4";

    // Without waiting, the swap comes before the notice: refused, and the game is stuck.
    SimRun refused = runSim(level + " --swap 0,0,1,0");
    ASSERT_EQ(refused.status, 0) << refused.err;
    auto before = lines(refused.out);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[1], before[0]);

    SimRun waited = runSim(level + " --wait 4");
    ASSERT_EQ(waited.status, 0) << waited.err;
    auto states = lines(waited.out);
    ASSERT_EQ(states.size(), 2u);
    // Where a move lies after the re-roll depends on the random stream, so no swap can be written
    // down in advance. The printed state is turned back into a board model, and the model's own
    // rules pick one.
    BoardState state;
    state.mask = gridOf(states[1], "mask");
    state.candies = gridOf(states[1], "board");
    EXPECT_NE(state.candies, gridOf(states[0], "board")) << "the board was re-rolled";
    EXPECT_NE(states[1].find("\"busy\":0"), std::string::npos) << states[1];
    auto moves = temko::legalMoves(state);
    ASSERT_FALSE(moves.empty()) << states[1];

    auto [a, b] = moves.front();
    std::string swap = std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(b.x) +
                       "," + std::to_string(b.y);
    // This is a new process that has to reach the same re-rolled board from the same level, seed
    // and wait, or the swap worked out above would not fit. Comparing after[1] with states[1]
    // confirms that it did.
    SimRun played = runSim(level + " --wait 4 --swap " + swap);
    ASSERT_EQ(played.status, 0) << played.err;
    auto after = lines(played.out);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[1], states[1]);
    EXPECT_EQ(after[2].find("\"score\":0,"), std::string::npos) << after[2];
    EXPECT_NE(after[2].find("\"limit\":49,"), std::string::npos) << after[2];
    std::filesystem::remove(file);
}

TEST(CandySim, WaitRunsATimedLevelsClockBetweenSwapsInTheOrderGiven) {
    std::string level = "--level 21 --level-file '" + fixture("one_move_board.tmx") + "' --seed 1";
    SimRun r = runSim(level + " --wait 30 --swap 4,4,3,4 --wait 10.5");
    ASSERT_EQ(r.status, 0) << r.err;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_NE(out[0].find("\"score\":0,\"limit\":60,"), std::string::npos) << out[0];
    EXPECT_NE(out[1].find("\"score\":0,\"limit\":30,"), std::string::npos) << out[1];
    EXPECT_EQ(out[2].find("\"score\":0,"), std::string::npos) << "the swap made a line";
    // The swap's cascade took a few seconds of the clock too.
    int limitAfterSwap = std::stoi(out[2].substr(out[2].find("\"limit\":") + 8));
    // The 8 is the length of "limit": with its quotes and colon; stoi stops by itself at the first
    // character that is not part of the number.
    int limitAfterWait = std::stoi(out[3].substr(out[3].find("\"limit\":") + 8));
    EXPECT_LE(limitAfterSwap, 30);
    // Only whole seconds are compared, so the half second of the 10.5 wait does not show: 27 after
    // the swap would have to become 17.
    EXPECT_EQ(limitAfterWait, limitAfterSwap - 10);

    // Waiting past the end ends the level; a swap after that is refused with a reason.
    SimRun late = runSim(level + " --wait 70 --swap 4,4,3,4");
    // 3 is the status for a well-formed command that the game can no longer carry out; a malformed
    // argument such as a tap outside the frame gives 2.
    EXPECT_EQ(late.status, 3);
    auto lateOut = lines(late.out);
    // The lines are the opening state, the state after the wait and the end event. The refused
    // swap prints no state.
    ASSERT_EQ(lateOut.size(), 3u);
    EXPECT_NE(lateOut[1].find("\"limit\":0,\"busy\":0,\"over\":true"), std::string::npos);
    EXPECT_EQ(lateOut[2], "{\"event\":\"end\",\"result\":\"failed\",\"score\":0,\"stars\":0}");
    EXPECT_NE(late.err.find("after the level ended"), std::string::npos);
}

TEST(CandySim, BadArgumentsAndUnplayableLevelsExitWithOneLineReason) {
    // The swap names two cells that are not neighbours, the size lacks its height, and the waits
    // try zero, a negative number and one beyond the longest accepted.
    const char* bad[] = {"",
                         "--level 0",
                         "--level 5 --swap 0,0,2,0",
                         "--level 5 --size 480",
                         "--level 5 --seed x",
                         "--level 5 --bogus",
                         "--level 5 --wait",
                         "--level 5 --wait x",
                         "--level 5 --wait 0",
                         "--level 5 --wait -2",
                         "--level 5 --wait 4000",
                         "--level"};
    for (const char* args : bad) {
        SimRun r = runSim(args);
        EXPECT_NE(r.status, 0) << args;
        // Exactly one line is allowed, so a usage text or a library's warning printed beside the
        // reason fails the test too.
        EXPECT_EQ(lines(r.err).size(), 1u) << args << ": " << r.err;
    }
    SimRun missing = runSim("--level 30 --level-file '" + fixture("no_board_cell.tmx") + "'");
    EXPECT_NE(missing.status, 0);
    ASSERT_EQ(lines(missing.err).size(), 1u) << missing.err;
    EXPECT_NE(missing.err.find("no_board_cell.tmx"), std::string::npos);
    // Empty output shows that the level was turned down before its opening state was printed.
    EXPECT_TRUE(missing.out.empty());
}

TEST(CandySim, SwapsLandOnTheirCellsWhateverTheScreenSize) {
    // None of these has the 3:5 shape of the 480 x 800 frame, so the game cannot simply fill the
    // window. A swap whose touches were mapped wrongly would miss its cells and leave the score at
    // 0.
    for (const char* size : {"360x800", "480x640", "720x1280"}) {
        SimRun r = runSim(std::string("--size ") + size + " --level 21 --level-file '" +
                          fixture("one_move_board.tmx") + "' --seed 1 --swap 4,4,3,4");
        ASSERT_EQ(r.status, 0) << size << ": " << r.err;
        auto out = lines(r.out);
        ASSERT_EQ(out.size(), 2u) << size;
        EXPECT_EQ(out[1].find("\"score\":0,"), std::string::npos) << size;
    }
}

TEST(CandySim, DataFolderKeepsTheStoreBetweenRuns) {
    std::string data =
        (std::filesystem::temp_directory_path() / ("sim_data_" + std::to_string(::getpid())))
            .string();
    // The test does not create the folder, so the first run also has to manage with one that is
    // not there yet.
    SimRun first = runSim("--level 4 --seed 2 --trace --data '" + data + "'");
    SimRun second = runSim("--level 4 --seed 2 --trace --data '" + data + "'");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string event = "{\"event\":\"analytics\",\"name\":\"valid_user\"}";
    EXPECT_NE(first.out.find(event), std::string::npos);
    EXPECT_EQ(second.out.find(event), std::string::npos) << "reported once per installation";
    std::filesystem::remove_all(data);
}

TEST(CandySim, ScreenshotSavesTheFinalFrameAsPng) {
    std::string png = (std::filesystem::temp_directory_path() /
                       ("sim_shot_" + std::to_string(::getpid()) + ".png"))
                          .string();
    SimRun r = runSim("--level 12 --seed 3 --size 240x400 --screenshot '" + png + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string data = readFile(png);
    // The PNG signature alone takes 8 bytes, so an image must be longer. The letters compared next
    // follow its first byte, hence the offset of 1.
    ASSERT_GT(data.size(), 8u);
    EXPECT_EQ(data.substr(1, 3), "PNG");
    std::filesystem::remove(png);
}

}  // namespace

// --- the outcome panels, pressed headless with --tap (points of the 480 x 800 frame) ---

namespace {

// Where the panels' buttons rest: the passed and failed panels drop 710 units, the
// reward offer 180, the timed-level notice rises 380.
constexpr const char* kRewardClose = "428,518";
// These points are fixed, not looked up in the running game: when a button or its panel's resting
// place moves, its point here has to move too.
constexpr const char* kFailedContinue = "140,180";
constexpr const char* kFailedClose = "430,580";
constexpr const char* kPassedReplay = "140,170";
constexpr const char* kPassedNext = "340,170";

// Naming the file as well as the number makes the run use the recorded board, whatever the
// resources hold for that level.
std::string traceLevel(int level) {
    return "--level " + std::to_string(level) + " --level-file '" + CANDY_FIXTURES +
           "/traces/level" + std::to_string(level) + ".tmx'";
}

// A state without a panel field gives an empty string, which the tests compare against to show
// that no panel is open.
std::string panelOf(const std::string& state) {
    size_t at = state.find("\"panel\":\"");
    if (at == std::string::npos) return "";
    // 9 is the length of "panel":" with its three quotes and colon, so at lands on the first
    // character of the value.
    at += 9;
    return state.substr(at, state.find('"', at) - at);
}

// A fresh data folder whose store holds `ints` and `flags`.
std::string dataFolder(const std::string& name,
                       const std::vector<std::pair<std::string, int>>& ints,
                       const std::vector<std::string>& flags = {}) {
    std::string data =
        (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid())))
            .string();
    // Settings left by an earlier run under the same process id would otherwise leak into this
    // one.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // The store is closed when it goes out of scope on return, before the caller starts the game
    // on the same file.
    auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(data));
    EXPECT_TRUE(store) << data;
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded above
    // and the null store is handled here.
    if (!store) return data;
    for (const auto& [key, value] : ints) store->setIntegerForKey(key, value);
    for (const auto& key : flags) store->setBoolForKey(key, true);
    return data;
}

TEST(CandySimOutcome, LostLevelOffersTheRewardThenContinuesWithFiveMovesThenClosesToTheMap) {
    std::string data =
        dataFolder("sim_outcome_lost", {{"levelId1001", 1}, {"actorCurrentSMNum", 3}});
    // Options are carried out in the order given. The first autoplay loses the level, two taps
    // close the offer and continue, the second autoplay loses again, and the last tap closes the
    // failed panel.
    SimRun r =
        runSim(traceLevel(7) + " --seed 5 --data '" + data + "' --autoplay --tap " + kRewardClose +
               " --tap " + kFailedContinue + " --autoplay --tap " + kFailedClose);
    ASSERT_EQ(r.status, 0) << r.err;
    auto out = lines(r.out);
    // Each autoplay adds an end line and each tap a state line after the opening one: 1 + 1 + 2 +
    // 1 + 1 = 6.
    ASSERT_EQ(out.size(), 6u) << r.out;
    EXPECT_EQ(out[1].rfind("{\"event\":\"end\",\"result\":\"failed\"", 0), 0u) << out[1];
    EXPECT_EQ(panelOf(out[2]), "failed") << "the reward offer closed onto the failed panel";
    EXPECT_NE(out[2].find("\"limit\":0,"), std::string::npos);
    EXPECT_EQ(panelOf(out[3]), "") << out[3];
    EXPECT_NE(out[3].find("\"limit\":5,\"busy\":0,\"over\":false"), std::string::npos) << out[3];
    EXPECT_EQ(out[4].rfind("{\"event\":\"end\",\"result\":\"failed\"", 0), 0u) << out[4];
    // No second reward offer today: the close under where it would be reaches the failed panel.
    EXPECT_EQ(out[5], "{\"event\":\"state\",\"screen\":\"map\"}");

    auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(data));
    ASSERT_TRUE(store);
    // Both counts end one below what the folder was filled with, 1 to 0 and 3 to 2, although the
    // level was lost twice.
    EXPECT_EQ(store->getIntegerForKey("levelId1001", -1), 0);
    EXPECT_EQ(store->getIntegerForKey("actorCurrentSMNum", -1), 2);
    // The database is closed before the folder under it is removed.
    store.reset();
    std::filesystem::remove_all(data);
}

// Level 2 of the recorded games ends with three stars: the reward offer, then the passed
// panel (the lottery after that level was already seen), whose replay starts the level
// anew and whose next leads to the map.
TEST(CandySimOutcome, PassedPanelReplaysTheLevelOrLeadsToTheMap) {
    struct Case {
        const char* tap;
        std::string last;
    };
    for (const Case& c : {Case{kPassedReplay, "board"}, Case{kPassedNext, "map"}}) {
        // Each case gets a folder of its own making, so the win and reward stored by the first do
        // not change what the second is offered.
        std::string data = dataFolder("sim_outcome_passed", {}, {"PaiDuiLevel_2"});
        SimRun r = runSim(traceLevel(2) + " --seed 3 --data '" + data + "' --autoplay --tap " +
                          kRewardClose + " --tap " + c.tap);
        // Removed ahead of the checks, because a failing ASSERT leaves the test at once.
        std::filesystem::remove_all(data);
        ASSERT_EQ(r.status, 0) << r.err;
        auto out = lines(r.out);
        ASSERT_EQ(out.size(), 4u) << r.out;
        EXPECT_NE(out[1].find("\"result\":\"passed\""), std::string::npos) << out[1];
        EXPECT_EQ(panelOf(out[2]), "passed") << out[2];
        if (c.last == "map") {
            EXPECT_EQ(out[3], "{\"event\":\"state\",\"screen\":\"map\"}");
        } else {
            EXPECT_EQ(out[3].rfind("{\"event\":\"state\",\"level\":2,", 0), 0u) << out[3];
            EXPECT_NE(out[3].find("\"busy\":0,\"over\":false"), std::string::npos) << out[3];
            EXPECT_EQ(out[3].find("\"limit\":0,"), std::string::npos) << "a new game's limit";
            EXPECT_EQ(panelOf(out[3]), "");
        }
    }
}

TEST(CandySimOutcome, ExtraMovesOnATimedLevelShowTheNoticeAndItsButtonClosesIt) {
    // The first tap asks for extra moves, which brings up the notice on a level played against the
    // clock, and the second presses the notice's button. The swap then shows that touches reach
    // the board again.
    SimRun r = runSim("--level 21 --level-file '" + fixture("one_move_board.tmx") +
                      "' --seed 1 --tap 220,35 --tap 240,362 --swap 4,4,3,4");
    ASSERT_EQ(r.status, 0) << r.err;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 4u) << r.out;
    EXPECT_EQ(panelOf(out[1]), "tip");
    EXPECT_EQ(panelOf(out[2]), "");
    EXPECT_EQ(out[3].find("\"score\":0,"), std::string::npos) << "play goes on after the notice";
}

TEST(CandySimOutcome, TapOutsideTheFrameOrAfterLeavingTheBoardIsRefused) {
    // The frame is 480 points wide, so an x of 500 lies outside it and is rejected as a bad
    // argument.
    SimRun outside = runSim("--level 4 --tap 500,10");
    EXPECT_EQ(outside.status, 2);
    EXPECT_NE(outside.err.find("--tap takes X,Y"), std::string::npos) << outside.err;
    std::string data = dataFolder("sim_outcome_off", {}, {"PaiDuiLevel_2"});
    // The second tap leads from the passed panel to the map, so the swap after it finds no board
    // to play on.
    SimRun off = runSim(traceLevel(2) + " --seed 3 --data '" + data + "' --autoplay --tap " +
                        std::string(kRewardClose) + " --tap " + kPassedNext + " --swap 0,0,1,0");
    EXPECT_EQ(off.status, 3);
    EXPECT_NE(off.err.find("off the board"), std::string::npos) << off.err;
    std::filesystem::remove_all(data);
}

}  // namespace
