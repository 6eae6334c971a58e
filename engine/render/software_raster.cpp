#include "engine/render/software_raster.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// x * m / 255, rounded, for bytes.
inline uint32_t mul255(uint32_t x, uint32_t m) {
    uint32_t t = x * m + 128;
    return (t + (t >> 8)) >> 8;
}

// Tint and opacity as 16-bit factors in the target's memory order (B, G, R, A).
inline __m128i modulationFactors(Color4B c) {
    const short r = static_cast<short>(mul255(c.r, c.a)), g = static_cast<short>(mul255(c.g, c.a));
    const short b = static_cast<short>(mul255(c.b, c.a)), a = static_cast<short>(c.a);
    return _mm_set_epi16(a, r, g, b, a, r, g, b);
}

// ---- four pixels at a time (SSE2, every x86-64) ----

// x * m / 255 in 16-bit lanes holding bytes.
inline __m128i mul255x8(__m128i x, __m128i m) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, m), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// RGBA bytes (the textures) to BGRA bytes (the target): swap the R and B bytes.
inline __m128i swapRedBlue(__m128i p) {
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0x000000FF), high = _mm_set1_epi32(0x00FF0000);
    return _mm_or_si128(_mm_and_si128(p, keep),
                        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), low),
                                     _mm_and_si128(_mm_slli_epi32(p, 16), high)));
}

// Two straight-alpha pixels (16-bit lanes) made premultiplied; the alpha lanes stay.
inline __m128i premultiply(__m128i p) {
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF);
    return mul255x8(p, _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLane));
}

// Two premultiplied pixels (16-bit lanes) over two destination pixels.
inline __m128i over2(__m128i dst, __m128i src) {
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(mul255x8(dst, inverse), src);
}

template <bool kModulate, bool kAdditive>
inline void blend4(uint32_t* dst, const uint32_t* src, __m128i factors) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    __m128i alpha = _mm_and_si128(s, alphaMask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) return;
    s = swapRedBlue(s);
    auto* out = reinterpret_cast<__m128i*>(dst);
    if constexpr (!kModulate && !kAdditive) {
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(out, s);
            return;
        }
    }
    __m128i lo = premultiply(_mm_unpacklo_epi8(s, zero));
    __m128i hi = premultiply(_mm_unpackhi_epi8(s, zero));
    if constexpr (kModulate) {
        lo = mul255x8(lo, factors);
        hi = mul255x8(hi, factors);
    }
    __m128i d = _mm_loadu_si128(out);
    if constexpr (kAdditive) {
        // Light adds up: colour channels saturate, the destination keeps its alpha.
        __m128i rgb = _mm_andnot_si128(alphaMask, _mm_packus_epi16(lo, hi));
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
    alignas(32) uint32_t s[kWidth] = {};
    alignas(32) uint32_t d[kWidth] = {};
    std::copy(src, src + count, s);
    std::copy(dst, dst + count, d);
    blend(d, s);
    std::copy(d, d + count, dst);
}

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

CANDY_AVX2 inline __m256i mul255x16(__m256i x, __m256i m) {
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, m), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

CANDY_AVX2 inline __m256i swapRedBlue8(__m256i p) {
    const __m256i keep = _mm256_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m256i low = _mm256_set1_epi32(0x000000FF), high = _mm256_set1_epi32(0x00FF0000);
    return _mm256_or_si256(_mm256_and_si256(p, keep),
                           _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(p, 16), low),
                                           _mm256_and_si256(_mm256_slli_epi32(p, 16), high)));
}

CANDY_AVX2 inline __m256i premultiply4(__m256i p) {
    const __m256i alphaLane =
        _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i colourLanes =
        _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, 0xFF), 0xFF);
    return mul255x16(p, _mm256_or_si256(_mm256_and_si256(alpha, colourLanes), alphaLane));
}

CANDY_AVX2 inline __m256i over4(__m256i dst, __m256i src) {
    __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xFF), 0xFF);
    __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    return _mm256_add_epi16(mul255x16(dst, inverse), src);
}

template <bool kModulate, bool kAdditive>
CANDY_AVX2 inline void blend8(uint32_t* dst, const uint32_t* src, __m256i factors) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    __m256i alpha = _mm256_and_si256(s, alphaMask);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) return;
    s = swapRedBlue8(s);
    auto* out = reinterpret_cast<__m256i*>(dst);
    if constexpr (!kModulate && !kAdditive) {
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
            _mm256_storeu_si256(out, s);
            return;
        }
    }
    // Unpacking and packing work within 128-bit halves, so pixel order is kept.
    __m256i lo = premultiply4(_mm256_unpacklo_epi8(s, zero));
    __m256i hi = premultiply4(_mm256_unpackhi_epi8(s, zero));
    if constexpr (kModulate) {
        lo = mul255x16(lo, factors);
        hi = mul255x16(hi, factors);
    }
    __m256i d = _mm256_loadu_si256(out);
    if constexpr (kAdditive) {
        __m256i rgb = _mm256_andnot_si256(alphaMask, _mm256_packus_epi16(lo, hi));
        _mm256_storeu_si256(out, _mm256_adds_epu8(d, rgb));
    } else {
        lo = over4(_mm256_unpacklo_epi8(d, zero), lo);
        hi = over4(_mm256_unpackhi_epi8(d, zero), hi);
        _mm256_storeu_si256(out, _mm256_packus_epi16(lo, hi));
    }
}

template <bool kModulate, bool kAdditive>
CANDY_AVX2 void blendRowAvx2(uint32_t* dst, const uint32_t* src, int count, __m128i factors128) {
    const __m256i factors = _mm256_broadcastsi128_si256(factors128);
    int i = 0;
    for (; i + 8 <= count; i += 8) blend8<kModulate, kAdditive>(dst + i, src + i, factors);
    if (i < count) {
        blendTail<8>(dst + i, src + i, count - i, [&](uint32_t* d, const uint32_t* s) CANDY_AVX2 {
            blend8<kModulate, kAdditive>(d, s, factors);
        });
    }
}

using RowBlender = void (*)(uint32_t*, const uint32_t*, int, __m128i);

RowBlender pickBlender(bool modulate, bool additive, bool allowAvx2) {
    if (allowAvx2 && __builtin_cpu_supports("avx2")) {
        if (additive) return modulate ? blendRowAvx2<true, true> : blendRowAvx2<false, true>;
        return modulate ? blendRowAvx2<true, false> : blendRowAvx2<false, false>;
    }
    if (additive) return modulate ? blendRow<true, true> : blendRow<false, true>;
    return modulate ? blendRow<true, false> : blendRow<false, false>;
}

// ---- geometry ----

inline int ceilToInt(float x) {
    int i = static_cast<int>(x);
    return i + (x > static_cast<float>(i));
}

inline int floorToInt(float x) {
    int i = static_cast<int>(x);
    return i - (x < static_cast<float>(i));
}

// Narrows [lo, hi) to the x (pixel centres) where a + b*x lies in [0, 1); `inverse` is 1 / b.
inline bool unitRange(float a, float b, float inverse, float& lo, float& hi) {
    if (std::fabs(b) < 1e-12f) return a >= 0.f && a < 1.f;
    float x0 = -a * inverse, x1 = (1.f - a) * inverse;
    if (x0 > x1) std::swap(x0, x1);
    lo = std::max(lo, x0);
    hi = std::min(hi, x1);
    return lo < hi;
}

// The quad in texture space: s across and t up the picture, as linear functions of the pixel.
struct QuadMapping {
    Vec2 origin;
    float dsdx, dsdy, dtdx, dtdy;
};

bool mapQuad(const Vec2 corners[4], QuadMapping& m) {
    const Vec2 e1 = corners[1] - corners[0];
    const Vec2 e2 = corners[3] - corners[0];
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-6f) return false;
    m = {corners[0], e2.y / det, -e2.x / det, -e1.y / det, e1.x / det};
    return true;
}

// The source rectangle's texels, clamped to the image, and how far one unit of s / t goes.
struct Sampler {
    const RasterImage* image = nullptr;
    int umin = 0, umax = 0, vmin = 0, vmax = 0;
    float u0 = 0.f, vBottom = 0.f, uSpan = 0.f, vSpan = 0.f;

    Sampler(const RasterImage* img, const Rect& source) : image(img) {
        if (!img) return;
        umin = std::clamp(static_cast<int>(source.minX()), 0, img->width - 1);
        vmin = std::clamp(static_cast<int>(source.minY()), 0, img->height - 1);
        umax = std::clamp(static_cast<int>(std::ceil(source.maxX())) - 1, umin, img->width - 1);
        vmax = std::clamp(static_cast<int>(std::ceil(source.maxY())) - 1, vmin, img->height - 1);
        u0 = source.minX();
        vBottom = source.maxY();
        uSpan = source.size.width;
        vSpan = source.size.height;
    }
    bool inside(int32_t fu, int32_t fv) const {
        return fu >= 0 && fv >= 0 && (fu >> 16) >= umin && (fu >> 16) <= umax &&
               (fv >> 16) >= vmin && (fv >> 16) <= vmax;
    }
    // Texels along one row from texture point (u, v), stepping (du, dv) per pixel.
    void gather(uint32_t* out, int count, float u, float v, float du, float dv) const {
        const uint32_t* texels = image->pixels;
        const int stride = image->stride;
        auto fu = static_cast<int32_t>(u * 65536.f), fv = static_cast<int32_t>(v * 65536.f);
        auto fdu = static_cast<int32_t>(du * 65536.f), fdv = static_cast<int32_t>(dv * 65536.f);
        // Coordinates move in a straight line: if both ends are inside, so is every step.
        if (inside(fu, fv) && inside(fu + fdu * (count - 1), fv + fdv * (count - 1))) {
            for (int i = 0; i < count; ++i, fu += fdu, fv += fdv) {
                out[i] = texels[(fv >> 16) * stride + (fu >> 16)];
            }
            return;
        }
        for (int i = 0; i < count; ++i, fu += fdu, fv += fdv) {
            out[i] = texels[std::clamp(fv >> 16, vmin, vmax) * stride +
                            std::clamp(fu >> 16, umin, umax)];
        }
    }
};

constexpr int kChunk = 256;

// Everything one quad needs per row, worked out once.
struct QuadDraw {
    const RasterImage* image;
    Sampler sampler;
    RowBlender blend;
    __m128i factors;
    bool direct;  // unscaled and unrotated: texels are read straight from the image rows
    uint32_t* buffer;

    void row(uint32_t* pixels, int xa, int xb, float u, float v, float du, float dv) const {
        if (xa >= xb) return;
        if (direct) {
            int tv = std::clamp(static_cast<int>(v), sampler.vmin, sampler.vmax);
            int tu = std::clamp(static_cast<int>(u), sampler.umin, sampler.umax);
            int count = std::min(xb - xa, sampler.umax - tu + 1);
            blend(pixels + xa, image->pixels + tv * image->stride + tu, count, factors);
            return;
        }
        for (int x = xa; x < xb; x += kChunk) {
            int count = std::min(kChunk, xb - x);
            if (image) {
                sampler.gather(buffer, count, u, v, du, dv);
                u += du * count;
                v += dv * count;
            }
            blend(pixels + x, buffer, count, factors);
        }
    }
};

}  // namespace

void rasterClear(RasterTarget& target, Color4B color) {
    const uint32_t value = 0xFF000000u | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    for (int y = 0; y < target.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * target.pitch);
        int x = 0;
        for (; x + 4 <= target.width; x += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
        }
        for (; x < target.width; ++x) row[x] = value;
    }
}

void rasterQuad(RasterTarget& target, const Vec2 corners[4], const RasterImage* image,
                const Rect& source, Color4B color, BlendMode blend) {
    QuadMapping m;
    if (color.a == 0 || !mapQuad(corners, m)) return;
    if (image && (!image->pixels || image->width <= 0 || image->height <= 0)) return;
    float minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    const int y0 = std::max(0, floorToInt(minY));
    const int y1 = std::min(target.height, ceilToInt(maxY));
    if (y0 >= y1) return;

    // A solid colour is a white picture tinted by it.
    alignas(32) uint32_t buffer[kChunk];
    if (!image) std::fill(buffer, buffer + kChunk, 0xFFFFFFFFu);
    const bool modulate = !image || !(color == Color4B{});
    QuadDraw q{image,
               Sampler(image, source),
               pickBlender(modulate, blend == BlendMode::Additive, target.allowAvx2),
               modulationFactors(color),
               false,
               buffer};
    const float du = m.dsdx * q.sampler.uSpan, dv = -m.dtdx * q.sampler.vSpan;
    q.direct = image && m.dsdy == 0.f && dv == 0.f && std::fabs(du - 1.f) < 1e-4f;

    // s and t at the centre of pixel (0, y0); both change linearly along rows and columns.
    const float yc0 = y0 + 0.5f - m.origin.y;
    const float s0 = -m.origin.x * m.dsdx + yc0 * m.dsdy;
    const float t0 = -m.origin.x * m.dtdx + yc0 * m.dtdy;
    const float invDsdx = m.dsdx != 0.f ? 1.f / m.dsdx : 0.f;
    const float invDtdx = m.dtdx != 0.f ? 1.f / m.dtdx : 0.f;
    const float width = static_cast<float>(target.width);
    for (int y = y0; y < y1; ++y) {
        const float rows = static_cast<float>(y - y0);
        const float sRow = s0 + rows * m.dsdy, tRow = t0 + rows * m.dtdy;
        float lo = 0.f, hi = width;
        if (!unitRange(sRow, m.dsdx, invDsdx, lo, hi) ||
            !unitRange(tRow, m.dtdx, invDtdx, lo, hi)) {
            continue;
        }
        // Pixel centres x + 0.5 in [lo, hi).
        const int xa = std::max(0, ceilToInt(lo - 0.5f));
        const int xb = std::min(target.width, ceilToInt(hi - 0.5f));
        auto* pixels = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * target.pitch);
        const float xc = xa + 0.5f;
        // Texture rows grow downwards while t grows up the picture.
        const float u = q.sampler.u0 + (sRow + m.dsdx * xc) * q.sampler.uSpan;
        const float v = q.sampler.vBottom - (tRow + m.dtdx * xc) * q.sampler.vSpan;
        q.row(pixels, xa, xb, u, v, du, dv);
    }
}

}  // namespace engine
