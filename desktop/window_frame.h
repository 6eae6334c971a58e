// Draws the game straight into the window's own pixels with the engine's pixel
// loop, and sends only the parts that changed to the display, once a frame. Needs
// no GL driver, so the window opens fast and stays small in memory, and no frame
// is copied a second time on its way to the screen. The 480x800 frame keeps its
// shape in a resized window: it is scaled to fit and centred between black bars.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "desktop/letterbox.h"
#include "engine/render/raster_canvas.h"
#include "engine/render/renderer.h"

namespace desktop {

class WindowFrame : public engine::Renderer {
  public:
    // A frame for `window` showing `logicalSize` design points; null when the window's
    // surface is not a 32-bit RGB one the pixel loop can draw into.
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

  private:
    WindowFrame(SDL_Window* window, engine::Size logicalSize)
        : window_(window), logicalSize_(logicalSize) {}
    // Points the canvas at the window's current surface; false when there is none.
    bool retarget();

    SDL_Window* window_;
    engine::Size logicalSize_;
    engine::RasterCanvas canvas_;
    SDL_Surface* surface_ = nullptr;  // the window's, as last seen
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    Letterbox box_;  // where the frame sits on the surface
    bool drawable_ = false;
    bool showWhole_ = true;             // the next frame is shown whole (a new surface)
    std::vector<SDL_Rect> shownRects_;  // the last frame's changes, in window pixels
};

}  // namespace desktop
