#include "AppDelegate.h"

#include "GameManager.h"
#include "MusicHelper.h"
#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/platform/log.h"
#include "engine/platform/mob_click.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

constexpr const char* kFirstScenePicture = "images/fengmian_db.jpg";

std::function<engine::Scene*()>& firstSceneFactory() {
    static std::function<engine::Scene*()> factory;
    return factory;
}

}  // namespace

void AppDelegate::setFirstSceneFactory(std::function<engine::Scene*()> factory) {
    firstSceneFactory() = std::move(factory);
}

engine::Scene* AppDelegate::createDefaultFirstScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    if (!scene || !layer) return scene;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Without the picture the layer still runs; the sprite has logged the file.
    if (engine::Sprite* background = engine::Sprite::create(kFirstScenePicture)) {
        background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        background->setPosition(visible.width / 2, visible.height / 2);
        background->setScale(visible.width / 480.f, visible.height / 800.f);
        layer->addChild(background, 0);
    }
    scene->addChild(layer);
    return scene;
}

void AppDelegate::applyLaunchStaminaRule() {
    GameManager* gm = GameManager::getInstance();
    if (gm->getActorCurrentSM() != GameManager::kFullStamina && gm->getPresentGift() &&
        gm->getRecoverSMDay() != gm->getCurrentDay()) {
        gm->setActorCurrentSM(GameManager::kFullStamina);
    }
}

std::string AppDelegate::analyticsAppKey() {
    return engine::Director::getInstance()->settings().getStringForKey(kAppKeySetting,
                                                                       kDefaultAppKey);
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    applyLaunchStaminaRule();
    auto& factory = firstSceneFactory();
    engine::Scene* first = factory ? factory() : createDefaultFirstScene();
    if (!first) {
        engine::log("Classes/AppDelegate: no first scene could be built");
        return false;
    }
    director->runWithScene(first);
    engine::MobClickCpp::startWithAppkey(analyticsAppKey(), "");
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    MusicHelper::getInstance()->pauseBackgroundMusic();
    engine::MobClickCpp::applicationDidEnterBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    MusicHelper::getInstance()->resumeBackgroundMusic();
    engine::MobClickCpp::applicationWillEnterForeground();
}

}  // namespace temko
