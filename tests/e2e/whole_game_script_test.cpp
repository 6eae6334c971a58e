// A new player through the whole game in the built `candy`, one script a launch on one
// data folder, with a tree at every step: the title, the first-start lottery (and not on
// the second launch), the map, the side menu's switches and help, a level's start panel,
// the exit question on the board (continue, then end into the failed panel), exit from
// the map to the title, quitting from the title; then a second launch that plays level 1
// to a win with a fixed seed, the passed panel, the map with the token's walk, and back
// to the title and out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "BoardModel.h"
#include "BoardRules.h"
#include "LevelFile.h"
#include "LevelTables.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "host_support.h"

namespace hosttest {
namespace {

// The tree lines of a run, every line of its output being one.
std::vector<Json> trees(const RunResult& run) {
    std::vector<std::string> others;
    std::vector<Json> out = treeLines(run.out, &others);
    EXPECT_EQ(others, std::vector<std::string>{}) << "every line of the output is a tree";
    return out;
}

// The centre of level `level`'s node on the map (the world map, tag 60, holds the level
// buttons tagged with their level), as "X Y" in script points; empty when not shown.
std::string levelNodePoint(const Json& tree, int level) {
    const Json* map = nodeByTag(tree, 60);
    if (!map) return "";
    for (const Json* n : allNodes(*map)) {
        if ((*n)["kind"].text != "menuitem" || (*n)["tag"].number != level) continue;
        const auto& rect = (*n)["rect"].items;
        if (rect.size() != 4) continue;
        char text[48];
        std::snprintf(text, sizeof text, "%.1f %.1f", rect[0].number + rect[2].number / 2,
                      rect[1].number + rect[3].number / 2);
        return text;
    }
    return "";
}

RunResult launch(const std::string& name, const std::string& script, const std::string& data,
                 long seed) {
    return runCandyScript(
        name, script, {"--clock", "1700006100", "--seed", std::to_string(seed), "--data", data});
}

// Screen points of the front end (480 x 800 frame, origin bottom-left).
constexpr const char* kStart = "tap 240 40\n";  // the title's start button
constexpr const char* kMenu = "tap 28 28\n";    // any screen's side-menu button
constexpr const char* kMusic = "tap 59 460\n";  // side menu, slid in
constexpr const char* kEffects = "tap 59 377\n";
constexpr const char* kCalm = "tap 59 543\n";
constexpr const char* kHelp = "tap 59 294\n";
constexpr const char* kExit = "tap 59 211\n";
constexpr const char* kLevelOne = "tap 215 207\n";  // level 1's node on a fresh map
constexpr const char* kPlay = "tap 240 240\n";      // the start panel's start button
constexpr const char* kContinue = "tap 240 280\n";  // the exit question, come to rest
constexpr const char* kEnd = "tap 240 210\n";
constexpr const char* kPassedClose = "tap 430 570\n";

// The swaps a greedy player makes on level 1 from `seed` (the most points each move),
// played on the board model with the game's random stream; empty unless all of the
// level's moves are played and the score reaches one star.
std::vector<std::pair<temko::TilePostion, temko::TilePostion>> winningSwaps(
    long seed, temko::board::Geometry* geometry, int* finalScore) {
    using namespace temko;
    const int level = 1;
    LevelFile file;
    std::string reason;
    EXPECT_TRUE(readLevelFile(std::string(CANDY_RESOURCES) + "/map/1.tmx",
                              level_tables::firstGid(level), &file, &reason))
        << reason;
    engine::Random48 random(seed);
    auto draw = [&random] { return random.lrand48(); };
    BoardState state = startingBoard(file, level, level_tables::firstGid(level), draw);
    *geometry = board::measureBoard(state.candies);
    settleBoard(state, draw);
    std::vector<std::pair<TilePostion, TilePostion>> swaps;
    int score = 0;
    for (int move = 0; move < level_tables::limit(level); ++move) {
        auto legal = legalMoves(state);
        if (legal.empty()) return {};
        std::size_t best = 0;
        int bestPoints = -1;
        for (std::size_t i = 0; i < legal.size(); ++i) {
            BoardState trial = state;
            engine::Random48 copy = random;
            MoveOutcome out = playMove(trial, legal[i].first, legal[i].second,
                                       [&copy] { return copy.lrand48(); });
            if (out.points > bestPoints) {
                bestPoints = out.points;
                best = i;
            }
        }
        score += playMove(state, legal[best].first, legal[best].second, draw).points;
        swaps.push_back(legal[best]);
    }
    if (score < level_tables::starScores(level)[0]) return {};
    *finalScore = score;
    return swaps;
}

std::string cellPoint(const temko::board::Geometry& g, temko::TilePostion c) {
    temko::board::Point p = temko::board::tilePoint(g, 1.f, 1.f, c.x, c.y);
    char text[48];
    std::snprintf(text, sizeof text, "%.1f %.1f", p.x + 25.f, p.y + 25.f);
    return text;
}

TEST(WholeGameScript, ANewPlayerFromLaunchToQuittingAndAWinOnTheSecondLaunch) {
    const std::string data = freshDir("whole-game-data");

    // --- first launch: every screen and panel of the front end ---
    std::string first = "wait 0.5\ntree\n";                                   // 0 title
    first += std::string(kStart) + "wait 1.5\ntree\n";                        // 1 lottery
    first += "back\nwait 0.5\ntree\n";                                        // 2 title again
    first += std::string(kStart) + "wait 2\ntree\n";                          // 3 map
    first += std::string(kMenu) + "wait 0.5\ntree\n";                         // 4 side menu
    first += std::string(kMusic) + kEffects + kCalm + "wait 0.1\ntree\n";     // 5 switches
    first += std::string(kHelp) + "wait 0.5\ntree\n";                         // 6 help page 1
    first += "tap 440 480\nwait 0.1\ntree\n";                                 // 7 help page 2
    first += "tap 430 720\nwait 0.3\ntree\n";                                 // 8 help closed
    first += std::string(kLevelOne) + "wait 0.8\ntree\n";                     // 9 start panel
    first += std::string(kPlay) + "wait 4\ntree\n";                           // 10 board
    first += std::string(kMenu) + "wait 0.5\n" + kExit + "wait 0.6\ntree\n";  // 11 question
    first += std::string(kContinue) + "wait 0.3\ntree\n";                     // 12 board again
    first += std::string(kMenu) + "wait 0.5\n" + kExit + "wait 0.6\n" + kEnd +
             "wait 1\ntree\n";                                                // 13 failed panel
    first += "back\nwait 2\ntree\n";                                          // 14 map
    first += std::string(kMenu) + "wait 0.5\n" + kExit + "wait 0.5\ntree\n";  // 15 title
    first += "back\ntree\n";                                                  // quits
    RunResult r = launch("whole-game-1", first, data, 1);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("the game ended at script line"), std::string::npos) << r.err;
    std::vector<Json> t = trees(r);
    ASSERT_EQ(t.size(), 16u) << r.out;

    EXPECT_TRUE(drawsInfo(t[0], "images/fengmian_logo.png")) << "launch shows the title";
    EXPECT_NE(nodeByTag(t[0], 52), nullptr);
    EXPECT_TRUE(drawsInfo(t[1], "images/fengmian_logo.png")) << "the title stays under the lottery";
    EXPECT_TRUE(drawsInfo(t[1], "images/ext_paidui_bg.png")) << "the first-start lottery";
    EXPECT_FALSE(drawsInfo(t[2], "images/ext_paidui_bg.png")) << "back leaves the lottery";
    EXPECT_NE(nodeByTag(t[3], 60), nullptr) << "the second start goes to the map";
    EXPECT_NE(nodeByTag(t[4], 100), nullptr);
    EXPECT_NE(nodeByTag(t[4], 150), nullptr);
    EXPECT_TRUE(drawsInfo(t[4], "images/an_ye.png"));
    EXPECT_TRUE(drawsInfo(t[5], "images/2an_ye.png")) << "music off";
    EXPECT_TRUE(drawsInfo(t[5], "images/2an_yx.png")) << "effects off";
    EXPECT_TRUE(drawsInfo(t[5], "images/an_hy.png")) << "calm effects on";
    EXPECT_TRUE(drawsInfo(t[6], "images/help_1.png"));
    EXPECT_EQ(nodeByTag(t[6], 100), nullptr) << "the help comes in place of the side menu";
    EXPECT_TRUE(drawsInfo(t[7], "images/help_2.png"));
    EXPECT_EQ(nodeByTag(t[8], 110), nullptr);
    EXPECT_NE(nodeByTag(t[9], 500), nullptr) << "level 1's start panel";
    EXPECT_TRUE(drawsInfo(t[10], "images/gamebg.jpg"));
    EXPECT_EQ(nodeByTag(t[10], 60), nullptr);
    EXPECT_NE(nodeByTag(t[11], 800), nullptr) << "the board's exit asks first";
    EXPECT_TRUE(drawsInfo(t[11], "images/an_jx.png"));
    EXPECT_EQ(nodeByTag(t[12], 800), nullptr) << "continue";
    EXPECT_TRUE(drawsInfo(t[12], "images/gamebg.jpg"));
    EXPECT_NE(nodeByTag(t[13], 700), nullptr) << "end opens the failed panel";
    EXPECT_EQ(nodeByTag(t[13], 800), nullptr);
    EXPECT_NE(nodeByTag(t[14], 60), nullptr) << "the failed panel's close leads to the map";
    EXPECT_TRUE(drawsInfo(t[15], "images/fengmian_logo.png")) << "exit on the map shows the title";
    EXPECT_EQ(nodeByTag(t[15], 60), nullptr);

    {
        auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(data));
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->getBoolForKey("isplaymusic", true));
        EXPECT_FALSE(store->getBoolForKey("isplayeffect", true));
        EXPECT_TRUE(store->getBoolForKey("calmEffects", false));
        EXPECT_FALSE(store->getBoolForKey("30dayTag", true));
        EXPECT_EQ(store->getIntegerForKey("finishedLevel", 0), 0);
    }

    // --- second launch: level 1 played to a win ---
    temko::board::Geometry geometry;
    long seed = 0;
    int score = 0;
    std::vector<std::pair<temko::TilePostion, temko::TilePostion>> swaps;
    for (long s = 1; s <= 40 && swaps.empty(); ++s) {
        swaps = winningSwaps(s, &geometry, &score);
        seed = s;
    }
    ASSERT_FALSE(swaps.empty()) << "no seed lets the greedy player win level 1";
    // The map now opens scrolled to the player's level; a first look finds level 1 on it.
    r = launch("whole-game-look", std::string("wait 0.5\n") + kStart + "wait 2\ntree\nback\nback\n",
               data, seed);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    t = trees(r);
    ASSERT_EQ(t.size(), 1u) << r.out;
    const std::string levelOne = levelNodePoint(t[0], 1);
    ASSERT_FALSE(levelOne.empty()) << r.out;

    std::string second = "wait 0.5\ntree\n";           // 0 title
    second += std::string(kStart) + "wait 2\ntree\n";  // 1 the map, no lottery
    second += "tap " + levelOne + "\nwait 0.8\n" + kPlay + "wait 6\n";
    for (const auto& [a, b] : swaps) {
        second +=
            "drag " + cellPoint(geometry, a) + " " + cellPoint(geometry, b) + " 0.2\nwait 8\n";
    }
    // A three-star win first offers the day's reward, and the lottery drops in over the
    // passed panel; the back key closes each in turn, the passed panel last, to the map.
    const bool threeStars = score >= temko::level_tables::starScores(1)[2];
    second += "wait 3\ntree\n";  // 2 over the won board
    if (threeStars) {
        second += "back\nwait 1.5\ntree\n";  // 3 the passed panel with the lottery over it
        second += "back\nwait 1\ntree\n";    // 4 the passed panel
    }
    second += "back\nwait 4\ntree\n";    // the map after the walk
    second += "back\nwait 0.5\ntree\n";  // the title
    second += "back\n";
    r = launch("whole-game-2", second, data, seed);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    t = trees(r);
    ASSERT_EQ(t.size(), threeStars ? 7u : 5u) << r.out;
    EXPECT_TRUE(drawsInfo(t[0], "images/fengmian_logo.png"));
    EXPECT_NE(nodeByTag(t[1], 60), nullptr) << "no lottery on the second launch";
    EXPECT_FALSE(drawsInfo(t[1], "images/ext_paidui_bg.png"));
    if (threeStars) {
        EXPECT_NE(nodeByTag(t[2], 910), nullptr) << "the reward offer after three stars";
        EXPECT_NE(nodeByTag(t[3], 600), nullptr);
        EXPECT_TRUE(drawsInfo(t[3], "images/ext_paidui_bg.png")) << "the lottery after three stars";
        EXPECT_NE(nodeByTag(t[4], 600), nullptr);
        EXPECT_FALSE(drawsInfo(t[4], "images/ext_paidui_bg.png"));
    } else {
        EXPECT_NE(nodeByTag(t[2], 600), nullptr) << "level 1 won with seed " << seed;
    }
    const Json& map = t[t.size() - 2];
    EXPECT_NE(nodeByTag(map, 60), nullptr) << "the passed panel leads to the map";
    EXPECT_TRUE(drawsInfo(map, "images/mapicon2.png")) << "level 2 is open on the map";
    EXPECT_TRUE(drawsInfo(t.back(), "images/fengmian_logo.png"));
    {
        auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(data));
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getIntegerForKey("finishedLevel", 0), 1);
        EXPECT_GE(store->getIntegerForKey("levelStar1", 0), 1);
        EXPECT_TRUE(store->getBoolForKey("RoleMove_2", false)) << "the token walked to level 2";
    }
}

}  // namespace
}  // namespace hosttest
