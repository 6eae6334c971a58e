// What a balance run found: every game's end, the table per level, and the star scores a
// level would need for its strong-player goal.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/balance/level_game.h"
#include "tools/balance/players.h"

namespace balance {

struct GameRecord {
    int level = 0;
    PlayerKind player = PlayerKind::kHint;
    long seed = 0;
    GameResult result;
};

struct PlayerSummary {
    int games = 0;
    double meanScore = 0;
    double spread = 0;            // standard deviation of the final score
    std::array<double, 3> win{};  // per cent of games reaching 1, 2 and 3 stars
    std::vector<int> scores;      // every final score, in seed order
};

struct LevelRow {
    int level = 0;
    int kind = 0;
    int limit = 0;
    std::array<int, 3> stars{};
    PlayerSummary hint, strong;
    const PlayerSummary& of(PlayerKind k) const { return k == PlayerKind::kHint ? hint : strong; }
};

// One row per level that has games, in level order; stars from `scores` and the tables.
std::vector<LevelRow> summarise(const std::vector<GameRecord>& games);

// The table as CSV: level, kind, limit, the three star scores, then for each player the mean
// and spread of the final score and the win rates at 1, 2 and 3 stars (per cent), and last
// the curve's one-star rate for the level and the strong player's distance from it (points,
// above the curve positive).
std::string tableCsv(const std::vector<LevelRow>& rows);

// The one-star win rate (per cent) the strong player should have on `level`: a straight line
// from 95 % on level 1 down to 50 % on level 100, so that the game gets gently harder.
double curveTarget(int level);

// How far from the curve a level may lie before it is named (points, either way).
constexpr double kCurveBand = 15.0;

// Levels whose strong one-star rate lies more than `band` points above or below the curve, as
// readable lines, and last a line with the mean distance of all levels played.
std::vector<std::string> curveDistances(const std::vector<LevelRow>& rows,
                                        double band = kCurveBand);

// The strong player's one-star rate over each run of `width` levels (1-10, 11-20, ...): the
// mean, the lowest and the highest, one readable line per run that has games.
std::vector<std::string> rangeRates(const std::vector<LevelRow>& rows, int width = 10);

// Goal of every level for the strong player: at least this share of seeds won at one star,
// and three stars in at least one seed.
constexpr double kGoalWinShare = 0.40;

// The least lowering of `stars` (all three by one factor, rounded down to 500) after which at
// least `share` of `scores` reach one star and one reaches three; `stars` themselves when they
// already do.
std::array<int, 3> mendedStars(const std::array<int, 3>& stars, std::vector<int> scores,
                               double share = kGoalWinShare);

struct Mend {
    int level = 0;
    std::array<int, 3> from{}, to{};
};

// The star scores each level needs for the whole goal, starting from `original(level)`:
// below the goal share, without three stars, or more than `dip` points below its neighbours'
// mean, a level's stars come down by the least that mends it. Rows keep their strong scores;
// their stars and win rates become the mended ones.
std::vector<Mend> planMends(std::vector<LevelRow>& rows, std::array<int, 3> (*original)(int level),
                            double dip = 25.0);

// Levels whose one-star win rate lies more than `dip` points below the mean of its two
// neighbours', and levels below the goal, as readable lines (empty when the curve is good).
std::vector<std::string> curveFaults(const std::vector<LevelRow>& rows, double dip = 25.0);

}  // namespace balance
