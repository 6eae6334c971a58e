// The game's application object: what happens at launch and when the process goes
// to the background and comes back. The native entry creates it once per process.
#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/platform/application.h"

namespace engine {
class Scene;
}

namespace temko {

class AppDelegate : public engine::Application {
  public:
    // The settings key of the analytics application key, and its value when absent.
    static constexpr const char* kAppKeySetting = "umengAppKey";
    static constexpr const char* kDefaultAppKey = "52b7e1a456240b3f2c0d9a81";

    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The host starts the game again in the same process after it ended: a fresh first
    // scene replaces the running one and analytics starts a new session. False (the old
    // scene stays) when no first scene could be built.
    bool relaunch();

    // Replaces what the first scene is (the desktop host starts on a level board);
    // null restores the default. Takes effect at the next launch.
    static void setFirstSceneFactory(std::function<engine::Scene*()> factory);
    // The default first scene: the title screen.
    static engine::Scene* createDefaultFirstScene();
    // A player who bought the gift pack starts each new calendar day with full stamina.
    static void applyLaunchStaminaRule();
    // The analytics application key, read from the settings.
    static std::string analyticsAppKey();

  private:
    // Stands for the application on the notification centre, which keys observers by a Ref.
    class NotificationTarget;
    void observeBackKey();
    // What every launch does: the launch stamina rule, the first scene, the analytics session.
    bool startFirstScene();

    engine::RefPtr<NotificationTarget> notificationTarget_;
};

}  // namespace temko
