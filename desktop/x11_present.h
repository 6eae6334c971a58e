// Shows a window's frames on an X display through a connection of our own. The pixel loop
// draws into an image in memory shared with the X server, and only the changed rectangles
// are copied into the window, without waiting for the server's answer (SDL's own path
// waits for a full round trip every frame). The server says when it has taken the pixels;
// the next frame waits for that before it draws into them, so no half-drawn picture is shown.
// SDL's connection, and so its event queue, is left alone.
//
// The image's rows may hold the window's rows out of order: the pixel loop scrolls a picture
// by moving the first row of a ring of rows (RasterCanvas::Rows::Ring), and each rectangle
// shown is copied from where its rows are stored, in two pieces where it wraps round the
// ring's end.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

// Why frames cannot go through our own X path; empty when it may be tried. `request` is the
// CANDY_PRESENT setting (null when unset; "sdl" keeps to SDL's path, "x11" or "" is the
// default), `videoDriver` SDL's, and `displayName` the X display's (null when unknown).
// Shared memory only works with a server on this machine (":0", "unix:0").
std::string x11PresentRefusal(const char* request, const char* videoDriver,
                              const char* displayName);

// Whether an image of this layout holds 0x??RRGGBB words in this machine's byte order, as
// the pixel loop writes them.
bool drawableImageLayout(int bitsPerPixel, unsigned long redMask, unsigned long greenMask,
                         unsigned long blueMask, bool leastSignificantByteFirst);

// Image rows [top, top + rows) used as a ring: window row top + r is stored in image row
// top + (first + r) % rows. Every other row is stored where it is shown.
struct RowRing {
    int top = 0, rows = 0, first = 0;
};

// A copy of `w` x `h` pixels to the window at (x, y), from the image at (x, fromY).
struct ImageCopy {
    int x = 0, y = 0, w = 0, h = 0, fromY = 0;
    bool operator==(const ImageCopy&) const = default;
};

// The copies that put the window rectangles `rects` on screen from an image whose rows
// `ring` are a ring: one per rectangle, more where it crosses the ring's edges or its end.
void ringCopies(const std::vector<SDL_Rect>& rects, const RowRing& ring,
                std::vector<ImageCopy>& out);

class X11Present {
  public:
    // Our own path to `window`'s X display, with an image of the window's size; null, with
    // `why` set, when it cannot be had (another video driver, a remote display, no MIT-SHM,
    // a window format the pixel loop cannot draw, the server refusing the memory). Only one
    // is open at a time.
    static std::unique_ptr<X11Present> open(SDL_Window* window, std::string& why);
    ~X11Present();
    X11Present(const X11Present&) = delete;
    X11Present& operator=(const X11Present&) = delete;

    // Makes a new image of `width` x `height` pixels (the window was resized), once the
    // server has taken the last one; false, with `why`, when it cannot.
    bool resize(int width, int height, std::string& why);
    uint32_t* pixels() const;
    int width() const;
    int height() const;
    int pitch() const;  // bytes a row

    // Makes the copies (inside the image and the window) and returns at once.
    void show(const std::vector<ImageCopy>& copies);
    // Waits until the server has taken the pixels last shown, so they may be drawn into;
    // false, after a log line, when the server reported an error or did not answer.
    bool waitIdle();

  private:
    struct Connection;
    explicit X11Present(std::unique_ptr<Connection> connection);
    // Gives the image and its shared memory back.
    void releaseImage();

    std::unique_ptr<Connection> x_;
};

}  // namespace desktop
