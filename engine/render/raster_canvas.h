// Drawing quads with our own pixel loop into any 32-bit ARGB pixel buffer: the
// offscreen renderer's picture in memory, or a window's frame when SDL draws in
// software. Pictures are read straight from the textures' own pixels.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/software_raster.h"
#include "engine/render/texture.h"

namespace engine {

class RasterCanvas {
  public:
    RasterCanvas() = default;
    RasterCanvas(const RasterCanvas&) = delete;
    RasterCanvas& operator=(const RasterCanvas&) = delete;

    // Where to draw (0xAARRGGBB pixels, `pitch` bytes a row) and the design points it shows.
    void setTarget(uint32_t* pixels, int width, int height, int pitch, Size logicalSize);
    const RasterTarget& target() const { return target_; }
    Size logicalSize() const { return logicalSize_; }
    // False keeps to the SSE2 pixel loop even where AVX2 exists (tests compare the two).
    void setAllowAvx2(bool allow) { target_.allowAvx2 = allow; }

    // Fills the target with an opaque colour.
    void clear(Color4B color) { rasterClear(target_, color); }
    // Starts a frame on a background colour. The fill waits for the first quad and is
    // skipped when that quad is an opaque picture covering the whole frame (a background).
    void beginFrame(Color4B background);
    // Does the waiting fill, if any; call before the pixels are read.
    void finishFrame();
    // Draws a quad given in design points (y up).
    void draw(const Quad& quad);
    // Colour of one target pixel (x right, y down from the top left); clear black outside.
    Color4B pixel(int x, int y) const;

  private:
    bool coversTarget(const Quad& quad, const Vec2 corners[4]) const;

    RasterTarget target_;
    bool clearPending_ = false;
    Color4B background_;
    Size logicalSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
};

}  // namespace engine
