/*
 * Builds the title screen and routes its two buttons and the back key. init stacks background,
 * fruit, logo, buttons and bottom picture by z-order, then starts the music if it is on. Start
 * either opens the one-time lottery over the title or replaces the screen with the map; the other
 * button opens the side menu. The picture names are shared constants, so the list offered for
 * early decoding and the screen itself use the same files.
 */
#include "FengMianLayer.h"

#include "GameManager.h"
#include "Layout.h"
#include "LeftMenuLayer.h"
#include "LotteryRules.h"
#include "MapLayer.h"
#include "ModalPanel.h"
#include "MusicHelper.h"
#include "PaiDuiLayer.h"
#include "engine/core/action_composite.h"
#include "engine/core/action_interval.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

constexpr const char* kSource = "Classes/FengMianLayer";

// One piece of the heap: its picture and its centre in the 480 x 800 design frame.
struct Fruit {
    const char* file;
    float x;
    float y;
};
// The heap of fruit, bottom-most first.
constexpr Fruit kFruits[] = {
    {"images/f_pingguo3.png", 318, 546}, {"images/f_caomei2.png", 201, 525},
    {"images/f_li.png", 253, 484},       {"images/f_caomei1.png", 202, 429},
    {"images/f_xigua2.png", 282, 412},   {"images/f_xiangjiao.png", 170, 332},
    {"images/f_pingguo2.png", 220, 350}, {"images/f_pingguo1.png", 310, 332},
    {"images/f_xigua.png", 240, 260},
};

constexpr const char* kBackground = "images/fengmian_db.jpg";
constexpr const char* kLogo = "images/fengmian_logo.png";
constexpr const char* kStartButton[] = {"images/an_ksyx.png", "images/an_ksyx2.png"};
constexpr const char* kSideMenuButton[] = {"images/an_cd.png", "images/an_cd2.png"};
constexpr const char* kBottom = "images/fengmian_bottom.png";

constexpr float kLogoY = 700.f;
constexpr float kLogoHopSeconds = 2.f;
constexpr float kLogoHopHeight = 10.f;

}  // namespace

engine::Scene* FengMianLayer::scene() {
    FengMianLayer* layer = create();
    // A missing layer also yields a null scene, so the one test below covers both failures.
    engine::Scene* scene = layer ? engine::Scene::create() : nullptr;
    if (!scene) {
        engine::logAt(engine::LogLevel::Error, "%s: the title screen cannot be built", kSource);
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

std::vector<std::string> FengMianLayer::pictures() {
    // The largest first: they take longest to decode.
    std::vector<std::string> all = {kBackground, kLogo, kBottom};
    for (const Fruit& fruit : kFruits) all.push_back(fruit.file);
    for (const char* file : kStartButton) all.push_back(file);
    for (const char* file : kSideMenuButton) all.push_back(file);
    return all;
}

FengMianLayer* FengMianLayer::create() { return engine::createObject<FengMianLayer>(); }

FengMianLayer* FengMianLayer::running() {
    // The cast gives null when the running screen is of another type.
    return dynamic_cast<FengMianLayer*>(ScreenLayer::running());
}

engine::Sprite* FengMianLayer::createSubSprite(engine::Node* layer, const std::string& picture,
                                               float x, float y, float anchorX, float anchorY) {
    // The layout is bound to the layer passed in, not to this screen, so the fruit become children
    // of the heap.
    Layout layout(layer);
    return layout.picture(picture, {.x = x, .y = y, .anchor = {anchorX, anchorY}, .z = 0});
}

bool FengMianLayer::init() {
    if (!ScreenLayer::init()) return false;
    Layout layout(this);
    scaleY_ = layout.sy();
    // Missing pictures are logged once each (a missing button too); the title still runs, and
    // the back key still quits.
    layout.picture(kBackground,
                   {.x = kDesignWidth / 2, .y = kDesignHeight / 2, .tag = kBackgroundTag});

    // The heap is a layer of its own at z 1, over the background and under the logo at z 2. Its
    // fruit all share z 0, so the order in which they are added, that of the table, decides which
    // overlaps which.
    engine::Layer* heap = engine::Layer::create();
    if (heap) {
        addChild(heap, 1);
        for (const Fruit& fruit : kFruits)
            createSubSprite(heap, fruit.file, fruit.x, fruit.y, 0.5f, 0.5f);
    }

    logo_ = layout.picture(kLogo, {.x = kDesignWidth / 2, .y = kLogoY, .z = 2});
    if (logo_) {
        // A jump with no displacement ends where it began, so the endless repeat does not make the
        // logo drift. The height is given to the action directly and needs scaling by hand: 10
        // units at a scale of 1.5 are 15 points.
        logo_->runAction(engine::RepeatForever::create(engine::JumpBy::create(
            kLogoHopSeconds, engine::Vec2(0.f, 0.f), kLogoHopHeight * scaleY_, 1)));
    }

    // The lower quarter of the start button hangs below the screen's edge.
    startItem_ = layout.button(kStartButton[0], kStartButton[1],
                               [this](engine::Ref* sender) { menuStartCallback(sender); },
                               {.x = kDesignWidth / 2, .y = 0.f, .anchor = {0.5f, 0.25f}});
    layout.menu({startItem_}, 1, kStartMenuTag);

    menuItem_ = layout.button(kSideMenuButton[0], kSideMenuButton[1],
                              [this](engine::Ref* sender) { menuMenuCallback(sender); },
                              {.x = 0.f, .y = 0.f, .anchor = {0.15f, 0.15f}});
    // z 3 keeps this button above the bottom picture, which is at z 2 and also touches the lower
    // edge; the start button's menu at z 1 lies beneath that picture.
    layout.menu({menuItem_}, 3, kSideMenuTag);

    layout.picture(kBottom, {.x = kDesignWidth / 2, .y = 0.f, .anchor = {0.5f, 0.f}, .z = 2});

    MusicHelper* music = MusicHelper::getInstance();
    if (music->getIsPlayMusic()) music->playBackgroundMusic(kTitleMusic);
    return true;
}

void FengMianLayer::menuStartCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kEffectStartGame);
    GameManager* gm = GameManager::getInstance();
    // Both conditions must hold: with 59 finished levels the draw is still offered, with 60 start
    // goes straight to the map.
    if (gm->get30Tag() && gm->getFinishedLevel() < kLotteryBelowLevel) {
        // Once per installation the first-start draw comes first, over the title; start
        // goes to the map from then on. The lottery covers the title, whose buttons wait
        // for its exit: a tap on them through it (a double tap on start) would leave the
        // draw unseen, and it never comes again.
        gm->set30Tag(false);
        if (PaiDuiLayer* lottery = PaiDuiLayer::create(this, lottery::kFirstStart)) {
            // The hold is put on menus, so each button's parent is looked up. Either button may be
            // null if its picture was missing.
            for (engine::MenuItem* button : {startItem_, menuItem_})
                if (button)
                    lottery->holdWhileOpen(dynamic_cast<engine::Menu*>(button->getParent()));
            ModalPanel::open(this, lottery, PaiDuiLayer::opening(kBlocksNothing));
        }
        // The title remains the running screen under the lottery. The next press on start finds
        // the tag cleared and takes the map path below.
        return;
    }
    replaceRunning(MapLayer::scene(), kSource, "map");
}

void FengMianLayer::menuMenuCallback(engine::Ref*) {
    LeftMenuLayer::openOver(this, kSideMenuTitle);
}

void FengMianLayer::onBackKey() { LeftMenuLayer::quitGame(); }

}  // namespace temko
