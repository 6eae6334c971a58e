// Draws the game straight into pixels the window shows with the engine's pixel loop, and
// sends only the parts that changed to the display, once a frame. On an X display these are
// an image shared with the X server, copied into the window without waiting for the server
// (X11Present); elsewhere (or when that cannot be had) the window's SDL surface. Needs no GL
// driver, so the window opens fast and stays small in memory, and no frame is copied a
// second time on its way to the screen. The 480x800 frame keeps its shape in a resized
// window: it is scaled to fit and centred between black bars.
//
// On the X path the picture's rows are a ring (RasterCanvas::Rows::Ring), so a dragged map
// moves no pixels. The ring is the image rows the picture covers, window-wide: the bars above
// and below it stay in place, and the bars beside it are black in every row of it, so they
// stay black however it turns. The bars are painted once, when the image is new; the canvas
// draws only inside them. SDL's window surface is read by SDL as it stands: its rows stay
// fixed, and a scroll moves them.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/x11_present.h"
#include "engine/platform/letterbox.h"
#include "engine/render/raster_canvas.h"
#include "engine/render/renderer.h"

namespace desktop {

// The changed parts of a frame, `changed` (pixels of the picture `box` places in the window),
// moved into place in window pixels and cut to the window's `width` x `height`; parts left
// empty are dropped. The display refuses a rectangle that reaches outside the window.
void windowRects(const std::vector<engine::PixelRect>& changed, const engine::Letterbox& box,
                 int width, int height, std::vector<SDL_Rect>& out);

class WindowFrame : public engine::Renderer {
  public:
    // A frame for `window` showing `logicalSize` design points, with a log line saying how
    // its frames reach the display; null when neither way can be drawn into by the pixel loop.
    static std::unique_ptr<WindowFrame> create(SDL_Window* window, engine::Size logicalSize);

    void beginFrame() override;
    void drawQuad(const engine::Quad& quad) override {
        if (drawable_) canvas_.draw(quad);
    }
    // Shows the frame in the window.
    void endFrame() override;
    engine::Size frameSize() const override { return logicalSize_; }
    // The next frame goes to the display whole: the window lost what it showed (it was
    // uncovered, restored or came back from the background).
    void showWholeNextFrame() { showWhole_ = true; }
    // Whether frames go through our own X path rather than SDL's window surface.
    bool showsThroughX11() const { return x11_ != nullptr; }
    // What the last frame sent to the display, in window pixels (nothing: it changed nothing).
    const std::vector<SDL_Rect>& shownLastFrame() const { return shown_; }
    // Waits until the display has taken the last frame shown.
    void finishShowing();
    // The image row that holds the frame's top row, counted from the frame's top (0 unless the
    // rows are a ring that has turned).
    int ringFirstRow() const { return canvas_.firstRow(); }

  private:
    WindowFrame(SDL_Window* window, engine::Size logicalSize)
        : window_(window), logicalSize_(logicalSize) {}
    // Points the canvas at the pixels the window shows now; false when there are none.
    bool retarget();
    bool retargetSurface();
    // Leaves the X path for SDL's window surface, saying why.
    void dropX11(const std::string& why);
    // The canvas draws into `pixels` (`width` x `height`, `pitch` bytes a row) from now on,
    // inside black bars, its rows a ring or not, and the next frame is shown whole.
    void aim(uint32_t* pixels, int width, int height, int pitch, engine::RasterCanvas::Rows rows);

    SDL_Window* window_;
    engine::Size logicalSize_;
    engine::RasterCanvas canvas_;
    std::unique_ptr<X11Present> x11_;  // null: frames go through SDL's window surface
    SDL_Surface* surface_ = nullptr;   // the window's, as last seen
    uint32_t* pixels_ = nullptr;       // what the canvas draws into, as last aimed
    int width_ = 0, height_ = 0;       // its size in pixels
    engine::Letterbox box_;            // where the frame sits in it
    bool drawable_ = false;
    bool showWhole_ = true;          // the next frame is shown whole (new pixels)
    std::vector<SDL_Rect> shown_;    // the last frame's changes, in window pixels
    std::vector<ImageCopy> copies_;  // the same, copied from where the image stores them
};

}  // namespace desktop
