// What a test window should show and what it does show: the frame drawn whole by the pixel
// loop between black bars, and the window's pixels read back from the X server. Include it
// after the engine's and desktop's headers: Xlib's macros (None, Bool, Status) clash with
// names in them.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "desktop/letterbox.h"
#include "engine/render/raster_canvas.h"

namespace testx {

// What a window of `width` x `height` pixels should show: `quads` drawn whole by the pixel
// loop into a `design` frame, fitted between black bars.
inline std::vector<uint32_t> letterboxedPicture(int width, int height, engine::Size design,
                                                const std::vector<engine::Quad>& quads) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
    const desktop::Letterbox fit = desktop::Letterbox::fit(width, height, design);
    engine::RasterCanvas canvas;
    canvas.setTarget(pixels.data() + static_cast<size_t>(fit.y) * width + fit.x, fit.width,
                     fit.height, width * 4, design);
    canvas.beginFrame({0, 0, 0, 255});
    for (const engine::Quad& quad : quads) canvas.draw(quad);
    canvas.finishFrame();
    return pixels;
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

}  // namespace testx
