// The level session: start notice, score and star bar, the move and time limits,
// the end of the level with its stored result, and the analytics milestones.
#include <cstdio>

#include "BuyCoinLayer.h"
#include "BuyDiamondLayer.h"
#include "BuyItemLayer.h"
#include "ExitGameLayer.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "GamePassErrorLayer.h"
#include "GamePassOKLayer.h"
#include "HelpLayer.h"
#include "LeftMenuLayer.h"
#include "LevelTables.h"
#include "ModalPanel.h"
#include "MusicHelper.h"
#include "PayHelper.h"
#include "RewardCoinLayer.h"
#include "TipLayer.h"
#include "engine/assets/particle_system.h"
#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/platform/mob_click.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"

namespace temko {

void GameLayer::updateCurScore(int points) {
    score_ += points;
    if (scoreLabel_) {
        scoreLabel_->setString(std::to_string(score_));
        scoreLabel_->stopAllActions();
        scoreLabel_->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.11f, scaleX_, 1.2f * scaleY_),
                                     engine::ScaleTo::create(0.11f, scaleX_, scaleY_)));
    }
    if (progressBar_) {
        progressBar_->stopAllActions();
        if (score_ < stars_[2]) {
            long long percent = static_cast<long long>(score_) * 100 / stars_[2];
            progressBar_->runAction(
                engine::ProgressTo::create(baseDuration_, static_cast<float>(percent)));
        } else if (progressBar_->getPercentage() < 100.f) {
            progressBar_->runAction(engine::ProgressTo::create(baseDuration_, 100.f));
        }
    }
    int lit = board::starsForScore(score_, stars_);
    for (int i = 0; i < lit; ++i) {
        if (starSprites_[i]) starSprites_[i]->setTexture(std::string("images/xx2.png"));
    }
    if (lit > 0 && !starReached_[lit - 1]) {
        MusicHelper::getInstance()->playEffect(kEffectStarEarned);
        if (starSprites_[lit - 1]) {
            playParticle("effects/huoquxingxing.plist", starSprites_[lit - 1]->getPosition(),
                         scaleX_, scaleY_, 0.2f, 2);
        }
    }
    for (int i = 0; i < lit; ++i) starReached_[i] = true;
}

void GameLayer::updateLastCanMoveCount_Step(int delta) {
    if (levelKind_ != kLevelKindMoves) return;
    int left = limitLeft_ + delta;
    if (left < 0) return;
    limitLeft_ = left;
    showLastCanMoveCount();
    if (limitLeft_ > 5) {
        if (movesWarning_) movesWarning_->removeFromParentAndCleanup(true);
        movesWarning_ = nullptr;
    } else if (!movesWarning_) {
        movesWarning_ = engine::ParticleSystem::create("effects/lastCanMoveCount.plist");
        if (movesWarning_) {
            movesWarning_->setPosition(56.f * scaleX_, 744.f * scaleY_);
            movesWarning_->setScale(0.8f * scaleX_, 0.8f * scaleY_);
            addChild(movesWarning_, 2);
        }
    }
}

void GameLayer::updateLastCanMoveCount_Timer(float) {
    if (gameOver_ || levelKind_ != kLevelKindTime) return;
    // While the player is in the host's payment dialog the clock waits for its answer, as
    // it does in the background: a level ending then would close the panel the purchase
    // is granted to.
    if (awaitingPaymentOverBoard()) return;
    if (limitLeft_ >= 1) {
        --limitLeft_;
        showLastCanMoveCount();
        if (limitLeft_ == 10) {
            MusicHelper::getInstance()->playEffect(kEffectLastSeconds);
        } else if (limitLeft_ < 10) {
            MusicHelper::getInstance()->playEffect(kEffectAutoTip);
        }
        return;
    }
    unschedule(kTimerKey);
    if (boardIdle()) checkGameOver();
}

void GameLayer::checkGameOver() {
    if (gameOver_) return;
    if (limitLeft_ > 0) {
        // The no-move notice ends in a re-roll of every candy, whose own cascade frees the board.
        if (noMoveSprite_) return;
        busy_ = kIdle;
        scheduleMoveChecks();
        return;
    }
    if (awaitingPaymentOverBoard()) {
        // The limit ran out while the player is in the host's payment dialog: the board stays
        // busy and the level ends once the answer has come, with the panel it is granted to.
        busy_ = kEnding;
        scheduleOnce([this](float) { checkGameOver(); }, kPaymentRecheck, kGameOverKey);
        return;
    }
    gameOver_ = true;
    stopPlayHints();
    // Score, current level, finished level and stars are stored as one write.
    const bool passed = score_ >= stars_[0];
    const int stars = board::starsForScore(score_, stars_);
    GameManager::getInstance()->saveLevelResult(level_, score_, stars, passed);
    if (!passed) {
        gameOver_PassError();
        return;
    }
    gameOver_PassOK();
}

engine::Sprite* GameLayer::runSlideInPicture(const std::string& file,
                                             std::function<void(engine::Node*)> after,
                                             float lastWait) {
    engine::Sprite* picture = engine::Sprite::create(file);
    if (!picture) picture = engine::Sprite::create();
    if (!picture) return nullptr;
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(visibleTopCentre());
    picture->setScale(scaleX_, scaleY_);
    addChild(picture, 2);
    picture->runAction(engine::Sequence::create(
        engine::MoveTo::create(baseDuration_ * 2, visibleCentre()),
        engine::DelayTime::create(baseDuration_),
        engine::JumpBy::create(baseDuration_ * 2, engine::Vec2(), 10.f, 1),
        engine::DelayTime::create(lastWait), engine::CallFuncN::create(std::move(after))));
    return picture;
}

void GameLayer::createLevelStartTipSprite() {
    runSlideInPicture(
        levelKind_ == kLevelKindMoves ? "images/level_start_tip_step.png"
                                      : "images/level_start_tip_time.png",
        [this](engine::Node* sprite) { cleanLevelStartTipSprite(this, sprite); }, 1.1f);
}

void GameLayer::cleanLevelStartTipSprite(engine::Node*, engine::Node* sprite) {
    if (sprite) sprite->removeFromParentAndCleanup(true);
    startGame();
}

void GameLayer::startGame() {
    MusicHelper::getInstance()->playEffect(kEffectLevelStart);
    // The exit question, opened during the start notice, keeps the board from swaps until
    // it is answered.
    setTouchEnabled(getChildByTag(ExitGameLayer::kTag) == nullptr);
    started_ = true;
    runCascadeStepAfter(baseDuration_);
    scheduleMoveChecks();
    if (levelKind_ == kLevelKindTime) {
        schedule([this](float dt) { updateLastCanMoveCount_Timer(dt); }, kTimerKey, 1.0f);
    }
}

void GameLayer::gameOver_PassOK() {
    MusicHelper::getInstance()->playEffect(kEffectLevelPassed);
    closeFrontEndPanels();
    setMenuEnabled(false);
    engine::Sprite* banner = runSlideInPicture(
        "images/levelcomplete.png",
        [this](engine::Node* picture) {
            passSprite_ = static_cast<engine::Sprite*>(picture);
            gameOver_PassOK_After();
        },
        baseDuration_);
    addEarnedStars(banner, board::starsForScore(score_, stars_));
}

void GameLayer::gameOver_PassOK_After() {
    if (passSprite_) passSprite_->removeFromParentAndCleanup(true);
    passSprite_ = nullptr;
    // A three-star win may first bring the day's reward offer, which then opens the panel.
    if (getEarnedStars() == 3 && RewardCoinLayer::offer(this, RewardCoinLayer::kAfterThreeStars)) {
        return;
    }
    openPassedPanel();
}

void GameLayer::openPassedPanel() {
    openOutcomePanel(GamePassOKLayer::scene(this, level_), GamePassOKLayer::kTag);
    openLotteryAfterWin();
}

void GameLayer::openFailedPanel() {
    openOutcomePanel(GamePassErrorLayer::scene(this, level_), GamePassErrorLayer::kTag);
}

void GameLayer::openOutcomePanel(engine::Node* container, int tag) {
    if (!ModalPanel::panelIn(container)) {
        // Never leave the player on a finished board with nothing to press.
        engine::logAt(engine::LogLevel::Error,
                      "GameLayer: level %d: outcome panel %d cannot be shown", level_, tag);
        onBackKey();
        return;
    }
    ModalPanel::open(this, container,
                     PanelOpening::dropIn(tag, {0.f, -GamePassOKLayer::kDropHeight * scaleY_}, {},
                                          baseDuration_ * 2)
                         .silent()
                         .blocking(kBlocksNothing));
}

void GameLayer::resumePlay() { scheduleMoveChecks(); }

int GameLayer::getEarnedStars() const { return board::starsForScore(score_, stars_); }

void GameLayer::gameOver_PassError() {
    MusicHelper::getInstance()->playEffect(kEffectLevelFailed);
    closeFrontEndPanels();
    setMenuEnabled(false);
    runSlideInPicture(
        "images/levelfailed.png",
        [this](engine::Node* picture) {
            failSprite_ = static_cast<engine::Sprite*>(picture);
            gameOver_PassError_After();
        },
        baseDuration_);
}

void GameLayer::gameOver_PassError_After() {
    if (failSprite_) failSprite_->removeFromParentAndCleanup(true);
    failSprite_ = nullptr;
    // A loss may first bring the day's reward offer, which then opens the panel.
    if (RewardCoinLayer::offer(this, RewardCoinLayer::kAfterLoss)) return;
    openFailedPanel();
}

void GameLayer::enterLevelForUMeng() {
    GameManager* gm = GameManager::getInstance();
    if (level_ == 4 && !gm->getLevelInfoUMeng(4)) {
        engine::MobClickCpp::event("valid_user");
        gm->setLevelInfoUMeng(4);
    }
    if (level_ == 30 && !gm->getLevelInfoUMeng(30)) {
        engine::MobClickCpp::event("xing_qu_wan_jia_user");
        gm->setLevelInfoUMeng(30);
    }
}

void GameLayer::setAllIceNumForLevel() { GameManager::getInstance()->setAllIceNum(0); }

void GameLayer::menuMenuCallback(engine::Ref*) {
    // A finished level has its outcome panel: the side menu (and its exit question, which
    // would end the level again) waits until a panel continues it.
    if (busy_ != kIdle || gameOver_) return;
    MusicHelper::getInstance()->playEffect(kEffectClick);
    storeProgressForMenu();
    LeftMenuLayer::openOver(this, kSideMenuBoard, level_);
}

void GameLayer::closeFrontEndPanels() {
    // The clock of a timed level runs on under the side menu, the help, the exit question,
    // the +5 notice and a booster's quick-buy panel; when the level ends they go, giving back
    // what they held (the coin or diamond panel over a quick-buy first), and the outcome
    // takes over.
    LeftMenuLayer::closeOver(this);
    ModalPanel::close(this, HelpLayer::kTag);
    ModalPanel::close(this, TipLayer::kTag);
    ModalPanel::close(this, BuyCoinLayer::kTag);
    ModalPanel::close(this, BuyDiamondLayer::kTag);
    ModalPanel::close(this, BuyItemLayer::kTag);
    if (ModalPanel::close(this, ExitGameLayer::kTag)) setTouchEnabled(true);
}

bool GameLayer::awaitingPaymentOverBoard() const {
    auto* panel = dynamic_cast<PayPanel*>(GameManager::getInstance()->getCurLayer());
    if (!panel || PayHelper::getInstance()->requestInFlight().empty()) return false;
    const engine::Node* container = panel->getParent();
    return container && container->getParent() == this;
}

void GameLayer::storeProgressForMenu() {
    GameManager* gm = GameManager::getInstance();
    int iced = 0;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            if (ice_[x][y] != 0) ++iced;
        }
    }
    gm->writeTogether([&] {
        gm->setLevelScore(level_, score_);
        gm->setCurLevel(level_);
        gm->setCurCleanIceNum(gm->getAllIceNum() - iced);
    });
}

}  // namespace temko
