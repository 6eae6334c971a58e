// Scene-graph cost: director steps with 2,000 nodes running actions, and the real board's
// step and walk with a sink renderer that costs next to nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "board_run.h"
#include "cold_caches.h"
#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/render/renderer.h"

using namespace engine;

namespace {

// Counts quads so the drawing walk has a cheap, realistic sink.
class CountingRenderer : public Renderer {
  public:
    void beginFrame() override { quads = 0; }
    void drawQuad(const Quad&) override { ++quads; }
    void endFrame() override {}
    Size frameSize() const override { return {480, 800}; }
    long quads = 0;
};

class Dot : public Node {
  public:
    void draw(Renderer& r, const AffineTransform& world, float opacity) override {
        Quad q;
        q.corners[0] = world.apply({0, 0});
        q.corners[1] = world.apply({8, 0});
        q.corners[2] = world.apply({8, 8});
        q.corners[3] = world.apply({0, 8});
        q.color.a = static_cast<uint8_t>(opacity * 255.f);
        r.drawQuad(q);
    }
};

// 2,000 nodes in 40 columns of 50, each moving back and forth for ever; every
// fourth also fades and every tenth jumps, like a busy board with effects.
void buildScene(int count) {
    Director::resetInstance();
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    for (int col = 0; col * 50 < count; ++col) {
        Node* column = Node::create();
        scene->addChild(column);
        for (int i = 0; i < 50 && col * 50 + i < count; ++i) {
            Dot* n = createObject<Dot>();
            n->setPosition(col * 12.f, i * 16.f);
            n->setContentSize({8, 8});
            column->addChild(n, i % 3);
            auto* move = MoveBy::create(0.5f + 0.01f * i, {20, 0});
            n->runAction(RepeatForever::create(Sequence::create(move, move->reverse())));
            if (i % 4 == 0) {
                n->runAction(RepeatForever::create(
                    Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f))));
            }
            if (i % 10 == 0) {
                n->runAction(RepeatForever::create(JumpBy::create(0.3f, {0, 0}, 10, 1)));
            }
        }
    }
    d->step(0.f);  // drains the creation references
}

void BM_SceneGraphUpdate2000(benchmark::State& state) {
    buildScene(2000);
    Director* d = Director::getInstance();
    for (auto _ : state) d->step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * 2000);
    Director::resetInstance();
}
BENCHMARK(BM_SceneGraphUpdate2000)->Unit(benchmark::kMicrosecond);

void BM_SceneGraphUpdateAndVisit2000(benchmark::State& state) {
    buildScene(2000);
    Director* d = Director::getInstance();
    CountingRenderer renderer;
    d->setRenderer(&renderer);
    for (auto _ : state) d->step(1.f / 60.f);
    benchmark::DoNotOptimize(renderer.quads);
    state.SetItemsProcessed(state.iterations() * 2000);
    d->setRenderer(nullptr);
    Director::resetInstance();
}
BENCHMARK(BM_SceneGraphUpdateAndVisit2000)->Unit(benchmark::kMicrosecond);

// Takes the board's quads as a renderer would, at almost no cost of its own, so the time
// is the scene's: the game's step, actions, schedules and the walk that makes the quads.
class QuadSink : public Renderer {
  public:
    void beginFrame() override {}
    void drawQuad(const Quad& q) override {
        ++quads;
        sum += q.color.a;
    }
    void endFrame() override { ++frames; }
    Size frameSize() const override { return {480, 800}; }
    long quads = 0;
    long frames = 0;
    long sum = 0;
};

// Nodes in the subtree of `node` (itself included), and how many of them are shown.
void countNodes(const Node& node, bool shown, long& all, long& visible) {
    shown = shown && node.isVisible();
    ++all;
    visible += shown ? 1 : 0;
    for (const Node* child : node.getChildren()) countNodes(*child, shown, all, visible);
}

// Real swaps on the board one after another (clears with particles, falls, cascades):
// each iteration is one 1/60 s step of the game and, when something changed, the walk
// that hands every quad to the sink. "drawn" is the share of steps that walked the scene,
// "quads" the quads per walk.
void BM_BoardStepAndVisitWhilePlaying(benchmark::State& state) {
    QuadSink sink;
    auto board = std::make_unique<board_run::HeadlessBoard>(&sink, 5);
    if (!board->layer()) {
        state.SkipWithError("level 50 cannot be loaded");
        return;
    }
    board->settle();
    sink.quads = sink.frames = 0;
    long seed = 6;
    for (auto _ : state) {
        if (board->layer()->isGameOver()) {
            state.PauseTiming();
            board_run::startAgain(board, &sink, seed++);
            state.ResumeTiming();
        }
        board->playOn();
    }
    benchmark::DoNotOptimize(sink.sum);
    state.counters["drawn"] =
        benchmark::Counter(static_cast<double>(sink.frames), benchmark::Counter::kAvgIterations);
    state.counters["quads"] =
        sink.frames > 0 ? static_cast<double>(sink.quads) / static_cast<double>(sink.frames) : 0.0;
}
BENCHMARK(BM_BoardStepAndVisitWhilePlaying)->Unit(benchmark::kMicrosecond);

// One step of the same play without drawing (the game's timers, actions and particles),
// after the caches were emptied, as the window's frames find them.
void BM_BoardStepWhilePlayingCold(benchmark::State& state) {
    auto board = std::make_unique<board_run::HeadlessBoard>(nullptr, 5);
    if (!board->layer()) {
        state.SkipWithError("level 50 cannot be loaded");
        return;
    }
    board->settle();
    long seed = 6;
    for (auto _ : state) {
        if (board->layer()->isGameOver()) board_run::startAgain(board, nullptr, seed++);
        state.SetIterationTime(benchcold::coldSeconds([&] { board->playOn(); }));
    }
}
BENCHMARK(BM_BoardStepWhilePlayingCold)
    ->UseManualTime()
    ->MinTime(0.05)
    ->Unit(benchmark::kMicrosecond);

// Brings the board to mid-cascade (candies falling, particles spreading); false, with the
// benchmark skipped, when its level cannot be loaded.
bool toMidCascade(board_run::HeadlessBoard& board, benchmark::State& state) {
    if (!board.layer()) {
        state.SkipWithError("level 50 cannot be loaded");
        return false;
    }
    board.toMidCascade();
    return true;
}

// The walk alone: the board in mid-cascade visited again and again without stepping, every
// quad handed to the sink. "nodes" is the size of the tree, "shown" the nodes the walk reaches.
void BM_BoardVisitDuringCascade(benchmark::State& state) {
    QuadSink sink;
    board_run::HeadlessBoard board(&sink, 5);
    if (!toMidCascade(board, state)) return;
    sink.quads = sink.frames = 0;
    for (auto _ : state) Director::getInstance()->drawScene();
    benchmark::DoNotOptimize(sink.sum);
    long all = 0, visible = 0;
    countNodes(*Director::getInstance()->getRunningScene(), true, all, visible);
    state.counters["nodes"] = static_cast<double>(all);
    state.counters["shown"] = static_cast<double>(visible);
    state.counters["quads"] =
        sink.frames > 0 ? static_cast<double>(sink.quads) / static_cast<double>(sink.frames) : 0.0;
}
BENCHMARK(BM_BoardVisitDuringCascade)->Unit(benchmark::kMicrosecond);

// The same walk after the caches were emptied, as a window's frame finds them.
void BM_BoardVisitDuringCascadeCold(benchmark::State& state) {
    QuadSink sink;
    board_run::HeadlessBoard board(&sink, 5);
    if (!toMidCascade(board, state)) return;
    for (auto _ : state) {
        state.SetIterationTime(
            benchcold::coldSeconds([] { Director::getInstance()->drawScene(); }));
    }
    benchmark::DoNotOptimize(sink.sum);
}
BENCHMARK(BM_BoardVisitDuringCascadeCold)
    ->UseManualTime()
    ->MinTime(0.05)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
