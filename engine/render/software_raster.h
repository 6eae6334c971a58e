// Our own pixel loop for drawing quads into a 32-bit ARGB picture in memory.
// SDL's software renderer falls back to a slow general blitter as soon as a
// sprite is tinted, faded or rotated, which is most of a match-3 screen; this
// one costs about the same for all of them.
//
// Pictures are read from premultiplied copies of the textures' pixels (made once
// per texture, see RasterPictures) and sampled nearest-pixel; pixel centres inside
// the quad are drawn, so quads that share an edge never overlap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/types.h"
#include "engine/render/renderer.h"

namespace engine {

// Texels x0 <= x < x1, y0 <= y < y1 from the top left of a picture.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A picture to draw from: 0xAARRGGBB pixels premultiplied by their alpha.
struct RasterImage {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels from one row to the next
    // Texels that all have full alpha (empty when none are known): where an upright,
    // untinted quad shows them, unscaled or scaled, they are copied, not blended.
    TexelRect opaque{};
};

// A target picture: 0xAARRGGBB pixels with `pitch` bytes per row. Its rows may be a ring:
// row y of the picture is stored in row (y + firstRow) % height of `pixels`, so a picture
// scrolled by whole rows needs only a new first row, not its pixels moved.
struct RasterTarget {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    int firstRow = 0;  // 0 <= firstRow < height (0 when height is 0)
    // Use AVX2 when the processor has it (false: the SSE2 loop every x86-64 has).
    bool allowAvx2 = true;
    // Only pixels with clipX0 <= x < clipX1 and clipY0 <= y < clipY1 are drawn or cleared.
    int clipX0 = 0, clipY0 = 0;
    int clipX1 = 1 << 30, clipY1 = 1 << 30;
};

// Where row y (0 <= y < height) of the picture is stored.
inline uint32_t* rasterRow(const RasterTarget& target, int y) {
    int stored = y + target.firstRow;
    if (stored >= target.height) stored -= target.height;
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) +
                                       static_cast<std::ptrdiff_t>(stored) * target.pitch);
}

// Fills the target (within its clip) with one opaque colour.
void rasterClear(RasterTarget& target, Color4B color);

// Draws one quad. `corners` are in target pixels (y down) in the order bottom-left,
// bottom-right, top-right, top-left of the picture; the quad is treated as the
// parallelogram of its first, second and fourth corner (what any 2D affine transform gives).
// `image` null draws the solid colour; otherwise `source` (image pixels) is tinted by `color`.
void rasterQuad(RasterTarget& target, const Vec2 corners[4], const RasterImage* image,
                const Rect& source, Color4B color, BlendMode blend);

}  // namespace engine
