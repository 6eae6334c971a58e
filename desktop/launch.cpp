/*
 * Chooses the first scene from the options, starts the game through the renderer hook, and judges
 * success by whether the director then has a running scene.
 */
#include "desktop/launch.h"

#include "AppDelegate.h"
#include "GameLayer.h"
#include "MapLayer.h"
#include "engine/core/director.h"
#include "jni/main.h"

namespace desktop {

bool launchGame(const HostOptions& options, std::string& error) {
    if (options.level > 0) {
        // Copied so that the stored factory holds no reference to the caller's options.
        const int level = options.level;
        temko::AppDelegate::setFirstSceneFactory(
            [level] { return temko::GameLayer::scene(level); });
    } else if (options.screen == "map") {
        temko::AppDelegate::setFirstSceneFactory([] { return temko::MapLayer::scene(); });
    }
    Java_org_temko_candy_CandyRenderer_nativeInit(nullptr, nullptr, kSurfaceWidth, kSurfaceHeight);
    // The hook's call hands back no result here, so a missing scene is the sign of failure.
    if (!engine::Director::getInstance()->getRunningScene()) {
        error = options.level > 0 ? "level " + std::to_string(options.level) + " cannot be played"
                : options.screen.empty() ? "the game did not start"
                                         : "the " + options.screen + " screen cannot be built";
        return false;
    }
    return true;
}

}  // namespace desktop
