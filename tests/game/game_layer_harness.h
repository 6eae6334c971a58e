// Plays a real GameLayer in tests: a fresh director with memory settings and the
// silent audio engine, a level file written from a text board, fixed 1/60 s steps,
// and swaps through the touch dispatcher exactly as a finger would make them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameLayer.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"
#include "engine/platform/audio.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/sprite.h"
#include "game/board_text.h"

namespace temko::testing {

// A level file with a "title" layer from the mask and a "candy" layer from the ids
// (0 where the board should get a random candy, -1 written as 0 too).
inline std::string levelTmx(const TextBoard& b) {
    auto layer = [&](int id, const char* name, bool candies) {
        std::string s = " <layer id=\"" + std::to_string(id) + "\" name=\"" + name +
                        "\" width=\"9\" height=\"9\">\n  <data encoding=\"csv\">\n";
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                int v = candies ? (b.ids[x][y] > 0 ? b.ids[x][y] : 0) : (b.mask[x][y] ? 1 : 0);
                s += std::to_string(v);
                if (x < 8 || y < 8) s += ",";
            }
            s += "\n";
        }
        return s + "</data>\n </layer>\n";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" "
           "width=\"9\" height=\"9\" tilewidth=\"50\" tileheight=\"50\" infinite=\"0\">\n"
           " <tileset firstgid=\"1\" name=\"dx\" tilewidth=\"50\" tileheight=\"50\" "
           "tilecount=\"4\" columns=\"4\">\n  <image source=\"dx.png\" width=\"200\" "
           "height=\"50\"/>\n </tileset>\n"
           " <tileset firstgid=\"28\" name=\"bomb\" tilewidth=\"50\" tileheight=\"50\" "
           "tilecount=\"1\" columns=\"1\">\n  <image source=\"candy_bomb.png\" width=\"50\" "
           "height=\"50\"/>\n </tileset>\n"
           " <tileset firstgid=\"29\" name=\"candy\" tilewidth=\"50\" tileheight=\"50\" "
           "tilecount=\"24\" columns=\"6\">\n  <image source=\"candy.png\" width=\"300\" "
           "height=\"200\"/>\n </tileset>\n" +
           layer(1, "title", false) + layer(2, "candy", true) + "</map>\n";
}

// A full board of plain candies on which no swap makes a line.
inline std::array<std::string, 9> stillRows() {
    std::array<std::string, 9> rows;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) rows[y] += static_cast<char>('a' + (x + 3 * y) % 6);
    }
    return rows;
}

class GameLayerTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        engine::Director::resetInstance();
        engine::Director* d = engine::Director::getInstance();
        d->setFrameSize({480.f, 800.f});
        d->setResourceRoot(CANDY_RESOURCES);
        d->setSettings(std::make_unique<engine::MemorySettingsStore>());
        d->setAudio(std::make_unique<engine::SilentAudioEngine>());
        d->random().srand48(12345);
        dir_ = std::filesystem::temp_directory_path() /
               ("board_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }

    void TearDown() override {
        engine::Director::resetInstance();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string writeLevel(const TextBoard& b, const std::string& name = "level.tmx") {
        std::string path = (dir_ / name).string();
        std::ofstream(path) << levelTmx(b);
        return path;
    }

    // Builds and runs the level; the start notice is shown but not yet gone.
    GameLayer* open(int level, const std::array<std::string, 9>& rows) {
        board_ = parseBoard(rows);
        GameLayer::Options options;
        options.levelFile = writeLevel(board_);
        options.seedFromClock = false;
        options.observer = [this](const GameLayer::BoardEvent& e) {
            events_.push_back({e, time_});
        };
        engine::Scene* scene = GameLayer::scene(level, options);
        if (!scene) return nullptr;
        engine::Director::getInstance()->runWithScene(scene);
        layer_ = static_cast<GameLayer*>(scene->getChildren().front());
        return layer_;
    }

    // Opens the level and steps until the start notice has gone and the board is still.
    GameLayer* openStarted(int level, const std::array<std::string, 9>& rows) {
        if (!open(level, rows)) return nullptr;
        stepUntil([&] { return layer_->isStarted() && layer_->isBoardSettled(); }, 10.f);
        return layer_;
    }

    void step(float seconds) {
        for (float t = 0.f; t < seconds - 1e-4f; t += kFrame) {
            engine::Director::getInstance()->step(kFrame);
            time_ += kFrame;
        }
    }

    // Steps until the condition holds; fails the test after `limit` seconds.
    template <class Cond>
    void stepUntil(Cond cond, float limit) {
        float waited = 0.f;
        while (!cond()) {
            ASSERT_LT(waited, limit) << "condition not reached";
            engine::Director::getInstance()->step(kFrame);
            time_ += kFrame;
            waited += kFrame;
        }
    }

    engine::Vec2 centreOf(TilePostion c) const {
        engine::Vec2 p = layer_->getTilePoint(c.x, c.y);
        return p + engine::Vec2(25.f * scaleX(), 25.f * scaleY());
    }
    float scaleX() const { return engine::Director::getInstance()->getVisibleSize().width / 480.f; }
    float scaleY() const {
        return engine::Director::getInstance()->getVisibleSize().height / 800.f;
    }

    // A drag from the centre of one cell to the centre of another.
    void drag(TilePostion from, TilePostion to) {
        auto& touches = engine::Director::getInstance()->touchDispatcher();
        touches.dispatchBegan(0, centreOf(from));
        touches.dispatchMoved(0, centreOf(to));
        touches.dispatchEnded(0, centreOf(to));
    }

    int gid(int x, int y) const { return layer_->getCandyGrid()[x][y]; }

    std::vector<std::string> effectFiles() const {
        auto& audio =
            static_cast<engine::SilentAudioEngine&>(engine::Director::getInstance()->audio());
        std::vector<std::string> files;
        for (const auto& call : audio.calls()) {
            if (call.op == "playEffect") files.push_back(call.path);
        }
        return files;
    }

    struct TimedEvent {
        GameLayer::BoardEvent event;
        float time;
    };
    std::vector<TimedEvent> eventsOf(GameLayer::BoardEvent::Kind kind) const {
        std::vector<TimedEvent> out;
        for (const auto& e : events_) {
            if (e.event.kind == kind) out.push_back(e);
        }
        return out;
    }

    std::filesystem::path dir_;
    TextBoard board_;
    GameLayer* layer_ = nullptr;
    std::vector<TimedEvent> events_;
    float time_ = 0.f;
};

}  // namespace temko::testing
