// The balance run's strong player: one choice of swap on a still board (every legal swap,
// one move further, two samples of the candies that fall in) and the model's whole move and
// move list it is made of.
#include <benchmark/benchmark.h>

#include <string>

#include "BoardModel.h"
#include "LevelFile.h"
#include "engine/platform/random.h"
#include "tools/balance/players.h"

namespace {

constexpr int kFirstGid = 29;

// Level `level`'s first still board for `seed`, as the model builds and settles it; an empty
// mask when the level file cannot be read.
temko::BoardState stillBoard(int level, long seed) {
    temko::LevelFile file;
    std::string reason;
    temko::BoardState s;
    std::string path = std::string(CANDY_RESOURCES) + "/" + temko::levelFilePath(level);
    if (!temko::readLevelFile(path, kFirstGid, &file, &reason)) return s;
    engine::Random48 random(seed);
    auto draw = [&random] { return random.lrand48(); };
    s = temko::startingBoard(file, level, kFirstGid, draw);
    temko::settleBoard(s, draw);
    return s;
}

void BM_StrongPlayerChoice(benchmark::State& state) {
    const temko::BoardState board = stillBoard(static_cast<int>(state.range(0)), 7);
    if (temko::legalMoves(board).empty()) {
        state.SkipWithError("the level's board could not be built or has no move");
        return;
    }
    balance::StrongPlayer player(7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.choose(board, true));
    }
}
// A teaching level with placed specials, and an open board of the later levels.
BENCHMARK(BM_StrongPlayerChoice)->Arg(10)->Arg(70)->Unit(benchmark::kMillisecond);

void BM_ModelPlayEveryLegalMove(benchmark::State& state) {
    const temko::BoardState board = stillBoard(70, 7);
    const auto moves = temko::legalMoves(board);
    if (moves.empty()) {
        state.SkipWithError("the level's board could not be built or has no move");
        return;
    }
    engine::Random48 random(11);
    const temko::BoardRandom draw = [&random] { return random.lrand48(); };
    for (auto _ : state) {
        for (const auto& m : moves) {
            temko::BoardState after = board;
            benchmark::DoNotOptimize(temko::playMove(after, m.first, m.second, draw));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(moves.size()));
}
BENCHMARK(BM_ModelPlayEveryLegalMove)->Unit(benchmark::kMicrosecond);

void BM_ModelLegalMoves(benchmark::State& state) {
    const temko::BoardState board = stillBoard(70, 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(temko::legalMoves(board));
    }
}
BENCHMARK(BM_ModelLegalMoves);

}  // namespace
