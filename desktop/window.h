// Runs the game in a resizable window, the way a player plays it.
#pragma once

#include "desktop/options.h"
#include "desktop/services.h"

namespace desktop {

class InputRecorder;

// Opens the window, starts the game and runs until the window closes or the game
// ends; returns the exit code.
int runWindow(const HostOptions& options, const SessionServices& services, InputRecorder* recorder);

}  // namespace desktop
