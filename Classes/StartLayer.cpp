#include "StartLayer.h"

#include <algorithm>
#include <string>

#include "GameLayer.h"
#include "GameManager.h"
#include "LevelTables.h"
#include "MapLayer.h"
#include "MusicHelper.h"
#include "engine/core/action_composite.h"
#include "engine/core/action_interval.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

constexpr float kDesignWidth = 480.f;
constexpr float kDesignHeight = 800.f;

struct Fruit {
    const char* file;
    float x;
    float y;
};
// The title's fruit heap, bottom-most first.
constexpr Fruit kFruits[] = {
    {"images/f_pingguo3.png", 318, 546}, {"images/f_caomei2.png", 201, 525},
    {"images/f_li.png", 253, 484},       {"images/f_caomei1.png", 202, 429},
    {"images/f_xigua2.png", 282, 412},   {"images/f_xiangjiao.png", 170, 332},
    {"images/f_pingguo2.png", 220, 350}, {"images/f_pingguo1.png", 310, 332},
    {"images/f_xigua.png", 240, 260},
};
// The heap is shrunk towards its top so the level chooser fits under it.
constexpr float kHeapScale = 0.85f;
constexpr float kHeapTopX = 240.f;
constexpr float kHeapTopY = 610.f;

constexpr float kLogoY = 700.f;
constexpr float kLevelRowY = 200.f;
constexpr float kRecordRowY = 132.f;
constexpr float kPreviousX = 124.f;
constexpr float kNextX = 356.f;
constexpr float kFirstStarX = 140.f;
constexpr float kStarStep = 30.f;
constexpr float kScoreX = 222.f;

constexpr const char* kStarOff = "images/xx1.png";
constexpr const char* kStarOn = "images/xx2.png";
constexpr engine::Color3B kLevelColour{96, 32, 128};
constexpr engine::Color3B kScoreColour{72, 36, 104};

constexpr int kClickEffect = 1;
constexpr int kTitleMusic = 1;

std::string levelCaption(int level) { return "第 " + std::to_string(level) + " 关"; }

std::string recordCaption(int score, int stars) {
    if (score <= 0 && stars <= 0) return "尚未挑战";
    return "得分 " + std::to_string(std::max(score, 0));
}

}  // namespace

engine::Scene* StartLayer::scene() { return scene(furthestOpenLevel()); }

engine::Scene* StartLayer::scene(int level) {
    StartLayer* layer = create(level);
    engine::Scene* scene = layer ? engine::Scene::create() : nullptr;
    if (!scene) return nullptr;
    scene->addChild(layer);
    return scene;
}

StartLayer* StartLayer::create(int level) { return engine::createObject<StartLayer>(level); }

StartLayer* StartLayer::running() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<StartLayer*>(child)) return layer;
    }
    return nullptr;
}

void StartLayer::backKeyPressed() { handleBackKey(); }

void StartLayer::onBackKey() { engine::Director::getInstance()->end(); }

int StartLayer::furthestOpenLevel() {
    int finished = GameManager::getInstance()->getFinishedLevel();
    return std::clamp(finished + 1, 1, kLevelCount);
}

bool StartLayer::init(int level) {
    if (!Layer::init()) return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    scaleX_ = visible.width / kDesignWidth;
    scaleY_ = visible.height / kDesignHeight;
    // Missing pictures are logged by the sprites; the screen runs without them.
    placeSprite("images/fengmian_db.jpg", kDesignWidth / 2, kDesignHeight / 2, 1.f, 1.f, 0);
    addFruitHeap();
    addLogo();
    addChooser();
    addStartButton();
    if (engine::Sprite* bottom =
            placeSprite("images/fengmian_bottom.png", kDesignWidth / 2, 0.f, 1.f, 1.f, 2)) {
        bottom->setAnchorPoint({0.5f, 0.f});
    }
    setLevel(level);
    MusicHelper* music = MusicHelper::getInstance();
    if (music->getIsPlayMusic()) music->playBackgroundMusic(kTitleMusic);
    return true;
}

engine::Sprite* StartLayer::placeSprite(const char* file, float x, float y, float sx, float sy,
                                        int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(x * scaleX_, y * scaleY_);
    sprite->setScale(sx * scaleX_, sy * scaleY_);
    addChild(sprite, z);
    return sprite;
}

void StartLayer::addFruitHeap() {
    for (const Fruit& fruit : kFruits) {
        float x = kHeapTopX + (fruit.x - kHeapTopX) * kHeapScale;
        float y = kHeapTopY + (fruit.y - kHeapTopY) * kHeapScale;
        placeSprite(fruit.file, x, y, kHeapScale, kHeapScale, 1);
    }
}

void StartLayer::addLogo() {
    engine::Sprite* logo =
        placeSprite("images/fengmian_logo.png", kDesignWidth / 2, kLogoY, 1.f, 1.f, 2);
    if (!logo) return;
    // The logo hops 10 points every 4 s; between hops the screen is still and nothing is drawn.
    logo->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::JumpBy::create(0.6f, engine::Vec2(0.f, 0.f), 10.f * scaleY_, 1),
        engine::DelayTime::create(3.4f), nullptr)));
}

void StartLayer::addChooser() {
    placeSprite("images/dt1.png", kDesignWidth / 2, kLevelRowY, 0.9f, 1.6f, 2);
    placeSprite("images/dt1.png", kDesignWidth / 2, kRecordRowY, 0.8f, 1.f, 2);
    levelLabel_ = engine::Label::create(levelCaption(level_), "Arial", 40);
    if (levelLabel_) {
        levelLabel_->setColor(kLevelColour);
        levelLabel_->setPosition(kDesignWidth / 2 * scaleX_, kLevelRowY * scaleY_);
        levelLabel_->setScale(scaleX_, scaleY_);
        addChild(levelLabel_, 3);
    }
    addStars();
    scoreLabel_ = engine::Label::create(recordCaption(0, 0), "Arial", 24);
    if (scoreLabel_) {
        scoreLabel_->setColor(kScoreColour);
        scoreLabel_->setAnchorPoint({0.f, 0.5f});
        scoreLabel_->setPosition(kScoreX * scaleX_, kRecordRowY * scaleY_);
        scoreLabel_->setScale(scaleX_, scaleY_);
        addChild(scoreLabel_, 3);
    }
    auto arrow = [this](const char* normal, const char* grey, float x, auto callback) {
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            normal, grey, grey,
            [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
        if (!item) return item;
        item->setAnchorPoint({0.5f, 0.5f});
        item->setPosition(x * scaleX_, kLevelRowY * scaleY_);
        item->setScale(scaleX_, scaleY_);
        return item;
    };
    previousItem_ = arrow("images/help_zuojiantou.png", "images/help_zuojiantou2.png", kPreviousX,
                          &StartLayer::menuPreviousCallback);
    nextItem_ = arrow("images/help_youjiantou.png", "images/help_youjiantou2.png", kNextX,
                      &StartLayer::menuNextCallback);
    engine::Menu* menu = engine::Menu::create(previousItem_, nextItem_);
    if (!menu) return;
    menu->setPosition(0.f, 0.f);
    addChild(menu, 3, kChooserMenuTag);
}

void StartLayer::addStars() {
    for (int i = 0; i < 3; ++i) {
        stars_[i] = placeSprite(kStarOff, kFirstStarX + kStarStep * i, kRecordRowY, 1.f, 1.f, 3);
    }
}

void StartLayer::addStartButton() {
    auto* item =
        engine::MenuItemImage::create("images/an_ksyx.png", "images/an_ksyx2.png",
                                      [this](engine::Ref* sender) { menuStartCallback(sender); });
    if (item) {
        // The lower quarter of the button hangs below the screen edge.
        item->setAnchorPoint({0.5f, 0.25f});
        item->setPosition(kDesignWidth / 2 * scaleX_, 0.f);
        item->setScale(scaleX_, scaleY_);
    }
    startItem_ = item;
    engine::Menu* menu = engine::Menu::create(item);
    if (!menu) return;
    menu->setPosition(0.f, 0.f);
    addChild(menu, 1, kStartMenuTag);
}

void StartLayer::setLevel(int level) {
    level_ = std::clamp(level, 1, furthestOpenLevel());
    refresh();
}

void StartLayer::refresh() {
    GameManager* gm = GameManager::getInstance();
    int stars = std::clamp(gm->getLevelStar(level_), 0, 3);
    int score = gm->getLevelScore(level_);
    if (levelLabel_) levelLabel_->setString(levelCaption(level_));
    if (scoreLabel_) scoreLabel_->setString(recordCaption(score, stars));
    for (int i = 0; i < 3; ++i) {
        if (stars_[i]) stars_[i]->setTexture(std::string(i < stars ? kStarOn : kStarOff));
    }
    if (previousItem_) previousItem_->setEnabled(level_ > 1);
    if (nextItem_) nextItem_->setEnabled(level_ < furthestOpenLevel());
}

void StartLayer::menuPreviousCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kClickEffect);
    setLevel(level_ - 1);
}

void StartLayer::menuNextCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kClickEffect);
    setLevel(level_ + 1);
}

void StartLayer::menuStartCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kClickEffect);
    engine::Scene* map = MapLayer::scene();
    if (!map) {
        engine::logAt(engine::LogLevel::Error,
                      "StartLayer: the map screen cannot be built; staying");
        return;
    }
    engine::Director::getInstance()->replaceScene(map);
}

}  // namespace temko
