/*
 * Hands each call straight to the director's analytics service and keeps no state of its own:
 * entering the background pauses the service, returning resumes it, and the director is looked up
 * anew each time.
 */
#include "engine/platform/mob_click.h"

#include "engine/core/director.h"
#include "engine/platform/analytics.h"

namespace engine {

void MobClickCpp::startWithAppkey(const std::string& appKey, const std::string& channel) {
    Director::getInstance()->analytics().start(appKey, channel);
}

void MobClickCpp::event(const std::string& name) {
    Director::getInstance()->analytics().event(name);
}

void MobClickCpp::applicationDidEnterBackground() { Director::getInstance()->analytics().pause(); }

void MobClickCpp::applicationWillEnterForeground() {
    Director::getInstance()->analytics().resume();
}

void MobClickCpp::end() { Director::getInstance()->analytics().end(); }

}  // namespace engine
