// Runs the map screen in tests: the screen fixture with a manual clock at a fixed time
// zone and the log kept; the world map's tiles are handed over when the test says so.
// PurchaseMapTest opens the loaded map with the purchase bridge's host relay recorded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MapLayer.h"
#include "MapSprite.h"
#include "PayHelper.h"
#include "engine/assets/texture_cache.h"
#include "engine/input/touch.h"
#include "engine/ui/menu_item.h"
#include "game/game_test_fixture.h"

namespace temko::testing {

// 2013-12-25 10:00:00 at UTC+8.
constexpr int64_t kMorning = 1387936800;

class MapTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        setClock(kMorning);
        keepLogs();
    }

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
};

class PurchaseMapTest : public MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        PayHelper::getInstance()->reset();
        PayHelper::getInstance()->setHostRelay(
            [this](const std::string& alias) { sent_.push_back(alias); });
        screen_ = openLoadedMap();
        ASSERT_NE(screen_, nullptr);
    }
    void TearDown() override {
        PayHelper::getInstance()->setHostRelay(nullptr);
        PayHelper::getInstance()->reset();
        MapTest::TearDown();
    }

    MapLayer* screen_ = nullptr;
    std::vector<std::string> sent_;  // what the bridge sent the host, in order
};

}  // namespace temko::testing
