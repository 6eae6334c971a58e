// What the window's events mean to the game: the window coming and going, and the
// keys the host answers itself.
#pragma once

#include <SDL.h>

#include <optional>

#include "desktop/game_input.h"

namespace desktop {

// The change a window event makes to where the game is shown; null for the events
// (moves, resizes, exposures) that leave it on screen or away as it was.
std::optional<WindowChange> windowChangeOf(const SDL_WindowEvent& event);

// What a key press asks of the host.
enum class HostKey {
    None,
    Back,              // Escape, or a keyboard's own back key: the device's back key
    ToggleFullscreen,  // F11
};
// Held keys repeat; only the first press of a key counts.
HostKey hostKeyOf(const SDL_KeyboardEvent& event);

// Switches the window between fullscreen (on the desktop's own mode) and a window;
// false, after a log line, when the display refuses.
bool toggleFullscreen(SDL_Window* window);

}  // namespace desktop
