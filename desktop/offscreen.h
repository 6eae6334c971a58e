// Runs with no window: a number of frames ending in a screenshot, or a script.
#pragma once

#include "desktop/options.h"
#include "desktop/services.h"

namespace desktop {

class InputRecorder;

// Runs an offscreen session (the game must not be launched yet); returns the exit code.
int runOffscreen(const HostOptions& options, const SessionServices& services,
                 InputRecorder* recorder);

}  // namespace desktop
