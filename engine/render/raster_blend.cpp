/*
 * Blends runs of premultiplied pixels onto a target row and gathers texels along a line through a
 * picture. pickBlenders turns a quad's tint and additive flags into template arguments, so the
 * loops it returns test neither flag per pixel. The processor is checked while picking, not while
 * blending. The SSE2 and AVX2 paths round alike, and their row loops take full groups first, then
 * a tail that never writes past the run. Factors count only in the modulated loops and must come
 * from modulationFactors.
 */
#include "engine/render/raster_blend.h"

#include <immintrin.h>

#include <algorithm>

namespace engine {
namespace {

// x * m / 255, rounded, for bytes.
inline uint32_t mul255(uint32_t x, uint32_t m) {
    // Adding 128 rounds to nearest, and the two shifts stand in for the division: 200 * 128 gives
    // t = 25728, then (25728 + 100) >> 8 = 100. With m = 255, x comes back unchanged.
    uint32_t t = x * m + 128;
    return (t + (t >> 8)) >> 8;
}

// ---- four pixels at a time (SSE2, every x86-64) ----

// x * m / 255 in 16-bit lanes holding bytes, rounded as mul255 rounds: for t = x * m + 128
// (below 65536), (t + (t >> 8)) >> 8 equals the high half of t * 257.
inline __m128i mul255x8(__m128i x, __m128i m) {
    // The largest t is 255 * 255 + 128 = 65153, which fits a lane only as an unsigned number,
    // hence the unsigned high multiply below.
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, m), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// Two premultiplied pixels (16-bit lanes) over two destination pixels.
inline __m128i over2(__m128i dst, __m128i src) {
    // 0xFF picks lane 3, the alpha, for all four lanes of each pixel.
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    // The source is added as it is because its colour already carries its alpha. With alpha 128,
    // colour 64 over 200 gives 200 * 127 / 255 = 100, plus 64 = 164. A colour no larger than its
    // alpha keeps the sum within a byte.
    return _mm_add_epi16(mul255x8(dst, inverse), src);
}

// Blends exactly four pixels, with unaligned loads and stores so a run may start at any pixel.
// Both pointers must have four pixels behind them; shorter ends go through blendTail.
template <bool kModulate, bool kAdditive>
inline void blend4(uint32_t* dst, const uint32_t* src, __m128i factors) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    __m128i alpha = _mm_and_si128(s, alphaMask);
    // Four clear pixels leave the target unread and unwritten. Premultiplied pixels without alpha
    // have no colour either, so this holds for additive blending too.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) return;
    auto* out = reinterpret_cast<__m128i*>(dst);
    if constexpr (!kModulate && !kAdditive) {
        // Four opaque pixels are a plain copy. This is left out when modulating, since the factors
        // may still fade them, and when adding, since the target then shows through.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(out, s);
            return;
        }
    }
    // Bytes are widened to 16 bits, as a product of two of them does not fit in eight.
    __m128i lo = _mm_unpacklo_epi8(s, zero);
    __m128i hi = _mm_unpackhi_epi8(s, zero);
    if constexpr (kModulate) {
        // Alpha is scaled along with the colours, so over2 sees the faded alpha and keeps more of
        // the target.
        lo = mul255x8(lo, factors);
        hi = mul255x8(hi, factors);
    }
    __m128i d = _mm_loadu_si128(out);
    if constexpr (kAdditive) {
        // Light adds up: colour channels saturate, the destination keeps its alpha.
        __m128i rgb = _mm_andnot_si128(alphaMask, _mm_packus_epi16(lo, hi));
        // The saturating add stops at 255: 200 + 100 gives 255 rather than wrapping round to 44.
        _mm_storeu_si128(out, _mm_adds_epu8(d, rgb));
    } else {
        lo = over2(_mm_unpacklo_epi8(d, zero), lo);
        hi = over2(_mm_unpackhi_epi8(d, zero), hi);
        _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
    }
}

// The last pixels of a row (fewer than `kWidth`), padded with clear pixels that change nothing.
template <int kWidth, class Blend>
inline void blendTail(uint32_t* dst, const uint32_t* src, int count, Blend blend) {
    // Full-width local blocks let the blend load and store kWidth pixels without touching memory
    // beyond the row.
    alignas(32) uint32_t s[kWidth] = {};
    alignas(32) uint32_t d[kWidth] = {};
    std::copy(src, src + count, s);
    std::copy(dst, dst + count, d);
    blend(d, s);
    // Only the real pixels go back, so the target's next pixels are never rewritten.
    std::copy(d, d + count, dst);
}

// A count of 10 blends the pixels from 0 and from 4 in fours, then the last 2 through the tail. A
// count of zero does nothing.
template <bool kModulate, bool kAdditive>
void blendRow(uint32_t* dst, const uint32_t* src, int count, __m128i factors) {
    int i = 0;
    for (; i + 4 <= count; i += 4) blend4<kModulate, kAdditive>(dst + i, src + i, factors);
    if (i < count) {
        blendTail<4>(dst + i, src + i, count - i, [&](uint32_t* d, const uint32_t* s) {
            blend4<kModulate, kAdditive>(d, s, factors);
        });
    }
}

// ---- eight pixels at a time, on processors with AVX2 ----

#define CANDY_AVX2 __attribute__((target("avx2")))

// The same constants as mul255x8, so both widths round alike. The target attribute lets this code
// use AVX2 while the rest of the file does not need it, so it must be reached only after the
// processor check.
CANDY_AVX2 inline __m256i mul255x16(__m256i x, __m256i m) {
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, m), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// The shuffles act within each 128-bit half, which holds two whole pixels, so every alpha stays
// with its own pixel.
CANDY_AVX2 inline __m256i over4(__m256i dst, __m256i src) {
    __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xFF), 0xFF);
    __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    return _mm256_add_epi16(mul255x16(dst, inverse), src);
}

// Eight source pixels over eight destination pixels.
template <bool kModulate, bool kAdditive>
CANDY_AVX2 inline __m256i blendPixels8(__m256i s, __m256i d, __m256i factors) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // Unpacking and packing work within 128-bit halves, so pixel order is kept.
    __m256i lo = _mm256_unpacklo_epi8(s, zero);
    __m256i hi = _mm256_unpackhi_epi8(s, zero);
    if constexpr (kModulate) {
        lo = mul255x16(lo, factors);
        hi = mul255x16(hi, factors);
    }
    if constexpr (kAdditive) {
        __m256i rgb = _mm256_andnot_si256(alphaMask, _mm256_packus_epi16(lo, hi));
        return _mm256_adds_epu8(d, rgb);
    } else {
        lo = over4(_mm256_unpacklo_epi8(d, zero), lo);
        hi = over4(_mm256_unpackhi_epi8(d, zero), hi);
        return _mm256_packus_epi16(lo, hi);
    }
}

// Eight source pixels already loaded over `dst`.
template <bool kModulate, bool kAdditive>
CANDY_AVX2 inline void blendLoaded8(uint32_t* dst, __m256i s, __m256i factors) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    __m256i alpha = _mm256_and_si256(s, alphaMask);
    // The mask has one bit for each of 32 bytes, so all set reads as -1.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) return;
    auto* out = reinterpret_cast<__m256i*>(dst);
    if constexpr (!kModulate && !kAdditive) {
        // As in blend4, only a plain blend may copy opaque pixels straight over the target.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
            _mm256_storeu_si256(out, s);
            return;
        }
    }
    _mm256_storeu_si256(out,
                        blendPixels8<kModulate, kAdditive>(s, _mm256_loadu_si256(out), factors));
}

template <bool kModulate, bool kAdditive>
CANDY_AVX2 inline void blend8(uint32_t* dst, const uint32_t* src, __m256i factors) {
    blendLoaded8<kModulate, kAdditive>(
        dst, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src)), factors);
}

// Lanes [0, count) set.
CANDY_AVX2 inline __m256i laneMask(int count) {
    // A count of 3 sets lanes 0, 1 and 2, the ones whose number is below it.
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), lanes);
}

// The last 1-7 pixels of a row, already loaded, read and written through a lane mask:
// lanes past the end hold clear pixels, which change nothing, and are never written.
template <bool kModulate, bool kAdditive>
CANDY_AVX2 inline void blendLoadedTail8(uint32_t* dst, __m256i s, __m256i mask, __m256i factors) {
    const __m256i alpha = _mm256_and_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
    // There is no opaque shortcut here: the clear lanes past the end would keep it from ever
    // applying.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_setzero_si256())) == -1) return;
    // Lanes outside the mask are not accessed in memory, so a row may end right at the end of its
    // buffer.
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), mask,
                           blendPixels8<kModulate, kAdditive>(s, d, factors));
}

template <bool kModulate, bool kAdditive>
CANDY_AVX2 inline void blendTail8(uint32_t* dst, const uint32_t* src, int count, __m256i factors) {
    const __m256i mask = laneMask(count);
    blendLoadedTail8<kModulate, kAdditive>(
        dst, _mm256_maskload_epi32(reinterpret_cast<const int*>(src), mask), mask, factors);
}

template <bool kModulate, bool kAdditive>
CANDY_AVX2 void blendRowAvx2(uint32_t* dst, const uint32_t* src, int count, __m128i factors128) {
    // The factors cover two widened pixels; repeating them in both halves covers the four that a
    // 256-bit register holds.
    const __m256i factors = _mm256_broadcastsi128_si256(factors128);
    int i = 0;
    for (; i + 8 <= count; i += 8) blend8<kModulate, kAdditive>(dst + i, src + i, factors);
    if (i < count) blendTail8<kModulate, kAdditive>(dst + i, src + i, count - i, factors);
}

template <bool kModulate, bool kAdditive>
CANDY_AVX2 void blendColumnsAvx2(uint32_t* dst, const uint32_t* rowTexels, const int32_t* columns,
                                 int count, __m128i factors128) {
    const __m256i factors = _mm256_broadcastsi128_si256(factors128);
    const auto* texels = reinterpret_cast<const int*>(rowTexels);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        // Columns index whole texels from rowTexels and may repeat or run backwards, as each lane
        // is fetched on its own. They are not checked against the row's width.
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i));
        blendLoaded8<kModulate, kAdditive>(dst + i, _mm256_i32gather_epi32(texels, at, 4), factors);
    }
    if (i < count) {
        const __m256i mask = laneMask(count - i);
        const __m256i at = _mm256_maskload_epi32(columns + i, mask);
        // Lanes outside the mask take the zero given first and fetch nothing, which makes them the
        // clear pixels the tail blend expects.
        const __m256i s = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), texels, at, mask, 4);
        blendLoadedTail8<kModulate, kAdditive>(dst + i, s, mask, factors);
    }
}

// Without AVX2: the texels are copied into a run and blended as one.
template <bool kModulate, bool kAdditive>
void blendColumns(uint32_t* dst, const uint32_t* rowTexels, const int32_t* columns, int count,
                  __m128i factors) {
    // A multiple of four, so only the last run can need blendRow's padded tail.
    constexpr int kRun = 64;
    uint32_t run[kRun];
    for (int i = 0; i < count; i += kRun) {
        const int n = std::min(kRun, count - i);
        for (int k = 0; k < n; ++k) run[k] = rowTexels[columns[i + k]];
        blendRow<kModulate, kAdditive>(dst + i, run, n, factors);
    }
}

void gatherTexels(uint32_t* out, int count, int32_t fu, int32_t fv, int32_t fdu, int32_t fdv,
                  const uint32_t* texels, int stride) {
    // The shift drops the fraction: 0x18000 is 1.5 and reads texel 1. The stride counts texels,
    // not bytes. Nothing is clamped, so the caller must keep the whole line inside the picture.
    for (int i = 0; i < count; ++i, fu += fdu, fv += fdv) {
        out[i] = texels[(fv >> 16) * stride + (fu >> 16)];
    }
}

CANDY_AVX2 void gatherTexelsAvx2(uint32_t* out, int count, int32_t fu, int32_t fv, int32_t fdu,
                                 int32_t fdv, const uint32_t* texels, int stride) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lane k starts k steps along the line, and each round then moves all lanes on by eight steps.
    __m256i u =
        _mm256_add_epi32(_mm256_set1_epi32(fu), _mm256_mullo_epi32(lane, _mm256_set1_epi32(fdu)));
    __m256i v =
        _mm256_add_epi32(_mm256_set1_epi32(fv), _mm256_mullo_epi32(lane, _mm256_set1_epi32(fdv)));
    const __m256i du = _mm256_set1_epi32(fdu * 8), dv = _mm256_set1_epi32(fdv * 8);
    const __m256i rowStride = _mm256_set1_epi32(stride);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        // The arithmetic shift matches the >> of gatherTexels, so both loops pick the same texels.
        const __m256i index = _mm256_add_epi32(
            _mm256_mullo_epi32(_mm256_srai_epi32(v, 16), rowStride), _mm256_srai_epi32(u, 16));
        const __m256i texel =
            _mm256_i32gather_epi32(reinterpret_cast<const int*>(texels), index, 4);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), texel);
        u = _mm256_add_epi32(u, du);
        v = _mm256_add_epi32(v, dv);
    }
    // The remaining 0 to 7 texels resume at step i. For a count of 20 that is fu + fdu * 16, with
    // 4 left. Fixed-point steps add up exactly, so no seam appears.
    gatherTexels(out + i, count - i, fu + fdu * i, fv + fdv * i, fdu, fdv, texels, stride);
}

// The row and column loops of one kind of blend, AVX2 or SSE2.
template <bool kModulate, bool kAdditive>
QuadBlenders blendersFor(bool avx2) {
    // Both loops come from the same instruction set, so a quad looks the same whichever of them
    // draws it.
    if (avx2) return {blendRowAvx2<kModulate, kAdditive>, blendColumnsAvx2<kModulate, kAdditive>};
    return {blendRow<kModulate, kAdditive>, blendColumns<kModulate, kAdditive>};
}

}  // namespace

TexelGather pickTexelGather(bool allowAvx2) {
    // The flag can only hold AVX2 back; without processor support the plain loop is chosen
    // whatever it says.
    return allowAvx2 && __builtin_cpu_supports("avx2") ? gatherTexelsAvx2 : gatherTexels;
}

QuadBlenders pickBlenders(bool modulate, bool additive, bool allowAvx2) {
    const bool avx2 = allowAvx2 && __builtin_cpu_supports("avx2");
    // Each pair of flags selects its own instantiation, because template arguments cannot be
    // chosen at run time.
    if (additive) return modulate ? blendersFor<true, true>(avx2) : blendersFor<false, true>(avx2);
    return modulate ? blendersFor<true, false>(avx2) : blendersFor<false, false>(avx2);
}

// Tint and opacity as 16-bit factors in the target's memory order (B, G, R, A).
__m128i modulationFactors(Color4B c) {
    // Colours are multiplied by the opacity too, which keeps the result premultiplied. White at
    // opacity 128 gives 128 for all four factors, so an opaque white texel becomes 128 in colour
    // and alpha alike.
    const short r = static_cast<short>(mul255(c.r, c.a)), g = static_cast<short>(mul255(c.g, c.a));
    const short b = static_cast<short>(mul255(c.b, c.a)), a = static_cast<short>(c.a);
    // The arguments run from the highest lane down, so b lands in lane 0, where the lowest byte of
    // a 0xAARRGGBB pixel is unpacked. The four factors are given twice, for two pixels a register.
    return _mm_set_epi16(a, r, g, b, a, r, g, b);
}

}  // namespace engine
