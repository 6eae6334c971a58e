#include <benchmark/benchmark.h>

#include <utility>

#include "BoardRules.h"

namespace {

using temko::BoardGrid;
using temko::TilePostion;
namespace board = temko::board;

constexpr int kFirstGid = 29;

// A full board of plain candies on which no swap makes a line.
struct StillBoard {
    BoardGrid mask;
    BoardGrid ids;
    StillBoard() {
        for (int x = 0; x < 9; ++x) {
            for (int y = 0; y < 9; ++y) {
                mask[x][y] = 1;
                ids[x][y] = kFirstGid + (x + 3 * y) % 6;
            }
        }
    }
};

void BM_CheckAllTileCanMoveNoMove(benchmark::State& state) {
    StillBoard b;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.ids);
        benchmark::DoNotOptimize(board::checkAllTileCanMove(b.mask, b.ids));
    }
}
BENCHMARK(BM_CheckAllTileCanMoveNoMove);

// What the whole-board search replaces: every neighbouring swap tried on a copy.
void BM_BruteForceAllSwapsNoMove(benchmark::State& state) {
    StillBoard b;
    for (auto _ : state) {
        bool found = false;
        for (int x = 0; x < 9 && !found; ++x) {
            for (int y = 0; y < 9 && !found; ++y) {
                const TilePostion p{x, y};
                const TilePostion next[2] = {{x + 1, y}, {x, y + 1}};
                for (TilePostion q : next) {
                    if (!board::isInMap(q)) continue;
                    BoardGrid copy = b.ids;
                    std::swap(copy[p.x][p.y], copy[q.x][q.y]);
                    found = found || board::checkIsCanMove(p, copy) || board::checkIsCanMove(q, copy);
                }
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BruteForceAllSwapsNoMove);

// The swap test: copy the grid, exchange two ids, look for a line through both cells.
void BM_SwapTestOnCopiedGrid(benchmark::State& state) {
    StillBoard b;
    const TilePostion a{4, 4}, c{5, 4};
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.ids);
        BoardGrid copy = b.ids;
        std::swap(copy[a.x][a.y], copy[c.x][c.y]);
        bool ok = board::checkIsCanMove(a, copy) || board::checkIsCanMove(c, copy);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_SwapTestOnCopiedGrid);

void BM_RunSearchBothDirections(benchmark::State& state) {
    StillBoard b;
    for (int x = 0; x < 9; ++x) b.ids[x][4] = kFirstGid;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.ids);
        auto h = board::findSameContinuousTileInX({4, 4}, b.ids);
        auto v = board::findSameContinuousTileInY({4, 4}, b.ids);
        benchmark::DoNotOptimize(h);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_RunSearchBothDirections);

}  // namespace
