// The innermost loop of the software raster: blending a run of picture pixels
// onto a row of the target, four (SSE2) or eight (AVX2) pixels at a time.
// Sources are premultiplied 0xAARRGGBB pixels (see RasterPictures); targets are
// 0xAARRGGBB pixels.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "engine/core/types.h"

namespace engine {

// Blends `count` source pixels onto `dst`, tinted by `factors` (see modulationFactors).
using RowBlender = void (*)(uint32_t* dst, const uint32_t* src, int count, __m128i factors);

// Copies `count` texels along a straight line through a picture: from texel coordinates
// (fu, fv), stepping (fdu, fdv) per pixel, all 16.16 fixed point; every texel must lie inside.
using TexelGather = void (*)(uint32_t* out, int count, int32_t fu, int32_t fv, int32_t fdu,
                             int32_t fdv, const uint32_t* texels, int stride);

// The gather loop: eight texels at a time where the processor has AVX2 and it is allowed.
TexelGather pickTexelGather(bool allowAvx2);

// Blends `count` texels of one picture row onto `dst`: pixel i shows `rowTexels[columns[i]]`
// (a scaled, upright quad reads the same columns on every row).
using ColumnBlender = void (*)(uint32_t* dst, const uint32_t* rowTexels, const int32_t* columns,
                               int count, __m128i factors);

// A quad's two loops, for a run of texels and for a table of columns.
struct QuadBlenders {
    RowBlender row;
    ColumnBlender columns;
};

// The loops for a quad: tinted / faded or not, additive or alpha blended; AVX2 where the
// processor has it and `allowAvx2` is set.
QuadBlenders pickBlenders(bool modulate, bool additive, bool allowAvx2);

// A tint colour with its opacity as the blender's per-channel factors.
__m128i modulationFactors(Color4B color);

}  // namespace engine
