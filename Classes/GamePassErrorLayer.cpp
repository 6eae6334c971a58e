/*
 * Builds the panel for a lost level and runs its three buttons. scene supplies the level, and
 * setupViews uses it to lay out the elements, turn the board's touch off and decide whether
 * continue and skip are live buttons or fixed pictures. Close leaves the board for the map, skip
 * opens another panel above this one, and continue puts the board back into play and removes the
 * panel. Continue and skip reach the board through parent_ and do nothing when it is not there.
 */
#include "GamePassErrorLayer.h"

#include <string>

#include "BuyItemLayer.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "GamePassOKLayer.h"
#include "Layout.h"
#include "LevelTables.h"
#include "PassOneGameLayer.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

constexpr float kTitleY = 1245.f;
// Shared by both buttons and the pictures that stand in for them. After the drop of 710 the row
// rests at 180, and the title row at 1245 rests at 535.
constexpr float kButtonsY = 890.f;
constexpr engine::Color3B kScoreColour{58, 74, 112};

}  // namespace

engine::Node* GamePassErrorLayer::scene(engine::Node* parent, int level) {
    return buildScene<GamePassErrorLayer>(parent, kTag,
                                          [level](GamePassErrorLayer& p) { p.level_ = level; });
}

bool GamePassErrorLayer::setupViews() {
    // The 0 marks this outcome; GamePassOKLayer passes 1 at the same point. It runs once per panel
    // built, so continuing and losing again makes another call.
    GameManager::getInstance()->savePassLevelLog(level_, 0);
    // The board stays in place below the panel, so its touch must be off while the panel is up.
    // Continue turns it back on.
    if (auto* board = dynamic_cast<engine::Layer*>(parent_)) board->setTouchEnabled(false);
    Layout layout(this);
    layout.require(layout.picture("images/uibg7.png",
                                  {.x = 240.f, .y = 1330.f, .anchor = {0.5f, 1.f}, .z = 0}));
    layout.picture("images/bt7.png", {.x = 220.f, .y = kTitleY, .z = 1});
    layout.digits("images/font2.png", level_, {.x = 350.f, .y = kTitleY, .z = 1});
    layout.picture("images/sb.png", {.x = 240.f, .y = 1050.f, .z = 1});

    closeItem_ =
        layout.button("images/gb.png", "images/gb.png",
                      [this](engine::Ref* s) { menuCloseCallback(s); }, {.x = 430.f, .y = 1290.f});
    const Place continueAt{.x = 140.f, .y = kButtonsY};
    // A level the tables don't know counts as a moves level. The order of the test matters: kind
    // is asked only about known levels.
    const bool movesLevel =
        !level_tables::isKnownLevel(level_) || level_tables::kind(level_) == kLevelKindMoves;
    if (movesLevel) {
        continueItem_ = layout.require(layout.button(
            "images/an_zlyc.png", "images/an_zlyc2.png",
            [this](engine::Ref* s) { menuAddFiveStepAndContinueGameCallback(s); }, continueAt));
    } else {
        // No button is made here, so continueItem_ stays null and the picture cannot be pressed.
        layout.picture("images/an_zlyc2.png", continueAt);
    }
    Place skipAt{.x = 340.f, .y = kButtonsY};
    // Level 60 still gets the button; level 61 gets the picture, and skipItem_ stays null.
    if (level_ <= kLastSkippableLevel) {
        skipItem_ = layout.require(layout.button(
            "images/an_pass.png", "images/an_pass2.png",
            [this](engine::Ref* s) { menuPassGameCallback(s); }, skipAt));
    } else {
        skipAt.z = 1;
        layout.picture("images/an_pass2.png", skipAt);
    }
    menu_ = layout.menu({closeItem_, continueItem_, skipItem_}, 1, ModalPanel::kMenuTag);

    scoreLabel_ = layout.label(std::to_string(GameManager::getInstance()->getLevelScore(level_)),
                               "Arial", 30, {.x = 290.f, .y = 960.f, .z = 2}, kScoreColour);
    return layout.ok("GamePassErrorLayer: level " + std::to_string(level_));
}

void GamePassErrorLayer::menuCloseCallback(engine::Ref*) {
    GameManager* gm = GameManager::getInstance();
    const int stamina = gm->getActorCurrentSM();
    // A count of 5 becomes 4, while 0 stays 0, so a player without stamina can still leave.
    if (stamina > 0) gm->setActorCurrentSM(stamina - 1);
    GamePassOKLayer::leaveToMap();
}

void GamePassErrorLayer::menuAddFiveStepAndContinueGameCallback(engine::Ref*) {
    // The cast is to GameLayer, not just Layer, because the steps below use the board's own game
    // state.
    auto* board = dynamic_cast<GameLayer*>(parent_);
    if (!board) return;
    GameManager* gm = GameManager::getInstance();
    const int count = gm->getItemNum(kItemJiawubu);
    if (count <= 0) {
        // The quick-buy panel rises over the board; after a purchase, continue is pressed again.
        // This panel's buttons wait for it: the diamond panel it may open hides them, and a
        // tap on that panel's blank parts would press them.
        ModalPanel::setParentInput(board, kBlocksMenu, false);
        openOverThis(BuyItemLayer::scene(board, kItemJiawubu, BuyItemLayer::kFromBoard),
                     PanelOpening::moveBy(BuyItemLayer::kTag,
                                          {0.f, BuyItemLayer::kRise * Layout::frameScale().y}, 0.4f)
                         .silent()
                         .blocking(kBlocksNothing));
        // Nothing has been spent or changed in the game yet, so pressing continue again starts
        // from the top with a fresh count.
        return;
    }
    // Moves, the game-over flag and the busy state are all put right before resumePlay, so play
    // restarts on a board that is idle and has moves left.
    board->updateLastCanMoveCount_Step(kContinueMoves);
    board->setGameOver(false);
    board->setBusyState(GameLayer::kIdle);
    // Uses the count read above, which is at least 1 here, so the stored number cannot fall below
    // 0.
    gm->setItemNum(kItemJiawubu, count - 1);
    board->setTouchEnabled(true);
    ModalPanel::setParentInput(board, kBlocksMenu, true);
    board->resumePlay();
    // The container goes with this panel in it; keep the panel until the frame ends.
    retain();
    autorelease();
    ModalPanel::close(board, kTag, false);
}

void GamePassErrorLayer::menuPassGameCallback(engine::Ref*) {
    engine::Node* board = parent_;
    if (!board) return;
    const Layout layout(board);
    // The offer drops by half the visible height less 220 scaled units. With a height of 800 and a
    // vertical scale of 1 that is 400 - 220 = 180 downwards.
    const float h = Layout::top() - Layout::bottom();
    engine::Node* offer = PassOneGameLayer::scene(board, level_);
    // A container can come back without a panel in it. Opening that would block this panel's
    // buttons with nothing on show to close.
    if (!ModalPanel::panelIn(offer)) {
        engine::logAt(engine::LogLevel::Error,
                      "GamePassErrorLayer: the skip offer cannot be shown");
        return;
    }
    // This panel's buttons wait under the offer and come back however it leaves.
    openOverThis(
        offer, PanelOpening::dropIn(PassOneGameLayer::kTag, {0.f, -(h / 2.f - 220.f * layout.sy())})
                   .blocking(kBlocksNothing));
}

}  // namespace temko
