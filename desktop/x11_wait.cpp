#include "desktop/x11_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

// Xlib's macros clash with names in other headers, so it comes last.
#include <X11/Xlib.h>

namespace desktop {

std::unique_ptr<X11Wait> X11Wait::forWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !info.info.x11.display) {
        return nullptr;
    }
    return std::unique_ptr<X11Wait>(new X11Wait(info.info.x11.display));
}

void X11Wait::wait(int ms) const {
    auto* display = static_cast<Display*>(display_);
    // Events already read from the connection would not wake the poll.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || XEventsQueued(display, QueuedAlready) > 0) {
        return;
    }
    // What SDL left in Xlib's buffer goes out before the sleep, as SDL's own wait does.
    XFlush(display);
    pollfd ready{ConnectionNumber(display), POLLIN, 0};
    ::poll(&ready, 1, ms);
}

}  // namespace desktop
