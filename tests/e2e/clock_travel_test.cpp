// The built `candy` on the map with the wall clock moved: on within a run (`clock +S`),
// and back between runs on the same data folder (started again with an earlier
// `--clock`), across midnight, a month's end, a leap day and a year's end. The stamina
// countdown must never show a negative or absurd value, a stamina unit comes only for a
// whole interval of time that went forward, and a run started on another calendar day
// gives a gift-pack owner full stamina once (the launch rule), whichever way the clock went.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/settings_store.h"
#include "host_support.h"

namespace hosttest {
namespace {

// Seconds since 1970 of a time in UTC (the runs use TZ=UTC0).
constexpr long long kChristmasMorning = 1387965600;  // 2013-12-25 10:00
constexpr long long kJanuaryEnd = 1391212500;        // 2014-01-31 23:55
constexpr long long kYearEnd = 1388534280;           // 2013-12-31 23:58
constexpr long long kBeforeLeapDay = 1456703940;     // 2016-02-28 23:59
constexpr long long kDay = 86400;

int dayStampOf(long long t) {
    const std::time_t at = static_cast<std::time_t>(t);
    std::tm utc{};
    gmtime_r(&at, &utc);
    return (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
}
int timeOfDayOf(long long t) { return static_cast<int>(t % kDay); }

struct Run {
    long long clock;     // where this run's wall clock starts
    const char* script;  // its commands; each `tree` shows one countdown
};
struct Travel {
    const char* name;
    std::vector<Run> runs;
    std::vector<std::string> countdowns;  // the countdown at each `tree`, over all runs
    int stamina;                          // stored at the end
};

// Stamina 2 of 5, its interval started at the first run's clock.
const Travel kTravels[] = {
    {"ForwardADay",
     {{kChristmasMorning, "wait 0.1\ntree\nclock +86400\nwait 0.1\ntree\n"}},
     {"600", "600"},
     3},
    // Started again on another calendar day, a gift-pack owner begins at full stamina:
    // the launch rule, whichever way the clock went.
    {"BackADayInTheNextRun",
     {{kChristmasMorning, "wait 0.1\nclock +120\nwait 0.1\ntree\n"},
      {kChristmasMorning - kDay, "wait 0.1\ntree\n"}},
     {"480", "none"},
     5},
    {"BackTwoHoursInTheNextRun",
     {{kChristmasMorning, "wait 0.1\nclock +120\nwait 0.1\ntree\n"},
      {kChristmasMorning - 7200, "wait 0.1\ntree\nclock +300\nwait 0.1\ntree\n"}},
     {"480", "600", "300"},
     2},
    {"BackAndForthAgain",
     {{kChristmasMorning, "wait 0.1\ntree\n"},
      {kChristmasMorning - 7200, "wait 0.1\ntree\n"},
      {kChristmasMorning, "wait 0.1\ntree\nclock +100\nwait 0.1\ntree\n"}},
     {"600", "600", "600", "500"},
     3},
    {"AcrossAMonthsEnd",
     {{kJanuaryEnd, "wait 0.1\ntree\nclock +400\nwait 0.1\ntree\nclock +200\nwait 0.1\ntree\n"}},
     {"600", "200", "600"},
     3},
    {"AcrossAYearsEnd",
     {{kYearEnd, "wait 0.1\nclock +120\nwait 0.1\ntree\nclock +480\nwait 0.1\ntree\n"}},
     {"480", "600"},
     3},
    {"OntoALeapDay",
     {{kBeforeLeapDay, "wait 0.1\nclock +60\nwait 0.1\ntree\nclock +86400\nwait 0.1\ntree\n"}},
     {"540", "600"},
     3},
    {"BackAYearThenOn",
     {{kChristmasMorning, "wait 0.1\ntree\n"},
      {kChristmasMorning - 365 * kDay, "wait 0.1\ntree\nclock +599\nwait 0.1\ntree\n"}},
     {"600", "none", "none"},
     5},
    {"BackHalfADayThenOn",
     {{kChristmasMorning, "wait 0.1\ntree\n"},
      {kChristmasMorning - 36000, "wait 0.1\ntree\nclock +599\nwait 0.1\ntree\n"}},
     {"600", "600", "1"},
     2},
};

// Test names and failure lines show the move by its name.
void PrintTo(const Travel& travel, std::ostream* os) { *os << travel.name; }

std::vector<std::string> countdownsIn(const RunResult& run) {
    std::vector<std::string> out;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        Json tree;
        std::string error;
        if (!parseJson(line, tree, error)) {
            ADD_FAILURE() << error;
            continue;
        }
        std::string shown = "none";
        for (const DrawnNode& n : drawnNodes(tree))
            if ((*n.node)["kind"].text == "number") shown = (*n.node)["info"].text;
        out.push_back(shown);
    }
    return out;
}

class ClockTravelRuns : public ::testing::TestWithParam<Travel> {};

TEST_P(ClockTravelRuns, StaminaCountdownOnTheMap) {
    const Travel& travel = GetParam();
    const std::string data = freshDir(std::string("travel-data-") + travel.name);
    {
        auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(data));
        ASSERT_NE(store, nullptr);
        store->setBoolForKey("presentGift", true);
        store->setIntegerForKey("actorCurrentSMNum", 2);
        store->setIntegerForKey("RecoverSMDay", dayStampOf(travel.runs[0].clock));
        store->setIntegerForKey("RecoverSMTime", timeOfDayOf(travel.runs[0].clock));
        store->setBoolForKey("RoleMove_1", true);
    }
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < travel.runs.size(); ++i) {
        const std::string dir = freshDir(std::string("travel-") + travel.name + std::to_string(i));
        writeFile(dir + "/script.txt", travel.runs[i].script);
        RunResult r = runInShell(
            "TZ=UTC0",
            {"--resources", CANDY_RESOURCES, "--offscreen", "--screen", "map", "--clock",
             std::to_string(travel.runs[i].clock), "--data", data, "--script", dir + "/script.txt"},
            dir);
        ASSERT_EQ(r.exitCode, 0) << "run " << i << ": " << r.err;
        for (const std::string& s : countdownsIn(r)) shown.push_back(s);
    }
    EXPECT_EQ(shown, travel.countdowns);
    for (const std::string& s : shown) {
        if (s == "none") continue;
        const int seconds = std::stoi(s);
        EXPECT_GT(seconds, 0);
        EXPECT_LE(seconds, 600);
    }
    auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(data));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getIntegerForKey("actorCurrentSMNum"), travel.stamina);
}

INSTANTIATE_TEST_SUITE_P(Moves, ClockTravelRuns, ::testing::ValuesIn(kTravels),
                         [](const ::testing::TestParamInfo<Travel>& info) {
                             return std::string(info.param.name);
                         });

// The seven-day draw through the map's lottery button, run after run on one data folder
// with the clock moved between them. Before each run the week's draw is taken as bought
// ("7dayTag" false) with two refreshes used; the run opens the lottery and leaves it.
struct WeekRun {
    const char* name;
    long long clock;
    bool windowOver;       // a new window starts: the draw must be bought again
    int storedDay;         // the window's start day of month afterwards
    const char* diffLine;  // the distance the map logs
};
constexpr long long kJanuary28 = 1390910400;  // 2014-01-28 12:00 UTC

TEST(ClockTravelWeekRuns, SevenDayWindowThroughTheMapButton) {
    const WeekRun runs[] = {
        {"first use", kJanuary28, true, 28, "diffDay is -1"},
        {"six days on, over the month's end", kJanuary28 + 6 * kDay, false, 28, "diffDay is 6"},
        {"seven days on", kJanuary28 + 7 * kDay, false, 28, "diffDay is 7"},
        {"eight days on", kJanuary28 + 8 * kDay, true, 5, "diffDay is 8"},
        {"a day back", kJanuary28 + 7 * kDay, true, 4, "diffDay is -1"},
        {"the same day again", kJanuary28 + 7 * kDay + 3600, false, 4, "diffDay is 0"},
        {"a year on", kJanuary28 + 372 * kDay, true, 4, "diffDay is 365"},
    };
    const std::string data = freshDir("week-data");
    {
        auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(data));
        ASSERT_NE(store, nullptr);
        store->setBoolForKey("RoleMove_1", true);
    }
    int index = 0;
    for (const WeekRun& run : runs) {
        SCOPED_TRACE(run.name);
        if (index++ > 0) {
            auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(data));
            ASSERT_NE(store, nullptr);
            store->setBoolForKey("7dayTag", false);
            store->setIntegerForKey("7dayRefreshTag", 2);
        }
        RunResult r = runCandyScript(
            std::string("week-") + std::to_string(index),
            "wait 1\ntap 240 30\nwait 1\ntree\nback\nwait 0.5\n",
            {"--screen", "map", "--clock", std::to_string(run.clock), "--data", data},
            "TZ=UTC0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string log = r.out + r.err;
        EXPECT_NE(log.find(run.diffLine), std::string::npos) << log;
        auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(data));
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getBoolForKey("7dayTag"), run.windowOver);
        EXPECT_EQ(store->getIntegerForKey("7dayRefreshTag"), run.windowOver ? 0 : 2);
        EXPECT_EQ(store->getIntegerForKey("7day"), run.storedDay);
    }
}

}  // namespace
}  // namespace hosttest
