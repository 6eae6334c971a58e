// Settings store costs: a read (served from memory; goal under 1 µs so per-frame
// reads are free) and a durable write (committed to disk before it returns).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/settings_store.h"

namespace {

struct BenchFile {
    BenchFile() {
        char pattern[] = "/tmp/candy-settings-bench-XXXXXX";
        dir = ::mkdtemp(pattern);
        store = engine::SqliteSettingsStore::open(dir + "/settings.db");
        for (int i = 0; i < 300; ++i) store->setIntegerForKey("levelScore" + std::to_string(i), i);
    }
    ~BenchFile() {
        store.reset();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    std::unique_ptr<engine::SqliteSettingsStore> store;
};

void BM_SettingsRead(benchmark::State& state) {
    BenchFile file;
    const std::string key = "levelScore42";
    for (auto _ : state) benchmark::DoNotOptimize(file.store->getIntegerForKey(key, 0));
}
BENCHMARK(BM_SettingsRead);

// The way the game reads: the key is formatted for each read.
void BM_SettingsReadFormattedKey(benchmark::State& state) {
    BenchFile file;
    int level = 0;
    for (auto _ : state) {
        char key[32];
        std::snprintf(key, sizeof key, "levelScore%d", level++ % 300);
        benchmark::DoNotOptimize(file.store->getIntegerForKey(key, 0));
    }
}
BENCHMARK(BM_SettingsReadFormattedKey);

void BM_SettingsDurableWrite(benchmark::State& state) {
    BenchFile file;
    int value = 0;
    for (auto _ : state) file.store->setIntegerForKey("actorCoinNum", ++value);
}
BENCHMARK(BM_SettingsDurableWrite)->Unit(benchmark::kMicrosecond);

// A level's result as the board stores it: four values in one transaction (one
// commit), against the same four written one by one (four commits).
void BM_SettingsLevelResultTogether(benchmark::State& state) {
    BenchFile file;
    int score = 0;
    for (auto _ : state) {
        file.store->transaction([&] {
            file.store->setIntegerForKey("levelScore7", ++score);
            file.store->setIntegerForKey("curLevel", 7);
            file.store->setIntegerForKey("finishedLevel", 7);
            file.store->setIntegerForKey("levelStar7", score % 3 + 1);
        });
    }
}
BENCHMARK(BM_SettingsLevelResultTogether)->Unit(benchmark::kMicrosecond);

void BM_SettingsLevelResultOneByOne(benchmark::State& state) {
    BenchFile file;
    int score = 0;
    for (auto _ : state) {
        file.store->setIntegerForKey("levelScore7", ++score);
        file.store->setIntegerForKey("curLevel", 7);
        file.store->setIntegerForKey("finishedLevel", 7);
        file.store->setIntegerForKey("levelStar7", score % 3 + 1);
    }
}
BENCHMARK(BM_SettingsLevelResultOneByOne)->Unit(benchmark::kMicrosecond);

}  // namespace
