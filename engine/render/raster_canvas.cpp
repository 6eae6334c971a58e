#include "engine/render/raster_canvas.h"

#include <SDL.h>

namespace engine {

void RasterCanvas::setTarget(uint32_t* pixels, int width, int height, int pitch, Size logicalSize) {
    target_ = {pixels, width, height, pitch, target_.allowAvx2};
    logicalSize_ = logicalSize;
    scaleX_ = logicalSize.width > 0.f ? static_cast<float>(width) / logicalSize.width : 1.f;
    scaleY_ = logicalSize.height > 0.f ? static_cast<float>(height) / logicalSize.height : 1.f;
}

void RasterCanvas::draw(const Quad& quad) {
    if (!target_.pixels) return;
    RasterImage picture;
    if (quad.texture) {
        const SDL_Surface* s = quad.texture->surface();
        // Textures always hold RGBA32 pixels, whose rows are whole pixels apart.
        if (!s || !s->pixels) return;
        picture = {static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
    }
    const RasterImage* image = quad.texture ? &picture : nullptr;
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = {quad.corners[i].x * scaleX_,
                      (logicalSize_.height - quad.corners[i].y) * scaleY_};
    }
    rasterQuad(target_, corners, image, quad.source, quad.color, quad.blend);
}

Color4B RasterCanvas::pixel(int x, int y) const {
    if (!target_.pixels || x < 0 || y < 0 || x >= target_.width || y >= target_.height) {
        return {0, 0, 0, 0};
    }
    const auto* row = reinterpret_cast<const uint8_t*>(target_.pixels) + y * target_.pitch;
    uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
            static_cast<uint8_t>(v >> 24)};
}

}  // namespace engine
