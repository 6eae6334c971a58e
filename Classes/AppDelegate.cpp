/*
 * Sets up the game at launch and pauses and resumes it as the process leaves and returns to the
 * foreground. A first launch sets the frame rate, the back key observer and the sounds, then goes
 * through startFirstScene; a relaunch goes straight to startFirstScene and relies on that earlier
 * setup. The scene comes from a factory shared by the whole process, which must be set before the
 * launch it is meant to affect.
 */
#include "AppDelegate.h"

#include "FengMianLayer.h"
#include "GameManager.h"
#include "MusicHelper.h"
#include "ScreenLayer.h"
#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/platform/log.h"
#include "engine/platform/mob_click.h"
#include "engine/platform/notification_center.h"
#include "engine/platform/settings_store.h"

namespace temko {
namespace {

// What the host posts when the device back key is pressed.
constexpr const char* kBackKeyNotification = "event_key_back";

// A function-local static is built on first use, so a factory can be stored before any AppDelegate
// exists.
std::function<engine::Scene*()>& firstSceneFactory() {
    static std::function<engine::Scene*()> factory;
    return factory;
}

}  // namespace

void AppDelegate::setFirstSceneFactory(std::function<engine::Scene*()> factory) {
    firstSceneFactory() = std::move(factory);
}

engine::Scene* AppDelegate::createDefaultFirstScene() { return FengMianLayer::scene(); }

class AppDelegate::NotificationTarget : public engine::Ref {};

AppDelegate::AppDelegate()
    : notificationTarget_(engine::RefPtr<NotificationTarget>::adopt(new NotificationTarget())) {}

AppDelegate::~AppDelegate() {
    // The observer is keyed by notificationTarget_, so it is removed here, while that member is
    // still alive. With no director there is nothing to remove it from.
    if (engine::Director* director = engine::Director::existingInstance()) {
        director->notificationCenter().removeAllObservers(notificationTarget_.get());
    }
}

void AppDelegate::observeBackKey() {
    // Registering again replaces the observer, so a second launch does not double it.
    engine::Director::getInstance()->notificationCenter().addObserver(
        notificationTarget_.get(), kBackKeyNotification, [](engine::Ref*) { handleBackKey(); });
}

void AppDelegate::applyLaunchStaminaRule() {
    GameManager* gm = GameManager::getInstance();
    // All three conditions must hold. With the gift and stamina short of full, a recovery day of
    // 12 refills on day 13 but not on day 12.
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
    observeBackKey();
    // Every effect is loaded now, so none stalls the screen the first time it plays.
    MusicHelper::getInstance()->init();
    return startFirstScene();
}

bool AppDelegate::relaunch() { return startFirstScene(); }

bool AppDelegate::startFirstScene() {
    // Runs before the scene is built, so a factory that reads GameManager sees the refilled
    // stamina and carried-over scores.
    applyLaunchStaminaRule();
    GameManager::getInstance()->carryOverBestScores();
    auto& factory = firstSceneFactory();
    // Only an empty factory falls back to the default; one that returns null makes the launch
    // fail.
    engine::Scene* first = factory ? factory() : createDefaultFirstScene();
    if (!first) {
        engine::log("Classes/AppDelegate: no first scene could be built");
        return false;
    }
    // On a relaunch this replaces the scene the game ended on.
    engine::Director::getInstance()->runWithScene(first);
    engine::MobClickCpp::startWithAppkey(analyticsAppKey(), "");
    return true;
}

// Each step has its counterpart in applicationWillEnterForeground, so a change to one usually
// needs the other.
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
