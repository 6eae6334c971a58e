// Test windows on a display of the test's own: SDL's video and the environment set for a
// scope, frames drawn into a window, what the window should show (the frame drawn whole by
// the pixel loop between black bars) and what it does show (its pixels read back from the X
// server). Include it after the engine's and desktop's headers: Xlib's macros (None, Bool,
// Status) clash with names in them.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/letterbox.h"
#include "engine/render/raster_canvas.h"
#include "engine/render/renderer.h"

namespace testx {

// An untextured, axis-aligned quad of `color` (design points, y up from the bottom left).
inline engine::Quad box(float x, float y, float w, float h, engine::Color4B color) {
    engine::Quad q;
    q.corners[0] = {x, y};
    q.corners[1] = {x + w, y};
    q.corners[2] = {x + w, y + h};
    q.corners[3] = {x, y + h};
    q.color = color;
    return q;
}

// One frame of `quads` through `renderer`.
inline void drawInto(engine::Renderer& renderer, const std::vector<engine::Quad>& quads) {
    renderer.beginFrame();
    for (const engine::Quad& q : quads) renderer.drawQuad(q);
    renderer.endFrame();
}

// What a window of `width` x `height` pixels should show: `quads` drawn whole by the pixel
// loop into a `design` frame, fitted between black bars.
inline std::vector<uint32_t> letterboxedPicture(int width, int height, engine::Size design,
                                                const std::vector<engine::Quad>& quads) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
    const engine::Letterbox fit = engine::Letterbox::fit(width, height, design);
    engine::RasterCanvas canvas;
    canvas.setTarget(pixels.data() + static_cast<size_t>(fit.y) * width + fit.x, fit.width,
                     fit.height, width * 4, design);
    canvas.beginFrame({0, 0, 0, 255});
    for (const engine::Quad& quad : quads) canvas.draw(quad);
    canvas.finishFrame();
    return pixels;
}

// The X window under an SDL window; 0 when it has none.
inline Window xWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

inline int keptXError = 0;
inline int keepXError(Display*, XErrorEvent* event) {
    keptXError = event->error_code;
    return 0;
}

// The window's pixels (RGB) as the X server holds them, read through a connection of the
// test's once the window has the size asked for; empty, after a failure, when they cannot be.
inline std::vector<uint32_t> windowPixels(Display* display, Window window, int width, int height) {
    // The server may not have applied a resize yet.
    for (int tries = 0; tries < 200; ++tries) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, window, &a) && a.width == width && a.height == height) {
            break;
        }
        SDL_Delay(10);
    }
    keptXError = 0;
    XErrorHandler previous = XSetErrorHandler(keepXError);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    XSync(display, False);
    XSetErrorHandler(previous);
    std::vector<uint32_t> pixels;
    if (!image) {
        ADD_FAILURE() << "the window's pixels cannot be read (X error " << keptXError << ")";
        return pixels;
    }
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffff);
        }
    }
    XDestroyImage(image);
    return pixels;
}

// SDL's video with the driver named, whatever SDL_VIDEODRIVER says in the environment (the
// test command sets it to offscreen for the whole suite, and it would win over a plain hint).
// As in the host, the window surface is not backed by a GL texture: SDL would make the
// window again, under another id, to get one.
class Video {
  public:
    explicit Video(const char* driver) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!started_) error_ = SDL_GetError();
    }
    ~Video() {
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    bool started() const { return started_; }
    const std::string& error() const { return error_; }

  private:
    bool started_ = false;
    std::string error_;
};

// An environment variable set for the scope, put back as it was after it.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) {
            ::setenv(name_.c_str(), old_.c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_, old_;
    bool had_ = false;
};

}  // namespace testx
