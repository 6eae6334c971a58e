/*
 * Turns the played games into one row per level and judges the rows against the goal and the
 * target curve. `summarise` groups the scores and `finish` derives mean, spread and win rates from
 * them; the table and the text reports then only read the rows. `planMends` is the exception: it
 * changes the star scores in the rows and calls `finish` again, which works without replaying
 * because the raw scores are kept. Win rates are percentages throughout, while shares such as
 * `kGoalWinShare` are fractions of 1.
 */
#include "tools/balance/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "BoardRules.h"
#include "LevelTables.h"

namespace balance {
namespace {

// Recomputes everything from `scores`, which it leaves alone, so it can be called again whenever
// the stars change. Without scores it returns early, before any division by the number of games.
void finish(PlayerSummary& s, const std::array<int, 3>& stars) {
    s.games = static_cast<int>(s.scores.size());
    if (s.games == 0) return;
    double sum = 0, squares = 0;
    std::array<int, 3> reached{};
    for (int score : s.scores) {
        sum += score;
        // Counts a score for every star it reaches: games with 0, 1, 1 and 3 stars give counts of
        // 3, 1 and 1, so win rates of 75, 25 and 25 %.
        for (int i = 0; i < 3; ++i) reached[i] += temko::board::starsForScore(score, stars) > i;
    }
    s.meanScore = sum / s.games;
    for (int score : s.scores) squares += (score - s.meanScore) * (score - s.meanScore);
    s.spread = std::sqrt(squares / s.games);
    for (int i = 0; i < 3; ++i) s.win[i] = 100.0 * reached[i] / s.games;
}

}  // namespace

std::vector<LevelRow> summarise(const std::vector<GameRecord>& games) {
    std::map<int, LevelRow> rows;
    // Keyed by level and player, with the seed beside each score, so that sorting puts the scores
    // in seed order whatever order the games came in.
    std::map<std::pair<int, int>, std::vector<std::pair<long, int>>> bySeed;
    for (const GameRecord& g : games) {
        if (!g.result.played) continue;
        bySeed[{g.level, static_cast<int>(g.player)}].push_back({g.seed, g.result.score});
    }
    for (auto& [key, list] : bySeed) {
        std::sort(list.begin(), list.end());
        LevelRow& row = rows[key.first];
        row.level = key.first;
        row.kind = temko::level_tables::kind(key.first);
        row.limit = temko::level_tables::limit(key.first);
        row.stars = temko::level_tables::starScores(key.first);
        PlayerSummary& s =
            key.second == static_cast<int>(PlayerKind::kHint) ? row.hint : row.strong;
        for (auto& [seed, score] : list) s.scores.push_back(score);
    }
    std::vector<LevelRow> out;
    // Runs only when both players' scores are in their row. The map hands the levels out in
    // ascending order, which the plot and the neighbour tests build on; a level without a played
    // game has no row.
    for (auto& [level, row] : rows) {
        finish(row.hint, row.stars);
        finish(row.strong, row.stars);
        out.push_back(row);
    }
    return out;
}

std::string tableCsv(const std::vector<LevelRow>& rows) {
    std::ostringstream out;
    out << "level,kind,limit,star1,star2,star3";
    for (const char* p : {"hint", "strong"})
        out << ',' << p << "_games," << p << "_mean," << p << "_spread," << p << "_win1," << p
            << "_win2," << p << "_win3";
    out << ",curve,strong_off_curve\n";
    char buf[128];
    for (const LevelRow& r : rows) {
        out << r.level << ',' << (r.kind == temko::kLevelKindTime ? "time" : "moves") << ','
            << r.limit << ',' << r.stars[0] << ',' << r.stars[1] << ',' << r.stars[2];
        // The players must come in the same order as in the header above. A player without games
        // still fills its six columns, so the later ones do not shift.
        for (PlayerKind k : {PlayerKind::kHint, PlayerKind::kStrong}) {
            const PlayerSummary& s = r.of(k);
            std::snprintf(buf, sizeof buf, ",%d,%.0f,%.0f,%.0f,%.0f,%.0f", s.games, s.meanScore,
                          s.spread, s.win[0], s.win[1], s.win[2]);
            out << buf;
        }
        double curve = curveTarget(r.level);
        std::snprintf(buf, sizeof buf, ",%.0f,%.0f\n", curve,
                      r.strong.games > 0 ? r.strong.win[0] - curve : 0.0);
        out << buf;
    }
    return out.str();
}

// Falls in a straight line from 95 % at level 1 to 50 % at the last level, with 72.5 % halfway;
// levels outside that range get the nearer end's value.
double curveTarget(int level) {
    double t = double(level - 1) / (temko::kLevelCount - 1);
    return 95.0 - 45.0 * std::clamp(t, 0.0, 1.0);
}

std::vector<std::string> curveDistances(const std::vector<LevelRow>& rows, double band) {
    std::vector<std::string> lines;
    char buf[160];
    double total = 0;
    int played = 0;
    for (const LevelRow& r : rows) {
        if (r.strong.games == 0) continue;
        double curve = curveTarget(r.level), off = r.strong.win[0] - curve;
        // Absolute distances are added up, so a level 10 points above and one 10 below average 10,
        // not 0. Levels within the band count here too, though they get no line.
        total += std::fabs(off);
        ++played;
        if (std::fabs(off) <= band) continue;
        std::snprintf(buf, sizeof buf,
                      "level %d: one-star win rate %.0f %% is %.0f points %s the curve's %.0f %%",
                      r.level, r.strong.win[0], std::fabs(off), off > 0 ? "above" : "below", curve);
        lines.push_back(buf);
    }
    if (played > 0) {
        std::snprintf(buf, sizeof buf, "%d levels lie on average %.1f points from the curve",
                      played, total / played);
        lines.push_back(buf);
    }
    return lines;
}

std::vector<std::string> rangeRates(const std::vector<LevelRow>& rows, int width) {
    std::vector<std::string> lines;
    if (width < 1) return lines;
    std::map<int, std::vector<double>> runs;  // first level of the run -> one-star rates
    // Integer division finds the run: with a width of 10, level 17 gives 16 / 10 * 10 + 1 = 11,
    // the run 11-20.
    for (const LevelRow& r : rows)
        if (r.strong.games > 0 && r.level >= 1)
            runs[(r.level - 1) / width * width + 1].push_back(r.strong.win[0]);
    char buf[160];
    for (const auto& [first, rates] : runs) {
        double sum = 0;
        for (double v : rates) sum += v;
        auto [low, high] = std::minmax_element(rates.begin(), rates.end());
        std::snprintf(buf, sizeof buf,
                      "levels %d-%d: one-star win rate %.0f %% on average (%.0f - %.0f %%)", first,
                      first + width - 1, sum / rates.size(), *low, *high);
        lines.push_back(buf);
    }
    return lines;
}

// Scales all three star scores by one factor, so that the wanted share of scores earns one star
// and the best score earns three; it never raises them. Take stars 5000/10000/15000, ten scores
// and a share of 0.8: if the 8th best is 4200 and the best 14000, the factor is min(0.84, 0.93) =
// 0.84 and the result 4000/8000/12500. `scores` is a copy because it is sorted here.
std::array<int, 3> mendedStars(const std::array<int, 3>& stars, std::vector<int> scores,
                               double share) {
    if (scores.empty()) return stars;
    std::sort(scores.begin(), scores.end(), std::greater<int>());
    // The k-th best score must reach one star, the best three.
    size_t k = static_cast<size_t>(std::ceil(share * scores.size() - 1e-9));
    k = std::clamp<size_t>(k, 1, scores.size());
    double factor = std::min({1.0, double(scores[k - 1]) / stars[0], double(scores[0]) / stars[2]});
    if (factor >= 1.0) return stars;
    std::array<int, 3> out{};
    for (int i = 0; i < 3; ++i) {
        // Rounds down to a multiple of 500, so a score that reached the scaled value still reaches
        // the rounded one. The next two lines keep the results at 500, 1000 and 1500 or more and
        // strictly rising, even if two of them round to the same number.
        out[i] = static_cast<int>(std::floor(stars[i] * factor / 500.0)) * 500;
        out[i] = std::max(out[i], 500 * (i + 1));
        if (i > 0 && out[i] <= out[i - 1]) out[i] = out[i - 1] + 500;
    }
    return out;
}

std::vector<Mend> planMends(std::vector<LevelRow>& rows, std::array<int, 3> (*original)(int level),
                            double dip) {
    std::vector<double> share(rows.size(), 0.0);  // 0: the level keeps its stars
    // Starts from the original stars each time, so repeated calls for a level replace the earlier
    // mend and do not shrink it further.
    auto apply = [&](size_t i) {
        LevelRow& r = rows[i];
        std::array<int, 3> from = original(r.level);
        r.stars = share[i] > 0 ? mendedStars(from, r.strong.scores, share[i]) : from;
        finish(r.strong, r.stars);
        finish(r.hint, r.stars);
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        apply(i);
        if (rows[i].strong.games > 0 &&
            (rows[i].strong.win[0] < 100 * kGoalWinShare || rows[i].strong.win[2] <= 0)) {
            share[i] = kGoalWinShare;
            apply(i);
        }
    }
    // Raising a level can leave its neighbour in a dip; repeat until none is left. Shares only
    // grow, so this ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 1; i + 1 < rows.size(); ++i) {
            // With neighbours at 90 and 80 % and a dip of 10, a level below 75 % is raised. The
            // wanted share is 0.750001, which for 50 seeds means 38 wins, or 76 %.
            double around = (rows[i - 1].strong.win[0] + rows[i + 1].strong.win[0]) / 2;
            if (rows[i].strong.games == 0 || rows[i].strong.win[0] >= around - dip) continue;
            double want = (around - dip) / 100 + 1e-6;
            // A share already asked for is not asked for again, and one above 1 cannot be met; the
            // level is then left as it is.
            if (want <= share[i] || want > 1.0) continue;
            share[i] = want;
            apply(i);
            changed = true;
        }
    }
    std::vector<Mend> mends;
    for (const LevelRow& r : rows) {
        std::array<int, 3> from = original(r.level);
        if (r.stars != from) mends.push_back({r.level, from, r.stars});
    }
    return mends;
}

std::vector<std::string> curveFaults(const std::vector<LevelRow>& rows, double dip) {
    std::vector<std::string> faults;
    char buf[160];
    for (size_t i = 0; i < rows.size(); ++i) {
        const PlayerSummary& s = rows[i].strong;
        if (s.games == 0) continue;
        if (s.win[0] < 100.0 * kGoalWinShare) {
            std::snprintf(buf, sizeof buf,
                          "level %d: strong one-star win rate %.0f %% is below %.0f %%",
                          rows[i].level, s.win[0], 100.0 * kGoalWinShare);
            faults.push_back(buf);
        }
        if (s.win[2] <= 0) {
            std::snprintf(buf, sizeof buf, "level %d: no seed reaches three stars", rows[i].level);
            faults.push_back(buf);
        }
        // The first and last row lack a neighbour on one side. This test has to stay behind the
        // other two, which apply to them as well.
        if (i == 0 || i + 1 == rows.size()) continue;
        double around = (rows[i - 1].strong.win[0] + rows[i + 1].strong.win[0]) / 2;
        if (s.win[0] < around - dip) {
            std::snprintf(
                buf, sizeof buf,
                "level %d: one-star win rate %.0f %% is %.0f points below its neighbours' %.0f %%",
                rows[i].level, s.win[0], around - s.win[0], around);
            faults.push_back(buf);
        }
    }
    return faults;
}

}  // namespace balance
