// Frames as the window draws them: between two frames the game sleeps for most of 16 ms
// while the X server and other programs run, so its pictures and frame may no longer be in
// the processor's caches. Benchmarks that step frames in a tight loop find them all warm;
// these helpers write over more memory than the caches hold before each frame and time the
// frame alone (register the benchmark with UseManualTime()).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace benchcold {

// Writes over 64 MB, twice the largest last-level cache we run on, so nothing the next
// frame reads is left in any cache.
inline void evictCaches() {
    static std::vector<uint64_t> junk(64u << 17);  // 64 MB
    static uint64_t round = 0;
    ++round;
    for (std::size_t i = 0; i < junk.size(); i += 8) junk[i] = round + i;
    benchmark::DoNotOptimize(junk.data());
    benchmark::ClobberMemory();
}

// Seconds `frame` takes after the caches were emptied.
template <class Frame>
double coldSeconds(Frame&& frame) {
    evictCaches();
    const auto start = std::chrono::steady_clock::now();
    frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace benchcold
