// The daily lottery in the built programs: the map's lottery button in `candy` scripts (the
// seven-day draw bought, spun and granted; the common refresh counter across midnight) and a
// three-star win in `candy-sim` bringing the lottery over the passed panel, each checked in
// the player store the run leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "LotteryRules.h"
#include "engine/platform/settings_store.h"
#include "host_support.h"

namespace hosttest {
namespace {

// 2023-11-14 23:55:00 UTC; the runs use TZ=UTC0, so midnight is 300 s away.
constexpr int64_t kLateEvening = 1700006100;

// The subtree holding a drawn picture whose name contains `infoPart`, as its parent.
const Json* parentOfDrawn(const Json& tree, const std::string& infoPart) {
    for (const Json* n : allNodes(tree)) {
        if (!n->has("children")) continue;
        for (const Json& child : (*n)["children"].items)
            if (child["info"].text.find(infoPart) != std::string::npos) return n;
    }
    return nullptr;
}
// The prize id the prize panel shows: its one lottery picture.
int shownPrize(const Json& tree) {
    const Json* panel = parentOfDrawn(tree, "images/ext_getitem_bg.png");
    if (!panel) return -2;
    for (const Json& child : (*panel)["children"].items) {
        const std::string& picture = child["info"].text;
        for (int id = 0; id < temko::lottery::kPrizeCount; ++id)
            if (picture == temko::lottery::prizePictures()[id]) return id;
    }
    return -2;
}
std::string tipShown(const Json& tree) {
    for (const DrawnNode& n : drawnNodes(tree)) {
        const std::string& text = (*n.node)["info"].text;
        if (text.rfind("刷新消耗金币:", 0) == 0) return text;
    }
    return "none";
}

std::unique_ptr<engine::SqliteSettingsStore> store(const std::string& data) {
    return engine::SqliteSettingsStore::open(engine::settingsPathIn(data));
}

RunResult runMapScript(const std::string& name, const std::string& script,
                       const std::string& data) {
    return runCandyScript(
        name, script,
        {"--screen", "map", "--seed", "3", "--clock", std::to_string(kLateEvening), "--data", data},
        "TZ=UTC0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
}

// Taps on the 480 x 800 frame: the map's lottery button, and the lottery's start, its exit
// and the purchase panel's OK.
constexpr const char* kLotteryButton = "tap 240 30\n";
constexpr const char* kStart = "tap 340 105\n";
constexpr const char* kExit = "tap 448 765\n";
constexpr const char* kBuy = "tap 240 360\n";

TEST(LotteryScript, MapButtonSellsTheSevenDayDrawSpinsAndStoresThePrize) {
    const std::string data = freshDir("seven-day-data");
    {
        auto s = store(data);
        ASSERT_NE(s, nullptr);
        s->setIntegerForKey("actorDiamondNum", 40);
        s->setIntegerForKey("actorCoinNum", 150);
        s->setIntegerForKey("actorCurrentSMNum", 2);
        s->setBoolForKey("RoleMove_1", true);
    }
    const std::string shot = freshDir("seven-day-shot") + "/prize.png";
    RunResult r = runMapScript("seven-day",
                               std::string("wait 1\n") + kLotteryButton + "wait 1\ntree\n" +
                                   kStart + "wait 0.2\ntree\n" + kBuy + "wait 0.2\ntree\n" +
                                   kStart + "wait 8\ntree\nshot " + shot + "\n",
                               data);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<Json> t = treeLines(r.out);
    ASSERT_EQ(t.size(), 4u) << r.out;
    EXPECT_TRUE(drawsInfo(t[0], "images/ext_paidui_bg.png")) << "the button brings the lottery";
    EXPECT_TRUE(drawsInfo(t[1], "images/paidui_bigMap.png")) << "the week's draw is to be bought";
    EXPECT_FALSE(drawsInfo(t[2], "images/paidui_bigMap.png")) << "bought: the panel goes";
    const int prize = shownPrize(t[3]);
    ASSERT_GE(prize, 0) << "the spin ends on the prize panel";

    auto s = store(data);
    ASSERT_NE(s, nullptr);
    const temko::lottery::Grant g = temko::lottery::grantOf(prize);
    EXPECT_EQ(s->getIntegerForKey("actorDiamondNum"), 0);
    EXPECT_FALSE(s->getBoolForKey("7dayTag"));
    EXPECT_EQ(s->getIntegerForKey("7year"), 2023);
    EXPECT_EQ(s->getIntegerForKey("7month"), 11);
    EXPECT_EQ(s->getIntegerForKey("7day"), 14);
    EXPECT_EQ(s->getIntegerForKey("actorCoinNum"), 150 + g.coins);
    EXPECT_EQ(s->getIntegerForKey("levelId1003"), g.scissors);
    EXPECT_EQ(s->getIntegerForKey("levelId1002"), g.brushes);
    EXPECT_EQ(s->getIntegerForKey("actorCurrentSMNum"), 5) << "the purchase refills stamina";
    EXPECT_NE(readFile(shot).size(), 0u);
}

// Any lottery panel restarts the common refresh counter on a new day; the seven-day draw's
// own counter is kept through the week.
TEST(LotteryScript, CommonRefreshCounterRestartsPastMidnight) {
    const std::string data = freshDir("midnight-data");
    {
        auto s = store(data);
        ASSERT_NE(s, nullptr);
        s->setIntegerForKey("refreshCount", 3);
        s->setIntegerForKey("year", 2023);
        s->setIntegerForKey("month", 11);
        s->setIntegerForKey("day", 14);
        s->setIntegerForKey("7year", 2023);
        s->setIntegerForKey("7month", 11);
        s->setIntegerForKey("7day", 12);
        s->setIntegerForKey("7dayRefreshTag", 1);
        s->setBoolForKey("RoleMove_1", true);
    }
    RunResult r = runMapScript("midnight",
                               std::string("wait 1\n") + kLotteryButton + "wait 1\ntree\n" + kExit +
                                   "wait 0.2\nclock +301\n" + kLotteryButton + "wait 1\ntree\n",
                               data);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<Json> t = treeLines(r.out);
    ASSERT_EQ(t.size(), 2u) << r.out;
    const std::string weekTip =
        temko::lottery::refreshTip(temko::lottery::refreshCost(temko::lottery::kSevenDay, 1));
    EXPECT_EQ(tipShown(t[0]), weekTip);
    EXPECT_EQ(tipShown(t[1]), weekTip);
    const std::string log = r.out + r.err;
    EXPECT_NE(log.find("diffDay is 2"), std::string::npos) << log;
    EXPECT_NE(log.find("diffDay is 3"), std::string::npos) << "past midnight: " << log;

    auto s = store(data);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getIntegerForKey("refreshCount"), 0);
    EXPECT_EQ(s->getIntegerForKey("day"), 15);
    EXPECT_EQ(s->getIntegerForKey("7dayRefreshTag"), 1);
    EXPECT_EQ(s->getIntegerForKey("7day"), 12);
}

struct SimRun {
    int status = -1;
    std::string out;
};
SimRun runSim(const std::string& name, const std::string& args) {
    const std::string dir = freshDir(name);
    const std::string command = "TZ=UTC0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                std::string(CANDY_BINARY_DIR) + "/tools/candy-sim' --resources '" +
                                CANDY_RESOURCES + "' " + args + " >'" + dir + "/out' 2>'" + dir +
                                "/err' </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir + "/out")};
}
std::vector<std::string> lastPanels(const std::string& out) {
    std::vector<std::string> panels;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        Json state;
        std::string error;
        if (parseJson(line, state, error) && state["event"].text == "state")
            panels.push_back(state.has("panel") ? state["panel"].text : "none");
    }
    return panels;
}

// Level 2 played by the hint with seed 2 ends with three stars: closing the day's reward
// offer brings the passed panel with the lottery over it, whose spin stores its prize.
TEST(LotteryScript, ThreeStarWinBringsTheLotteryOverThePassedPanel) {
    const std::string data = freshDir("win-data");
    SimRun r = runSim("win", "--level 2 --seed 2 --data '" + data +
                                 "' --autoplay --tap 428,518 --tap 340,105 --wait 8");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_NE(r.out.find("\"stars\":3"), std::string::npos) << "the game's three-star win";
    // The states after closing the offer, after start and after the spin.
    std::vector<std::string> panels = lastPanels(r.out);
    ASSERT_GE(panels.size(), 3u);
    EXPECT_EQ(panels[panels.size() - 3], "lottery") << "closing the offer brings the lottery";
    EXPECT_EQ(panels[panels.size() - 2], "lottery");
    EXPECT_NE(panels.back(), "passed") << "the prize panel is over the lottery";

    auto s = store(data);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->getBoolForKey("PaiDuiLevel_2")) << "level 2 offers its lottery once";
    EXPECT_EQ(s->getIntegerForKey("refreshCount"), 0);
    // Every common prize a level-2 draw can give at 0 coins is coins: 10, 20 or 50.
    const int coins = s->getIntegerForKey("actorCoinNum");
    EXPECT_TRUE(coins == 10 || coins == 20 || coins == 50) << coins;
}

}  // namespace
}  // namespace hosttest
