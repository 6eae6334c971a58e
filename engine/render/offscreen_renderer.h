// Draws frames into a picture in memory: no window and no display are needed,
// so headless runs, screenshots, tests and benchmarks use it. The pixels are an
// SDL surface; quads are drawn by our own pixel loop (software_raster.h), which
// keeps tinted, faded and rotated sprites as cheap as plain ones, and each frame
// redraws only what changed since the previous one (raster_canvas.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/raster_canvas.h"
#include "engine/render/renderer.h"

struct SDL_Surface;

namespace engine {

class OffscreenRenderer : public Renderer {
  public:
    // A frame of `pixels` size (whole pixels) showing `logicalSize` design points
    // (the same as `pixels` when omitted); null after a log line.
    static std::unique_ptr<OffscreenRenderer> create(Size pixels, Size logicalSize = Size());
    ~OffscreenRenderer() override;
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    void beginFrame() override;
    void drawQuad(const Quad& quad) override;
    void endFrame() override;
    Size frameSize() const override { return canvas_.logicalSize(); }
    void setClearColor(Color4B color) { clearColor_ = color; }
    // False keeps to the SSE2 pixel loop even where AVX2 exists (tests compare the two).
    void setAllowAvx2(bool allow) { canvas_.setAllowAvx2(allow); }
    // False draws every frame whole instead of only what changed (tests compare the two).
    void setIncremental(bool incremental) { canvas_.setIncremental(incremental); }
    // The parts of the picture drawn by the last frame, in pixels.
    const std::vector<PixelRect>& changedLastFrame() const { return changed_; }
    // Rows the last frame moved the picture down by instead of drawing it (negative: up).
    int scrolledLastFrame() const { return canvas_.scrolledLastFrame(); }
    // Pixels the last frame drew over a copy of what lies still under what moves.
    long underPixelsLastFrame() const { return canvas_.underPixelsLastFrame(); }
    // Pixels the last frame drew only from a quad on that overwrites them whole.
    long coveredPixelsLastFrame() const { return canvas_.coveredPixelsLastFrame(); }

    // Writes the last drawn frame as a PNG; false after a log line.
    bool savePng(const std::string& path) const;
    // Colour of one pixel of the frame (x right, y down from the top left, as in the PNG).
    Color4B pixel(int x, int y) const { return canvas_.pixel(x, y); }
    // The frame's pixels (ARGB8888).
    SDL_Surface* surface() const { return surface_; }

  private:
    OffscreenRenderer(SDL_Surface* surface, Size logicalSize);

    SDL_Surface* surface_ = nullptr;
    RasterCanvas canvas_;
    std::vector<PixelRect> changed_;
    Color4B clearColor_{0, 0, 0, 255};
};

}  // namespace engine
