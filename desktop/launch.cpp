#include "desktop/launch.h"

#include "AppDelegate.h"
#include "GameLayer.h"
#include "engine/core/director.h"
#include "jni/main.h"

namespace desktop {

bool launchGame(const HostOptions& options, std::string& error) {
    if (options.level > 0) {
        const int level = options.level;
        temko::AppDelegate::setFirstSceneFactory([level] { return temko::GameLayer::scene(level); });
    }
    Java_org_temko_candy_CandyRenderer_nativeInit(nullptr, nullptr, kSurfaceWidth, kSurfaceHeight);
    if (!engine::Director::getInstance()->getRunningScene()) {
        error = options.level > 0 ? "level " + std::to_string(options.level) + " cannot be played"
                                  : "the game did not start";
        return false;
    }
    return true;
}

}  // namespace desktop
