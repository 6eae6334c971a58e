// candy-sim's playing options: a level played headless through the real board,
// its touches, its actions and its timers, stepped by fixed 1/60 s frames as fast
// as the processor allows. One JSON object per line on standard output.
#include "tools/sim/simulate.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BuyItemLayer.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "GamePassErrorLayer.h"
#include "GamePassOKLayer.h"
#include "LevelTables.h"
#include "MapLayer.h"
#include "ModalPanel.h"
#include "MusicHelper.h"
#include "PaiDuiLayer.h"
#include "PassOneGameLayer.h"
#include "RewardCoinLayer.h"
#include "TipLayer.h"
#include "engine/core/director.h"
#include "engine/core/json.h"
#include "engine/input/touch.h"
#include "engine/platform/analytics.h"
#include "engine/platform/audio.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/render/offscreen_renderer.h"
#include "tools/sim/sim_options.h"

#ifndef CANDY_DEFAULT_RESOURCES
#define CANDY_DEFAULT_RESOURCES "resources"
#endif

namespace sim {
namespace {

using temko::GameLayer;
using temko::TilePostion;

constexpr float kFrame = 1.f / 60.f;
// A level that has not ended after this much game time is stuck.
constexpr float kGiveUpSeconds = 4 * 3600.f;

// The silent backend, reporting each effect the game plays by its id.
class TracingAudio : public engine::SilentAudioEngine {
  public:
    explicit TracingAudio(std::function<void(int)> onEffect) : onEffect_(std::move(onEffect)) {}
    int playEffect(const std::string& path, bool loop) override {
        for (int id = temko::MusicHelper::kFirstEffect; id <= temko::MusicHelper::kLastEffect;
             ++id) {
            if (path == temko::MusicHelper::effectFile(id)) {
                onEffect_(id);
                break;
            }
        }
        return engine::SilentAudioEngine::playEffect(path, loop);
    }

  private:
    std::function<void(int)> onEffect_;
};

class Simulation {
  public:
    explicit Simulation(const Options& options) : options_(options) {}

    int run();

  private:
    bool setUp();
    GameLayer* layer() const { return layer_; }
    // Follows the running scene: the board on it (a replay brings a new one), or null when
    // another screen runs (the map after next or close).
    void follow();
    // The name of the topmost panel open over the board, or null.
    const char* panelName() const;
    // Steps until what is on screen is still: the board settled, or an open panel at rest,
    // or another screen; false when that never comes.
    bool settleScreen();
    // A tap at a point of the design frame, as a finger would make it.
    bool tap(const Step& step);
    void frame() {
        engine::Director::getInstance()->step(kFrame);
        elapsed_ += kFrame;
    }
    // Steps until the board is still (or the level is over); false when it never settles.
    bool settle();
    // Lets game time pass, as a player who waits would; stops early when the level ends.
    // A wait begun after the level ended (or off the board) lets the whole time pass.
    void wait(float seconds) {
        const bool playing = layer_ && !layer_->isGameOver();
        for (float waited = 0.f; waited < seconds - 1e-4f; waited += kFrame) {
            if (playing && (!layer_ || layer_->isGameOver())) break;
            frame();
            follow();
        }
    }
    bool swap(TilePostion a, TilePostion b);
    std::optional<std::pair<TilePostion, TilePostion>> findSwap() const;
    void printState();
    void printEnd();
    void trace(const std::string& line) {
        if (options_.trace) std::cout << line << '\n';
    }
    int fail(int status, const std::string& reason) {
        std::cout.flush();
        std::cerr << "candy-sim: " << reason << '\n';
        return status;
    }

    Options options_;
    GameLayer* layer_ = nullptr;
    engine::Scene* scene_ = nullptr;
    // The scene followed, kept so a new one is never taken for it.
    engine::RefPtr<engine::Scene> followed_;
    std::vector<std::string> errors_;
    std::unique_ptr<engine::DataFolderLock> dataLock_;  // held while the data folder is used
    std::string dataError_;
    float elapsed_ = 0.f;
    bool endPrinted_ = false;
};

bool Simulation::setUp() {
    engine::Director* d = engine::Director::getInstance();
    d->setFrameSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
    d->setResourceRoot(options_.resources.empty() ? CANDY_DEFAULT_RESOURCES : options_.resources);
    // Nothing is drawn while the level plays headless: a frame costs only the game's own
    // work. A screenshot draws the one frame it saves.
    d->setRenderer(nullptr);

    std::unique_ptr<engine::SettingsStore> store;
    if (!options_.dataDir.empty()) {
        if (!engine::makeDirectories(options_.dataDir)) return false;
        // One program per data folder, or each would overwrite the other's values.
        bool held = false;
        dataLock_ = engine::DataFolderLock::acquire(options_.dataDir, &dataError_, &held);
        if (held) {
            dataError_ = "the data folder " + options_.dataDir + " is " + dataError_;
            return false;
        }
        dataError_.clear();
        store = engine::SqliteSettingsStore::open(engine::settingsPathIn(options_.dataDir));
        if (!store) return false;
    } else {
        store = std::make_unique<engine::MemorySettingsStore>();
    }
    store->setWriteObserver([this](const std::string& key, const std::string& value) {
        trace("{\"event\":\"store\",\"key\":" + engine::jsonQuote(key) + ",\"value\":" + value +
              "}");
    });
    d->setSettings(std::move(store));
    d->setAudio(std::make_unique<TracingAudio>(
        [this](int id) { trace("{\"event\":\"effect\",\"id\":" + std::to_string(id) + "}"); }));
    d->analytics().setObserver([this](const engine::AnalyticsEvent& e) {
        trace("{\"event\":\"analytics\",\"name\":" +
              engine::jsonQuote(e.kind == "event" ? e.detail : e.kind) + "}");
    });
    // An asked-for seed holds for the whole run, replayed boards included.
    if (options_.seed) d->random().pin(*options_.seed);
    return true;
}

void Simulation::follow() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == followed_.get()) return;
    followed_ = running;
    layer_ = dynamic_cast<GameLayer*>(temko::ScreenLayer::running());
    endPrinted_ = false;
}

const char* Simulation::panelName() const {
    if (!layer_) return nullptr;
    std::vector<temko::PanelLayer*> open = temko::ModalPanel::openPanels(layer_);
    if (open.empty()) return nullptr;
    temko::PanelLayer* top = open.front();
    if (dynamic_cast<temko::GamePassOKLayer*>(top)) return "passed";
    if (dynamic_cast<temko::GamePassErrorLayer*>(top)) return "failed";
    if (dynamic_cast<temko::PassOneGameLayer*>(top)) return "skip";
    if (dynamic_cast<temko::RewardCoinLayer*>(top)) return "reward";
    if (dynamic_cast<temko::TipLayer*>(top)) return "tip";
    if (dynamic_cast<temko::PaiDuiLayer*>(top)) return "lottery";
    if (dynamic_cast<temko::BuyItemLayer*>(top)) return "buy";
    return "other";
}

bool Simulation::settleScreen() {
    for (float waited = 0.f; waited < kGiveUpSeconds; waited += kFrame) {
        follow();
        if (!layer_) return true;
        std::vector<temko::PanelLayer*> open = temko::ModalPanel::openPanels(layer_);
        if (!open.empty()) {
            bool resting = true;
            for (temko::PanelLayer* panel : open) {
                engine::Node* container = panel->getParent();
                if (container && container->getNumberOfRunningActions() > 0) resting = false;
            }
            if (resting) return true;
        } else if (!layer_->isGameOver() && layer_->isStarted() && layer_->isBoardSettled()) {
            return true;
        }
        frame();
    }
    return false;
}

bool Simulation::tap(const Step& step) {
    if (!settleScreen()) return false;
    engine::Director* d = engine::Director::getInstance();
    engine::Vec2 origin = d->getVisibleOrigin();
    engine::Vec2 point(origin.x + step.x * d->getVisibleSize().width / 480.f,
                       origin.y + step.y * d->getVisibleSize().height / 800.f);
    auto& touches = d->touchDispatcher();
    touches.dispatchBegan(0, point);
    touches.dispatchEnded(0, point);
    frame();
    return settleScreen();
}

bool Simulation::settle() {
    for (float waited = 0.f; waited < kGiveUpSeconds; waited += kFrame) {
        follow();
        if (!layer_ || layer_->isGameOver()) return true;
        if (layer_->isStarted() && layer_->isBoardSettled()) return true;
        frame();
    }
    return false;
}

bool Simulation::swap(TilePostion a, TilePostion b) {
    auto centre = [this](TilePostion c) {
        engine::Director* d = engine::Director::getInstance();
        float sx = d->getVisibleSize().width / 480.f, sy = d->getVisibleSize().height / 800.f;
        return layer_->getTilePoint(c.x, c.y) + engine::Vec2(25.f * sx, 25.f * sy);
    };
    auto& touches = engine::Director::getInstance()->touchDispatcher();
    touches.dispatchBegan(0, centre(a));
    touches.dispatchMoved(0, centre(b));
    touches.dispatchEnded(0, centre(b));
    frame();
    return settle();
}

// The game's own move search gives three cells; the swap is the one of them that,
// moved onto a neighbour, makes the line.
std::optional<std::pair<TilePostion, TilePostion>> Simulation::findSwap() const {
    std::vector<TilePostion> cells = layer_->checkAllTileCanMove();
    const temko::BoardGrid& ids = layer_->getCandyGrid();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const TilePostion& c : cells) {
        for (const auto& s : steps) {
            TilePostion n{c.x + s[0], c.y + s[1]};
            if (!layer_->checkTileIsNotNull(n)) continue;
            temko::BoardGrid copy = ids;
            std::swap(copy[c.x][c.y], copy[n.x][n.y]);
            if (layer_->checkIsCanMove(c, copy) || layer_->checkIsCanMove(n, copy)) {
                return std::make_pair(c, n);
            }
        }
    }
    return std::nullopt;
}

void Simulation::printState() {
    follow();
    if (!layer_) {
        std::cout << "{\"event\":\"state\",\"screen\":\""
                  << (temko::MapLayer::running() ? "map" : "other") << "\"}\n";
        return;
    }
    if (!layer_->isGameOver()) endPrinted_ = false;
    const temko::BoardGrid& mask = layer_->getCellMask();
    const temko::BoardGrid& ids = layer_->getCandyGrid();
    std::ostringstream out;
    out << "{\"event\":\"state\",\"level\":" << layer_->getLevel()
        << ",\"score\":" << layer_->getCurScore() << ",\"limit\":" << layer_->getLastCanMoveCount()
        << ",\"busy\":" << layer_->getBusyState()
        << ",\"over\":" << (layer_->isGameOver() ? "true" : "false");
    for (int pass = 0; pass < 2; ++pass) {
        const temko::BoardGrid& grid = pass == 0 ? mask : ids;
        out << (pass == 0 ? ",\"mask\":[" : ",\"board\":[");
        for (int y = 0; y < temko::kBoardSize; ++y) {
            out << (y ? ",[" : "[");
            for (int x = 0; x < temko::kBoardSize; ++x) out << (x ? "," : "") << grid[x][y];
            out << "]";
        }
        out << "]";
    }
    // Only while one is open, so the lines of a game in play stay as they were.
    if (const char* panel = panelName()) out << ",\"panel\":\"" << panel << "\"";
    out << "}";
    std::cout << out.str() << '\n';
    if (layer_->isGameOver()) printEnd();
}

void Simulation::printEnd() {
    if (endPrinted_) return;
    endPrinted_ = true;
    const auto& stars = layer_->getStarScores();
    int score = layer_->getCurScore();
    int got = temko::board::starsForScore(score, stars);
    std::cout << "{\"event\":\"end\",\"result\":\"" << (got > 0 ? "passed" : "failed")
              << "\",\"score\":" << score << ",\"stars\":" << got << "}\n";
}

int Simulation::run() {
    engine::LogSink previous =
        engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors_.push_back(line);
        });
    if (!setUp()) {
        return fail(
            1, dataError_.empty() ? "cannot open the data folder " + options_.dataDir : dataError_);
    }

    GameLayer::Options gameOptions;
    gameOptions.levelFile = options_.levelFile;
    gameOptions.seedFromClock = !options_.seed.has_value();
    gameOptions.observer = [this](const GameLayer::BoardEvent& e) {
        const char* kind = e.kind == GameLayer::BoardEvent::Kind::kCleared ? "cleared" : "made";
        trace(std::string("{\"event\":\"") + kind + "\",\"x\":" + std::to_string(e.x) +
              ",\"y\":" + std::to_string(e.y) + ",\"id\":" + std::to_string(e.id) + "}");
    };
    errors_.clear();
    scene_ = GameLayer::scene(options_.level, gameOptions);
    if (!scene_) {
        std::string reason = errors_.empty()
                                 ? "level " + std::to_string(options_.level) + " cannot be loaded"
                                 : errors_.back();
        return fail(1, reason);
    }
    engine::Director::getInstance()->runWithScene(scene_);
    follow();

    if (!settle()) return fail(4, "the board never settled");
    printState();
    for (const Step& step : options_.steps) {
        follow();
        if (step.kind == Step::Kind::kWait) {
            wait(step.seconds);
            if (!settle()) return fail(4, "the board never settled");
            printState();
            continue;
        }
        if (step.kind == Step::Kind::kTap) {
            if (!tap(step)) return fail(4, "the screen never came to rest after tap " + step.text);
            printState();
            continue;
        }
        if (!layer_) {
            return fail(3, std::string(step.kind == Step::Kind::kSwap ? "swap " + step.swap.text
                                                                      : "--autoplay") +
                               " asked for off the board");
        }
        if (step.kind == Step::Kind::kAutoplay) {
            while (!layer_->isGameOver()) {
                if (elapsed_ > kGiveUpSeconds) return fail(4, "the level did not end");
                auto move = findSwap();
                if (!move) {
                    frame();
                    if (!settle()) return fail(4, "the board never settled");
                    continue;
                }
                if (!swap(move->first, move->second)) return fail(4, "the board never settled");
            }
            printEnd();
            continue;
        }
        const Swap& s = step.swap;
        if (layer_->isGameOver()) {
            return fail(3, "swap " + s.text + " asked for after the level ended");
        }
        if (!swap({s.x1, s.y1}, {s.x2, s.y2})) return fail(4, "the board never settled");
        printState();
    }
    if (!options_.screenshot.empty()) {
        if (!settleScreen()) return fail(4, "the screen never came to rest");
        auto offscreen = engine::OffscreenRenderer::create(
            engine::Size(static_cast<float>(options_.width), static_cast<float>(options_.height)));
        if (!offscreen) return fail(1, "no offscreen renderer for " + options_.screenshot);
        engine::Director::getInstance()->setRenderer(offscreen.get());
        engine::Director::getInstance()->drawScene();
        engine::Director::getInstance()->setRenderer(nullptr);
        if (!offscreen->savePng(options_.screenshot)) {
            return fail(1, "cannot write " + options_.screenshot);
        }
    }
    std::cout.flush();
    engine::setLogSink(previous);
    return 0;
}

}  // namespace

int runSimulation(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, &options, &error)) {
        std::cerr << "candy-sim: " << error << '\n';
        return 2;
    }
    Simulation simulation(options);
    int status = simulation.run();
    engine::Director::resetInstance();
    return status;
}

}  // namespace sim
