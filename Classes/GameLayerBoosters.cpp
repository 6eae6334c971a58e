// In-level boosters: five extra moves, the brush that turns a candy into a
// special one, the scissors that cut a candy out, and the two pre-level boosters.
#include "BuyItemLayer.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "Layout.h"
#include "LevelTables.h"
#include "ModalPanel.h"
#include "MusicHelper.h"
#include "TipLayer.h"
#include "engine/core/action.h"
#include "engine/platform/log.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {

namespace {

constexpr float kButtonX[3] = {220.f, 310.f, 400.f};
constexpr float kButtonY = 35.f;
constexpr float kBadgeX[3] = {255.f, 345.f, 435.f};

// None of a booster left: its quick-buy panel rises over the board, the in-level menu off.
void openQuickBuy(GameLayer* board, int item) {
    ModalPanel::open(board, BuyItemLayer::scene(board, item, BuyItemLayer::kFromBoard),
                     BuyItemLayer::opening(BuyItemLayer::kFromBoard));
}

// The units of a pre-level booster to place. Each one turns a plain candy into a special,
// so past the board's cells the rest would find none: a damaged store's huge count is cut
// there instead of looping for ever.
int preLevelUnits(int item) {
    constexpr int kCells = kBoardSize * kBoardSize;
    const int stored = GameManager::getInstance()->getItemNum(item);
    if (stored <= kCells) return stored;
    engine::logAt(engine::LogLevel::Warning,
                  "GameLayer: stored count %d of booster %d is more than the board's %d cells; "
                  "%d are placed",
                  stored, item, kCells, kCells);
    return kCells;
}

}  // namespace

void GameLayer::buildBoosterBar() {
    Layout layout(this);
    layout.picture("images/gamelayer_bottom.png",
                   {.x = kDesignWidth / 2, .y = 0, .anchor = {0.5f, 0.f}, .z = 1});
    const char* pictures[3] = {"images/dj_1001.png", "images/dj_1002.png", "images/dj_1003.png"};
    const std::function<void(engine::Ref*)> callbacks[3] = {
        [this](engine::Ref* s) { menuMenu_jiawubu_Callback(s); },
        [this](engine::Ref* s) { menuMenu_shuazi_Callback(s); },
        [this](engine::Ref* s) { menuMenu_jiandao_Callback(s); }};
    for (int i = 0; i < 3; ++i) {
        layout.picture("images/z_daojudiban.png",
                       {.x = kButtonX[i], .y = 0, .anchor = {0.5f, 0.1f}, .z = 1});
        auto* button = layout.button(pictures[i], pictures[i], callbacks[i],
                                     {.x = kButtonX[i], .y = kButtonY, .tag = kItemJiawubu + i});
        if (button && menu_) menu_->addChild(button, 1);
        Place badge{.x = kBadgeX[i], .y = 15, .z = 3};
        layout.picture("images/djsl.png", badge);
        itemLabels_[i] =
            layout.badgeCount(GameManager::getInstance()->getItemNum(kItemJiawubu + i), 20, badge);
    }
}

void GameLayer::refreshItem(float) {
    if (!itemsWatch_.changed()) return;
    for (int i = 0; i < 3; ++i) {
        Layout::setBadgeCount(itemLabels_[i],
                              GameManager::getInstance()->getItemNum(kItemJiawubu + i));
    }
}

void GameLayer::menuMenu_jiawubu_Callback(engine::Ref*) {
    if (busy_ != kIdle) return;
    if (levelKind_ == kLevelKindTime) {
        // Extra moves do nothing against a clock: the notice says so.
        ModalPanel::open(
            this, TipLayer::scene(this),
            PanelOpening::moveBy(TipLayer::kTag, {0.f, TipLayer::kRiseHeight * scaleY_},
                                 baseDuration_ * 2)
                .silent());
        return;
    }
    MusicHelper::getInstance()->playEffect(kEffectClick);
    GameManager* gm = GameManager::getInstance();
    int count = gm->getItemNum(kItemJiawubu);
    if (count > 0) {
        updateLastCanMoveCount_Step(5);
        gm->setItemNum(kItemJiawubu, count - 1);
        return;
    }
    openQuickBuy(this, kItemJiawubu);
}

namespace {

// The brush and the scissors exclude each other; pressing the chosen one again puts it away.
// False when none of `item` is left (the quick-buy panel is due instead).
bool toggleBooster(int item, int other, int& selected, const std::function<void()>& clearMarker,
                   const std::function<void(int)>& showMarker) {
    MusicHelper::getInstance()->playEffect(kEffectClick);
    if (selected == item) {
        selected = 0;
        clearMarker();
        return true;
    }
    if (selected == other) {
        selected = 0;
        clearMarker();
    }
    if (GameManager::getInstance()->getItemNum(item) > 0) {
        selected = item;
        showMarker(item);
        return true;
    }
    return false;
}

}  // namespace

void GameLayer::menuMenu_shuazi_Callback(engine::Ref*) {
    if (!boardIdle()) return;
    if (!toggleBooster(
            kItemShuazi, kItemJiandao, selectedItem_, [this] { cleanItemSelectTip(); },
            [this](int item) { createItemSelectTip(item, false); }))
        openQuickBuy(this, kItemShuazi);
}

void GameLayer::menuMenu_jiandao_Callback(engine::Ref*) {
    if (!boardIdle()) return;
    if (!toggleBooster(
            kItemJiandao, kItemShuazi, selectedItem_, [this] { cleanItemSelectTip(); },
            [this](int item) { createItemSelectTip(item, false); }))
        openQuickBuy(this, kItemJiandao);
}

void GameLayer::createItemSelectTip(int item, bool) {
    cleanItemSelectTip();
    int index = item - kItemJiawubu;
    if (index < 0 || index > 2) return;
    itemMarker_ = Layout(this).picture(
        "images/item_select_tip.png",
        {.x = kButtonX[index], .y = kButtonY, .scaleX = 0.6f, .scaleY = 0.6f, .z = 3});
    if (!itemMarker_) return;
    itemMarker_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f))));
}

void GameLayer::cleanItemSelectTip() {
    if (itemMarker_) itemMarker_->removeFromParentAndCleanup(true);
    itemMarker_ = nullptr;
}

void GameLayer::applyBoosterAt(TilePostion c) {
    if (!board::isInMap(c) || mask_[c.x][c.y] != 1) return;
    int gid = candies_[c.x][c.y];
    if (!board::isPlainCandy(gid, firstGid_)) return;
    GameManager* gm = GameManager::getInstance();
    int item = selectedItem_;
    if (item == kItemShuazi) {
        int r = randomInt() % 3;
        removeCandySprite(c.x, c.y);
        placeSpecial(
            c.x, c.y,
            board::specialGid(getCandySingleGid(gid), static_cast<tagCandyTileType>(r + 1)));
    } else if (item == kItemJiandao) {
        // The board is not idle while the cut candy's column is about to fall, and a hint
        // worked out before the fall would point at candies that move away.
        busy_ = kClearing;
        cancelMoveChecks();
        cleanCandyTips();
        cleanOneSingle(c.x, c.y, kCandyTileTypeNormal);
        runAction(
            engine::Sequence::create(engine::DelayTime::create(baseDuration_ * 2),
                                     engine::CallFunc::create([this] { reorganizeAllTiles(); })));
    } else {
        return;
    }
    selectedItem_ = 0;
    cleanItemSelectTip();
    int count = gm->getItemNum(item);
    if (count > 0) gm->setItemNum(item, count - 1);
}

void GameLayer::applyPreLevelBoosters() {
    GameManager* gm = GameManager::getInstance();
    for (int i = preLevelUnits(kItemPreLevel1); i > 0; --i) {
        randomCreateSpecialTile(static_cast<tagCandyTileType>(1 + randomInt() % 3));
    }
    for (int i = preLevelUnits(kItemPreLevel2); i > 0; --i) {
        randomCreateSpecialTile(kCandyTileTypeAllBomb);
    }
    // Both are used up at once: a kill between the two would give one of them back.
    gm->writeTogether([gm] {
        gm->setItemNum(kItemPreLevel1, 0);
        gm->setItemNum(kItemPreLevel2, 0);
    });
}

}  // namespace temko
