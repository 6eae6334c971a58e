#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "BoardRules.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "board_run.h"
#include "cold_caches.h"
#include "engine/core/director.h"
#include "engine/render/null_renderer.h"
#include "engine/render/offscreen_renderer.h"

using temko::BoardGrid;
using temko::TilePostion;
namespace board = temko::board;

namespace {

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
                    found =
                        found || board::checkIsCanMove(p, copy) || board::checkIsCanMove(q, copy);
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

// --- the real board, headless ---

namespace {

using board_run::HeadlessBoard;

// A whole 40-move level played by the game's own move search; "game_s_per_s" is how
// many seconds of play pass per second of processor time. Drawn into the recording
// renderer (the scene is visited and every quad kept), or, as candy-sim plays, not
// drawn at all.
void autoplayFortyMoveLevel(benchmark::State& state, engine::Renderer* renderer) {
    float gameSeconds = 0.f;
    long seed = 1;
    for (auto _ : state) {
        HeadlessBoard b(renderer, seed++);
        if (!b.layer()) {
            state.SkipWithError("level 50 cannot be loaded");
            return;
        }
        b.settle();
        while (!b.layer()->isGameOver()) {
            if (!b.playOneMove()) b.frame();
            b.frame();
            b.settle();
        }
        gameSeconds += b.seconds();
    }
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_AutoplayFortyMoveLevel(benchmark::State& state) {
    engine::NullRenderer renderer;
    autoplayFortyMoveLevel(state, &renderer);
}
BENCHMARK(BM_AutoplayFortyMoveLevel)->Unit(benchmark::kMillisecond);

void BM_AutoplayFortyMoveLevelUndrawn(benchmark::State& state) {
    autoplayFortyMoveLevel(state, nullptr);
}
BENCHMARK(BM_AutoplayFortyMoveLevelUndrawn)->Unit(benchmark::kMillisecond);

// One frame of the board while candies fall and clearing particles play, drawn by the
// software renderer at 480 x 800, again and again: each frame is the same as the last, so
// this is the walk and the canvas's bookkeeping alone. `cold` empties the caches first.
void drawUnchangedBoardFrames(benchmark::State& state, bool cold) {
    auto renderer = engine::OffscreenRenderer::create({480.f, 800.f});
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    HeadlessBoard b(renderer.get(), 5);
    if (!b.layer()) {
        state.SkipWithError("level 50 cannot be loaded");
        return;
    }
    b.toMidCascade();
    auto draw = [] { engine::Director::getInstance()->drawScene(); };
    for (auto _ : state) {
        if (cold) {
            state.SetIterationTime(benchcold::coldSeconds(draw));
        } else {
            draw();
        }
    }
}

void BM_DrawBoardFrameDuringCascade(benchmark::State& state) {
    drawUnchangedBoardFrames(state, false);
}
BENCHMARK(BM_DrawBoardFrameDuringCascade)->Unit(benchmark::kMicrosecond);

void BM_DrawBoardFrameDuringCascadeCold(benchmark::State& state) {
    drawUnchangedBoardFrames(state, true);
}
BENCHMARK(BM_DrawBoardFrameDuringCascadeCold)
    ->UseManualTime()
    ->MinTime(0.05)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Frames of the board as the window shows them, drawn by the pixel loop into a 480 x 800
// frame that keeps its pixels (only what changed is drawn again). Each iteration is one
// 1/60 s step of the game with its drawing; "drawn" is the share of steps that drew,
// "pixels" the pixels drawn again per drawn frame and "under" how many of them started
// from the kept picture of what lies still under what moves.
class CountingRenderer : public engine::Renderer {
  public:
    explicit CountingRenderer(engine::OffscreenRenderer& inner) : inner_(inner) {}
    void beginFrame() override { inner_.beginFrame(); }
    void drawQuad(const engine::Quad& quad) override { inner_.drawQuad(quad); }
    void endFrame() override {
        inner_.endFrame();
        ++frames;
        for (const engine::PixelRect& r : inner_.changedLastFrame()) {
            pixels += static_cast<double>(r.x1 - r.x0) * (r.y1 - r.y0);
        }
        under += static_cast<double>(inner_.underPixelsLastFrame());
    }
    engine::Size frameSize() const override { return inner_.frameSize(); }
    long frames = 0;
    double pixels = 0.0;
    double under = 0.0;

  private:
    engine::OffscreenRenderer& inner_;
};

struct DrawnBoard {
    std::unique_ptr<engine::OffscreenRenderer> frame =
        engine::OffscreenRenderer::create({480.f, 800.f});
    std::unique_ptr<CountingRenderer> renderer;
    std::unique_ptr<HeadlessBoard> board;
    explicit DrawnBoard(long seed) {
        if (!frame) return;
        renderer = std::make_unique<CountingRenderer>(*frame);
        board = std::make_unique<HeadlessBoard>(renderer.get(), seed);
    }
    bool ok() const { return board && board->layer(); }
    void report(benchmark::State& state) const {
        state.counters["drawn"] = benchmark::Counter(static_cast<double>(renderer->frames),
                                                     benchmark::Counter::kAvgIterations);
        const double frames = static_cast<double>(std::max(1L, renderer->frames));
        state.counters["pixels"] = renderer->pixels / frames;
        state.counters["under"] = renderer->under / frames;
    }
};

// Real swaps one after another: swap, clears with their particles, falls, cascades.
void BM_BoardFramesWhilePlaying(benchmark::State& state) {
    DrawnBoard run(5);
    if (!run.ok()) {
        state.SkipWithError("level 50 cannot be loaded");
        return;
    }
    run.board->settle();
    long seed = 6;
    for (auto _ : state) {
        if (run.board->layer()->isGameOver()) {
            state.PauseTiming();
            board_run::startAgain(run.board, run.renderer.get(), seed++);
            state.ResumeTiming();
        }
        run.board->playOn();
    }
    run.report(state);
}
BENCHMARK(BM_BoardFramesWhilePlaying)->Unit(benchmark::kMicrosecond);

// The same with the caches emptied before each frame, as after the window's sleep.
void BM_BoardFramesWhilePlayingCold(benchmark::State& state) {
    DrawnBoard run(5);
    if (!run.ok()) {
        state.SkipWithError("level 50 cannot be loaded");
        return;
    }
    run.board->settle();
    long seed = 6;
    for (auto _ : state) {
        if (run.board->layer()->isGameOver()) {
            board_run::startAgain(run.board, run.renderer.get(), seed++);
        }
        state.SetIterationTime(benchcold::coldSeconds([&] { run.board->playOn(); }));
    }
    run.report(state);
}
BENCHMARK(BM_BoardFramesWhilePlayingCold)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Plays the board on to its hint; false (and the benchmark skipped) when none comes.
bool waitForHint(benchmark::State& state, DrawnBoard& run) {
    if (!run.ok()) {
        state.SkipWithError("level 50 cannot be loaded");
        return false;
    }
    HeadlessBoard& b = *run.board;
    b.settle();
    for (int i = 0; i < 60 * 12 && !b.layer()->getHintSprite(0); ++i) b.frame();
    if (!b.layer()->getHintSprite(0)) {
        state.SkipWithError("no hint after 12 s");
        return false;
    }
    run.renderer->frames = 0;
    run.renderer->pixels = 0.0;
    run.renderer->under = 0.0;
    return true;
}

// The board left alone with its hint blinking on three cells.
void BM_BoardFramesHintBlinking(benchmark::State& state) {
    DrawnBoard run(5);
    if (!waitForHint(state, run)) return;
    for (auto _ : state) run.board->frame();
    run.report(state);
}
BENCHMARK(BM_BoardFramesHintBlinking)->Unit(benchmark::kMicrosecond);

// One second of the hint, blinking (0) or glowing with calm effects on (1): the time is
// what an idle board costs a second; "drawn" the frames it asks for in that second.
void BM_BoardHintSecond(benchmark::State& state) {
    DrawnBoard run(5);
    if (!run.ok()) {
        state.SkipWithError("level 50 cannot be loaded");
        return;
    }
    temko::GameManager::getInstance()->setReducedFlashing(state.range(0) != 0);
    if (!waitForHint(state, run)) return;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) run.board->frame();
    }
    run.report(state);
    temko::GameManager::getInstance()->setReducedFlashing(false);
}
BENCHMARK(BM_BoardHintSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
