// Keeping the board playable: the search for a possible move, the hint shown
// after a quiet spell, and the notice and re-roll when no move is left.
#include <vector>

#include "GameLayer.h"
#include "GameManager.h"
#include "engine/core/action.h"
#include "engine/core/action_composite.h"
#include "engine/core/action_interval.h"
#include "engine/core/director.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

// A fade from `from` to `to` in `steps` even steps over `seconds`: the opacity changes
// only when a step begins, so a slow blink asks for a handful of frames a second, not 60.
engine::FiniteTimeAction* steppedFade(int from, int to, float seconds, int steps) {
    std::vector<engine::FiniteTimeAction*> parts;
    for (int k = 1; k <= steps; ++k) {
        parts.push_back(
            engine::FadeTo::create(0.f, static_cast<uint8_t>(from + (to - from) * k / steps)));
        parts.push_back(engine::DelayTime::create(seconds / static_cast<float>(steps)));
    }
    return engine::Sequence::create(parts);
}

// Steps of the hint's fades: ten a second look as smooth as every frame on a soft ring.
constexpr float kHintStepsPerSecond = 10.f;

engine::FiniteTimeAction* hintFade(int from, int to, float seconds) {
    return steppedFade(from, to, seconds, static_cast<int>(seconds * kHintStepsPerSecond + 0.5f));
}

}  // namespace

std::vector<TilePostion> GameLayer::comparePattern(int a, int b, TilePostion pattern[][4]) const {
    board::PatternWindow window;
    if (a == 2 && b == 3) {
        window = board::PatternWindow::kW1;
    } else if (a == 3 && b == 2) {
        window = board::PatternWindow::kW2;
    } else if (a == 4 && b == 1) {
        window = board::PatternWindow::kW3;
    } else if (a == 1 && b == 4) {
        window = board::PatternWindow::kW4;
    } else {
        return {};
    }
    TilePostion anchor = pattern[0][0];
    return board::comparePattern(window, anchor.x, anchor.y, mask_, candies_).toVector();
}

std::vector<TilePostion> GameLayer::checkTileCanMove(TilePostion cell) const {
    return board::checkTileCanMove(cell, mask_, candies_).toVector();
}

std::vector<TilePostion> GameLayer::checkAllTileCanMove() const {
    return board::checkAllTileCanMove(mask_, candies_).toVector();
}

void GameLayer::scheduleMoveChecks() {
    scheduleOnce([this](float dt) { checkAllTileCanMoveAndDoEffect(dt); }, 1.0f, kNoMoveKey);
    scheduleOnce([this](float dt) { findFirstTileCanMoveAndDoEffect(dt); }, 10.0f, kHintKey);
}

void GameLayer::cancelMoveChecks() {
    unschedule(kNoMoveKey);
    unschedule(kHintKey);
}

void GameLayer::stopPlayHints() {
    cancelMoveChecks();
    cleanCandyTips();
    if (movesWarning_) movesWarning_->removeFromParentAndCleanup(true);
    movesWarning_ = nullptr;
}

void GameLayer::findFirstTileCanMoveAndDoEffect(float) {
    TileTriple found = board::checkAllTileCanMove(mask_, candies_);
    if (found.count < 3) return;
    createCandyTips(found.cells[0], found.cells[1], found.cells[2]);
}

void GameLayer::createCandyTips(TilePostion a, TilePostion b, TilePostion c) {
    cleanCandyTips();
    const TilePostion cells[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* tip = engine::Sprite::create("images/tiletips.png");
        if (!tip) continue;
        tip->setPosition(getTilePoint(cells[i].x, cells[i].y));
        tip->setAnchorPoint({0.f, 0.f});
        tip->setScale(scaleX_, scaleY_);
        addChild(tip, 3);
        if (GameManager::getInstance()->getReducedFlashing()) {
            // Calm effects: a slow glow that never goes dark instead of the blink.
            tip->setOpacity(90);
            tip->runAction(engine::RepeatForever::create(
                engine::Sequence::create(hintFade(90, 200, 1.2f), hintFade(200, 90, 1.2f))));
        } else {
            tip->setOpacity(0);
            tip->runAction(engine::RepeatForever::create(
                engine::Sequence::create(hintFade(0, 255, 0.5f), hintFade(255, 0, 0.5f))));
        }
        hintSprites_[i] = tip;
    }
}

void GameLayer::cleanCandyTips() {
    for (engine::Sprite*& tip : hintSprites_) {
        if (tip) tip->removeFromParentAndCleanup(true);
        tip = nullptr;
    }
}

void GameLayer::checkAllTileCanMoveAndDoEffect(float) {
    if (board::checkAllTileCanMove(mask_, candies_).count > 0) return;
    if (noMoveSprite_) return;
    // The re-roll replaces every candy sprite; no swap may be under way when it comes.
    busy_ = kClearing;
    noMoveSprite_ = runSlideInPicture(
        "images/tst2.png", [this](engine::Node*) { cleanNoMoveTipAndDoEffect(); }, 1.1f);
}

void GameLayer::cleanNoMoveTipAndDoEffect() {
    if (noMoveSprite_) noMoveSprite_->removeFromParentAndCleanup(true);
    noMoveSprite_ = nullptr;
    int counts[4] = {0, 0, 0, 0};  // row clearers, column clearers, bombs, colour bombs
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
            if (mask_[x][y] != 1) continue;
            tagCandyTileType kind = getCandyTileType(candies_[x][y]);
            if (kind != kCandyTileTypeNormal) ++counts[kind - 1];
            removeCandySprite(x, y);
            candies_[x][y] = getRandomCandyGID();
            createCandySpriteByPosition(x, y);
        }
    }
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < counts[k]; ++i) {
            randomCreateSpecialTile(static_cast<tagCandyTileType>(k + 1));
        }
    }
    runCascadeStepAfter(baseDuration_);
}

}  // namespace temko
