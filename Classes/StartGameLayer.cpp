/*
 * Lays out the start panel for one level from its stored progress and answers its buttons. scene()
 * stores the level first, because setupViews() reads level_ for the digits, stars and score.
 * Everything is placed kDropHeight above its final position, so the constants below are resting
 * positions. The booster buttons open the buy panel beside this one on the map, and a scheduled
 * refresh keeps the two counts current. The start button either replaces the whole scene with the
 * board or, when no board can be built, closes the panel and leaves the map running.
 */
#include "StartGameLayer.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "BuyItemLayer.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "Layout.h"
#include "LevelTables.h"
#include "MapLayer.h"
#include "MusicHelper.h"
#include "engine/core/director.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_batch_node.h"

namespace temko {
namespace {

constexpr const char* kRefreshKey = "refreshItem";
// Index i means the same booster in kItems, kItemX and counts_, so the three must keep the same
// order. The id is also the button's tag and part of its picture name: 1005 loads
// images/dj_1005.png.
constexpr int kItems[2] = {kItemPreLevel1, kItemPreLevel2};
constexpr float kItemX[2] = {150.f, 330.f};
constexpr float kItemY = 370.f;
constexpr float kStarX[3] = {130.f, 240.f, 350.f};
constexpr float kStarY[3] = {545.f, 565.f, 545.f};
constexpr float kTitleY = 630.f;
// Size of one digit cell in images/font2.png. Digit 7 is cut at x = 32 * 7 = 224.
constexpr float kDigitWidth = 32.f;
constexpr float kDigitHeight = 43.f;
constexpr engine::Color3B kScoreColour{120, 52, 24};

// A final design position lifted to where it is laid out before the panel drops.
Place above(Place place) {
    // The title resting at y 630 is laid out at 630 + 680 = 1310.
    place.y += StartGameLayer::kDropHeight;
    return place;
}

// The level's digits and their x: hundreds, tens and ones, without leading zeros.
std::vector<std::pair<int, float>> levelDigits(int level) {
    // Each case is centred on x 330 with 30 units between digits: 100 gives 1, 0, 0 at 300, 330,
    // 360, and 47 gives 4 at 315 and 7 at 345. The hundreds digit is taken modulo 10, so the
    // result is always a valid glyph index.
    if (level >= 100)
        return {{level / 100 % 10, 300.f}, {level / 10 % 10, 330.f}, {level % 10, 360.f}};
    if (level >= 10) return {{level / 10, 315.f}, {level % 10, 345.f}};
    return {{level, 330.f}};
}

}  // namespace

engine::Node* StartGameLayer::scene(engine::Node* parent, int level) {
    return buildScene<StartGameLayer>(parent, kTag,
                                      [level](StartGameLayer& p) { p.level_ = level; });
}

int StartGameLayer::shownScore(int level) {
    // The last run's score counts too: it stands in for the best on data from before the
    // best was kept, and a run left through the board's menu stored the score it reached.
    GameManager* gm = GameManager::getInstance();
    const int best = std::max(gm->getLevelBestScore(level), gm->getLevelScore(level));
    // The star table is read only for levels it knows; another level shows its stored score. For a
    // known level with best 1200, last score 1500 and a one-star score of 2000, the result is
    // 2000.
    if (!level_tables::isKnownLevel(level)) return best;
    return std::max(best, level_tables::starScores(level)[0]);
}

bool StartGameLayer::setupViews() {
    Layout layout(this);
    layout.require(layout.picture("images/uibg8.png", above({.x = 240.f, .y = 430.f})));
    layout.picture("images/bt7.png", above({.x = 220.f, .y = kTitleY, .z = 1}));
    // Without the sheet the digits are skipped and the rest of the panel is still laid out.
    if (auto* sheet = engine::SpriteBatchNode::create("images/font2.png")) {
        addChild(sheet, 0, 0);
        for (auto [digit, x] : levelDigits(level_)) {
            layout.add(engine::Sprite::createWithTexture(
                           sheet->getTexture(),
                           engine::Rect(kDigitWidth * digit, 0.f, kDigitWidth, kDigitHeight)),
                       above({.x = x, .y = kTitleY, .z = 1}));
        }
    }
    const int stars = GameManager::getInstance()->getLevelStar(level_);
    // k counts stars from 1, the position arrays from 0. With two stars earned, k = 1 and 2 use
    // dxx2.png and k = 3 uses dxx1.png.
    for (int k = 1; k <= 3; ++k) {
        layout.picture(stars >= k ? "images/dxx2.png" : "images/dxx1.png",
                       above({.x = kStarX[k - 1], .y = kStarY[k - 1], .z = 1}));
    }
    scoreLabel_ = layout.label(
        std::to_string(shownScore(level_)), "Arial", 40,
        above({.x = 290.f, .y = 480.f, .scaleX = 0.8f, .scaleY = 0.8f, .z = 2}), kScoreColour);

    std::vector<engine::MenuItem*> items;
    for (std::size_t i = 0; i < std::size(kItems); ++i) {
        const std::string picture = "images/dj_" + std::to_string(kItems[i]);
        engine::MenuItemImage* button = layout.button(
            picture + ".png", picture + "_pressed.png",
            [this](engine::Ref* sender) { menuBuyItemCallback(sender); },
            above({.x = kItemX[i], .y = kItemY, .tag = kItems[i]}));
        items.push_back(button);
        layout.picture("images/djsl.png",
                       above({.x = kItemX[i] + 35.f, .y = kItemY - 20.f, .z = 2}));
        counts_[i] = layout.badgeCount(GameManager::getInstance()->getItemNum(kItems[i]), 20,
                                       above({.x = kItemX[i] + 35.f, .y = kItemY - 20.f, .z = 3}));
    }
    closeItem_ = layout.button(
        "images/gb.png", "images/gb.png",
        [this](engine::Ref* sender) { menuCloseCallback(sender); },
        above({.x = 430.f, .y = 665.f}));
    startItem_ = layout.require(layout.button(
        "images/startgame.png", "images/startgame2.png",
        [this](engine::Ref* sender) { menuStartCallback(sender); },
        above({.x = 240.f, .y = 240.f})));
    items.push_back(closeItem_);
    items.push_back(startItem_);
    layout.menu(items, 1, ModalPanel::kMenuTag);
    // The refresh is scheduled only after this check, so a panel that failed to build does not
    // start one.
    if (!layout.ok("StartGameLayer: level " + std::to_string(level_))) return false;
    scheduleRefresh([this](float dt) { refreshItem(dt); }, kRefreshKey);
    return true;
}

engine::Label* StartGameLayer::countLabel(int itemId) const {
    return Layout::countLabel(kItems, counts_, itemId);
}

void StartGameLayer::refreshItem(float) {
    if (countsWatch_.changed()) Layout::showCounts(kItems, counts_);
}

void StartGameLayer::menuStartCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kEffectStartGame);
    // The board is built before anything on screen is touched, so a failure still has the map to
    // fall back on.
    engine::Scene* board = GameLayer::scene(level_);
    if (!board) {
        // Damaged or missing level: back to the map with a notice.
        retain();
        // Together with the retain() above, this keeps the panel alive until the autorelease pool
        // is next drained. Closing the panel may drop its last other reference, yet level_ is
        // still read afterwards for the notice.
        autorelease();
        engine::Node* map = parent_;
        ModalPanel::close(map, tag_);
        if (auto* screen = dynamic_cast<MapLayer*>(map)) screen->showLevelNotice(level_);
        return;
    }
    engine::Director::getInstance()->replaceScene(board);
}

void StartGameLayer::closeCallBack() {
    // The buy panel is the map's child, not this panel's, and would stay behind alone.
    ModalPanel::close(parent_, BuyItemLayer::kTag);
    PanelLayer::closeCallBack();
}

void StartGameLayer::menuBuyItemCallback(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // -1 stands for "no item", which covers a sender that is not a node.
    const int item = node ? node->getTag() : -1;
    if (item == -1) return;
    // The buy panel gets the map as its parent, which makes it a sibling of this panel;
    // closeCallBack() therefore has to close it separately.
    openOverThis(BuyItemLayer::scene(parent_, item, BuyItemLayer::kFromStartPanel),
                 BuyItemLayer::opening(BuyItemLayer::kFromStartPanel));
}

}  // namespace temko
