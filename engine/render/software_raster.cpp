#include "engine/render/software_raster.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/raster_blend.h"

namespace engine {
namespace {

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
    int32_t clampedTexel(int32_t fu, int32_t fv) const {
        return std::clamp(fv >> 16, vmin, vmax) * image->stride + std::clamp(fu >> 16, umin, umax);
    }
    // Texels along one row from texture point (fu, fv), stepping (fdu, fdv) per pixel
    // (16.16 fixed point).
    void gather(uint32_t* out, int count, int32_t fu, int32_t fv, int32_t fdu, int32_t fdv) const {
        const uint32_t* texels = image->pixels;
        // The ends of a turned or scaled row may fall a hair outside the source rectangle;
        // they are clamped one by one, and the run between them is checked at its ends.
        if (count >= 3) {
            const int32_t lastU = fu + fdu * (count - 1), lastV = fv + fdv * (count - 1);
            if (inside(fu + fdu, fv + fdv) && inside(lastU - fdu, lastV - fdv)) {
                out[0] = texels[clampedTexel(fu, fv)];
                out[count - 1] = texels[clampedTexel(lastU, lastV)];
                gatherInside(out + 1, count - 2, fu + fdu, fv + fdv, fdu, fdv, texels,
                             image->stride);
                return;
            }
        }
        for (int i = 0; i < count; ++i, fu += fdu, fv += fdv) out[i] = texels[clampedTexel(fu, fv)];
    }
    TexelGather gatherInside = nullptr;
};

constexpr int kChunk = 256;
// The widest upright, scaled quad whose texel columns are found once for all its rows.
constexpr int kMostColumns = 2048;

// Everything one quad needs per row, worked out once.
struct QuadDraw {
    const RasterImage* image;
    Sampler sampler;
    RowBlender blend;
    ColumnBlender blendColumns;
    __m128i factors;
    uint32_t* buffer;
    bool direct = false;  // unscaled and unrotated: texels are read straight from the image rows
    bool copies = false;  // its opaque texels hide what lies under them: they are copied
    int32_t fdu = 0, fdv = 0;  // texture step per pixel, 16.16 fixed point

    // An upright quad reads the same texel columns on every row: those of pixels [xa, xb),
    // with texture point u at xa0, clamped to the source as a row's texels are.
    void findColumns(float u, int xa0, int xa, int xb, int32_t* columns) const {
        const auto fu0 = static_cast<uint32_t>(static_cast<int32_t>(u * 65536.f));
        for (int x = xa; x < xb; ++x) {
            const auto fu = static_cast<int32_t>(fu0 + static_cast<uint32_t>(fdu) *
                                                           static_cast<uint32_t>(x - xa0));
            columns[x - xa] = std::clamp(fu >> 16, sampler.umin, sampler.umax);
        }
    }
    // One row of an upright, scaled quad: pixels [xa, xa + count) at texture row v. Those of
    // [ca, cb) show opaque columns (see opaqueRun) and are copied where the row is opaque too.
    void columnRow(uint32_t* pixels, int xa, int count, float v, const int32_t* columns, int ca,
                   int cb) const {
        const int tv =
            std::clamp(static_cast<int32_t>(v * 65536.f) >> 16, sampler.vmin, sampler.vmax);
        const uint32_t* texels = image->pixels + tv * image->stride;
        if (ca == cb || tv < image->opaque.y0 || tv >= image->opaque.y1) {
            blendColumns(pixels + xa, texels, columns, count, factors);
            return;
        }
        if (xa < ca) blendColumns(pixels + xa, texels, columns, ca - xa, factors);
        for (int x = ca; x < cb; ++x) pixels[x] = texels[columns[x - xa]];
        if (cb < xa + count) {
            blendColumns(pixels + cb, texels, columns + (cb - xa), xa + count - cb, factors);
        }
    }
    // The pixels [ca, cb) of [xa, xb) whose columns are opaque ones; the columns only ever grow
    // or only ever shrink, so they lie side by side. Empty when the quad copies nothing.
    void opaqueRun(int xa, int xb, const int32_t* columns, int& ca, int& cb) const {
        ca = cb = xa;
        if (!copies) return;
        auto opaque = [&](int x) {
            return columns[x - xa] >= image->opaque.x0 && columns[x - xa] < image->opaque.x1;
        };
        while (ca < xb && !opaque(ca)) ++ca;
        cb = ca;
        while (cb < xb && opaque(cb)) ++cb;
    }

    // One row of a turned, very wide or solid quad, with texture point (u, v) at pixel xa0 where
    // it starts; only [xa, xb) (inside the clip) is drawn. Every pixel samples the same
    // texel it would unclipped, so a frame drawn in pieces equals one drawn whole.
    void row(uint32_t* pixels, int xa0, int xa, int xb, float u, float v) const {
        if (xa >= xb) return;
        const auto fu0 = static_cast<int32_t>(u * 65536.f);
        const auto fv0 = static_cast<int32_t>(v * 65536.f);
        for (int x = xa; x < xb; x += kChunk) {
            const int count = std::min(kChunk, xb - x);
            if (image) {
                const int32_t steps = x - xa0;
                sampler.gather(buffer, count, fu0 + fdu * steps, fv0 + fdv * steps, fdu, fdv);
            }
            blend(pixels + x, buffer, count, factors);
        }
    }
};

}  // namespace

void rasterClear(RasterTarget& target, Color4B color) {
    const uint32_t value = 0xFF000000u | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    const int x0 = std::max(0, target.clipX0), x1 = std::min(target.width, target.clipX1);
    const int y0 = std::max(0, target.clipY0), y1 = std::min(target.height, target.clipY1);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = rasterRow(target, y);
        int x = x0;
        for (; x + 4 <= x1; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
        for (; x < x1; ++x) row[x] = value;
    }
}

namespace {

// Where a quad's rows are: the rows and columns to draw and s, t at the start of each row.
struct QuadRows {
    const QuadMapping& m;
    RasterTarget& target;
    int y0, y1, clipX0, clipX1;
    float sAtX0, tAtX0, invDsdx, invDtdx;

    uint32_t* rowAddress(int y) const { return rasterRow(target, y); }
    // Pixel centres x + 0.5 in [lo, hi) as the columns [xa0, xb0) of the target.
    void columns(float lo, float hi, int& xa0, int& xb0) const {
        xa0 = std::max(0, ceilToInt(lo - 0.5f));
        xb0 = std::min(target.width, ceilToInt(hi - 0.5f));
    }

    // Unrotated: every row spans the same columns and reads one texture row.
    void drawUnrotated(const QuadDraw& q) const {
        float lo = 0.f, hi = static_cast<float>(target.width);
        if (!unitRange(sAtX0, m.dsdx, invDsdx, lo, hi)) return;
        int xa0, xb0;
        columns(lo, hi, xa0, xb0);
        const float u = q.sampler.u0 + (sAtX0 + m.dsdx * (xa0 + 0.5f)) * q.sampler.uSpan;
        const int xa = std::max(xa0, clipX0), xb = std::min(xb0, clipX1);
        if (xa >= xb) return;
        auto eachRow = [&](auto&& drawRow) {
            for (int y = y0; y < y1; ++y) {
                const float t = tAtX0 + (static_cast<float>(y) + 0.5f - m.origin.y) * m.dtdy;
                if (!(t >= 0.f && t < 1.f)) continue;
                drawRow(rowAddress(y), q.sampler.vBottom - t * q.sampler.vSpan);
            }
        };
        if (q.direct) {
            // Unscaled: every row reads the same run of texels from its own texture row.
            const Sampler& s = q.sampler;
            const int tu0 = std::clamp(static_cast<int>(u), s.umin, s.umax);
            const int end = std::min(xb, xa0 + std::min(xb0 - xa0, s.umax - tu0 + 1));
            if (xa >= end) return;
            const uint32_t* first = q.image->pixels + tu0 + (xa - xa0);
            if (q.copies) {
                // Pixels [ca, cb) show the opaque columns; on the opaque rows they are copied.
                const auto& o = q.image->opaque;
                const int ca = std::clamp(o.x0 - tu0 + xa0, xa, end);
                const int cb = std::clamp(o.x1 - tu0 + xa0, ca, end);
                eachRow([&](uint32_t* pixels, float v) {
                    const int tv = std::clamp(static_cast<int>(v), s.vmin, s.vmax);
                    const uint32_t* texels = first + tv * q.image->stride;
                    if (tv < o.y0 || tv >= o.y1 || ca == cb) {
                        q.blend(pixels + xa, texels, end - xa, q.factors);
                        return;
                    }
                    if (xa < ca) q.blend(pixels + xa, texels, ca - xa, q.factors);
                    std::memcpy(pixels + ca, texels + (ca - xa),
                                static_cast<std::size_t>(cb - ca) * sizeof(uint32_t));
                    if (cb < end) q.blend(pixels + cb, texels + (cb - xa), end - cb, q.factors);
                });
                return;
            }
            eachRow([&](uint32_t* pixels, float v) {
                const int tv = std::clamp(static_cast<int>(v), s.vmin, s.vmax);
                q.blend(pixels + xa, first + tv * q.image->stride, end - xa, q.factors);
            });
        } else if (q.image && xb - xa <= kMostColumns) {
            // A scaled picture's columns are found once for all its rows.
            int32_t columns[kMostColumns];
            q.findColumns(u, xa0, xa, xb, columns);
            int ca, cb;
            q.opaqueRun(xa, xb, columns, ca, cb);
            eachRow([&](uint32_t* pixels, float v) {
                q.columnRow(pixels, xa, xb - xa, v, columns, ca, cb);
            });
        } else {
            eachRow([&](uint32_t* pixels, float v) { q.row(pixels, xa0, xa, xb, u, v); });
        }
    }

    void drawTurned(const QuadDraw& q) const {
        for (int y = y0; y < y1; ++y) {
            const float yc = static_cast<float>(y) + 0.5f - m.origin.y;
            const float sRow = sAtX0 + yc * m.dsdy, tRow = tAtX0 + yc * m.dtdy;
            float lo = 0.f, hi = static_cast<float>(target.width);
            if (!unitRange(sRow, m.dsdx, invDsdx, lo, hi) ||
                !unitRange(tRow, m.dtdx, invDtdx, lo, hi)) {
                continue;
            }
            int xa0, xb0;
            columns(lo, hi, xa0, xb0);
            const float xc = xa0 + 0.5f;
            // Texture rows grow downwards while t grows up the picture.
            const float u = q.sampler.u0 + (sRow + m.dsdx * xc) * q.sampler.uSpan;
            const float v = q.sampler.vBottom - (tRow + m.dtdx * xc) * q.sampler.vSpan;
            q.row(rowAddress(y), xa0, std::max(xa0, clipX0), std::min(xb0, clipX1), u, v);
        }
    }
};

}  // namespace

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
    // s and t at pixel centres are linear in x and y; rows are worked out from y itself, so
    // clipping never changes what a pixel shows.
    const QuadRows rows{m,
                        target,
                        std::max({0, target.clipY0, floorToInt(minY)}),
                        std::min({target.height, target.clipY1, ceilToInt(maxY)}),
                        std::max(0, target.clipX0),
                        std::min(target.width, target.clipX1),
                        -m.origin.x * m.dsdx,
                        -m.origin.x * m.dtdx,
                        m.dsdx != 0.f ? 1.f / m.dsdx : 0.f,
                        m.dtdx != 0.f ? 1.f / m.dtdx : 0.f};
    if (rows.y0 >= rows.y1 || rows.clipX0 >= rows.clipX1) return;

    // A solid colour is a white picture tinted by it.
    alignas(32) uint32_t buffer[kChunk];
    if (!image) std::fill(buffer, buffer + kChunk, 0xFFFFFFFFu);
    const bool modulate = !image || !(color == Color4B{});
    Sampler sampler(image, source);
    sampler.gatherInside = pickTexelGather(target.allowAvx2);
    const QuadBlenders blenders =
        pickBlenders(modulate, blend == BlendMode::Additive, target.allowAvx2);
    QuadDraw q{image, sampler, blenders.row, blenders.columns, modulationFactors(color), buffer};
    const float du = m.dsdx * q.sampler.uSpan, dv = -m.dtdx * q.sampler.vSpan;
    q.direct = image && m.dsdy == 0.f && dv == 0.f && std::fabs(du - 1.f) < 1e-4f;
    // An opaque texel blended untinted is the texel itself.
    q.copies = image && image->opaque.x0 < image->opaque.x1 &&
               image->opaque.y0 < image->opaque.y1 && !modulate && blend != BlendMode::Additive;
    q.fdu = static_cast<int32_t>(du * 65536.f);
    q.fdv = static_cast<int32_t>(dv * 65536.f);
    if (m.dsdy == 0.f && m.dtdx == 0.f) {
        rows.drawUnrotated(q);
    } else {
        rows.drawTurned(q);
    }
}

}  // namespace engine
