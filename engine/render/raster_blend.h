// The innermost loop of the software raster: blending a run of picture pixels
// onto a row of the target, four (SSE2) or eight (AVX2) pixels at a time.
// Sources are straight-alpha RGBA bytes; targets are 0xAARRGGBB pixels.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "engine/core/types.h"

namespace engine {

// Blends `count` source pixels onto `dst`, tinted by `factors` (see modulationFactors).
using RowBlender = void (*)(uint32_t* dst, const uint32_t* src, int count, __m128i factors);

// The loop for a quad: tinted / faded or not, additive or alpha blended; AVX2 where the
// processor has it and `allowAvx2` is set.
RowBlender pickRowBlender(bool modulate, bool additive, bool allowAvx2);

// A tint colour with its opacity as the blender's per-channel factors.
__m128i modulationFactors(Color4B color);

}  // namespace engine
