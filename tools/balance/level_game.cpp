#include "tools/balance/level_game.h"

#include <memory>
#include <vector>

#include "GameLayer.h"
#include "LevelTables.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"
#include "engine/platform/audio.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"

namespace balance {
namespace {

using temko::GameLayer;
using temko::TilePostion;

constexpr float kFrame = 1.f / 60.f;
// A level that has not ended after this much game time is stuck.
constexpr float kGiveUpSeconds = 4 * 3600.f;

class Game {
  public:
    Game(const GameSetup& setup, const MoveChooser& choose) : setup_(setup), choose_(choose) {}

    GameResult run();

  private:
    void frame() {
        engine::Director::getInstance()->step(kFrame);
        result_.gameSeconds += kFrame;
    }
    bool stuck() const { return result_.gameSeconds > kGiveUpSeconds; }
    // Steps until the board is still or the level is over; false when it never settles.
    bool settle() {
        while (!stuck()) {
            if (layer_->isGameOver()) return true;
            if (layer_->isStarted() && layer_->isBoardSettled()) return true;
            frame();
        }
        return false;
    }
    // A person's look at a still board: the time passes on the level's clock. A board that
    // moves meanwhile (the no-move re-roll) is looked at again once it is still.
    bool think();
    void swap(TilePostion a, TilePostion b);
    GameResult fail(const std::string& why) {
        result_.played = false;
        result_.error = why;
        return result_;
    }

    const GameSetup& setup_;
    const MoveChooser& choose_;
    GameLayer* layer_ = nullptr;
    GameResult result_;
};

bool Game::think() {
    if (layer_->getLevelKind() != temko::kLevelKindTime || setup_.thinkSeconds <= 0.f) return true;
    for (;;) {
        if (!settle()) return false;
        if (layer_->isGameOver()) return true;
        bool stayedStill = true;
        for (float t = 0.f; t + kFrame / 2 < setup_.thinkSeconds; t += kFrame) {
            frame();
            if (layer_->isGameOver()) return true;
            if (!layer_->isBoardSettled()) {
                stayedStill = false;
                break;
            }
        }
        if (stayedStill) return true;
    }
}

void Game::swap(TilePostion a, TilePostion b) {
    engine::Director* d = engine::Director::getInstance();
    float sx = d->getVisibleSize().width / 480.f, sy = d->getVisibleSize().height / 800.f;
    auto centre = [&](TilePostion c) {
        return layer_->getTilePoint(c.x, c.y) + engine::Vec2(25.f * sx, 25.f * sy);
    };
    auto& touches = d->touchDispatcher();
    touches.dispatchBegan(0, centre(a));
    touches.dispatchMoved(0, centre(b));
    touches.dispatchEnded(0, centre(b));
    frame();
}

GameResult Game::run() {
    engine::Director* d = engine::Director::getInstance();
    d->setFrameSize({480.f, 800.f});
    d->setResourceRoot(setup_.resources);
    // No renderer: nothing is drawn, since no one looks. Drawing changes nothing the game
    // decides (the particles and the board step in the updates), so the games are the same.
    d->setRenderer(nullptr);
    d->setSettings(std::make_unique<engine::MemorySettingsStore>());
    d->setAudio(std::make_unique<engine::SilentAudioEngine>());
    d->random().srand48(setup_.seed);

    std::vector<std::string> errors;
    engine::LogSink previous =
        engine::setLogSink([&](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
    GameLayer::Options options;
    options.levelFile = setup_.levelFile;
    options.seedFromClock = false;
    engine::Scene* scene = GameLayer::scene(setup_.level, options);
    engine::setLogSink(previous);
    if (!scene) {
        return fail(errors.empty() ? "level " + std::to_string(setup_.level) + " cannot be loaded"
                                   : errors.back());
    }
    d->runWithScene(scene);
    layer_ = static_cast<GameLayer*>(scene->getChildren().front());

    if (!settle()) return fail("the board never settled");
    int refused = 0;
    while (!layer_->isGameOver()) {
        if (!think()) return fail("the board never settled");
        if (layer_->isGameOver()) break;
        std::optional<Move> move = choose_(*layer_);
        if (!move) {
            // No move seen: the board re-rolls itself after its no-move notice.
            frame();
            if (!settle()) return fail("the board never settled");
            continue;
        }
        temko::BoardGrid before = layer_->getCandyGrid();
        int limitBefore = layer_->getLastCanMoveCount();
        swap(move->first, move->second);
        if (!settle()) return fail("the board never settled");
        bool taken =
            layer_->getCandyGrid() != before || layer_->getLastCanMoveCount() != limitBefore;
        if (!taken) {
            if (++refused >= 3) return fail("the board keeps refusing the chosen swap");
            continue;
        }
        refused = 0;
        ++result_.moves;
    }
    result_.played = true;
    result_.score = layer_->getCurScore();
    result_.stars = temko::board::starsForScore(result_.score, layer_->getStarScores());
    return result_;
}

}  // namespace

GameResult playLevel(const GameSetup& setup, const MoveChooser& choose) {
    GameResult result;
    {
        Game game(setup, choose);
        result = game.run();
    }
    engine::Director::resetInstance();
    return result;
}

}  // namespace balance
