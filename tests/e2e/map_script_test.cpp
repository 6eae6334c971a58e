// The map screen in the built `candy`, driven by scripts: the loading picture before
// the tiles, the token walk, dragging to the edges, the start panel into a board and
// back, and the stamina countdown across 600 s and midnight.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/platform/settings_store.h"
#include "host_support.h"

namespace hosttest {
namespace {

// The node trees a run printed; its standard output holds nothing else.
std::vector<Json> trees(const RunResult& run) {
    // Lines that are not trees are collected here and reported one by one. ADD_FAILURE marks the
    // test failed without leaving the function, so the trees are still returned and the remaining
    // checks run.
    std::vector<std::string> others;
    std::vector<Json> out = treeLines(run.out, &others);
    for (const std::string& line : others) ADD_FAILURE() << line;
    return out;
}
// The scroll origin of the world map (tag 60): its bottom-left corner.
std::pair<double, double> mapOrigin(const Json& tree) {
    const Json* map = nodeByTag(tree, 60);
    // A missing map gives an origin that no expected value equals, so the comparison fails instead
    // of a null pointer being read.
    if (!map) return {1e9, 1e9};
    return {(*map)["rect"].items.at(0).number, (*map)["rect"].items.at(1).number};
}

// The clock starts at 2023-11-14 23:55:00 UTC, five minutes before midnight. The countdown test
// depends on this and passes its own prefix to fix the time zone.
RunResult runMap(const std::string& name, const std::string& script, const std::string& data,
                 const std::string& prefix = kHeadless) {
    return runCandyScript(name, script,
                          {"--screen", "map", "--clock", "1700006100", "--data", data}, prefix);
}

// The trees are taken at once, after 0.05 s and after a further second: the loading picture, the
// finished map with the token still under way, and the token arrived.
TEST(MapScript, FreshStartShowsLoadingThenTilesInOrderThenTheTokenWalksToLevelOne) {
    RunResult r = runMap("fresh", "tree\nwait 0.05\ntree\nwait 1\ntree\n", freshDir("fresh-data"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<Json> t = trees(r);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_TRUE(drawsInfo(t[0], "images/loading.jpg"));
    EXPECT_FALSE(drawsInfo(t[0], "images/map_"));

    std::vector<std::string> tiles;
    for (const Json* n : allNodes(t[1])) {
        const std::string& info = (*n)["info"].text;
        // The underscore keeps level icons such as images/mapicon1.png out of the tile list.
        if (info.rfind("images/map_", 0) == 0) tiles.push_back(info);
    }
    // Stops the test on a wrong count, since the loop below indexes all 30 entries.
    ASSERT_EQ(tiles.size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(tiles[i], "images/map_" + std::to_string(i + 1) + ".jpg");
    EXPECT_FALSE(drawsInfo(t[1], "images/loading.jpg"));
    EXPECT_TRUE(drawsInfo(t[1], "images/ext_role.png"));
    EXPECT_FALSE(drawsInfo(t[1], "images/mapicon1.png")) << "level 1 opens when the token arrives";

    EXPECT_TRUE(drawsInfo(t[2], "images/mapicon1.png"));
    EXPECT_TRUE(drawsInfo(t[2], "images/ext_map_start_tip.png"));
}

// The first drag asks for -3060, -9700 and is held at -720, -3200. The second moves by +50, +60
// and must give -670, -3140 straight away; if the overshoot were remembered, the map would still
// be stuck at the edge.
TEST(MapScript, DraggingPastTheEdgesStopsThereAndTheNextDragStartsFromTheEdge) {
    RunResult r = runMap("drag",
                         "wait 1\ntree\ndrag 60 700 -3000 -9000 0.2\ntree\n"
                         "drag 100 100 150 160 0.2\ntree\ndrag 100 100 4000 9000 0.2\ntree\n",
                         freshDir("drag-data"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<Json> t = trees(r);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(mapOrigin(t[0]), std::make_pair(0.0, 0.0));
    EXPECT_EQ(mapOrigin(t[1]), std::make_pair(-720.0, -3200.0));
    EXPECT_EQ(mapOrigin(t[2]), std::make_pair(-670.0, -3140.0));
    EXPECT_EQ(mapOrigin(t[3]), std::make_pair(0.0, 0.0));
}

// The four trees follow the tap on level 1, the panel's close, a second opening with start, and
// the back key. Tag 60 is the world map, 500 the start panel and 800 the question before giving
// up.
TEST(MapScript, StartPanelLeadsToTheBoardWhoseBackKeyAsksFirst) {
    RunResult r =
        runMap("flow",
               "wait 1\ntap 215 207\nwait 0.5\ntree\ntap 430 665\nwait 0.2\ntree\n"
               "tap 215 207\nwait 0.5\ntap 240 240\nwait 0.2\ntree\nback\nwait 0.2\ntree\n",
               freshDir("flow-data"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<Json> t = trees(r);
    ASSERT_EQ(t.size(), 4u);
    const Json* panel = nodeByTag(t[0], 500);
    ASSERT_NE(panel, nullptr) << "tapping level 1 drops the start panel";
    EXPECT_TRUE(drawsInfo(t[0], "images/uibg8.png"));
    EXPECT_TRUE(drawsInfo(t[0], "images/startgame.png"));
    EXPECT_EQ(nodeByTag(t[1], 500), nullptr) << "close takes it away";
    EXPECT_EQ(nodeByTag(t[2], 60), nullptr) << "start leaves the map";
    EXPECT_TRUE(drawsInfo(t[2], "images/gamebg.jpg"));
    EXPECT_EQ(nodeByTag(t[3], 60), nullptr) << "back on a level in play stays on the board";
    EXPECT_NE(nodeByTag(t[3], 800), nullptr) << "and asks before giving the level up";
}

TEST(MapScript, CountdownCrossesMidnightAndEndsAtFullStamina) {
    const std::string data = freshDir("countdown-data");
    {
        // The store lives only in this block, so it is closed before the program opens the same
        // file.
        auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(data));
        ASSERT_NE(store, nullptr);
        store->setBoolForKey("presentGift", true);
        store->setIntegerForKey("actorCurrentSMNum", 3);
        store->setIntegerForKey("RecoverSMDay", 20231114);
        // Seconds since the day began: 86100, matching the time of the run's clock, so a full
        // interval of 600 s lies ahead.
        store->setIntegerForKey("RecoverSMTime", 23 * 3600 + 55 * 60);  // the clock's start
        store->setBoolForKey("RoleMove_1", true);
    }
    // Midnight is 300 s away, so +400 lands 100 s into the next day with 600 - 400 = 200 s left. A
    // further +200 ends the interval and brings stamina from 3 to 4. The last two steps of 600 s
    // go past what the fifth unit needs.
    RunResult r = runMap("countdown",
                         "wait 0.1\ntree\nclock +400\nwait 0.1\ntree\nclock +200\nwait 0.1\ntree\n"
                         "clock +600\nwait 0.1\nclock +600\nwait 0.1\ntree\n",
                         data, "TZ=UTC0");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<Json> t = trees(r);
    ASSERT_EQ(t.size(), 4u);
    // Takes the first drawn node of kind "number" as the countdown, and gives "none" when there is
    // no such node, as at full stamina.
    auto countdown = [](const Json& tree) -> std::string {
        for (const DrawnNode& n : drawnNodes(tree))
            if ((*n.node)["kind"].text == "number") return (*n.node)["info"].text;
        return "none";
    };
    EXPECT_EQ(countdown(t[0]), "600");
    EXPECT_EQ(countdown(t[1]), "200") << "counted on across midnight";
    EXPECT_EQ(countdown(t[2]), "600") << "a unit came in; the next interval starts";
    EXPECT_EQ(countdown(t[3]), "none");
    EXPECT_TRUE(drawsInfo(t[3], "images/full.png"));
    EXPECT_FALSE(drawsInfo(t[2], "images/full.png"));
}

TEST(MapScript, UnknownScreenIsRefusedWithOneLine) {
    // The second case names a valid screen but combines it with --level, which must be refused as
    // well.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--screen", "shop"}, {"--screen", "map", "--level", "3"}}) {
        RunResult r = runCandy(args);
        EXPECT_NE(r.exitCode, 0) << args[1];
        // A prefix test: rfind with position 0 can only match at the very start of the message.
        EXPECT_EQ(r.err.rfind("candy: ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
}  // namespace hosttest
