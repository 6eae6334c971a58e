/*
 * Builds the panel for a won level and leads on from it. setupViews turns the board's touch off,
 * then draws the stars and the score from the same stored score, so the two agree on a known
 * level. Close and next level both go through leaveToMap, which the lost-level panel uses too.
 * Replay builds a new board for the same level and falls back to the map if that fails.
 */
#include "GamePassOKLayer.h"

#include <string>

#include "BoardRules.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "Layout.h"
#include "LevelTables.h"
#include "MapLayer.h"
#include "ScreenLayer.h"
#include "engine/core/director.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

constexpr float kLift = 500.f;  // the background is built this far above its resting place
constexpr float kTitleY = 1235.f;
constexpr engine::Color3B kScoreColour{138, 58, 16};

}  // namespace

engine::Node* GamePassOKLayer::scene(engine::Node* parent, int level) {
    return buildScene<GamePassOKLayer>(parent, kTag,
                                       [level](GamePassOKLayer& p) { p.level_ = level; });
}

int GamePassOKLayer::shownStars(int level) {
    const int score = GameManager::getInstance()->getLevelScore(level);
    // An unknown level has no score thresholds to measure against, so the stored stars are shown
    // instead.
    if (!level_tables::isKnownLevel(level)) return GameManager::getInstance()->getLevelStar(level);
    return board::starsForScore(score, level_tables::starScores(level));
}

bool GamePassOKLayer::leaveToMap() {
    return ScreenLayer::replaceRunning(MapLayer::scene(), "GamePassOKLayer", "map");
}

bool GamePassOKLayer::setupViews() {
    // The 1 marks a win; the lost-level panel passes 0.
    GameManager::getInstance()->savePassLevelLog(level_, 1);
    if (auto* board = dynamic_cast<engine::Layer*>(parent_)) board->setTouchEnabled(false);
    Layout layout(this);
    layout.require(layout.picture(
        "images/uibg6.png", {.x = 240.f, .y = 800.f + kLift, .anchor = {0.5f, 0.95f}, .z = 0}));
    layout.picture("images/bt7.png", {.x = 220.f, .y = kTitleY, .z = 1});
    layout.digits("images/font2.png", level_, {.x = 330.f, .y = kTitleY, .z = 1});

    const int stars = shownStars(level_);
    // Left, middle and right, with the middle star 20 units higher than its neighbours.
    const Place starPlaces[3] = {{.x = 130.f, .y = 1135.f, .z = 1},
                                 {.x = 240.f, .y = 1155.f, .z = 1},
                                 {.x = 350.f, .y = 1135.f, .z = 1}};
    // Stars fill from the left: with 2 stars, places 0 and 1 get dxx2 and place 2 gets dxx1.
    for (int i = 0; i < 3; ++i) {
        layout.picture(stars > i ? "images/dxx2.png" : "images/dxx1.png", starPlaces[i]);
    }

    closeItem_ =
        layout.button("images/gb.png", "images/gb.png",
                      [this](engine::Ref* s) { menuCloseCallback(s); }, {.x = 430.f, .y = 1280.f});
    replayItem_ = layout.require(layout.button(
        "images/an_cw.png", "images/an_cw2.png",
        [this](engine::Ref* s) { menuRestartGameCallback(s); }, {.x = 140.f, .y = 880.f}));
    nextItem_ = layout.require(layout.button(
        "images/an_xyg.png", "images/an_xyg2.png",
        [this](engine::Ref* s) { menuNextLevelGameCallback(s); }, {.x = 340.f, .y = 880.f}));
    layout.menu({closeItem_, replayItem_, nextItem_}, 1, ModalPanel::kMenuTag);

    scoreLabel_ = layout.label(std::to_string(GameManager::getInstance()->getLevelScore(level_)),
                               "Arial", 30, {.x = 290.f, .y = 955.f, .z = 2}, kScoreColour);
    return layout.ok("GamePassOKLayer: level " + std::to_string(level_));
}

void GamePassOKLayer::menuCloseCallback(engine::Ref*) { leaveToMap(); }

// The next level is not started from here; the player picks it up from the map.
void GamePassOKLayer::menuNextLevelGameCallback(engine::Ref*) { leaveToMap(); }

void GamePassOKLayer::menuRestartGameCallback(engine::Ref*) {
    // Undoes the switch-off made in setupViews before the board is left.
    if (auto* board = dynamic_cast<engine::Layer*>(parent_)) board->setTouchEnabled(true);
    // The new scene is built while the old one is still running, so a null result leaves a working
    // screen to go on from.
    engine::Scene* again = GameLayer::scene(level_);
    if (!again) {
        // The level's file went bad since it was played: the map, which tells the player.
        leaveToMap();
        return;
    }
    // Reached only with a finished scene; the running one, with this panel in it, is replaced.
    engine::Director::getInstance()->replaceScene(again);
}

}  // namespace temko
