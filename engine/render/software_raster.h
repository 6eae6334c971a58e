// Our own pixel loop for drawing quads into a 32-bit ARGB picture in memory.
// SDL's software renderer falls back to a slow general blitter as soon as a
// sprite is tinted, faded or rotated, which is most of a match-3 screen; this
// one costs the same for all of them.
//
// Pictures are sampled nearest-pixel from a premultiplied copy; pixel centres
// inside the quad are drawn, so quads that share an edge never overlap.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/types.h"
#include "engine/render/renderer.h"

namespace engine {

// A picture prepared for drawing: premultiplied 0xAARRGGBB pixels, rows top to bottom.
struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// A target picture: 0xAARRGGBB pixels with `pitch` bytes per row.
struct RasterTarget {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// Builds the premultiplied copy of straight-alpha RGBA bytes (R, G, B, A in memory order).
RasterImage premultiplyRgba(const uint8_t* rgba, int width, int height, int pitch);

// Fills the target with one opaque colour.
void rasterClear(RasterTarget& target, Color4B color);

// Draws one quad. `corners` are in target pixels (y down) in the order bottom-left,
// bottom-right, top-right, top-left of the picture; the quad is treated as the
// parallelogram of its first, second and fourth corner (what any 2D affine transform gives).
// `image` null draws the solid colour; otherwise `source` (image pixels) is tinted by `color`.
void rasterQuad(RasterTarget& target, const Vec2 corners[4], const RasterImage* image,
                const Rect& source, Color4B color, BlendMode blend);

}  // namespace engine
