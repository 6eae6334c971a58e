// Fixtures for the game's tests, so each test file sets the director up the same way.
//
// StoreTest: a fresh director with memory settings, reset again after the test; setClock
// installs a manual clock at a fixed time zone. ScreenTest adds what a screen needs: the
// 480 x 800 frame, the built resources, the null renderer and silent audio; keepLogs
// collects every log line in logs_. Below them, helpers for tests that drive the director
// themselves: fixed-frame stepping, a settings file's integrity check and a screen that counts
// back keys.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameManager.h"
#include "ScreenLayer.h"
#include "engine/core/director.h"
#include "engine/platform/audio.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/null_renderer.h"

namespace temko::testing {

// The time zone of the tests' calendars: UTC+8.
constexpr int64_t kUtcOffset = 8 * 3600;

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::resetInstance();
        director()->setSettings(std::make_unique<engine::MemorySettingsStore>());
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::Director::resetInstance();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static GameManager& gm() { return *GameManager::getInstance(); }

    // Installs a manual clock at `seconds` since the epoch, local time `utcOffset` east of UTC.
    engine::ManualClock* setClock(int64_t seconds, int64_t utcOffset = kUtcOffset) {
        auto clock = std::make_unique<engine::ManualClock>(seconds);
        clock->setUtcOffset(utcOffset);
        clock_ = clock.get();
        director()->setClock(std::move(clock));
        return clock_;
    }

    engine::ManualClock* clock_ = nullptr;
};

class ScreenTest : public StoreTest {
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        StoreTest::SetUp();
        engine::Director* d = director();
        d->setFrameSize({480.f, 800.f});
        d->setResourceRoot(CANDY_RESOURCES);
        d->setRenderer(&renderer_);
        auto audio = std::make_unique<engine::SilentAudioEngine>();
        audio_ = audio.get();
        d->setAudio(std::move(audio));
    }

    // Every log line from now on is kept in logs_.
    void keepLogs() {
        engine::setLogSink(
            [this](engine::LogLevel, const std::string& line) { logs_.push_back(line); });
    }
    bool logged(const std::string& part) const {
        return std::any_of(logs_.begin(), logs_.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    }

    engine::NullRenderer renderer_;
    engine::SilentAudioEngine* audio_ = nullptr;
    std::vector<std::string> logs_;
};

// The tests' fixed frame: 1/60 s.
constexpr float kFrame = 1.f / 60.f;

// Steps frames until `done` holds or `seconds` of game time have passed; true when it held.
template <class Cond>
bool stepUntil(Cond done, float seconds) {
    for (float t = 0.f; t < seconds; t += kFrame) {
        if (done()) return true;
        engine::Director::getInstance()->step(kFrame);
    }
    return done();
}
// Steps `seconds` of game time in whole frames (the slack keeps float sums from adding one).
inline void step(float seconds) {
    for (float t = 0.f; t < seconds - 1e-4f; t += kFrame)
        engine::Director::getInstance()->step(kFrame);
}

// What SQLite's integrity check says of the file at `path`: "ok", the first problem, or
// "cannot open".
inline std::string integrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        }
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

// A screen that counts the back keys it is given.
class CountingScreen : public ScreenLayer {
  public:
    int backs = 0;
    void onBackKey() override { ++backs; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    CountingScreen() = default;
};

}  // namespace temko::testing
