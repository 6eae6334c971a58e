// The pixel loop's fast paths against what they stand for: blending rounds exactly, the
// texel columns an upright, scaled quad finds once are the texels its rows would sample, and
// a picture's opaque texels copied are what blending them would give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/software_raster.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::RasterImage;
using engine::RasterTarget;
using engine::Rect;
using engine::TexelRect;
using engine::Vec2;

// Wider than the column table, so a quad drawn whole across it takes the texel-by-texel
// path and the same quad drawn in two clipped halves takes the table.
constexpr int kWidth = 2600, kHeight = 24;

struct Picture {
    std::vector<uint32_t> texels;
    RasterImage image;
};

// Premultiplied texels, with clear and opaque ones among them so every blend case runs.
Picture makePicture(std::mt19937& rng, int w, int h) {
    Picture p;
    p.texels.resize(static_cast<std::size_t>(w) * h);
    for (uint32_t& t : p.texels) {
        uint32_t a = rng() & 0xff;
        if (rng() % 4 == 0) a = 0;
        if (rng() % 4 == 0) a = 255;
        const uint32_t c = rng();
        auto channel = [&](int shift) { return ((c >> shift) & 0xff) * a / 255; };
        t = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
    }
    p.image = {p.texels.data(), w, h, w};
    return p;
}

std::vector<uint32_t> draw(const Picture& picture, const Vec2 corners[4], const Rect& source,
                           Color4B color, BlendMode blend, bool allowAvx2, bool inHalves) {
    std::vector<uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0xff204060u);
    RasterTarget target{pixels.data(), kWidth, kHeight, kWidth * 4};
    target.allowAvx2 = allowAvx2;
    if (!inHalves) {
        engine::rasterQuad(target, corners, &picture.image, source, color, blend);
        return pixels;
    }
    for (int half = 0; half < 2; ++half) {
        target.clipX0 = half == 0 ? 0 : kWidth / 2;
        target.clipX1 = half == 0 ? kWidth / 2 : kWidth;
        engine::rasterQuad(target, corners, &picture.image, source, color, blend);
    }
    return pixels;
}

TEST(RasterExactTest, EveryOpacityOverEveryValueRoundsToTheNearest) {
    // Picture texel (x, y): opacity y, premultiplied grey y / 2; under it grey x.
    constexpr int kSide = 256;
    std::vector<uint32_t> texels(kSide * kSide);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            const uint32_t c = y / 2;
            texels[y * kSide + x] = y << 24 | c << 16 | c << 8 | c;
        }
    }
    const RasterImage image{texels.data(), kSide, kSide, kSide};
    const Vec2 corners[4] = {{0, kSide}, {kSide, kSide}, {kSide, 0}, {0, 0}};
    for (bool allowAvx2 : {true, false}) {
        SCOPED_TRACE(allowAvx2 ? "AVX2" : "SSE2");
        std::vector<uint32_t> pixels(kSide * kSide);
        for (uint32_t y = 0; y < kSide; ++y) {
            for (uint32_t x = 0; x < kSide; ++x)
                pixels[y * kSide + x] = 0xff000000u | x * 0x010101u;
        }
        RasterTarget target{pixels.data(), kSide, kSide, kSide * 4};
        target.allowAvx2 = allowAvx2;
        engine::rasterQuad(target, corners, &image, Rect(0, 0, kSide, kSide),
                           Color4B{255, 255, 255, 255}, BlendMode::Alpha);
        int wrong = 0;
        for (uint32_t y = 0; y < kSide; ++y) {
            for (uint32_t x = 0; x < kSide; ++x) {
                // x * (255 - y) / 255 to the nearest (never a half: 255 is odd).
                const uint32_t c = y / 2 + (2 * x * (255 - y) + 255) / 510;
                wrong += pixels[y * kSide + x] != (0xff000000u | c * 0x010101u);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(RasterExactTest, TableOfColumnsPicksTheTexelsARowWouldSample) {
    std::mt19937 rng(7);
    auto uniform = [&](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(rng);
    };
    const Picture picture = makePicture(rng, 40, 30);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        // Stretched (up to 65 pixels a texel) or squeezed, at part pixels, sometimes
        // mirrored, from a source that may reach past the picture's edges (clamped).
        const float x = uniform(-40.f, 20.f), w = uniform(2100.f, 2600.f);
        const float y = uniform(-4.f, 4.f), h = uniform(3.f, 30.f);
        Vec2 corners[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
        if (i % 5 == 0) std::swap(corners[0], corners[1]), std::swap(corners[2], corners[3]);
        const float sx = uniform(-2.f, 30.f), sy = uniform(-2.f, 20.f);
        const Rect source(sx, sy, uniform(0.3f, 42.f - sx), uniform(0.3f, 32.f - sy));
        const Color4B color =
            i % 3 == 0 ? Color4B{255, 255, 255, 255}
                       : Color4B{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                 static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
        const BlendMode blend = i % 4 == 0 ? BlendMode::Additive : BlendMode::Alpha;
        const std::vector<uint32_t> whole =
            draw(picture, corners, source, color, blend, true, false);
        for (bool allowAvx2 : {true, false}) {
            SCOPED_TRACE(allowAvx2 ? "AVX2" : "SSE2");
            const std::vector<uint32_t> halves =
                draw(picture, corners, source, color, blend, allowAvx2, true);
            int differing = 0;
            for (std::size_t k = 0; k < whole.size(); ++k) differing += halves[k] != whole[k];
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST(RasterExactTest, OpaqueTexelsCopiedDrawWhatTheirBlendWould) {
    std::mt19937 rng(11);
    auto uniform = [&](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(rng);
    };
    // A picture whose texels 8 <= x < 30, 4 <= y < 15 all have full alpha; one wholly opaque.
    Picture part = makePicture(rng, 48, 20), whole = makePicture(rng, 48, 20);
    for (int y = 4; y < 15; ++y) {
        for (int x = 8; x < 30; ++x) part.texels[y * 48 + x] |= 0xff000000u;
    }
    for (uint32_t& t : whole.texels) t |= 0xff000000u;
    // Under it, pixels of every colour and opacity.
    std::vector<uint32_t> under(static_cast<std::size_t>(kWidth) * kHeight);
    for (uint32_t& p : under) p = rng();
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        const bool partly = i % 2 == 0;
        const Picture& picture = partly ? part : whole;
        // Upright, unscaled or scaled (sometimes mirrored), at whole and part pixels, partly off
        // the target, from a source that may reach past the picture; sometimes tinted, faded or
        // added, which is no copy.
        const float x = i % 3 ? std::round(uniform(-30.f, 80.f)) : uniform(-30.f, 80.f);
        const float y = i % 5 ? std::round(uniform(-8.f, 20.f)) : uniform(-8.f, 20.f);
        const float sx = uniform(-2.f, 30.f), sy = uniform(-2.f, 12.f);
        const Rect source(sx, sy, uniform(1.f, 52.f - sx), uniform(1.f, 24.f - sy));
        const float scale = i % 3 == 1 ? uniform(0.4f, 2.5f) : 1.f;
        const float w = source.size.width * scale, h = source.size.height * scale;
        Vec2 corners[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
        if (i % 8 == 5) std::swap(corners[0], corners[1]), std::swap(corners[2], corners[3]);
        const Color4B color = i % 7 == 0    ? Color4B{200, 255, 255, 255}
                              : i % 11 == 0 ? Color4B{255, 255, 255, 128}
                                            : Color4B{};
        const BlendMode blend = i % 13 == 0 ? BlendMode::Additive : BlendMode::Alpha;
        std::vector<uint32_t> results[2];
        for (bool known : {false, true}) {
            std::vector<uint32_t>& pixels = results[known];
            pixels = under;
            RasterTarget target{pixels.data(), kWidth, kHeight, kWidth * 4};
            target.clipX0 = i % 4 == 0 ? 10 : 0;
            RasterImage image = picture.image;
            if (known) image.opaque = partly ? TexelRect{8, 4, 30, 15} : TexelRect{0, 0, 48, 20};
            engine::rasterQuad(target, corners, &image, source, color, blend);
        }
        int differing = 0;
        for (std::size_t k = 0; k < under.size(); ++k) differing += results[0][k] != results[1][k];
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
