/*
 * Builds the title screen and runs its level chooser. init() first lets the add methods create the
 * pictures, labels and buttons, then calls setLevel() to fill them in. The arrows go through
 * setLevel() too, which brings the level into the open range and calls refresh() to redraw the
 * chooser from the stored progress. A missing picture leaves its pointer null, so refresh() tests
 * each one before use. The start button replaces this scene with the map screen.
 */
#include "StartLayer.h"

#include <algorithm>
#include <string>

#include "GameLayer.h"
#include "GameManager.h"
#include "Layout.h"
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

// Positions are those of the unshrunk heap; addFruitHeap() scales them.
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
// The fixed point of the shrink: a fruit placed exactly here would not move, and the others come
// 15 percent closer to it.
constexpr float kHeapTopX = 240.f;
constexpr float kHeapTopY = 610.f;

constexpr float kLogoY = 700.f;
constexpr float kLevelRowY = 200.f;
constexpr float kRecordRowY = 132.f;
constexpr float kPreviousX = 124.f;
constexpr float kNextX = 356.f;
constexpr float kFirstStarX = 140.f;
// The stars stand at x 140, 170 and 200, which leaves the left-aligned score text free to start at
// 222.
constexpr float kStarStep = 30.f;
constexpr float kScoreX = 222.f;

constexpr const char* kStarOff = "images/xx1.png";
constexpr const char* kStarOn = "images/xx2.png";
constexpr engine::Color3B kLevelColour{96, 32, 128};
constexpr engine::Color3B kScoreColour{72, 36, 104};

constexpr int kClickEffect = 1;
constexpr int kTitleMusic = 1;

std::string levelCaption(int level) { return "第 " + std::to_string(level) + " 关"; }

// A level counts as not yet tried only when it has neither score nor stars. Stars without a score
// still show the score line, with 0, and a negative score is shown as 0 as well.
std::string recordCaption(int score, int stars) {
    if (score <= 0 && stars <= 0) return "尚未挑战";
    return "得分 " + std::to_string(std::max(score, 0));
}

}  // namespace

engine::Scene* StartLayer::scene() { return scene(furthestOpenLevel()); }

engine::Scene* StartLayer::scene(int level) {
    StartLayer* layer = create(level);
    // When the layer cannot be built no scene is created, and the result is null.
    engine::Scene* scene = layer ? engine::Scene::create() : nullptr;
    if (!scene) return nullptr;
    scene->addChild(layer);
    return scene;
}

StartLayer* StartLayer::create(int level) { return engine::createObject<StartLayer>(level); }

StartLayer* StartLayer::running() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // Only direct children are searched, because scene() adds the layer directly to the scene.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<StartLayer*>(child)) return layer;
    }
    return nullptr;
}

void StartLayer::backKeyPressed() { handleBackKey(); }

void StartLayer::onBackKey() { engine::Director::getInstance()->end(); }

int StartLayer::furthestOpenLevel() {
    int finished = GameManager::getInstance()->getFinishedLevel();
    // With nothing finished this gives 1, and with 37 finished it gives 38. Once the last level is
    // finished the upper bound holds the result at kLevelCount instead of one past it.
    return std::clamp(finished + 1, 1, kLevelCount);
}

bool StartLayer::init(int level) {
    if (!Layer::init()) return false;
    // Missing pictures are logged once each; the screen runs without them.
    Layout layout(this);
    layout.picture("images/fengmian_db.jpg", {.x = kDesignWidth / 2, .y = kDesignHeight / 2});
    addFruitHeap(layout);
    addLogo(layout);
    addChooser(layout);
    addStartButton(layout);
    layout.picture("images/fengmian_bottom.png",
                   {.x = kDesignWidth / 2, .y = 0, .anchor = {0.5f, 0.f}, .z = 2});
    // Must follow the add calls: refresh() skips widgets that are still null, so running it
    // earlier would leave the placeholder captions and unlit stars on screen.
    setLevel(level);
    MusicHelper* music = MusicHelper::getInstance();
    if (music->getIsPlayMusic()) music->playBackgroundMusic(kTitleMusic);
    return true;
}

void StartLayer::addFruitHeap(Layout& layout) {
    for (const Fruit& fruit : kFruits) {
        // Both the position and the picture are scaled, so the fruits keep overlapping as before.
        // The first one, at (318, 546), lands at 240 + 78 * 0.85 = 306.3 and 610 - 64 * 0.85 =
        // 555.6. All share z 1, which leaves their stacking to the order of the table.
        layout.picture(fruit.file, {.x = kHeapTopX + (fruit.x - kHeapTopX) * kHeapScale,
                                    .y = kHeapTopY + (fruit.y - kHeapTopY) * kHeapScale,
                                    .scaleX = kHeapScale,
                                    .scaleY = kHeapScale,
                                    .z = 1});
    }
}

void StartLayer::addLogo(Layout& layout) {
    engine::Sprite* logo =
        layout.picture("images/fengmian_logo.png", {.x = kDesignWidth / 2, .y = kLogoY, .z = 2});
    // The logo is the one picture used right after it is created, so a missing one has to stop
    // here.
    if (!logo) return;
    // The logo hops 10 points every 4 s; between hops the screen is still and nothing is drawn.
    logo->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::JumpBy::create(0.6f, engine::Vec2(0.f, 0.f), 10.f * layout.sy(), 1),
        engine::DelayTime::create(3.4f), nullptr)));
}

void StartLayer::addChooser(Layout& layout) {
    layout.picture(
        "images/dt1.png",
        {.x = kDesignWidth / 2, .y = kLevelRowY, .scaleX = 0.9f, .scaleY = 1.6f, .z = 2});
    layout.picture("images/dt1.png",
                   {.x = kDesignWidth / 2, .y = kRecordRowY, .scaleX = 0.8f, .z = 2});
    // level_ still has its initial value here; the caption is a placeholder until setLevel() runs,
    // as are the unlit stars and the empty record below.
    levelLabel_ = layout.label(levelCaption(level_), "Arial", 40,
                               {.x = kDesignWidth / 2, .y = kLevelRowY, .z = 3}, kLevelColour);
    for (int i = 0; i < 3; ++i) {
        stars_[i] =
            layout.picture(kStarOff, {.x = kFirstStarX + kStarStep * i, .y = kRecordRowY, .z = 3});
    }
    scoreLabel_ =
        layout.label(recordCaption(0, 0), "Arial", 24,
                     {.x = kScoreX, .y = kRecordRowY, .anchor = {0.f, 0.5f}, .z = 3}, kScoreColour);
    previousItem_ = layout.button("images/help_zuojiantou.png", "images/help_zuojiantou2.png",
                                  "images/help_zuojiantou2.png",
                                  [this](engine::Ref* sender) { menuPreviousCallback(sender); },
                                  {.x = kPreviousX, .y = kLevelRowY});
    nextItem_ = layout.button(
        "images/help_youjiantou.png", "images/help_youjiantou2.png", "images/help_youjiantou2.png",
        [this](engine::Ref* sender) { menuNextCallback(sender); }, {.x = kNextX, .y = kLevelRowY});
    // z 3 puts the arrows above the row plates, which are at z 2.
    layout.menu({previousItem_, nextItem_}, 3, kChooserMenuTag);
}

void StartLayer::addStartButton(Layout& layout) {
    // The lower quarter of the button hangs below the screen edge.
    startItem_ = layout.button("images/an_ksyx.png", "images/an_ksyx2.png",
                               [this](engine::Ref* sender) { menuStartCallback(sender); },
                               {.x = kDesignWidth / 2, .y = 0, .anchor = {0.5f, 0.25f}});
    // z 1 keeps the button behind the bottom picture that init() adds at z 2.
    layout.menu({startItem_}, 1, kStartMenuTag);
}

void StartLayer::setLevel(int level) {
    // The upper bound is read again on each call, so newly finished levels count at once. With
    // level 5 as the furthest open, a request for 12 shows 5 and a request for 0 shows 1.
    level_ = std::clamp(level, 1, furthestOpenLevel());
    refresh();
}

void StartLayer::refresh() {
    GameManager* gm = GameManager::getInstance();
    // Keeps a stored count outside 0 to 3 from affecting the caption and the star loop. With two
    // stars, i = 0 and 1 are lit and i = 2 is not.
    int stars = std::clamp(gm->getLevelStar(level_), 0, 3);
    int score = gm->getLevelScore(level_);
    if (levelLabel_) levelLabel_->setString(levelCaption(level_));
    if (scoreLabel_) scoreLabel_->setString(recordCaption(score, stars));
    for (int i = 0; i < 3; ++i) {
        if (stars_[i]) stars_[i]->setTexture(std::string(i < stars ? kStarOn : kStarOff));
    }
    // The arrows are switched off at the ends of the range. While only level 1 is open, both are
    // off.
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
    // The map is built before the running scene is given up, so on failure the player stays on a
    // working start screen.
    engine::Scene* map = MapLayer::scene();
    if (!map) {
        engine::logAt(engine::LogLevel::Error,
                      "StartLayer: the map screen cannot be built; staying");
        return;
    }
    engine::Director::getInstance()->replaceScene(map);
}

}  // namespace temko
