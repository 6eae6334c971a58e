// The heads-up display around the board: background, score and target labels,
// the star bar, the limit display and the in-level menu button.
#include <algorithm>
#include <string>

#include "GameLayer.h"
#include "Layout.h"
#include "TemkoNumber.h"
#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"

namespace temko {

namespace {

constexpr float kBarLeft = 170.f;
constexpr float kBarLength = 280.f;
constexpr float kBarY = 715.f;
constexpr float kStarWidth = 28.f;  // images/xx1.png
constexpr Place kLimitPlace{.x = 56, .y = 744};

}  // namespace

engine::Vec2 GameLayer::visibleCentre() { return Layout::visibleCentre(); }

engine::Vec2 GameLayer::visibleTopCentre() { return {Layout::visibleCentre().x, Layout::top()}; }

void GameLayer::buildBackground() {
    Layout layout(this);
    layout.picture("images/gamebg.jpg", {.x = kDesignWidth / 2, .y = kDesignHeight / 2});
    layout.picture("images/gamelayer_top.png",
                   {.x = kDesignWidth / 2, .y = kDesignHeight, .anchor = {0.5f, 1.f}});
    layout.picture(
        levelKind_ == 1 ? "images/gamelayer_top_step.png" : "images/gamelayer_top_time.png",
        {.x = 58, .y = 780});
}

void GameLayer::buildScoreBar() {
    Layout layout(this);
    if (auto* barSprite = engine::Sprite::create("images/jdt1.png")) {
        progressBar_ = engine::ProgressBar::create(barSprite);
    }
    if (layout.add(progressBar_, {.x = kBarLeft, .y = kBarY, .anchor = {0.f, 0.5f}, .z = 2})) {
        progressBar_->setMidpoint({0.f, 0.f});
        progressBar_->setBarChangeRate({1.f, 0.f});
        progressBar_->runAction(engine::ProgressTo::create(baseDuration_, 0.f));
    }
    const std::array<float, 3> marks = starMarks(stars_);
    for (int i = 0; i < 3; ++i) {
        starSprites_[i] =
            layout.picture("images/xx1.png", {.x = marks[i] + kBarLeft, .y = kBarY, .z = 2});
    }
    auto* menuItem = layout.button("images/an_cd.png", "images/an_cd2.png",
                                   [this](engine::Ref* s) { menuMenuCallback(s); },
                                   {.anchor = {0.15f, 0.15f}, .tag = 1000});
    menu_ = layout.menu({menuItem}, 2, ModalPanel::kMenuTag);
}

std::array<float, 3> GameLayer::starMarks(const std::array<int, 3>& scores) {
    std::array<float, 3> marks{};
    const float top = static_cast<float>(std::max(scores[2], 1));
    for (int i = 0; i < 3; ++i) marks[i] = kBarLength * static_cast<float>(scores[i]) / top;
    // From the last star leftwards, each at least a star's width before the next.
    for (int i = 1; i >= 0; --i) marks[i] = std::min(marks[i], marks[i + 1] - kStarWidth);
    return marks;
}

void GameLayer::setMenuEnabled(bool enabled) {
    if (menu_) menu_->setEnabled(enabled);
}

void GameLayer::showTargetScore() {
    targetLabel_ =
        Layout(this).label(std::to_string(stars_[0]), "Arial", 40, {.x = 324, .y = 762, .z = 2});
}

void GameLayer::showCurScore() {
    scoreLabel_ =
        Layout(this).label(std::to_string(score_), "Arial", 30, {.x = 310, .y = 675, .z = 2});
}

void GameLayer::showLastCanMoveCount() {
    if (!limitDisplay_) {
        limitDisplay_ = engine::Node::create();
        if (!limitDisplay_) return;
        addChild(limitDisplay_, 2);
    }
    limitDisplay_->removeAllChildren(true);
    Layout layout(limitDisplay_);
    if (levelKind_ == 1) {
        layout.label(std::to_string(limitLeft_), "Arial", 30, kLimitPlace);
        return;
    }
    // The time's right edge stays put as the digits count down.
    layout.number("images/font5.png", 11, 30, limitLeft_, {.x = 88, .y = kLimitPlace.y}, true);
}

void GameLayer::addEarnedStars(engine::Sprite* banner, int stars) {
    if (!banner) return;
    // The banner has three empty star sockets on its ribbon; an earned star fills one. In the
    // banner's own pixels from its top edge: the middle socket is larger and higher.
    struct Socket {
        float dx, fromTop, scale;
    };
    constexpr Socket kSockets[3] = {{-50.f, 36.f, 0.42f}, {0.f, 30.f, 0.54f}, {50.f, 36.f, 0.42f}};
    // The star of the picture sits this far below the picture's centre, in its own pixels.
    constexpr float kStarDrop = 4.5f;
    engine::Size size = banner->getContentSize();
    for (int i = 0; i < std::min(stars, 3); ++i) {
        engine::Sprite* star = engine::Sprite::create("images/dxx2.png");
        if (!star) continue;
        const Socket& socket = kSockets[i];
        star->setPosition(size.width / 2 + socket.dx,
                          size.height - socket.fromTop + kStarDrop * socket.scale);
        star->setScale(socket.scale);
        banner->addChild(star, 1);
    }
}

}  // namespace temko
