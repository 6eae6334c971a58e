// Purchases in the built `candy`, scripted: every opener on the map screen, answered with
// `pay ok` or `pay error` as the host's call-back would, and the store read afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/platform/settings_store.h"
#include "host_support.h"

namespace hosttest {
namespace {

// The player's state before a run. The defaults let a case name only what differs; stamina 5 is
// the full value.
struct Start {
    int coins = 0, diamonds = 0, stamina = 5;
};

struct Stored {
    int coins, diamonds, stamina, brushes;
    bool giftPack;
    // One comma-led entry per purchase attempt that is recorded, so two attempts read ",4,4".
    std::string record;
};

// Writes the starting values and closes the store on return, before the program opens it. A failed
// ASSERT here leaves only this function; the calling test goes on.
void seed(const std::string& dir, const Start& s) {
    auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(dir));
    ASSERT_NE(store, nullptr);
    store->setIntegerForKey("actorCoinNum", s.coins);
    store->setIntegerForKey("actorDiamondNum", s.diamonds);
    store->setIntegerForKey("actorCurrentSMNum", s.stamina);
}

Stored readBack(const std::string& dir) {
    auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(dir));
    // Gives zeros, false and an empty record when the store can't be opened. Stamina is the one
    // value read with a default of 5, so a store that never held it counts as full.
    if (!store) return {};
    return {store->getIntegerForKey("actorCoinNum"),
            store->getIntegerForKey("actorDiamondNum"),
            store->getIntegerForKey("actorCurrentSMNum", 5),
            store->getIntegerForKey("levelId1002"),
            store->getBoolForKey("presentGift"),
            store->getStringForKey("record_xiaofeijilu")};
}

// Runs `script` on the map screen with the data folder `dir`, keeping the run in `name`;
// `extra` are further options.
RunResult runOnMap(const std::string& name, const std::string& dir, const std::string& script,
                   const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--screen", "map", "--clock", "1700006100", "--data", dir};
    args.insert(args.end(), extra.begin(), extra.end());
    return runCandyScript(name, "wait 1\n" + script + "wait 1\n", args);
}

TEST(PayScript, EveryOpenerBuysWithTheScriptsAnswer) {
    struct Case {
        const char* name;
        Start start;
        const char* script;
        Stored expected;
    };
    // In the coin bar cases the record gains ",4" whether the answer is ok or error, but the 42
    // coins come only with ok. The stamina refill costs 20 diamonds, 25 to 5, and needs no pay
    // line. In the last case 5 coins don't buy the brush; the coin panel adds 42, making 47, and
    // the brush count stays 0.
    const Case cases[] = {
        {"coin bar, ok",
         {},
         "tap 60 760\nwait 1\ntap 240 365\npay ok\n",
         {42, 0, 5, 0, false, ",4"}},
        {"coin bar, error",
         {},
         "tap 60 760\nwait 1\ntap 240 365\npay error\n",
         {0, 0, 5, 0, false, ",4"}},
        {"diamond bar, pack 4",
         {},
         "tap 240 760\nwait 1\ntap 152 431\npay ok\n",
         {200, 300, 5, 0, false, ""}},
        {"gift pack instead of the coin panel",
         {.stamina = 0},
         "tap 60 760\nwait 0.5\ntap 206 274\npay ok\n",
         {372, 30, 5, 0, true, ",4"}},
        {"gift pack, error",
         {.stamina = 0},
         "tap 420 760\nwait 0.5\ntap 206 274\npay error\n",
         {0, 0, 0, 0, false, ",4"}},
        {"stamina bar refill",
         {.diamonds = 25, .stamina = 3},
         "tap 420 760\nwait 1\ntap 240 445\n",
         {0, 5, 5, 0, false, ""}},
        {"shop brush",
         {.coins = 20},
         "tap 450 30\nwait 1\ntap 395 575\nwait 1\n",
         {0, 0, 5, 1, false, ""}},
        {"shop short of coins, coin panel over it",
         {.coins = 5},
         "tap 450 30\nwait 1\ntap 395 575\nwait 1\ntap 240 365\npay ok\n",
         {47, 0, 5, 0, false, ",4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder name, and seed writes only coins, diamonds and stamina. The
        // expected brushes, gift flag and record therefore need a folder that starts without an
        // earlier case's store.
        const std::string dir = freshDir("pay_script");
        seed(dir, c.start);
        RunResult run = runOnMap("pay_script_run", dir, c.script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        Stored s = readBack(dir);
        // Compared field by field, so a failure names the value that differs.
        EXPECT_EQ(s.coins, c.expected.coins);
        EXPECT_EQ(s.diamonds, c.expected.diamonds);
        EXPECT_EQ(s.stamina, c.expected.stamina);
        EXPECT_EQ(s.brushes, c.expected.brushes);
        EXPECT_EQ(s.giftPack, c.expected.giftPack);
        EXPECT_EQ(s.record, c.expected.record);
    }
}

// The desktop's confirmation stands for the phone's payment dialog: the back key cancels it
// and leaves the coin panel under it, which the next confirmed purchase then reaches.
TEST(PayScript, TheBackKeyCancelsTheConfirmationAndLeavesItsPanel) {
    // The first tap on the coin pack is cancelled with back, the second is confirmed by the tap at
    // 240 320. The record shows both attempts, while the 42 coins are granted once.
    const std::string dir = freshDir("pay_script_back");
    RunResult run = runOnMap("pay_script_back_run", dir,
                             "tap 60 760\nwait 1\ntap 240 365\nwait 0.5\nback\nwait 0.5\n"
                             "tap 240 365\nwait 0.5\ntap 240 320\n",
                             {"--pay", "ask"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Stored s = readBack(dir);
    EXPECT_EQ(s.coins, 42);
    EXPECT_EQ(s.record, ",4,4");
}

// The script pays without opening a panel first. The run must fail and name the script line, which
// is 2 because runOnMap puts a wait in front.
TEST(PayScript, AnAnswerWithNothingWaitingStopsTheScript) {
    const std::string dir = freshDir("pay_script_none");
    RunResult run = runOnMap("pay_script_none_run", dir, "pay ok\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("line 2: pay: no purchase is waiting for an answer"), std::string::npos)
        << run.err;
}

// With --pay set to ok or error the script needs no pay line of its own. The folder is not seeded,
// so an error leaves the coins at 0.
TEST(PayScript, PayOptionAnswersEveryPurchase) {
    for (const char* mode : {"ok", "error"}) {
        SCOPED_TRACE(mode);
        const std::string dir = freshDir("pay_option");
        RunResult run =
            runOnMap("pay_option_run", dir, "tap 60 760\nwait 1\ntap 240 365\n", {"--pay", mode});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(readBack(dir).coins, std::string(mode) == "ok" ? 42 : 0);
    }
    // A value outside the three accepted ones must be refused with a message that repeats it.
    RunResult bad = runCandy({"--pay", "maybe"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("--pay answers ok, error or ask, not maybe"), std::string::npos);
}

}  // namespace
}  // namespace hosttest
