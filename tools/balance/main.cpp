// candy-balance: plays every level on the real board with the hint player and the strong
// player over many seeds, and writes the table (CSV) and the win-rate plot (PNG).
//
//   candy-balance [--levels A-B] [--seeds N] [--first-seed S] [--players hint,strong]
//                 [--jobs J] [--think SECONDS] [--csv FILE] [--plot FILE] [--games FILE]
//                 [--mends] [--resources DIR] [--level-file FILE]
//
// Games run in J worker processes (the engine's director is one per process). A level's
// games are the same for the same seeds, so a run is repeatable.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LevelTables.h"
#include "tools/balance/level_game.h"
#include "tools/balance/players.h"
#include "tools/balance/plot.h"
#include "tools/balance/report.h"
#include "tools/common/numbers.h"

#ifndef CANDY_DEFAULT_RESOURCES
// A build may define this itself; otherwise the resources are looked for in a directory relative
// to the one the program is started in.
#define CANDY_DEFAULT_RESOURCES "resources"
#endif

namespace {

using namespace balance;

// What one run is asked to do. `parse` fills it over the defaults below, `main` settles `jobs`,
// and from then on it is read only, so the workers can rely on the copy they get at the fork.
struct Options {
    int firstLevel = 1, lastLevel = temko::kLevelCount;
    int seeds = 50;
    // The seeds are firstSeed, firstSeed + 1 and so on, `seeds` of them. `parse` checks that the
    // last one still fits a long, since `main` adds the offsets without a check of its own.
    long firstSeed = 1;
    std::vector<PlayerKind> players{PlayerKind::kHint, PlayerKind::kStrong};
    // 0 means that no count was given; `main` then takes one worker per hardware thread. An
    // explicit `--jobs 0` is refused by the range check.
    int jobs = 0;
    float think = 2.f;
    // An empty `csv` sends the table to standard output; an empty `plot` or `games` means that
    // output is not made.
    std::string csv, plot, games, resources = CANDY_DEFAULT_RESOURCES, levelFile;
    bool mends = false;
};

const char* kUsage =
    "usage: candy-balance [--levels A-B] [--seeds N] [--first-seed S] [--players hint,strong]\n"
    "                     [--jobs J] [--think SECONDS] [--csv FILE] [--plot FILE] [--games FILE]\n"
    "                     [--mends] [--resources DIR] [--level-file FILE]\n"
    "Plays each level once per seed and player on the real board, headless, and prints the\n"
    "table (or writes it with --csv); --plot writes the win-rate plot, --games one line per\n"
    "game, --mends the star scores that would bring each level to its goal. --think is a\n"
    "player's time per move on timed levels (default 2 s).\n";

// The options that take a value; any other name is refused before its value is asked for.
const std::set<std::string> kValueOptions = {"--levels", "--seeds",     "--first-seed", "--players",
                                             "--jobs",   "--think",     "--csv",        "--plot",
                                             "--games",  "--resources", "--level-file"};

// The most seeds and workers a run takes: far beyond any real run, and the game list fits.
constexpr long kMaxSeeds = 1000000;
constexpr long kMaxJobs = 1024;
constexpr double kMaxThinkSeconds = 3600.0;

// Walks the arguments from left to right, so an option given again replaces its earlier value. On
// failure the reason is in `error` and `o` may be half filled. The `return *error = ..., false`
// form stores the message first, as assignment binds tighter than the comma, and then returns
// false. The test of the last seed waits until after the loop because `--seeds` and `--first-seed`
// may come in either order; it subtracts from LONG_MAX so that the test itself cannot overflow.
bool parse(int argc, char** argv, Options* o, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves `i` on to it, so the loop does not read it again as an
        // option. The value is taken whatever it looks like, which lets `--first-seed -5` through
        // to the number check.
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) {
                *error = a + " needs a value";
                return false;
            }
            *out = argv[++i];
            return true;
        };
        // A whole number from `low` to `high`, else the reason.
        auto whole = [&](const std::string& v, long low, long high, long* out) {
            // The range test reads what `parseLong` has just stored, so the parsing has to stay
            // first in the condition.
            if (tools::parseLong(v, out) && *out >= low && *out <= high) return true;
            *error = a + " " + v + ": not a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high);
            return false;
        };
        std::string v;
        long n = 0;
        double seconds = 0.0;
        // The two options without a value come before the lookup in `kValueOptions`; after it they
        // would be refused as unknown.
        if (a == "--mends") {
            o->mends = true;
        } else if (a == "--help") {
            std::cout << kUsage;
            std::exit(0);
        } else if (!kValueOptions.count(a)) {
            return *error = "unknown option " + a, false;
        } else if (!value(&v)) {
            return false;
        } else if (a == "--levels") {
            int first = 0, last = 0;
            char dash = 0;
            std::istringstream in(v);
            if (!(in >> first)) return *error = "--levels " + v + ": not a level range", false;
            // A single number is a range of one: `7` gives 7 to 7, `3-9` gives 3 to 9. A dash with
            // no number after it is refused, because once a character follows the first number it
            // must be a dash and a second number must be readable.
            last = first;
            if (in >> dash && (dash != '-' || !(in >> last)))
                return *error = "--levels " + v + ": not a level range", false;
            if (first < 1 || last > temko::kLevelCount || first > last)
                return *error = "--levels " + v + ": levels run from 1 to 100", false;
            o->firstLevel = first, o->lastLevel = last;
        } else if (a == "--seeds") {
            if (!whole(v, 1, kMaxSeeds, &n)) return false;
            o->seeds = static_cast<int>(n);
        } else if (a == "--first-seed") {
            if (!tools::parseLong(v, &o->firstSeed))
                return *error = "--first-seed " + v + ": not a whole number", false;
        } else if (a == "--jobs") {
            if (!whole(v, 1, kMaxJobs, &n)) return false;
            o->jobs = static_cast<int>(n);
        } else if (a == "--think") {
            if (!tools::parseDouble(v, &seconds) || seconds < 0 || seconds > kMaxThinkSeconds)
                return *error = "--think " + v + ": not a time from 0 to " +
                                std::to_string(std::lround(kMaxThinkSeconds)) + " seconds",
                       false;
            o->think = static_cast<float>(seconds);
        } else if (a == "--players") {
            // The option replaces the default pair instead of adding to it. The order of the names
            // is kept and becomes the order of the games within a level.
            o->players.clear();
            std::istringstream in(v);
            for (std::string p; std::getline(in, p, ',');) {
                if (p == "hint")
                    o->players.push_back(PlayerKind::kHint);
                else if (p == "strong")
                    o->players.push_back(PlayerKind::kStrong);
                else
                    return *error = "--players: unknown player " + p, false;
            }
            if (o->players.empty()) return *error = "--players: none named", false;
        } else if (a == "--csv") {
            o->csv = v;
        } else if (a == "--plot") {
            o->plot = v;
        } else if (a == "--games") {
            o->games = v;
        } else if (a == "--resources") {
            o->resources = v;
        } else if (a == "--level-file") {
            o->levelFile = v;
        } else {
            return *error = "unknown option " + a, false;
        }
    }
    // The seeds run from the first on, each one more.
    if (o->firstSeed > LONG_MAX - (o->seeds - 1))
        return *error = "--first-seed " + std::to_string(o->firstSeed) +
                        ": the seeds would run past " + std::to_string(LONG_MAX),
               false;
    return true;
}

// One game's end as a line between a worker and the main process.
std::string encode(size_t index, const GameResult& r) {
    // The index comes first and tells the main process which game the line belongs to. The error
    // text comes last because it may hold spaces; it must not hold a line break, since that is
    // what ends a record. The field order has to match `decode`.
    std::ostringstream out;
    out << index << ' ' << r.played << ' ' << r.score << ' ' << r.stars << ' ' << r.moves << ' '
        << r.gameSeconds << ' ' << r.error << '\n';
    return out.str();
}

bool decode(const std::string& line, size_t* index, GameResult* r) {
    std::istringstream in(line);
    if (!(in >> *index >> r->played >> r->score >> r->stars >> r->moves >> r->gameSeconds))
        return false;
    // The rest of the line is the error, still with the separating space in front. For a game
    // without an error that space is all there is, and removing it leaves the text empty.
    std::getline(in, r->error);
    if (!r->error.empty() && r->error[0] == ' ') r->error.erase(0, 1);
    return true;
}

// Plays every game in `jobs` worker processes; false when a worker died.
bool playAll(const Options& o, std::vector<GameRecord>& games, std::string* error) {
    // Never more workers than games, and at least one: 8 jobs for 3 games start 3 workers. The
    // lower bound also keeps the step of the worker loop above zero.
    int workers = std::max(1, std::min<int>(o.jobs, static_cast<int>(games.size())));
    std::vector<int> fds;
    std::vector<pid_t> pids;
    // A fork copies unwritten output along with everything else; flushing first means no worker
    // starts with text that could be printed a second time.
    std::cout.flush();
    for (int w = 0; w < workers; ++w) {
        int p[2];
        if (pipe(p) != 0) return *error = "cannot open a pipe", false;
        pid_t pid = fork();
        if (pid < 0) return *error = "cannot start a worker", false;
        if (pid == 0) {
            close(p[0]);
            // Each worker takes every `workers`-th game from its own number on: with 4 workers and
            // 10 games, worker 1 plays games 1, 5 and 9. The list came over with the fork, so only
            // the results have to travel through the pipe. Striding also spreads the levels over
            // the workers, whereas blocks would give one worker all the games of a level.
            for (size_t i = w; i < games.size(); i += workers) {
                GameSetup setup;
                setup.level = games[i].level;
                setup.seed = games[i].seed;
                setup.resources = o.resources;
                setup.levelFile = o.levelFile;
                setup.thinkSeconds = o.think;
                // The player is made anew for each game from that game's seed, so the strong
                // player's random source does not depend on which games this worker played before,
                // nor on the number of jobs.
                GameResult r = playLevel(setup, makePlayer(games[i].player, games[i].seed));
                std::string line = encode(i, r);
                // `write` may take only part of the line, so the rest is sent in further calls. A
                // failed write ends the worker with status 1, which the main process finds at
                // `waitpid`.
                for (size_t done = 0; done < line.size();) {
                    ssize_t n = write(p[1], line.data() + done, line.size() - done);
                    if (n <= 0) _exit(1);
                    done += static_cast<size_t>(n);
                }
            }
            close(p[1]);
            // `_exit` leaves without running the exit handlers and static destructors that the
            // worker inherited from the main process.
            _exit(0);
        }
        // The main process must drop its write end here, before the next fork. A pipe reports its
        // end only when every copy of the write end is closed; a copy kept here would leave the
        // read loop waiting for ever, and one inherited by a later worker would hold the end back
        // until that worker stopped too.
        close(p[1]);
        fds.push_back(p[0]);
        pids.push_back(pid);
    }
    // Text received but not yet ended by a line break, one buffer per worker: a read can stop in
    // the middle of a line, and the chunks of different workers arrive interleaved.
    std::vector<std::string> pending(workers);
    std::vector<bool> got(games.size(), false);
    int open = workers;
    std::vector<pollfd> polls(workers);
    for (int w = 0; w < workers; ++w) polls[w] = {fds[w], POLLIN, 0};
    while (open > 0) {
        // A poll interrupted by a signal is simply started again.
        if (poll(polls.data(), polls.size(), -1) < 0) continue;
        for (int w = 0; w < workers; ++w) {
            if (polls[w].fd < 0 || !(polls[w].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            ssize_t n = read(polls[w].fd, buf, sizeof buf);
            // Zero is the end of the pipe, a negative count a failed read; either way this worker
            // sends no more. `poll` skips entries with a negative descriptor, so the slot can stay
            // in the array and the indices still match the workers.
            if (n <= 0) {
                close(polls[w].fd);
                polls[w].fd = -1;
                --open;
                continue;
            }
            pending[w].append(buf, static_cast<size_t>(n));
            for (size_t nl; (nl = pending[w].find('\n')) != std::string::npos;) {
                size_t index = 0;
                GameResult r;
                // A line that cannot be read, or whose index is out of range, is dropped. Its game
                // then stays unmarked in `got`, and the run is reported as failed.
                if (decode(pending[w].substr(0, nl), &index, &r) && index < games.size()) {
                    games[index].result = r;
                    got[index] = true;
                }
                pending[w].erase(0, nl + 1);
            }
        }
    }
    bool allWell = true;
    // The workers are waited for only after their pipes have been read to the end. Waiting earlier
    // could hang, as a worker blocked on a full pipe would never exit. A worker killed by a signal
    // fails the WIFEXITED test.
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) allWell = false;
    }
    // Catches results that are missing even though every worker ended with status 0.
    for (bool g : got) allWell = allWell && g;
    if (!allWell) *error = "a worker stopped before it had played all its games";
    return allWell;
}

// The flush comes before the stream is tested, so a failure that shows only when the buffer is
// written out, such as a full disk, is noticed. A file that could not be opened gives false as
// well, and binary mode keeps the line breaks as they are.
bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace

// Exit status 2 means a bad option, 1 a failed worker, an output that could not be written or a
// game that could not be played, 0 that all went well. The table and the mends go to standard
// output and all remarks to standard error, so the output can be redirected cleanly.
int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parse(argc, argv, &o, &error)) {
        std::cerr << "candy-balance: " << error << '\n' << kUsage;
        return 2;
    }
    if (o.jobs == 0) o.jobs = std::max(1u, std::thread::hardware_concurrency());

    // The whole list has to stand before `playAll` forks, because a game's position in it is its
    // identity between the processes. With levels 1-2, both players and 50 seeds, positions 0-49
    // are level 1 with the first player and position 100 opens level 2.
    std::vector<GameRecord> games;
    for (int level = o.firstLevel; level <= o.lastLevel; ++level)
        for (PlayerKind p : o.players)
            for (int s = 0; s < o.seeds; ++s) games.push_back({level, p, o.firstSeed + s, {}});

    auto start = std::chrono::steady_clock::now();
    if (!playAll(o, games, &error)) {
        std::cerr << "candy-balance: " << error << '\n';
        return 1;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    int failed = 0;
    std::ostringstream perGame;
    perGame << "level,player,seed,played,score,stars,moves,game_seconds,error\n";
    for (const GameRecord& g : games) {
        const GameResult& r = g.result;
        perGame << g.level << ',' << playerName(g.player) << ',' << g.seed << ',' << r.played << ','
                << r.score << ',' << r.stars << ',' << r.moves << ',' << r.gameSeconds << ','
                << r.error << '\n';
        // A game that could not be played does not stop the run: it stays in the per-game lines
        // with its error, `summarise` leaves it out of the rates, and the exit status becomes 1 at
        // the end.
        if (!r.played) {
            ++failed;
            std::cerr << "candy-balance: level " << g.level << ", " << playerName(g.player)
                      << " player, seed " << g.seed << ": " << r.error << '\n';
        }
    }
    std::vector<LevelRow> rows = summarise(games);
    std::string csv = tableCsv(rows);
    if (o.csv.empty()) {
        std::cout << csv;
    } else if (!writeFile(o.csv, csv)) {
        std::cerr << "candy-balance: cannot write " << o.csv << '\n';
        return 1;
    }
    if (!o.games.empty() && !writeFile(o.games, perGame.str())) {
        std::cerr << "candy-balance: cannot write " << o.games << '\n';
        return 1;
    }
    if (!o.plot.empty() && !writePlot(rows, o.plot, &error)) {
        std::cerr << "candy-balance: " << error << '\n';
        return 1;
    }
    if (o.mends) {
        // The stars each level would need, and the table and plot as they would then be.
        std::vector<LevelRow> mended = rows;
        // `planMends` rewrites the rows it is given, so it works on a copy: the three reports
        // after this loop need the mended rates, while the ones further down still need the
        // measured ones.
        for (const Mend& m : planMends(mended, temko::level_tables::originalStarScores))
            std::printf("    {%d, {%d, %d, %d}},  // was %d/%d/%d\n", m.level, m.to[0], m.to[1],
                        m.to[2], m.from[0], m.from[1], m.from[2]);
        for (const std::string& f : curveFaults(mended))
            std::fprintf(stderr, "candy-balance: after the mends, %s\n", f.c_str());
        for (const std::string& d : curveDistances(mended))
            std::fprintf(stderr, "candy-balance: after the mends, %s\n", d.c_str());
        for (const std::string& d : rangeRates(mended))
            std::fprintf(stderr, "candy-balance: after the mends, %s\n", d.c_str());
    }
    // The curve and the goal are judged by the strong player's rates alone, so without that player
    // there is nothing to report.
    bool strongPlayed = false;
    for (PlayerKind p : o.players) strongPlayed = strongPlayed || p == PlayerKind::kStrong;
    if (strongPlayed) {
        for (const std::string& f : curveFaults(rows)) std::cerr << "candy-balance: " << f << '\n';
        // With `--mends` the distances and range rates were already printed for the mended stars;
        // only the faults of the present stars are listed as well.
        if (!o.mends) {
            for (const std::string& d : curveDistances(rows))
                std::cerr << "candy-balance: " << d << '\n';
            for (const std::string& d : rangeRates(rows))
                std::cerr << "candy-balance: " << d << '\n';
        }
    }
    std::fprintf(stderr, "candy-balance: %zu games in %.1f s on %d workers\n", games.size(),
                 seconds, o.jobs);
    return failed == 0 ? 0 : 1;
}
