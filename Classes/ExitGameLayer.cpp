/*
 * Puts the give-up question over a running board and carries out the answer. openOver builds the
 * panel, checks that it is complete, and swaps it in for the side menu. While it is up, the
 * board's touch is off and a refresh keeps the moves or seconds current. Continue turns touch back
 * on and closes the panel; end marks the game as over and replaces the question with the failed
 * panel.
 */
#include "ExitGameLayer.h"

#include <cstdio>

#include "GameLayer.h"
#include "GameManager.h"
#include "GamePassErrorLayer.h"
#include "Layout.h"
#include "LeftDownMenuLayer.h"
#include "LeftMenuLayer.h"
#include "LevelTables.h"
#include "MusicHelper.h"
#include "engine/platform/log.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"

namespace temko {
namespace {

constexpr const char* kSource = "Classes/ExitGameLayer";
constexpr engine::Color3B kScoreColour{255, 255, 255};

// "score/one-star score" of a level.
std::string scoreAgainstTarget(int level) {
    const int score = GameManager::getInstance()->getLevelScore(level);
    // A level without tables has no star scores to index, so its target is shown as 0, as in
    // "1200/0".
    const int target = level_tables::isKnownLevel(level) ? level_tables::starScores(level)[0] : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", score, target);
    return text;
}

// What is left of the board's limit, for the second bar: "剩余步数 12" or "剩余时间 40秒".
std::string limitLeft(engine::Node* parent) {
    auto* board = dynamic_cast<GameLayer*>(parent);
    if (!board) return "";
    // The same counter holds seconds in a timed level and moves in the others; the level kind
    // picks the wording.
    const int left = board->getLastCanMoveCount();
    if (board->getLevelKind() == kLevelKindTime) return "剩余时间 " + std::to_string(left) + "秒";
    return "剩余步数 " + std::to_string(left);
}

}  // namespace

engine::Node* ExitGameLayer::scene(engine::Node* parent, int level) {
    return buildScene<ExitGameLayer>(parent, kTag,
                                     [&](ExitGameLayer& panel) { panel.level_ = level; });
}

PanelOpening ExitGameLayer::opening() {
    // Negative y moves down. At a vertical scale of 1.5 the drop is 795 points.
    return PanelOpening::dropIn(kTag, {0.f, -kDropHeight * Layout::frameScale().y});
}

void ExitGameLayer::openOver(engine::Node* board, int level) {
    // The tag check keeps a second request from stacking another question on the one already open.
    if (!board || board->getChildByTag(kTag)) return;
    engine::Node* question = scene(board, level);
    // Tested before open, because opening also takes the side menu away; a panel that failed to
    // build must not cost the player that menu.
    if (!ModalPanel::panelIn(question)) {
        engine::logAt(engine::LogLevel::Error, "%s: the exit question cannot be shown", kSource);
        return;
    }
    ModalPanel::open(board, question,
                     opening().replacing({LeftMenuLayer::kTag, LeftDownMenuLayer::kTag}));
}

bool ExitGameLayer::setupViews() {
    Layout layout(this);
    scaleY_ = layout.sy();
    const float x = kDesignWidth / 2;
    // The background's centre is at 400 + 530 = 930, so the drop of 530 brings it to rest at 400,
    // the middle of the frame.
    layout.require(
        layout.picture("images/uibg2.png", {.x = x, .y = kDesignHeight / 2 + kDropHeight}));
    layout.picture("images/bt8.png", {.x = x, .y = 1095.f, .z = 1});
    layout.picture("images/ywc.png", {.x = x, .y = 1045.f, .z = 1});
    layout.picture("images/dt1.png", {.x = x, .y = 995.f, .z = 1});
    layout.picture("images/zzx.png", {.x = 136.f, .y = 995.f, .z = 1});
    layout.picture("images/dt1.png", {.x = x, .y = 935.f, .z = 1});
    scoreLabel_ = layout.label(scoreAgainstTarget(level_), "Arial", 30,
                               {.x = x, .y = 992.f, .z = 2}, kScoreColour);
    limitLabel_ =
        layout.label(limitLeft(parent_), "Arial", 26, {.x = x, .y = 935.f, .z = 2}, kScoreColour);
    // A timed level's clock runs on under the question.
    if (limitLabel_) {
        // Scheduled only when the label exists, so the callback can use limitLabel_ without a test
        // of its own.
        scheduleRefresh([this](float) { limitLabel_->setString(limitLeft(parent_)); }, "limitLeft");
    }
    continue_ = layout.require(layout.button(
        "images/an_jx.png", "images/an_jx.png",
        [this](engine::Ref* s) { menuContinueGameCallback(s); }, {.x = x, .y = 810.f}));
    end_ = layout.require(layout.button("images/an_js.png", "images/an_js.png",
                                        [this](engine::Ref* s) { menuEndGameCallback(s); },
                                        {.x = x, .y = 740.f}));
    layout.menu({continue_, end_}, 1, ModalPanel::kMenuTag);
    // Touch is switched off only after this check: a panel that fails here leaves the board
    // playable.
    if (!layout.ok(kSource)) return false;
    // The board takes no swaps while the question is up.
    if (auto* board = dynamic_cast<engine::Layer*>(parent_)) board->setTouchEnabled(false);
    return true;
}

void ExitGameLayer::menuContinueGameCallback(engine::Ref*) {
    // Undoes the switch-off made in setupViews; closing without this step would leave the board
    // deaf to swaps.
    if (auto* board = dynamic_cast<engine::Layer*>(parent_)) board->setTouchEnabled(true);
    // Closing gives the board its menu back.
    retain();
    // With the retain above, this keeps the panel alive until the pool is drained, since close may
    // drop the last other reference while this callback is still running.
    autorelease();
    ModalPanel::close(parent_, kTag);
}

void ExitGameLayer::menuEndGameCallback(engine::Ref*) {
    engine::Node* board = parent_;
    // The failed panel is built before anything changes. If it is incomplete, the game is not
    // marked as over and the question stays up, so continue still works.
    engine::Node* failed = GamePassErrorLayer::scene(board, level_);
    if (!ModalPanel::panelIn(failed)) {
        engine::logAt(engine::LogLevel::Error, "%s: level %d: the failed panel cannot be shown",
                      kSource, level_);
        return;
    }
    // The level is over now: its clock and its end check stand still under the panel.
    if (auto* game = dynamic_cast<GameLayer*>(board)) game->setGameOver(true);
    // Opening the failed panel replaces this one, so it needs the same hold as in continue.
    retain();
    autorelease();
    ModalPanel::open(board, failed,
                     PanelOpening::dropIn(GamePassErrorLayer::kTag,
                                          {0.f, -GamePassErrorLayer::kDropHeight * scaleY_})
                         .withEffect(kEffectLevelFailed)
                         .replacing({kTag}));
}

bool ExitGameLayer::onBackKey() {
    // Goes through the continue callback, not a bare close, so that the board gets its touch back.
    menuContinueGameCallback(this);
    return true;
}

}  // namespace temko
