// Runs the map screen in tests: a fresh director with the built pictures, memory
// settings, silent audio, a manual clock at a fixed time zone and the null renderer;
// the world map's tiles are handed over when the test says so.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameManager.h"
#include "MapLayer.h"
#include "MapSprite.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"
#include "engine/platform/audio.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/menu_item.h"

namespace temko::testing {

// 2013-12-25 10:00:00 at UTC+8.
constexpr int64_t kMorning = 1387936800;
constexpr int kUtcOffset = 8 * 3600;

class MapTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        engine::Director::resetInstance();
        engine::Director* d = director();
        d->setFrameSize({480.f, 800.f});
        d->setResourceRoot(CANDY_RESOURCES);
        d->setRenderer(&renderer_);
        d->setSettings(std::make_unique<engine::MemorySettingsStore>());
        auto audio = std::make_unique<engine::SilentAudioEngine>();
        audio_ = audio.get();
        d->setAudio(std::move(audio));
        auto clock = std::make_unique<engine::ManualClock>(kMorning);
        clock->setUtcOffset(kUtcOffset);
        clock_ = clock.get();
        d->setClock(std::move(clock));
        engine::setLogSink(
            [this](engine::LogLevel, const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::Director::resetInstance();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static GameManager& gm() { return *GameManager::getInstance(); }

    // The map screen running, its first frame drawn, its tiles not yet handed over.
    MapLayer* openMap() {
        engine::Scene* scene = MapLayer::scene();
        if (!scene) return nullptr;
        director()->runWithScene(scene);
        director()->drawScene();
        return MapLayer::running();
    }
    // The map screen with all its tiles in and the first step run.
    MapLayer* openLoadedMap() {
        MapLayer* screen = openMap();
        if (!screen) return nullptr;
        director()->textureCache().waitForAsyncLoads();
        step(kFrame);
        return screen;
    }
    static MapSprite* worldMap() {
        MapLayer* screen = MapLayer::running();
        return screen ? screen->getWorldMap() : nullptr;
    }
    static void step(float seconds) {
        for (float t = 0.f; t < seconds - 1e-4f; t += kFrame) director()->step(kFrame);
    }
    // Steps until the token stands (at most a few seconds).
    static void finishWalk() {
        for (int i = 0; i < 600 && worldMap() && worldMap()->isWalking(); ++i) step(kFrame);
    }
    static void drag(engine::Vec2 from, engine::Vec2 to, int finger = 0) {
        engine::TouchDispatcher& touches = director()->touchDispatcher();
        touches.dispatchBegan(finger, from);
        touches.dispatchMoved(finger, (from + to) * 0.5f);
        touches.dispatchMoved(finger, to);
        touches.dispatchEnded(finger, to);
    }
    // A finger down and up on the middle of a node.
    static void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Size size = node->getContentSize();
        engine::Vec2 p = node->convertToWorldSpace({size.width / 2, size.height / 2});
        director()->touchDispatcher().dispatchBegan(0, p);
        director()->touchDispatcher().dispatchEnded(0, p);
        step(kFrame);
    }
    bool drew(const std::string& picture) const {
        auto names = renderer_.textureOrder();
        return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return name.size() >= picture.size() &&
                   name.compare(name.size() - picture.size(), picture.size(), picture) == 0;
        });
    }
    int playedEffects(const std::string& file) const {
        return static_cast<int>(std::count_if(
            audio_->calls().begin(), audio_->calls().end(),
            [&](const engine::AudioCall& c) { return c.op == "playEffect" && c.path == file; }));
    }
    bool logged(const std::string& part) const {
        return std::any_of(logs_.begin(), logs_.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    }

    engine::NullRenderer renderer_;
    engine::SilentAudioEngine* audio_ = nullptr;
    engine::ManualClock* clock_ = nullptr;
    std::vector<std::string> logs_;
};

}  // namespace temko::testing
