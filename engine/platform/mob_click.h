// The analytics wrapper the game calls. Every call forwards to the director's
// Analytics service, so tests read what the game reported from there.
#pragma once

#include <string>

namespace engine {

class MobClickCpp {
  public:
    // Starts the analytics session with the application key and channel (may be empty).
    static void startWithAppkey(const std::string& appKey, const std::string& channel = {});
    // Counts one occurrence of a named event.
    static void event(const std::string& name);
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
    static void end();
};

}  // namespace engine
