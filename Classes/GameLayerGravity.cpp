// Falling and refilling: candies drop into emptied cells (through holes in the
// board), new ones fall in from above, and the board is searched again until a
// pass clears nothing.
#include "GameLayer.h"
#include "Gravity.h"
#include "MusicHelper.h"
#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/ui/sprite.h"

namespace temko {

namespace {

// The hop has a zero offset, so the sprite rises 5 points and lands back exactly on `end`.
engine::FiniteTimeAction* fallThenBounce(engine::Vec2 end, float fall, float bounce) {
    return engine::Sequence::create(GravityTo::create(fall, end),
                                    engine::JumpBy::create(bounce, engine::Vec2(), 5.f, 1));
}

}  // namespace

// Starts one round of the cascade: the plan settles where each candy goes, the sprites are sent
// after it, and a search of the board is queued for when they have landed.
void GameLayer::reorganizeAllTiles() {
    busy_ = kFalling;
    board::GravityPlan plan =
        board::applyGravity(candies_, mask_, firstGid_, [this] { return randomInt(); });
    for (const board::GravityFall& f : plan.falls) {
        engine::Sprite* sprite = candySprites_[f.from.x][f.from.y];
        if (sprite) {
            // A bounce still running would add its offset on top of the new fall.
            sprite->stopAllActions();
            sprite->runAction(
                fallThenBounce(getTilePoint(f.to.x, f.to.y), fallDuration_, bounceDuration_));
        }
        // The pointer moves at once while the sprite is still sliding, so the table already
        // describes the landed board. A sprite still registered in the target cell would be lost
        // here, so the falls must be taken in the plan's order.
        candySprites_[f.to.x][f.to.y] = sprite;
        candySprites_[f.from.x][f.from.y] = nullptr;
    }
    // Refills come after the falls because createCandySpriteGravityTo removes whatever sprite is
    // still registered in its cell, which could be a candy yet to fall out of it.
    for (TilePostion c : plan.refills) createCandySpriteGravityTo(c.x, c.y);
    // With the initial durations this is 0.33 + 0.2 = 0.53 seconds, the full length of a fall and
    // its bounce.
    runCascadeStepAfter(fallDuration_ + bounceDuration_);
}

void GameLayer::runCascadeStepAfter(float delay) {
    ++pendingCascadeSteps_;
    runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                     // The count drops before the search; otherwise
                                     // cascadeUnderWay() would still see this step and
                                     // checkGameOver() would not be reached.
                                     --pendingCascadeSteps_;
                                     checkAllAndDoClean();
                                 })));
}

void GameLayer::createCandySpriteGravityTo(int x, int y) {
    if (candySprites_[x][y]) {
        candySprites_[x][y]->removeFromParentAndCleanup(true);
        candySprites_[x][y] = nullptr;
    }
    engine::Sprite* sprite = makeCandySprite(x, y);
    if (!sprite) return;
    engine::Vec2 end = getTilePoint(x, y);
    piecesParent()->addChild(sprite, 2);
    candySprites_[x][y] = sprite;
    // A colour bomb appears in its cell directly, without a fall.
    if (candies_[x][y] == kColourBombGid) {
        sprite->setPosition(end);
        return;
    }
    // Every other refill starts 50 points above the column's top cell and takes the same time, so
    // one bound for a lower row moves faster.
    engine::Vec2 start = getTilePoint(x, 0) + engine::Vec2(0.f, 50.f);
    sprite->setPosition(start);
    sprite->runAction(fallThenBounce(end, fallDuration_, bounceDuration_));
}

// The first pass clears matches, reading each id afresh so that cells emptied earlier in the pass
// are skipped. The second looks for a hole.
void GameLayer::checkAllAndDoClean() {
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            int gid = candies_[x][y];
            if (mask_[x][y] == 1 && gid != kEmptyCellGid && gid != kNoCellGid) {
                cleanCandyByIndex(x, y);
            }
        }
    }
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            if (mask_[x][y] == 1 && candies_[x][y] == kEmptyCellGid) {
                playEffectInGameAutoClean();
                createGameAutoTipSprite();
                // One call handles the whole board, so the search stops at the first hole; going
                // on would queue a further step for each one.
                reorganizeAllTiles();
                return;
            }
        }
    }
    // Another cascade step or a bomb's second blast is still to come; that one ends the cascade.
    if (cascadeUnderWay()) return;
    checkGameOver();
}

void GameLayer::playEffectInGameAutoClean() {
    int r = randomInt() % 10;
    MusicHelper::getInstance()->playEffect(r <= 5 ? kEffectSwapOk : kEffectClearTile);
}

void GameLayer::createGameAutoTipSprite() {
    // Remainders 0 and 1 each pick a picture; 2, 3 and 4 show nothing.
    int r = randomInt() % 5;
    if (r > 1) return;
    engine::Sprite* tip = engine::Sprite::create(r == 0 ? "images/game_auto_tip_0.png"
                                                        : "images/game_auto_tip_1.png");
    if (!tip) return;
    tip->setPosition(visibleCentre());
    tip->setAnchorPoint({0.5f, 0.5f});
    tip->setScale(scaleX_, scaleY_);
    addChild(tip, 3);
    tip->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f),
        engine::CallFuncN::create([this](engine::Node* n) { cleanGameAutoTipSprite(n); })));
}

void GameLayer::cleanGameAutoTipSprite(engine::Node* sprite) {
    if (sprite) sprite->removeFromParentAndCleanup(true);
}

}  // namespace temko
