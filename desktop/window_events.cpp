/*
 * Translates SDL's window and key events into the few changes the window loop acts on, and flips
 * fullscreen when the loop asks. No state is kept here: each answer comes from the event or from
 * the window's own flags.
 */
#include "desktop/window_events.h"

#include "engine/platform/log.h"

namespace desktop {

std::optional<WindowChange> windowChangeOf(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SHOWN:
            return WindowChange::Shown;
        case SDL_WINDOWEVENT_HIDDEN:
            return WindowChange::Hidden;
        case SDL_WINDOWEVENT_MINIMIZED:
            return WindowChange::Minimized;
        // A window minimised from its maximised size comes back maximised.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return WindowChange::Restored;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return WindowChange::FocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return WindowChange::FocusLost;
        default:
            return std::nullopt;
    }
}

HostKey hostKeyOf(const SDL_KeyboardEvent& event) {
    // Without the repeat test, holding F11 would flip the window in and out of fullscreen for as
    // long as the key stayed down.
    if (event.type != SDL_KEYDOWN || event.repeat) return HostKey::None;
    switch (event.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return HostKey::Back;
        case SDLK_F11:
            return HostKey::ToggleFullscreen;
        default:
            return HostKey::None;
    }
}

bool toggleFullscreen(SDL_Window* window) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test is
    // true in either fullscreen mode.
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::log("desktop: cannot switch %s fullscreen (%s)", full ? "out of" : "to",
                    SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace desktop
