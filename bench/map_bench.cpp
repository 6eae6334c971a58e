// The map screen with the built pictures, drawn in software into a 480 x 800 frame in
// memory: its first frame (the loading picture, before any tile is in), one frame of a
// drag over the loaded map (only the tiles in view are drawn), the map at rest, and a
// level's start panel coming and going over it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameManager.h"
#include "MapLayer.h"
#include "MapSprite.h"
#include "ScreenLayer.h"
#include "cold_caches.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/raster_canvas.h"
#include "screen_run.h"

namespace {

using engine::Director;

// Resident memory of the whole process in KiB, from /proc.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

struct MapRun : ScreenRun {
    MapRun() {
        // A player some way in, so the drag passes level buttons, stars and numbers.
        temko::GameManager* gm = temko::GameManager::getInstance();
        gm->setFinishedLevel(40);
        gm->setCurLevel(40);
        for (int level = 1; level <= 41; ++level) gm->setRoleIsFinished(level);
    }
    static void start() {
        Director* d = Director::getInstance();
        d->runWithScene(temko::MapLayer::scene());
        d->drawScene();
    }
};

// From building the map screen to its first drawn frame, with nothing cached.
void BM_MapFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<MapRun>();
        state.ResumeTiming();
        MapRun::start();
        state.PauseTiming();
        Director::getInstance()->textureCache().waitForAsyncLoads();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MapFirstFrame)->Unit(benchmark::kMillisecond);

// A 480 x 800 frame drawn as the window's X path draws it: into pixels of its own whose rows
// are a ring, so a scrolled frame moves none of them.
class RingFrame : public engine::Renderer {
  public:
    RingFrame() : pixels_(480 * 800) {
        canvas_.setTarget(pixels_.data(), 480, 800, 480 * 4, engine::Size(480.f, 800.f),
                          engine::RasterCanvas::Rows::Ring);
    }
    void beginFrame() override { canvas_.beginFrame({0, 0, 0, 255}); }
    void drawQuad(const engine::Quad& quad) override { canvas_.draw(quad); }
    void endFrame() override {
        canvas_.finishFrame();
        scrolled += canvas_.scrolledLastFrame() != 0;
    }
    engine::Size frameSize() const override { return canvas_.logicalSize(); }
    long scrolled = 0;

  private:
    std::vector<uint32_t> pixels_;
    engine::RasterCanvas canvas_;
};

// One frame while a finger drags the loaded map down `count` times `step` points and back up,
// drawn by `renderer` (null: the run's own, whose rows stay fixed).
void dragFrames(benchmark::State& state, engine::Renderer* renderer, int step = 3,
                int count = 120) {
    MapRun run;
    MapRun::start();
    Director* d = Director::getInstance();
    d->textureCache().waitForAsyncLoads();
    if (renderer) d->setRenderer(renderer);
    for (int i = 0; i < 10; ++i) d->step(1.f / 60.f);
    engine::TouchDispatcher& touches = d->touchDispatcher();
    // A point off every level button, so the finger takes the map.
    touches.dispatchBegan(0, {60.f, 300.f});
    auto* map = temko::MapLayer::running()->getWorldMap();
    if (map->getState() != temko::MapSprite::kGrabbed) state.SkipWithError("the map was not taken");
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const int phase = frame % (2 * count);
        const int steps = phase < count ? phase : 2 * count - phase;
        touches.dispatchMoved(0, {60.f, 300.f + static_cast<float>(steps * step)});
        d->step(1.f / 60.f);
    }
    touches.dispatchEnded(0, {60.f, 300.f});
    d->setRenderer(run.renderer.get());
    state.counters["tiles_drawn"] = map->visibleTileCount();
    state.counters["rss_MiB"] = static_cast<double>(residentKiB()) / 1024.0;
}

void BM_MapDragFrame(benchmark::State& state) { dragFrames(state, nullptr); }
BENCHMARK(BM_MapDragFrame)->Unit(benchmark::kMicrosecond);

// The same into a ring of rows; "turned" is the share of frames that turned the ring.
void BM_MapDragFrameRing(benchmark::State& state) {
    RingFrame ring;
    dragFrames(state, &ring);
    state.counters["turned"] =
        benchmark::Counter(static_cast<double>(ring.scrolled), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MapDragFrameRing)->Unit(benchmark::kMicrosecond);

// The window's drive: 40 points a frame, eight frames down and eight back up.
void BM_MapFastDragFrameRing(benchmark::State& state) {
    RingFrame ring;
    dragFrames(state, &ring, 40, 8);
    state.counters["turned"] =
        benchmark::Counter(static_cast<double>(ring.scrolled), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MapFastDragFrameRing)->Unit(benchmark::kMicrosecond);

// A frame of the loaded map left alone; "drawn" is the share of frames that drew at all
// (0 when nothing on it moves).
class DrawCounter : public engine::Renderer {
  public:
    explicit DrawCounter(engine::Renderer& inner) : inner_(inner) {}
    void beginFrame() override { inner_.beginFrame(); }
    void drawQuad(const engine::Quad& quad) override { inner_.drawQuad(quad); }
    void endFrame() override {
        inner_.endFrame();
        ++frames;
    }
    engine::Size frameSize() const override { return inner_.frameSize(); }
    long frames = 0;

  private:
    engine::Renderer& inner_;
};

void BM_MapFrameAtRest(benchmark::State& state) {
    MapRun run;
    MapRun::start();
    Director* d = Director::getInstance();
    d->textureCache().waitForAsyncLoads();
    for (int i = 0; i < 600; ++i) d->step(1.f / 60.f);  // the token's walk and any entrance
    DrawCounter counter(*run.renderer);
    d->setRenderer(&counter);
    for (auto _ : state) d->step(1.f / 60.f);
    d->setRenderer(run.renderer.get());
    state.counters["drawn"] =
        benchmark::Counter(static_cast<double>(counter.frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MapFrameAtRest)->Unit(benchmark::kMicrosecond);

// A level's start panel dropped in over the map at rest and sent away with the back key:
// the frames of both, 0.5 s each, drawn by `renderer` (null: the run's own, whose rows stay
// fixed); "frames" is how many of them drew.
void panelFrames(benchmark::State& state, engine::Renderer* renderer, bool cold = false) {
    MapRun run;
    MapRun::start();
    Director* d = Director::getInstance();
    d->textureCache().waitForAsyncLoads();
    for (int i = 0; i < 600; ++i) d->step(1.f / 60.f);
    auto* map = temko::MapLayer::running()->getWorldMap();
    DrawCounter counter(renderer ? *renderer : *run.renderer);
    d->setRenderer(&counter);
    // Cold: the caches are emptied before each frame and only the frames are timed.
    double seconds = 0.0;
    auto frame = [&] {
        if (cold) {
            seconds += benchcold::coldSeconds([d] { d->step(1.f / 60.f); });
        } else {
            d->step(1.f / 60.f);
        }
    };
    for (auto _ : state) {
        seconds = 0.0;
        map->cleanTstTipAndDoEffect(nullptr, 40);
        for (int i = 0; i < 30; ++i) frame();
        if (!map->getParent()->getChildByTag(temko::MapSprite::kStartPanelTag)) {
            state.SkipWithError("the start panel did not open");
            break;
        }
        temko::handleBackKey();
        for (int i = 0; i < 30; ++i) frame();
        if (cold) state.SetIterationTime(seconds);
    }
    d->setRenderer(run.renderer.get());
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(counter.frames), benchmark::Counter::kAvgIterations);
}

void BM_MapStartPanelDropAndBack(benchmark::State& state) { panelFrames(state, nullptr); }
BENCHMARK(BM_MapStartPanelDropAndBack)->Unit(benchmark::kMillisecond);

// The same into a ring of rows, as the window draws; "moved" is how many frames of each
// round moved the panel's rows instead of drawing them.
void BM_MapStartPanelDropAndBackRing(benchmark::State& state) {
    RingFrame ring;
    panelFrames(state, &ring);
    state.counters["moved"] =
        benchmark::Counter(static_cast<double>(ring.scrolled), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MapStartPanelDropAndBackRing)->Unit(benchmark::kMillisecond);

// The same with the caches emptied before each frame, as after the window's sleep.
void BM_MapStartPanelDropAndBackRingCold(benchmark::State& state) {
    RingFrame ring;
    panelFrames(state, &ring, true);
}
BENCHMARK(BM_MapStartPanelDropAndBackRingCold)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
