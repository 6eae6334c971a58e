// Swaps: a drag from a candy onto a neighbouring cell tries a swap; one that makes
// no line slides back, one that does is played out and cleared.
#include <utility>

#include "GameLayer.h"
#include "MusicHelper.h"
#include "TilePostionPointer.h"
#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"
#include "engine/ui/sprite.h"

namespace temko {

namespace {

bool areNeighbours(TilePostion a, TilePostion b) {
    return (a.x == b.x && (a.y - b.y == 1 || b.y - a.y == 1)) ||
           (a.y == b.y && (a.x - b.x == 1 || b.x - a.x == 1));
}

}  // namespace

bool GameLayer::onTouchBegan(const engine::Touch& touch) {
    // A second finger neither swaps nor uses a booster, and leaves the first one's swap alone.
    // The first one may have been lifted unseen (the board's touch was off meanwhile, which
    // drops its claim): only a finger still down holds the board.
    if (touchFinger_ && *touchFinger_ != touch.id &&
        engine::Director::getInstance()->touchDispatcher().isDown(*touchFinger_)) {
        return false;
    }
    touchFinger_.reset();
    engine::Vec2 p = touch.getLocation();
    // A finished level takes no more swaps until a panel continues it, and a cascade step
    // still to come (the opening clear after the start notice, queued on an idle board)
    // must run before a swap changes the candies under it.
    if (!boardIdle() || gameOver_) {
        touchState_ = kTouchIgnore;
        return false;
    }
    if (!board::pointOnBoard(geometry_, scaleX_, scaleY_, {p.x, p.y})) {
        touchState_ = kTouchIgnore;
        return false;
    }
    if (selectedItem_ != 0) {
        applyBoosterAt(getTilePostion(p));
        return false;
    }
    touchStart_ = getTilePostion(p);
    touchState_ = kTouchMaySwap;
    touchFinger_ = touch.id;
    return true;
}

void GameLayer::onTouchMoved(const engine::Touch& touch) {
    if (touch.id != touchFinger_ || touchState_ == kTouchIgnore) return;
    // The board got busy under the finger (a booster, the no-move re-roll): this touch swaps
    // nothing more.
    if (!boardIdle() || gameOver_) {
        touchState_ = kTouchIgnore;
        return;
    }
    engine::Vec2 p = touch.getLocation();
    if (!board::pointOnBoard(geometry_, scaleX_, scaleY_, {p.x, p.y})) {
        touchState_ = kTouchIgnore;
        return;
    }
    TilePostion c = getTilePostion(p);
    if (!areNeighbours(touchStart_, c)) return;
    // A hole or an empty neighbour takes no swap, and the finger may still reach another one.
    if (!board::isInMap(c) || candies_[c.x][c.y] == kNoCellGid ||
        candies_[c.x][c.y] == kEmptyCellGid) {
        return;
    }
    moveTileBefore(touchStart_, c);
    touchState_ = kTouchIgnore;
}

void GameLayer::onTouchEnded(const engine::Touch& touch) {
    if (touch.id != touchFinger_) return;
    touchFinger_.reset();
    if (touchState_ != kTouchMaySwap) return;
    TilePostion c = getTilePostion(touch.getLocation());
    int dx = c.x - touchStart_.x, dy = c.y - touchStart_.y;
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx == 0) == (dy == 0))
        touchState_ = kTouchIgnore;
}

void GameLayer::onTouchCancelled(const engine::Touch& touch) {
    if (touch.id != touchFinger_) return;
    touchFinger_.reset();
    touchState_ = kTouchIgnore;
}

void GameLayer::moveTileBefore(TilePostion a, TilePostion b) {
    // The board's right and top edges map onto the cell past the last one.
    if (!board::isInMap(a) || !board::isInMap(b)) return;
    int ga = candies_[a.x][a.y], gb = candies_[b.x][b.y];
    if (ga == kNoCellGid || ga == kEmptyCellGid || gb == kNoCellGid || gb == kEmptyCellGid) return;
    engine::Sprite* sa = candySprites_[a.x][a.y];
    engine::Sprite* sb = candySprites_[b.x][b.y];
    if (!sa || !sb) return;

    if (board::swapMakesLine(a, b, candies_) || ga == kColourBombGid || gb == kColourBombGid) {
        moveTile(a, b);
        return;
    }

    MusicHelper::getInstance()->playEffect(kEffectSwapFail);
    playParticle("effects/jiaohuan.plist", cellCentre(a.x, a.y), scaleX_, scaleY_, 0.5f, 3);
    playParticle("effects/jiaohuan.plist", cellCentre(b.x, b.y), scaleX_, scaleY_, 0.5f, 3);
    engine::Vec2 pa = getTilePoint(a.x, a.y), pb = getTilePoint(b.x, b.y);
    sa->stopAllActions();
    sb->stopAllActions();
    sa->runAction(engine::Sequence::create(engine::DelayTime::create(baseDuration_),
                                           engine::MoveTo::create(baseDuration_, pb),
                                           engine::MoveTo::create(baseDuration_, pa)));
    sb->runAction(engine::Sequence::create(engine::DelayTime::create(baseDuration_),
                                           engine::MoveTo::create(baseDuration_, pa),
                                           engine::MoveTo::create(baseDuration_, pb)));
}

void GameLayer::moveTile(TilePostion a, TilePostion b) {
    cancelMoveChecks();
    cleanCandyTips();
    busy_ = kSwapping;
    updateLastCanMoveCount_Step(-1);
    std::swap(candies_[a.x][a.y], candies_[b.x][b.y]);

    auto move = [this](engine::Node* n, engine::Ref* h) { moveObjectToPosition(n, h); };
    runAction(engine::Sequence::create(
        engine::CallFuncND::createWithObject(
            move, SpriteMoveToPostionPointer::create(candySprites_[a.x][a.y], b)),
        engine::CallFuncND::createWithObject(
            move, SpriteMoveToPostionPointer::create(candySprites_[b.x][b.y], a)),
        engine::CallFuncND::createWithObject(
            [this](engine::Node* n, engine::Ref* h) { cleanTile(n, h); },
            MoveTilePostionPointer::create(a, b))));
}

void GameLayer::moveObjectToPosition(engine::Node*, engine::Ref* holder) {
    auto* h = static_cast<SpriteMoveToPostionPointer*>(holder);
    auto* sprite = static_cast<engine::Sprite*>(h->getSprite());
    TilePostion cell = h->getTilePostion();
    if (sprite) {
        engine::Vec2 target = getTilePoint(cell.x, cell.y);
        sprite->stopAllActions();
        sprite->runAction(engine::MoveTo::create(baseDuration_, target));
    }
    candySprites_[cell.x][cell.y] = sprite;
}

void GameLayer::cleanTile(engine::Node*, engine::Ref* holder) {
    auto* h = static_cast<MoveTilePostionPointer*>(holder);
    TilePostion a = h->getFirst(), b = h->getSecond();
    busy_ = kClearing;
    int ga = candies_[a.x][a.y], gb = candies_[b.x][b.y];
    if (ga == kColourBombGid || gb == kColourBombGid) {
        allBombCell_ = ga == kColourBombGid ? a : b;
        TilePostion other = ga == kColourBombGid ? b : a;
        int colour = getCandySingleGid(candies_[other.x][other.y]);
        runAction(engine::Sequence::create(
            engine::DelayTime::create(baseDuration_),
            engine::CallFunc::create([this, colour] { cleanTileForAllBomb(this, colour); }),
            engine::DelayTime::create(baseDuration_ * 2),
            engine::CallFunc::create([this] { reorganizeAllTiles(); })));
        return;
    }
    MusicHelper::getInstance()->playEffect(kEffectSwapOk);
    auto clean = [this](engine::Node* n, engine::Ref* r) { cleanSingleTile(n, r); };
    runAction(engine::Sequence::create(
        engine::DelayTime::create(baseDuration_),
        engine::CallFuncND::createWithObject(clean, TilePostionPointer::create(a)),
        engine::CallFuncND::createWithObject(clean, TilePostionPointer::create(b)),
        engine::DelayTime::create(baseDuration_),
        engine::CallFunc::create([this] { reorganizeAllTiles(); })));
}

}  // namespace temko
