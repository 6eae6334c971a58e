// The heads-up display around the board: background, score and target labels,
// the star bar, the limit display and the in-level menu button.
#include <string>

#include "GameLayer.h"
#include "TemkoNumber.h"
#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"

namespace temko {

engine::Vec2 GameLayer::visibleCentre() {
    engine::Size s = engine::Director::getInstance()->getVisibleSize();
    return {s.width / 2.f, s.height / 2.f};
}

engine::Vec2 GameLayer::visibleTopCentre() {
    engine::Size s = engine::Director::getInstance()->getVisibleSize();
    return {s.width / 2.f, s.height};
}

void GameLayer::buildBackground() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (auto* bg = engine::Sprite::create("images/gamebg.jpg")) {
        bg->setPosition(visibleCentre());
        bg->setScale(scaleX_, scaleY_);
        addChild(bg, 0);
    }
    if (auto* top = engine::Sprite::create("images/gamelayer_top.png")) {
        top->setPosition(visible.width / 2.f, visible.height);
        top->setAnchorPoint({0.5f, 1.f});
        top->setScale(scaleX_, scaleY_);
        addChild(top, 0);
    }
    const char* limitPicture =
        levelKind_ == 1 ? "images/gamelayer_top_step.png" : "images/gamelayer_top_time.png";
    if (auto* limit = engine::Sprite::create(limitPicture)) {
        limit->setPosition(58.f * scaleX_, 780.f * scaleY_);
        limit->setAnchorPoint({0.5f, 0.5f});
        limit->setScale(scaleX_, scaleY_);
        addChild(limit, 0);
    }
}

void GameLayer::buildScoreBar() {
    if (auto* barSprite = engine::Sprite::create("images/jdt1.png")) {
        progressBar_ = engine::ProgressBar::create(barSprite);
    }
    if (progressBar_) {
        progressBar_->setMidpoint({0.f, 0.f});
        progressBar_->setBarChangeRate({1.f, 0.f});
        progressBar_->setAnchorPoint({0.f, 0.5f});
        progressBar_->setPosition(170.f * scaleX_, 715.f * scaleY_);
        progressBar_->setScale(scaleX_, scaleY_);
        addChild(progressBar_, 2);
        progressBar_->runAction(engine::ProgressTo::create(baseDuration_, 0.f));
    }
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* star = engine::Sprite::create("images/xx1.png");
        if (!star) continue;
        float x = 280.f * static_cast<float>(stars_[i]) / static_cast<float>(stars_[2]) + 170.f;
        star->setPosition(x * scaleX_, 715.f * scaleY_);
        star->setScale(scaleX_, scaleY_);
        addChild(star, 2);
        starSprites_[i] = star;
    }
    auto* menuItem = engine::MenuItemImage::create("images/an_cd.png", "images/an_cd2.png",
                                                   [this](engine::Ref* s) { menuMenuCallback(s); });
    menu_ = engine::Menu::create();
    if (!menu_) return;
    menu_->setPosition(0.f, 0.f);
    addChild(menu_, 2, 50);
    if (menuItem) {
        menuItem->setTag(1000);
        menuItem->setPosition(0.f, 0.f);
        menuItem->setAnchorPoint({0.15f, 0.15f});
        menuItem->setScale(scaleX_, scaleY_);
        menu_->addChild(menuItem, 0, 1000);
    }
}

void GameLayer::setMenuEnabled(bool enabled) {
    if (menu_) menu_->setEnabled(enabled);
}

void GameLayer::showTargetScore() {
    targetLabel_ = engine::Label::create(std::to_string(stars_[0]), "Arial", 40);
    if (!targetLabel_) return;
    targetLabel_->setPosition(324.f * scaleX_, 762.f * scaleY_);
    targetLabel_->setAnchorPoint({0.5f, 0.5f});
    targetLabel_->setScale(scaleX_, scaleY_);
    addChild(targetLabel_, 2);
}

void GameLayer::showCurScore() {
    scoreLabel_ = engine::Label::create(std::to_string(score_), "Arial", 30);
    if (!scoreLabel_) return;
    scoreLabel_->setPosition(310.f * scaleX_, 675.f * scaleY_);
    scoreLabel_->setAnchorPoint({0.5f, 0.5f});
    scoreLabel_->setScale(scaleX_, scaleY_);
    addChild(scoreLabel_, 2);
}

void GameLayer::showLastCanMoveCount() {
    if (!limitDisplay_) {
        limitDisplay_ = engine::Node::create();
        if (!limitDisplay_) return;
        addChild(limitDisplay_, 2);
    }
    limitDisplay_->removeAllChildren(true);
    if (levelKind_ == 1) {
        if (auto* label = engine::Label::create(std::to_string(limitLeft_), "Arial", 30)) {
            label->setPosition(56.f * scaleX_, 744.f * scaleY_);
            label->setAnchorPoint({0.5f, 0.5f});
            label->setScale(scaleX_, scaleY_);
            limitDisplay_->addChild(label);
        }
        return;
    }
    if (auto* number = TemkoNumber::create("images/font5.png", 11, 30, limitLeft_, scaleX_, scaleY_,
                                           true, false)) {
        number->setAnchorPoint({1.f, 0.5f});
        number->setPosition(88.f * scaleX_, 744.f * scaleY_);
        limitDisplay_->addChild(number);
    }
}

}  // namespace temko
