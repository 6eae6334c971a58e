// Base of the game's screens (the main layer of each scene), so the device's back
// key has one owner per screen. `handleBackKey` is what the host calls for the key:
// it gives the key to the topmost panel open over the running screen first (a panel
// with a close or cancel control closes as if it was tapped), and only when no open
// panel takes it to the screen itself.
#pragma once

#include <functional>

#include "engine/core/node.h"

namespace temko {

class ScreenLayer : public engine::Layer {
  public:
    // What the device's back key does on this screen when no open panel takes it.
    virtual void onBackKey() = 0;

    // The screen of the running scene (its last screen child), or null.
    static ScreenLayer* running();

    // Makes `next`, a scene just built for another screen, the running scene; `beforeEntering`
    // runs first, once it is known to be there. A null `next` (it could not be built) is
    // logged as "<who>: the <what> screen cannot be built; staying": false, nothing changes.
    static bool replaceRunning(engine::Scene* next, const char* who, const char* what,
                               const std::function<void()>& beforeEntering = {});

  protected:
    ScreenLayer() = default;
};

// The device's back key. False (after a log line) when no screen runs; true otherwise.
bool handleBackKey();

}  // namespace temko
