#include "engine/render/software_raster.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// x * m / 255, rounded, for bytes.
inline uint32_t mul255(uint32_t x, uint32_t m) {
    uint32_t t = x * m + 128;
    return (t + (t >> 8)) >> 8;
}

// Tint and opacity folded into per-channel factors for premultiplied pixels.
struct Modulation {
    uint32_t r, g, b, a;
    explicit Modulation(Color4B c)
        : r(mul255(c.r, c.a)), g(mul255(c.g, c.a)), b(mul255(c.b, c.a)), a(c.a) {}
    uint32_t apply(uint32_t p) const {
        return mul255(p >> 24, a) << 24 | mul255((p >> 16) & 0xFF, r) << 16 |
               mul255((p >> 8) & 0xFF, g) << 8 | mul255(p & 0xFF, b);
    }
};

// Premultiplied source over destination; two channels per multiply.
inline uint32_t blendOver(uint32_t dst, uint32_t src) {
    uint32_t sa = src >> 24;
    if (sa == 0) return dst;
    if (sa == 255) return src;
    uint32_t ia = 255 - sa;
    uint32_t rb = (dst & 0x00FF00FF) * ia + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t ag = ((dst >> 8) & 0x00FF00FF) * ia + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return (rb | ag) + src;
}

// Light adds up: colour channels saturate, the destination keeps its alpha.
inline uint32_t blendAdd(uint32_t dst, uint32_t src) {
    uint32_t r = std::min<uint32_t>(255, ((dst >> 16) & 0xFF) + ((src >> 16) & 0xFF));
    uint32_t g = std::min<uint32_t>(255, ((dst >> 8) & 0xFF) + ((src >> 8) & 0xFF));
    uint32_t b = std::min<uint32_t>(255, (dst & 0xFF) + (src & 0xFF));
    return (dst & 0xFF000000) | r << 16 | g << 8 | b;
}

// Tint and opacity as 16-bit factors in the pixel's memory order (B, G, R, A).
inline __m128i modulationFactors(const Modulation& m) {
    return _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
}

// x * m / 255 in 16-bit lanes holding bytes.
inline __m128i mul255x8(__m128i x, __m128i m) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, m), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two premultiplied pixels (16-bit lanes) over two destination pixels.
inline __m128i over2(__m128i dst, __m128i src) {
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(mul255x8(dst, inverse), src);
}

// Blends `count` prepared pixels onto a row, four at a time.
template <bool kModulate, bool kAdditive>
void blendRow(uint32_t* dst, const uint32_t* src, int count, __m128i factors) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i alpha = _mm_and_si128(s, alphaMask);
        int transparent = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
        if (transparent == 0xFFFF) continue;
        auto* out = reinterpret_cast<__m128i*>(dst + i);
        if constexpr (!kModulate && !kAdditive) {
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
                _mm_storeu_si128(out, s);
                continue;
            }
        }
        __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
        if constexpr (kModulate) {
            lo = mul255x8(lo, factors);
            hi = mul255x8(hi, factors);
        }
        __m128i d = _mm_loadu_si128(out);
        if constexpr (kAdditive) {
            __m128i rgb = _mm_andnot_si128(alphaMask, _mm_packus_epi16(lo, hi));
            _mm_storeu_si128(out, _mm_adds_epu8(d, rgb));
        } else {
            lo = over2(_mm_unpacklo_epi8(d, zero), lo);
            hi = over2(_mm_unpackhi_epi8(d, zero), hi);
            _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
        }
    }
    for (; i < count; ++i) {
        uint32_t p = src[i];
        if constexpr (kModulate) {
            alignas(16) uint16_t f[8];
            _mm_store_si128(reinterpret_cast<__m128i*>(f), factors);
            p = mul255(p >> 24, f[3]) << 24 | mul255((p >> 16) & 0xFF, f[2]) << 16 |
                mul255((p >> 8) & 0xFF, f[1]) << 8 | mul255(p & 0xFF, f[0]);
        }
        dst[i] = kAdditive ? blendAdd(dst[i], p) : blendOver(dst[i], p);
    }
}

using RowBlender = void (*)(uint32_t*, const uint32_t*, int, __m128i);

RowBlender pickBlender(bool modulate, bool additive) {
    if (additive) return modulate ? blendRow<true, true> : blendRow<false, true>;
    return modulate ? blendRow<true, false> : blendRow<false, false>;
}

// The open interval of x (pixel centres) where a + b*x lies in [0, 1).
inline bool unitRange(float a, float b, float& lo, float& hi) {
    if (std::fabs(b) < 1e-12f) return a >= 0.f && a < 1.f;
    float x0 = -a / b, x1 = (1.f - a) / b;
    if (x0 > x1) std::swap(x0, x1);
    lo = std::max(lo, x0);
    hi = std::min(hi, x1);
    return lo < hi;
}

}  // namespace

RasterImage premultiplyRgba(const uint8_t* rgba, int width, int height, int pitch) {
    RasterImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* p = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        uint32_t* out = image.pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x, p += 4) {
            uint32_t a = p[3];
            out[x] = a << 24 | mul255(p[0], a) << 16 | mul255(p[1], a) << 8 | mul255(p[2], a);
        }
    }
    return image;
}

void rasterClear(RasterTarget& target, Color4B color) {
    uint32_t value = 0xFF000000u | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    for (int y = 0; y < target.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * target.pitch);
        std::fill(row, row + target.width, value);
    }
}

namespace {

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
    float u0 = 0.f, vTop = 0.f, vBottom = 0.f, uSpan = 0.f, vSpan = 0.f;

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
    // Texels along one row from texture point (u, v), stepping (du, dv) per pixel.
    void gather(uint32_t* out, int count, float u, float v, float du, float dv) const {
        const uint32_t* texels = image->pixels.data();
        auto fu = static_cast<int32_t>(u * 65536.f), fv = static_cast<int32_t>(v * 65536.f);
        auto fdu = static_cast<int32_t>(du * 65536.f), fdv = static_cast<int32_t>(dv * 65536.f);
        for (int i = 0; i < count; ++i, fu += fdu, fv += fdv) {
            int tu = std::clamp(fu >> 16, umin, umax);
            int tv = std::clamp(fv >> 16, vmin, vmax);
            out[i] = texels[tv * image->width + tu];
        }
    }
};

constexpr int kChunk = 256;

}  // namespace

void rasterQuad(RasterTarget& target, const Vec2 corners[4], const RasterImage* image,
                const Rect& source, Color4B color, BlendMode blend) {
    QuadMapping m;
    if (color.a == 0 || !mapQuad(corners, m)) return;
    float minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(target.height, static_cast<int>(std::ceil(maxY)));

    const Sampler sampler(image, source);
    const Modulation mod(color);
    const bool modulate = image && !(color == Color4B{});
    const RowBlender blendFn = pickBlender(modulate, blend == BlendMode::Additive);
    const __m128i factors = modulationFactors(mod);
    alignas(16) uint32_t buffer[kChunk];
    if (!image) std::fill(buffer, buffer + kChunk, mod.apply(0xFFFFFFFFu));
    // Unscaled, unrotated pictures read their texels straight from the image rows.
    const bool direct =
        image && m.dsdy == 0.f && m.dtdx == 0.f && std::fabs(m.dsdx * sampler.uSpan - 1.f) < 1e-4f;

    for (int y = y0; y < y1; ++y) {
        const float yc = y + 0.5f;
        const float sRow = -m.origin.x * m.dsdx + (yc - m.origin.y) * m.dsdy;
        const float tRow = -m.origin.x * m.dtdx + (yc - m.origin.y) * m.dtdy;
        float lo = 0.f, hi = static_cast<float>(target.width);
        if (!unitRange(sRow, m.dsdx, lo, hi) || !unitRange(tRow, m.dtdx, lo, hi)) continue;
        const int xa = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
        const int xb = std::min(target.width, static_cast<int>(std::ceil(hi - 0.5f)));
        auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * target.pitch);
        const float xc = xa + 0.5f;
        // Texture rows grow downwards while t grows up the picture.
        float u = sampler.u0 + (sRow + m.dsdx * xc) * sampler.uSpan;
        float v = sampler.vBottom - (tRow + m.dtdx * xc) * sampler.vSpan;
        const float du = m.dsdx * sampler.uSpan, dv = -m.dtdx * sampler.vSpan;
        if (direct && xa < xb) {
            int tv = std::clamp(static_cast<int>(v), sampler.vmin, sampler.vmax);
            int tu = std::clamp(static_cast<int>(u), sampler.umin, sampler.umax);
            int count = std::min(xb - xa, sampler.umax - tu + 1);
            blendFn(row + xa, image->pixels.data() + tv * image->width + tu, count, factors);
            continue;
        }
        for (int x = xa; x < xb; x += kChunk) {
            int count = std::min(kChunk, xb - x);
            if (image) {
                sampler.gather(buffer, count, u, v, du, dv);
                u += du * count;
                v += dv * count;
            }
            blendFn(row + x, buffer, count, factors);
        }
    }
}

}  // namespace engine
