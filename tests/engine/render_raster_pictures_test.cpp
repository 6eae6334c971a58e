// The raster's premultiplied copies of pictures: byte order and rounding must be
// exactly the blender's, or a frame would change by a shade.
#include <gtest/gtest.h>

#include "engine/render/raster_pictures.h"

namespace {

TEST(RasterPictures, PremultipliesIntoTheTargetByteOrder) {
    const struct {
        const char* what;
        uint32_t rgba;  // bytes R, G, B, A in memory
        uint32_t argb;  // premultiplied 0xAARRGGBB
    } kCases[] = {
        {"half alpha rounds to nearest", 0x800180FFu, 0x80804001u},
        {"opaque keeps its colour", 0xFF3264C8u, 0xFFC86432u},
        {"clear becomes zero", 0x0046505Au, 0x00000000u},
        {"almost clear white", 0x01FFFFFFu, 0x01010101u},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(engine::premultipliedPixel(c.rgba), c.argb) << c.what;
    }
}

}  // namespace
