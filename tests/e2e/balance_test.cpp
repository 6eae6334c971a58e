// The balance tool: the built candy-balance run on small sets of games the way a level
// designer runs it, and its rules for the table, the star-score mends and the curve.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/balance/report.h"

namespace fs = std::filesystem;

namespace {

struct BalanceRun {
    int status = -1;
    std::string err;
    std::vector<std::map<std::string, std::string>> table, games;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Rows of a CSV file as maps from the header's names to the cells.
std::vector<std::map<std::string, std::string>> readCsv(const fs::path& p) {
    std::vector<std::map<std::string, std::string>> rows;
    std::istringstream in(readFile(p));
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream l(line);
        for (std::string c; std::getline(l, c, ',');) cells.push_back(c);
        if (names.empty()) {
            names = cells;
            continue;
        }
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < names.size() && i < cells.size(); ++i) row[names[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

fs::path scratch(const std::string& name) {
    fs::path d = fs::path(CANDY_BINARY_DIR) / "test-scratch" / ("balance-" + name);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

BalanceRun runBalance(const std::string& name, const std::string& args) {
    fs::path d = scratch(name);
    std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(CANDY_BINARY_DIR) +
        "/tools/balance/candy-balance' --resources '" + CANDY_RESOURCES + "' --jobs 4 --csv '" +
        (d / "table.csv").string() + "' --games '" + (d / "games.csv").string() + "' " + args +
        " 2>'" + (d / "err.txt").string() + "'";
    int raw = std::system(command.c_str());
    BalanceRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = readFile(d / "err.txt");
    r.table = readCsv(d / "table.csv");
    r.games = readCsv(d / "games.csv");
    return r;
}

double num(const std::map<std::string, std::string>& row, const std::string& key) {
    auto it = row.find(key);
    return it == row.end() ? -1.0 : std::atof(it->second.c_str());
}

std::string fixture(const std::string& name) {
    return std::string(CANDY_FIXTURES) + "/board/" + name;
}

TEST(BalanceTool, StrongPlayerWinsAnOpenEarlyLevelAndOutscoresTheHint) {
    fs::path plot = scratch("plot") / "rates.png";
    BalanceRun r = runBalance("early", "--levels 1 --seeds 3 --plot '" + plot.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.table.size(), 1u);
    const auto& row = r.table[0];
    EXPECT_EQ(row.at("level"), "1");
    EXPECT_EQ(row.at("kind"), "moves");
    EXPECT_EQ(row.at("limit"), "20");
    EXPECT_EQ(num(row, "strong_games"), 3);
    EXPECT_EQ(num(row, "hint_games"), 3);
    EXPECT_EQ(num(row, "strong_win1"), 100);
    EXPECT_GT(num(row, "strong_mean"), num(row, "hint_mean"));
    ASSERT_EQ(r.games.size(), 6u);
    for (const auto& g : r.games) {
        EXPECT_EQ(g.at("played"), "1") << g.at("error");
        EXPECT_EQ(g.at("moves"), "20") << "a moves level is played to its last move";
        if (g.at("player") == "strong") {
            EXPECT_GE(num(g, "stars"), 1) << "seed " << g.at("seed");
        }
    }
    // The plot: a PNG of 1200 x 560 pixels.
    std::string png = readFile(plot);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint8_t(png[at + 1]) << 16) |
               (uint8_t(png[at + 2]) << 8) | uint8_t(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 1200u);
    EXPECT_EQ(be32(20), 560u);
}

TEST(BalanceTool, NoPlayerWinsATinyBoardUnderAHighTarget) {
    // Nine cells cannot earn level 10's 28000 points in its 55 moves.
    BalanceRun r = runBalance(
        "tiny", "--levels 10 --seeds 3 --level-file '" + fixture("three_by_three.tmx") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.table.size(), 1u);
    for (const char* k : {"strong_win1", "hint_win1", "strong_win3"})
        EXPECT_EQ(num(r.table[0], k), 0) << k;
    EXPECT_GT(num(r.table[0], "strong_mean"), 0);
    EXPECT_NE(r.err.find("level 10: strong one-star win rate 0 % is below 40 %"), std::string::npos)
        << r.err;
    for (const auto& g : r.games) {
        EXPECT_EQ(g.at("stars"), "0");
        EXPECT_EQ(g.at("moves"), "55");
    }
}

TEST(BalanceTool, TimedLevelGivesEveryMoveAPersonsThinkingTime) {
    // Level 2 runs 40 s: at 2 s of thought per move at most 20 moves fit, at 0.5 s more do.
    BalanceRun slow = runBalance("think-2", "--levels 2 --seeds 2 --think 2");
    BalanceRun quick = runBalance("think-05", "--levels 2 --seeds 2 --think 0.5");
    ASSERT_EQ(slow.status, 0) << slow.err;
    ASSERT_EQ(quick.status, 0) << quick.err;
    ASSERT_EQ(slow.games.size(), 4u);
    ASSERT_EQ(quick.games.size(), 4u);
    for (size_t i = 0; i < slow.games.size(); ++i) {
        const auto& s = slow.games[i];
        const auto& q = quick.games[i];
        SCOPED_TRACE(s.at("player") + " seed " + s.at("seed"));
        EXPECT_EQ(s.at("seed"), q.at("seed"));
        EXPECT_GT(num(s, "moves"), 3);
        EXPECT_LE(num(s, "moves"), 20);
        // The thought of every move passes on the level's clock, after the 2.2 s start notice.
        EXPECT_GE(num(s, "game_seconds"), 2.2 + 2.0 * num(s, "moves"));
        EXPECT_GE(num(s, "game_seconds"), 40);
        EXPECT_GT(num(q, "moves"), num(s, "moves"));
    }
}

// Every first seed the command line takes plays, up to the last one a long holds (the
// strong player's seed mixing once overflowed there; the sanitizer run catches that).
TEST(BalanceTool, TheLargestFirstSeedPlays) {
    BalanceRun r = runBalance("last-seed", "--levels 1 --seeds 1 --players strong --first-seed " +
                                               std::to_string(std::numeric_limits<long>::max()));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.games.size(), 1u);
    EXPECT_EQ(r.games[0].at("seed"), std::to_string(std::numeric_limits<long>::max()));
}

TEST(BalanceTool, BadInputIsRefusedWithItsReason) {
    BalanceRun r = runBalance("bad-level", "--levels 0-3");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--levels 0-3: levels run from 1 to 100"), std::string::npos) << r.err;
    // Numbers are read whole; an option is known or refused before its value is asked for.
    // A small run, so that an option taken by mistake ends soon.
    const std::pair<const char*, const char*> numbers[] = {
        {"--seeds 4294967297", "--seeds 4294967297: not a whole number from 1 to"},
        {"--seeds 2x", "--seeds 2x: not a whole number"},
        {"--first-seed abc", "--first-seed abc: not a whole number"},
        {"--jobs 2x", "--jobs 2x: not a whole number"},
        {"--think nan", "--think nan: not a time"},
        {"--think 2x", "--think 2x: not a time"},
        {"--bogus", "unknown option --bogus"},
    };
    for (const auto& [args, reason] : numbers) {
        r = runBalance("bad-number", std::string("--levels 1 --players hint --seeds 1 ") + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
    }
    r = runBalance("missing-file",
                   "--levels 5 --seeds 1 --players hint --level-file /nonexistent.tmx");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("/nonexistent.tmx"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("level 5, hint player, seed 1"), std::string::npos) << r.err;
}

TEST(BalanceTable, MendLowersAllThreeStarsTogetherByTheLeastThatReachesTheGoal) {
    struct Case {
        const char* name;
        std::array<int, 3> stars;
        std::vector<int> scores;
        std::array<int, 3> mended;
    };
    const Case cases[] = {
        // Four of ten at one star and one at three: the goal holds, nothing changes.
        {"met",
         {8000, 10000, 12000},
         {8000, 9000, 12000, 8100, 100, 200, 300, 400, 500, 600},
         {8000, 10000, 12000}},
        // The fourth best of ten is 5000: one star must come down to it, the rest in ratio.
        {"one star",
         {10000, 15000, 20000},
         {30000, 9000, 7000, 5000, 100, 100, 100, 100, 100, 100},
         {5000, 7500, 10000}},
        // Many reach one star but the best is far from three stars: that decides.
        {"three stars",
         {10000, 12000, 40000},
         {20000, 20000, 20000, 20000, 20000, 1, 1, 1, 1, 1},
         {5000, 6000, 20000}},
        // Scaled values are rounded down to 500 so that the goal still holds.
        {"rounding",
         {4500000, 7500000, 10500000},
         {9000, 3700, 3700, 3700, 3700},
         {3500, 6000, 8500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(balance::mendedStars(c.stars, c.scores), c.mended);
    }
}

TEST(BalanceTable, CurveFaultsNameLevelsBelowTheGoalAndDipsBelowTheirNeighbours) {
    auto row = [](int level, double win1, double win3) {
        balance::LevelRow r;
        r.level = level;
        r.strong.games = 50;
        r.strong.win = {win1, 0, win3};
        return r;
    };
    std::vector<balance::LevelRow> good = {row(1, 100, 60), row(2, 90, 20), row(3, 70, 10),
                                           row(4, 60, 2), row(5, 45, 2)};
    EXPECT_TRUE(balance::curveFaults(good).empty());
    std::vector<balance::LevelRow> bad = {row(1, 100, 60), row(2, 60, 20), row(3, 90, 0),
                                          row(4, 30, 2), row(5, 45, 2)};
    std::vector<std::string> faults = balance::curveFaults(bad);
    auto has = [&](const std::string& s) {
        for (const auto& f : faults)
            if (f.find(s) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("level 2: one-star win rate 60 % is 35 points below")) << faults.size();
    EXPECT_TRUE(has("level 3: no seed reaches three stars"));
    EXPECT_TRUE(has("level 4: strong one-star win rate 30 % is below 40 %"));
    EXPECT_FALSE(has("level 5"));
    EXPECT_EQ(faults.size(), 4u) << "level 4 is also 37.5 points below its neighbours";
}

TEST(BalanceTable, CurveFallsFromLevelOneToTheLastAndNamesLevelsOffIt) {
    EXPECT_DOUBLE_EQ(balance::curveTarget(1), 95.0);
    EXPECT_DOUBLE_EQ(balance::curveTarget(100), 50.0);
    for (int level = 2; level <= 100; ++level)
        EXPECT_LT(balance::curveTarget(level), balance::curveTarget(level - 1)) << level;

    auto row = [](int level, double win1) {
        balance::LevelRow r;
        r.level = level;
        r.strong.games = 50;
        r.strong.win = {win1, 0, 2};
        return r;
    };
    struct Case {
        balance::LevelRow row;
        const char* named;  // nullptr: within the band, not named
        double off;         // the table's strong_off_curve
    };
    const Case cases[] = {
        {row(1, 100), nullptr, 5},
        {row(50, 90), "level 50: one-star win rate 90 % is 17 points above the curve's 73 %", 17},
        {row(100, 34), "level 100: one-star win rate 34 % is 16 points below the curve's 50 %",
         -16},
        {row(100, 65), nullptr, 15},
    };
    std::vector<balance::LevelRow> rows;
    for (const Case& c : cases) rows.push_back(c.row);
    std::vector<std::string> lines = balance::curveDistances(rows);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "4 levels lie on average 13.3 points from the curve");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.level);
        bool named = false;
        for (const std::string& l : lines)
            named = named ||
                    l.find("level " + std::to_string(c.row.level) + ": one-star win rate " +
                           std::to_string(int(c.row.strong.win[0])) + " %") != std::string::npos;
        EXPECT_EQ(named, c.named != nullptr);
        if (c.named) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.named), lines.end());
        }
        // The table's last two columns: the curve and the distance from it.
        std::string csv = balance::tableCsv({c.row});
        std::string last = csv.substr(csv.find('\n') + 1);
        std::string tail = last.substr(last.rfind(',', last.rfind(',') - 1) + 1);
        EXPECT_EQ(tail, std::to_string(std::lround(balance::curveTarget(c.row.level))) + ',' +
                            std::to_string(std::lround(c.off)) + '\n');
    }
    EXPECT_NE(balance::tableCsv({}).find(",curve,strong_off_curve\n"), std::string::npos);
}

TEST(BalanceTable, RangeRatesSumUpEachRunOfTenLevels) {
    auto row = [](int level, double win1, int games) {
        balance::LevelRow r;
        r.level = level;
        r.strong.games = games;
        r.strong.win = {win1, 0, 2};
        return r;
    };
    // Levels 1, 4 and 10 share a run, 11 and 20 the next; level 15 has no games and does not
    // count; level 100 is alone in the last run.
    std::vector<balance::LevelRow> rows = {row(1, 100, 50), row(4, 60, 50), row(10, 80, 50),
                                           row(11, 70, 50), row(15, 0, 0),  row(20, 45, 50),
                                           row(100, 55, 50)};
    EXPECT_EQ(
        balance::rangeRates(rows),
        (std::vector<std::string>{"levels 1-10: one-star win rate 80 % on average (60 - 100 %)",
                                  "levels 11-20: one-star win rate 58 % on average (45 - 70 %)",
                                  "levels 91-100: one-star win rate 55 % on average (55 - 55 %)"}));
    EXPECT_EQ(
        balance::rangeRates(rows, 50),
        (std::vector<std::string>{"levels 1-50: one-star win rate 71 % on average (45 - 100 %)",
                                  "levels 51-100: one-star win rate 55 % on average (55 - 55 %)"}));
    EXPECT_TRUE(balance::rangeRates({}).empty());
    EXPECT_TRUE(balance::rangeRates(rows, 0).empty());
}

}  // namespace
