// The real board of level 50 (40 moves) run headless: a fresh director with a memory
// settings store, silent audio and logs, a fixed random seed and the given renderer
// (null: nothing drawn), stepped 1/60 s at a time, with the game's own move search
// making swaps through the touch dispatcher as a player's finger would.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BoardRules.h"
#include "GameLayer.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"
#include "engine/platform/audio.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"

namespace board_run {

constexpr float kFrame = 1.f / 60.f;

class HeadlessBoard {
  public:
    HeadlessBoard(engine::Renderer* renderer, long seed) {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        engine::Director::resetInstance();
        engine::Director* d = engine::Director::getInstance();
        d->setFrameSize({480.f, 800.f});
        d->setResourceRoot(CANDY_RESOURCES);
        d->setSettings(std::make_unique<engine::MemorySettingsStore>());
        d->setAudio(std::make_unique<engine::SilentAudioEngine>());
        d->setRenderer(renderer);
        d->random().srand48(seed);
        temko::GameLayer::Options options;
        options.seedFromClock = false;
        engine::Scene* scene = temko::GameLayer::scene(50, options);
        if (!scene) return;
        d->runWithScene(scene);
        layer_ = static_cast<temko::GameLayer*>(scene->getChildren().front());
    }
    ~HeadlessBoard() {
        engine::Director::resetInstance();
        engine::setLogSink(nullptr);
    }
    HeadlessBoard(const HeadlessBoard&) = delete;
    HeadlessBoard& operator=(const HeadlessBoard&) = delete;

    // Null when the level cannot be loaded.
    temko::GameLayer* layer() const { return layer_; }
    float seconds() const { return seconds_; }

    void frame() {
        engine::Director::getInstance()->step(kFrame);
        seconds_ += kFrame;
    }
    // Steps until the board waits for a swap (or the game is over).
    void settle() {
        while (!layer_->isGameOver() && !(layer_->isStarted() && layer_->isBoardSettled())) frame();
    }
    // Plays a move and steps into the fall that follows: candies falling, clearing
    // particles spreading.
    void toMidCascade() {
        settle();
        playOneMove();
        while (layer_->getBusyState() != temko::GameLayer::kFalling) frame();
        for (int i = 0; i < 6; ++i) frame();
    }
    // Real play, one step at a time: a swap whenever the board waits for one, then a frame.
    void playOn() {
        if (layer_->isStarted() && layer_->isBoardSettled()) playOneMove();
        frame();
    }
    // Swaps the first move the game's own search finds; false when there is none.
    bool playOneMove() {
        std::vector<temko::TilePostion> cells = layer_->checkAllTileCanMove();
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const temko::TilePostion& c : cells) {
            for (const auto& s : steps) {
                temko::TilePostion n{c.x + s[0], c.y + s[1]};
                if (!layer_->checkTileIsNotNull(n)) continue;
                temko::BoardGrid copy = layer_->getCandyGrid();
                std::swap(copy[c.x][c.y], copy[n.x][n.y]);
                if (!temko::board::checkIsCanMove(c, copy) &&
                    !temko::board::checkIsCanMove(n, copy)) {
                    continue;
                }
                auto& touches = engine::Director::getInstance()->touchDispatcher();
                engine::Vec2 half(25.f, 25.f);
                touches.dispatchBegan(0, layer_->getTilePoint(c.x, c.y) + half);
                touches.dispatchMoved(0, layer_->getTilePoint(n.x, n.y) + half);
                touches.dispatchEnded(0, layer_->getTilePoint(n.x, n.y) + half);
                return true;
            }
        }
        return false;
    }

  private:
    temko::GameLayer* layer_ = nullptr;
    float seconds_ = 0.f;
};

// A new game in place of `board` (one that is over), on `renderer` with `seed`, settled.
inline void startAgain(std::unique_ptr<HeadlessBoard>& board, engine::Renderer* renderer,
                       long seed) {
    board.reset();
    board = std::make_unique<HeadlessBoard>(renderer, seed);
    board->settle();
}

}  // namespace board_run
