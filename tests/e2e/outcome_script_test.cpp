// The outcome panels in the built `candy`, driven by scripts on level 21 (a timed level
// that ends lost when its 60 seconds run out untouched): the +5 notice, the day's reward
// offer, the failed panel, its skip offer and close, and the offer once a day across
// midnight.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/settings_store.h"
#include "host_support.h"

namespace hosttest {
namespace {

// 2023-11-14 23:53:00 UTC; the runs keep their calendar in UTC.
constexpr long kBeforeMidnight = 1700005980;
// Lets the start notice go and the 60 seconds run out.
constexpr const char* kLoseLevel = "wait 70\n";

// The tags of the panels open in each tree line the run printed.
std::vector<std::vector<int>> panelsPerTree(const RunResult& run) {
    std::vector<std::string> others;
    std::vector<std::vector<int>> out;
    for (const Json& tree : treeLines(run.out, &others)) {
        std::vector<int> tags;
        for (const Json* n : allNodes(tree)) {
            int tag = n->has("tag") ? static_cast<int>((*n)["tag"].number) : -1;
            if (tag == 600 || tag == 700 || tag == 900 || tag == 910 || tag == 940 || tag == 60)
                tags.push_back(tag);
        }
        std::sort(tags.begin(), tags.end());
        out.push_back(tags);
    }
    EXPECT_EQ(others, std::vector<std::string>{}) << "every line of the output is a tree";
    return out;
}

RunResult runLevel21(const std::string& name, const std::string& script, const std::string& data,
                     long clock = kBeforeMidnight) {
    return runCandyScript(name, script,
                          {"--level", "21", "--clock", std::to_string(clock), "--data", data},
                          "TZ=UTC");
}

TEST(OutcomeScript, NoticeRewardFailedPanelSkipOfferAndCloseToTheMap) {
    const std::string data = freshDir("outcome-data");
    RunResult r = runLevel21(
        "outcome-panels",
        std::string("wait 3\ntap 220 35\nwait 1\ntree\ntap 240 362\nwait 0.5\n") + kLoseLevel +
            "tree\ntap 428 518\nwait 1\ntree\ntap 340 180\nwait 1\ntree\n"
            "tap 418 518\nwait 0.5\ntree\ntap 430 580\nwait 0.5\ntree\n",
        data);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::vector<int>> expected = {
        {940},       // +5 on a timed level: the notice
        {910},       // its button closed it; the lost level brings the reward offer first
        {700},       // closing the offer brings the failed panel
        {700, 900},  // skip: the offer over the failed panel
        {700},       // the offer's close leaves the failed panel
        {60},        // close: the world map
    };
    EXPECT_EQ(panelsPerTree(r), expected) << r.out.substr(0, 400);
    auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(data));
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getIntegerForKey("actorCurrentSMNum", -1), 4) << "close costs one unit";
    EXPECT_TRUE(store->getBoolForKey("rewardCoin_20231114_2", false));
}

// The reward offer of a loss comes once a calendar day: a second loss the same day goes
// straight to the failed panel; one whose clock is moved past midnight while the level
// runs (`clock +600`) brings it again.
TEST(OutcomeScript, RewardOfferOnceADayAcrossMidnight) {
    const std::string data = freshDir("outcome-day-data");
    struct Run {
        long clock;
        std::string script;
        int panel;
    };
    for (const Run& run :
         {Run{kBeforeMidnight, "wait 70\ntree\n", 910},
          Run{kBeforeMidnight + 120, "wait 70\ntree\n", 700},
          Run{kBeforeMidnight + 120, "wait 3\nclock +600\nwait 70\ntree\n", 910}}) {
        RunResult r = runLevel21("outcome-day", run.script, data, run.clock);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto trees = panelsPerTree(r);
        ASSERT_EQ(trees.size(), 1u) << r.out.substr(0, 400);
        EXPECT_EQ(trees[0], std::vector<int>{run.panel}) << run.clock;
    }
    auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(data));
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->getBoolForKey("rewardCoin_20231115_2", false));
}

}  // namespace
}  // namespace hosttest
