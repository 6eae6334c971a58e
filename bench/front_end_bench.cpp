// The title screen drawn in software into a 480 x 800 frame in memory: one frame while
// its logo bobs (it never stands still), and the side menu from the button press until
// it has slid in and settled.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "FengMianLayer.h"
#include "LeftMenuLayer.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/offscreen_renderer.h"
#include "screen_run.h"

namespace {

using engine::Director;

struct TitleRun : ScreenRun {
    TitleRun() {
        Director* d = Director::getInstance();
        d->runWithScene(temko::FengMianLayer::scene());
        for (int i = 0; i < 10; ++i) d->step(1.f / 60.f);
    }
};

// One frame of the title: the logo has moved, so something is always drawn.
void BM_TitleFrame(benchmark::State& state) {
    TitleRun run;
    Director* d = Director::getInstance();
    for (auto _ : state) d->step(1.f / 60.f);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

// The side menu's button: building both halves, the 0.2 s slide and the frames it draws.
void BM_SideMenuOpening(benchmark::State& state) {
    TitleRun run;
    Director* d = Director::getInstance();
    temko::FengMianLayer* title = temko::FengMianLayer::running();
    if (!title) state.SkipWithError("no title screen");
    for (auto _ : state) {
        title->menuMenuCallback(nullptr);
        for (int i = 0; i < 15; ++i) d->step(1.f / 60.f);
        state.PauseTiming();
        temko::LeftMenuLayer::closeOver(title);
        d->step(1.f / 60.f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SideMenuOpening)->Unit(benchmark::kMillisecond);

}  // namespace
