#include <benchmark/benchmark.h>

#include "engine/assets/particle_system.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/director.h"
#include "engine/render/null_renderer.h"

namespace {

void useFixtures() { engine::Director::getInstance()->setResourceRoot(CANDY_FIXTURES); }

// Creating an effect from a file read for the first time (embedded picture: base64 + gzip +
// PNG decode), as the first burst of a kind does.
void BM_ParticleCreateEmbeddedFirstTime(benchmark::State& state) {
    useFixtures();
    for (auto _ : state) {
        engine::Director::getInstance()->textureCache().removeAll();
        benchmark::DoNotOptimize(engine::ParticleSystem::create("particles/radial.plist"));
        engine::Director::getInstance()->releasePool().drain();
    }
}
BENCHMARK(BM_ParticleCreateEmbeddedFirstTime)->Unit(benchmark::kMicrosecond);

// Creating the same effect again: settings and picture come from the texture cache.
void BM_ParticleCreateEmbedded(benchmark::State& state) {
    useFixtures();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ParticleSystem::create("particles/radial.plist"));
        engine::Director::getInstance()->releasePool().drain();
    }
}
BENCHMARK(BM_ParticleCreateEmbedded)->Unit(benchmark::kMicrosecond);

// Creating again an effect whose picture is a file of its own.
void BM_ParticleCreateByFile(benchmark::State& state) {
    useFixtures();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ParticleSystem::create("particles/gravity.plist"));
        engine::Director::getInstance()->releasePool().drain();
    }
}
BENCHMARK(BM_ParticleCreateByFile)->Unit(benchmark::kMicrosecond);

// One frame of a full 250-particle system: update and draw into a recording renderer.
void BM_ParticleFrame250(benchmark::State& state) {
    engine::ParticleConfig c;
    c.maxParticles = 250;
    c.lifespan = 1.f;
    c.speed = 80.f;
    c.angleVariance = 180.f;
    c.startSize = 12.f;
    c.finishSize = 2.f;
    c.startColor = {1.f, 1.f, 1.f, 1.f};
    engine::RefPtr<engine::ParticleSystem> p(engine::ParticleSystem::createWithConfig(c, nullptr));
    for (int i = 0; i < 120; ++i) p->update(1.f / 60.f);
    engine::NullRenderer renderer;
    for (auto _ : state) {
        p->update(1.f / 60.f);
        renderer.beginFrame();
        p->draw(renderer, engine::AffineTransform::identity(), 1.f);
    }
    state.counters["particles"] = static_cast<double>(p->getParticleCount());
}
BENCHMARK(BM_ParticleFrame250)->Unit(benchmark::kMicrosecond);

}  // namespace
