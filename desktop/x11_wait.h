// Waits for input on SDL's own X connection, for the window loop's still screens. SDL's wait
// (SDL_WaitEventTimeout) pumps the connection two or three times each time it wakes, and a
// dragged map wakes on every pointer motion; this waits on the connection itself, and the
// loop then pumps once. Made only where SDL's video driver is x11.
#pragma once

#include <SDL.h>

#include <memory>

namespace desktop {

class X11Wait {
  public:
    // Null where the window is not on an X display.
    static std::unique_ptr<X11Wait> forWindow(SDL_Window* window);

    // Returns when the connection has something to read, `ms` milliseconds have passed (-1:
    // no limit), a signal came, or at once when SDL or Xlib already holds events.
    void wait(int ms) const;

  private:
    explicit X11Wait(void* display) : display_(display) {}
    void* display_;  // SDL's Display*
};

}  // namespace desktop
