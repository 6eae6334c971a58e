#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/assets/tmx_map.h"

namespace {

const std::string kLevel = std::string(CANDY_FIXTURES) + "/tmx/tiled_level9.tmx";

// A whole 9 x 9 level from disk: file read, XML, external tileset, two zlib layers.
void BM_TmxLoadLevel9(benchmark::State& state) {
    for (auto _ : state) {
        auto map = engine::TmxMap::load(kLevel);
        if (!map) state.SkipWithError("level fixture did not load");
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_TmxLoadLevel9)->Unit(benchmark::kMicrosecond);

// The same level already in memory (the tileset file is still read).
void BM_TmxParseLevel9InMemory(benchmark::State& state) {
    std::ifstream in(kLevel);
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    for (auto _ : state) {
        auto map = engine::TmxMap::loadFromMemory(xml, kLevel);
        if (!map) state.SkipWithError("level fixture did not parse");
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_TmxParseLevel9InMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
