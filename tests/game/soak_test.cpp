// A long session of the whole game with nothing left behind: levels started from the
// map's start panel and played move by move to their end, the outcome panels and the
// map's purchase panels, shop, side menu and lottery opened and closed, the screens
// changed over and over. At the end the engine's own counts (objects, nodes, actions,
// scheduled functions, cached textures) are back where an empty screen has them, and
// the resident memory has not grown with the moves.
//
// The suite plays a few hundred moves; CANDY_SOAK_MOVES asks for more (scripts/soak).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BoardModel.h"
#include "BuyItemLayer.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "GamePassErrorLayer.h"
#include "GamePassOKLayer.h"
#include "LevelTables.h"
#include "MapLayer.h"
#include "MapSprite.h"
#include "ModalPanel.h"
#include "ScreenLayer.h"
#include "StartGameLayer.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/action_interval.h"
#include "engine/core/action_manager.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/input/touch.h"
#include "engine/platform/audio.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/menu_item.h"
#include "game/continue_steps.h"
#include "game/game_test_fixture.h"

namespace temko {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kDefaultMoves = 300;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
constexpr int64_t kStart = 1387936800;  // 2013-12-25 10:00:00 at UTC+8

engine::Director* director() { return engine::Director::getInstance(); }
GameManager& gm() { return *GameManager::getInstance(); }

// What the engine holds at one moment.
struct Counts {
    std::size_t refs, nodes, actions, timers, textures;
};
Counts countsNow() {
    engine::Director* d = director();
    return {engine::Ref::liveCount(), engine::Node::liveCount(), d->actionManager().actionCount(),
            d->scheduler().size(), d->textureCache().textureCount()};
}
std::string describe(const Counts& c) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "objects %zu, nodes %zu, actions %zu, timers %zu, textures %zu", c.refs, c.nodes,
                  c.actions, c.timers, c.textures);
    return line;
}

// Resident memory of this process in kilobytes.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

int movesAsked() {
    const char* asked = std::getenv("CANDY_SOAK_MOVES");
    const int moves = asked ? std::atoi(asked) : 0;
    return moves > 0 ? moves : kDefaultMoves;
}

int pictureFiles() {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CANDY_RESOURCES))
        if (entry.path().extension() == ".png") ++count;
    return count;
}

using testing::step;
using testing::stepUntil;

class Soak : public ::testing::Test {
  protected:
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
        auto clock = std::make_unique<engine::ManualClock>(kStart);
        clock->setUtcOffset(8 * 3600);
        clock_ = clock.get();
        d->setClock(std::move(clock));
        d->random().srand48(2024);
        // Quiet: a long run logs a line for every panel and level.
        engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors_.push_back(line);
        });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::Director::resetInstance();
    }

    static ScreenLayer* screen() { return ScreenLayer::running(); }
    static GameLayer* board() { return dynamic_cast<GameLayer*>(screen()); }
    static MapLayer* map() { return dynamic_cast<MapLayer*>(screen()); }

    // Back to the map from wherever the game is: panels close first, then the screen.
    bool backToMap() {
        for (int press = 0; press < 8 && !map(); ++press) {
            handleBackKey();
            step(0.6f);
        }
        return map() != nullptr;
    }

    // One of the map's panels in and out again; `which` picks it.
    void visitMapPanel(int which) {
        MapLayer* screen = map();
        ASSERT_NE(screen, nullptr);
        switch (which % 6) {
            case 0:
                screen->menuShopCallback(nullptr);
                break;
            case 1:
                screen->menuGbdbCallback(nullptr);
                break;
            case 2:
                screen->menuZsdbCallback(nullptr);
                break;
            case 3:
                screen->menuSmzdbCallback(nullptr);
                break;
            case 4:
                screen->menuDuiCallback(nullptr);
                break;
            default:
                screen->menuMenuCallback(nullptr);
                break;
        }
        step(1.f);
        if (!ModalPanel::openPanels(screen).empty()) ++panelsVisited_;
        for (int press = 0; press < 4 && !ModalPanel::openPanels(screen).empty(); ++press) {
            handleBackKey();
            step(0.6f);
        }
        EXPECT_TRUE(ModalPanel::openPanels(screen).empty()) << "panel " << which % 6;
        EXPECT_EQ(map(), screen) << "closing panel " << which % 6 << " left the map";
    }

    // From the map through the level's start panel onto its board.
    bool startLevel(int level) {
        MapLayer* screen = map();
        if (!screen || !screen->getWorldMap()) return false;
        MapSprite* world = screen->getWorldMap();
        if (!stepUntil([&] { return world->levelButton(level) != nullptr && !world->isWalking(); },
                       10.f))
            return false;
        world->menuStartGameCallback(world->levelButton(level));
        StartGameLayer* panel = nullptr;
        stepUntil(
            [&] {
                panel = dynamic_cast<StartGameLayer*>(
                    ModalPanel::panelIn(screen->getChildByTag(StartGameLayer::kTag)));
                return panel && panel->getParent()->getNumberOfRunningActions() == 0;
            },
            3.f);
        if (!panel) return false;
        panel->menuStartCallback(panel->startItem());
        return stepUntil(
            [] { return board() && board()->isStarted() && board()->isBoardSettled(); }, 10.f);
    }

    // Plays the board's legal swaps until the level ends; returns the moves made.
    int playToEnd(int level) {
        int moves = 0;
        for (int guard = 0; guard < 400; ++guard) {
            GameLayer* layer = board();
            if (!layer || layer->isGameOver()) break;
            if (!stepUntil(
                    [&] {
                        return board() != layer || layer->isGameOver() || layer->isBoardSettled();
                    },
                    20.f))
                break;
            if (board() != layer || layer->isGameOver()) break;
            BoardState state;
            state.mask = layer->getCellMask();
            state.candies = layer->getCandyGrid();
            state.firstGid = layer->getCandyFirstGid();
            auto legal = legalMoves(state);
            if (legal.empty()) {
                step(1.f);  // the board re-rolls, a timed level's clock runs on
                continue;
            }
            auto [a, b] = legal[(level * 31 + moves * 7) % legal.size()];
            const int limitBefore = layer->getLastCanMoveCount();
            const int scoreBefore = layer->getCurScore();
            drag(layer, a, b);
            ++moves;
            ++totalMoves_;
            step(0.1f);
            stepUntil(
                [&] { return board() != layer || layer->isGameOver() || layer->isBoardSettled(); },
                20.f);
            // The swap was played: a move was used or points were scored.
            if (board() == layer && (layer->getCurScore() > scoreBefore ||
                                     (layer->getLevelKind() == kLevelKindMoves &&
                                      layer->getLastCanMoveCount() < limitBefore)))
                ++playedMoves_;
        }
        stepUntil([] { return !board() || board()->isGameOver(); }, 70.f);
        step(3.f);  // the outcome panels come in
        return moves;
    }

    // After a won level: past the day's reward offer and the lottery to the passed panel,
    // then its next or replay button.
    bool leaveWonLevel(bool replay) {
        for (int tries = 0; tries < 10; ++tries) {
            GameLayer* layer = board();
            if (!layer) return false;
            auto panels = ModalPanel::openPanels(layer);
            auto* passed = dynamic_cast<GamePassOKLayer*>(
                ModalPanel::panelIn(layer->getChildByTag(GamePassOKLayer::kTag)));
            if (passed && !panels.empty() && panels.front() == passed &&
                passed->getParent()->getNumberOfRunningActions() == 0) {
                if (replay)
                    passed->menuRestartGameCallback(nullptr);
                else
                    passed->menuNextLevelGameCallback(nullptr);
                step(0.5f);
                return true;
            }
            if (!panels.empty()) handleBackKey();
            step(1.f);
        }
        return false;
    }

    // After a lost level: continue with five moves (buying the booster when there is none).
    bool continueLostLevel() {
        GameLayer* layer = board();
        if (!layer) return false;
        auto failed = [&] { return testing::failedPanelOver(layer); };
        // The day's reward offer may come first: it is declined, then the failed panel comes.
        for (int tries = 0; tries < 8 && !failed(); ++tries) {
            auto panels = ModalPanel::openPanels(layer);
            if (!panels.empty()) handleBackKey();
            step(1.f);
        }
        if (!failed()) return false;
        step(1.f);
        testing::pressContinue(layer, step);
        return board() == layer && !layer->isGameOver();
    }

    static void drag(GameLayer* layer, TilePostion from, TilePostion to) {
        auto centre = [&](TilePostion c) {
            return layer->getTilePoint(c.x, c.y) + engine::Vec2(25.f, 25.f);
        };
        auto& touches = director()->touchDispatcher();
        touches.dispatchBegan(0, centre(from));
        touches.dispatchMoved(0, centre(to));
        touches.dispatchEnded(0, centre(to));
    }

    engine::NullRenderer renderer_;
    engine::ManualClock* clock_ = nullptr;
    engine::SilentAudioEngine* audio_ = nullptr;
    std::vector<std::string> errors_;
    int totalMoves_ = 0;
    int playedMoves_ = 0;
    int panelsVisited_ = 0;
    int wins_ = 0, replays_ = 0, continues_ = 0;
};

TEST_F(Soak, CountersFollowWhatIsMadeAndFreed) {
    const Counts before = countsNow();
    engine::Node* parent = engine::Node::create();
    parent->retain();
    for (int i = 0; i < 10; ++i) parent->addChild(engine::Node::create());
    parent->schedule([](float) {}, "tick");
    parent->runAction(engine::DelayTime::create(5.f));
    director()->releasePool().drain();
    Counts during = countsNow();
    EXPECT_EQ(during.nodes, before.nodes + 11);
    EXPECT_GE(during.refs, before.refs + 12);  // the nodes and the action
    EXPECT_EQ(during.actions, before.actions + 1);
    EXPECT_EQ(during.timers, before.timers + 1);
    parent->release();
    director()->releasePool().drain();
    Counts after = countsNow();
    EXPECT_EQ(after.nodes, before.nodes);
    EXPECT_EQ(after.refs, before.refs);
    EXPECT_EQ(after.actions, before.actions);
    EXPECT_EQ(after.timers, before.timers);
}

TEST_F(Soak, ManyMovesAcrossLevelsLeaveNothingBehind) {
    const int target = movesAsked();
    // An empty screen: what the engine holds with no game on it.
    director()->runWithScene(engine::Scene::create());
    step(kFrame);
    const Counts empty = countsNow();

    gm().setFinishedLevel(30);
    gm().setCoin(5000);
    gm().setDiamond(500);
    engine::Scene* first = MapLayer::scene();
    ASSERT_NE(first, nullptr);
    director()->replaceScene(first);
    director()->textureCache().waitForAsyncLoads();
    step(0.5f);

    long startKb = 0, midKb = 0;
    Counts onMapFirst{};
    int round = 0;
    int levelsPlayed = 0;
    while (totalMoves_ < target) {
        ASSERT_TRUE(backToMap()) << "round " << round;
        // The test audio backend records every call; the game's own memory is what is watched.
        audio_->clearCalls();
        director()->textureCache().waitForAsyncLoads();
        step(0.2f);
        if (round == 6) {  // every panel has been seen once: the figures to compare with
            startKb = residentKb();
            onMapFirst = countsNow();
        }
        if (totalMoves_ >= target / 2 && midKb == 0) midKb = residentKb();
        visitMapPanel(round);
        // Now and then the map is left for the title screen and entered again.
        if (round % 5 == 4) {
            handleBackKey();
            step(0.5f);
            director()->replaceScene(MapLayer::scene());
            director()->textureCache().waitForAsyncLoads();
            step(0.5f);
        }
        gm().setActorCurrentSM(GameManager::kFullStamina);
        const int level = round % 30 + 1;
        ASSERT_TRUE(startLevel(level)) << "level " << level << ", round " << round;
        // Every third level is set to be won with three stars (the reward offer, the lottery
        // and the passed panel's buttons); the one after it is lost and continued.
        const bool toWin = round % 3 == 1;
        if (toWin) board()->updateCurScore(board()->getStarScores()[2]);
        int moves = 0;
        if (round % 3 == 2 && board()->getLevelKind() == kLevelKindMoves) {
            // Lost at once (its moves used up before one is made), then continued with five
            // moves; a timed level's failed panel offers no continue.
            GameLayer* layer = board();
            layer->updateLastCanMoveCount_Step(-layer->getLastCanMoveCount());
            layer->checkGameOver();
            if (continueLostLevel()) ++continues_;
        }
        moves += playToEnd(level);
        if (toWin && leaveWonLevel(round % 6 == 1)) {
            ++wins_;
            if (board()) {  // replayed: the same level once more
                ++replays_;
                stepUntil(
                    [] { return board() && board()->isStarted() && board()->isBoardSettled(); },
                    10.f);
                moves += playToEnd(level);
            }
        }
        EXPECT_GT(moves, 0) << "level " << level;
        // A long session's purchases stay paid for: out of diamonds, a lost level's continue
        // could not be bought, and the round would play nothing.
        gm().setCoin(5000);
        gm().setDiamond(500);
        ++levelsPlayed;
        clock_->advance(97);  // the next board is dealt from another moment
        ++round;
    }
    ASSERT_TRUE(backToMap());
    director()->textureCache().waitForAsyncLoads();
    step(0.2f);
    const Counts onMapLast = countsNow();
    const long endKb = residentKb();

    director()->replaceScene(engine::Scene::create());
    step(0.2f);
    const Counts emptyAgain = countsNow();

    std::printf(
        "soak: %d moves (%d played by the board) over %d levels in %d rounds, %d map "
        "panels opened and closed, %d levels won (%d replayed), %d continued\n",
        totalMoves_, playedMoves_, levelsPlayed, round, panelsVisited_, wins_, replays_,
        continues_);
    std::printf(
        "soak: resident memory %ld kB after the first rounds, %ld kB half-way, %ld kB at the end\n",
        startKb, midKb, endKb);
    std::printf("soak: on the map first   %s\n", describe(onMapFirst).c_str());
    std::printf("soak: on the map at end  %s\n", describe(onMapLast).c_str());
    std::printf("soak: empty screen first %s\n", describe(empty).c_str());
    std::printf("soak: empty screen end   %s\n", describe(emptyAgain).c_str());

    // Nothing of the game stays behind once its screens are gone; textures are kept by the
    // cache on purpose, but never more than one per picture file.
    EXPECT_EQ(emptyAgain.nodes, empty.nodes);
    EXPECT_EQ(emptyAgain.actions, empty.actions);
    EXPECT_EQ(emptyAgain.timers, empty.timers);
    EXPECT_EQ(emptyAgain.refs - emptyAgain.textures, empty.refs - empty.textures);
    EXPECT_LE(emptyAgain.textures, static_cast<std::size_t>(pictureFiles()));
    if (round >= 6) {
        EXPECT_GT(wins_, 0);
        EXPECT_GT(replays_, 0);
        EXPECT_GT(continues_, 0);
    }
    if (round > 6) {
        // The same map screen holds about the same: a few more stars and buttons at most.
        EXPECT_LE(onMapLast.nodes, onMapFirst.nodes + 100);
        EXPECT_LE(onMapLast.actions, onMapFirst.actions + 20);
        EXPECT_LE(onMapLast.timers, onMapFirst.timers + 5);
        // Memory after the warm-up rounds stays within a few megabytes (not under the address
        // sanitizer, whose quarantine of freed blocks makes the resident size grow by design).
        if (!kAddressSanitizer) {
            EXPECT_LT(endKb - startKb, 16 * 1024) << "resident memory grew with the moves";
        }
    }
    EXPECT_GE(playedMoves_ * 10, totalMoves_ * 9) << "the swaps must be real moves";
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
}  // namespace temko
