// Starts the game the way the device host does: through the renderer
// initialisation hook, with the surface size in pixels.
#pragma once

#include <string>

#include "desktop/options.h"

namespace desktop {

// The surface the game is given, in pixels (one point per pixel).
inline constexpr int kSurfaceWidth = 480;
inline constexpr int kSurfaceHeight = 800;

// Calls the hook; with --level the first scene is that level's board. False with a
// one-line `error` when the game did not start or the level cannot be played.
bool launchGame(const HostOptions& options, std::string& error);

}  // namespace desktop
