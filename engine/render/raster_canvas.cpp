#include "engine/render/raster_canvas.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

void RasterCanvas::setTarget(uint32_t* pixels, int width, int height, int pitch, Size logicalSize) {
    target_ = {pixels, width, height, pitch, target_.allowAvx2};
    logicalSize_ = logicalSize;
    scaleX_ = logicalSize.width > 0.f ? static_cast<float>(width) / logicalSize.width : 1.f;
    scaleY_ = logicalSize.height > 0.f ? static_cast<float>(height) / logicalSize.height : 1.f;
}

void RasterCanvas::beginFrame(Color4B background) {
    background_ = background;
    clearPending_ = true;
}

void RasterCanvas::finishFrame() {
    if (clearPending_ && target_.pixels) rasterClear(target_, background_);
    clearPending_ = false;
}

bool RasterCanvas::coversTarget(const Quad& quad, const Vec2 corners[4]) const {
    if (!quad.texture || !quad.texture->isOpaque() || quad.color.a != 255 ||
        quad.blend != BlendMode::Alpha) {
        return false;
    }
    // An axis-aligned rectangle (any quarter turn or mirror) that contains the whole frame.
    const Vec2 e1 = corners[1] - corners[0], e2 = corners[3] - corners[0];
    if (!((e1.y == 0.f && e2.x == 0.f) || (e1.x == 0.f && e2.y == 0.f))) return false;
    const float x0 = std::min({corners[0].x, corners[1].x, corners[3].x});
    const float x1 = std::max({corners[0].x, corners[1].x, corners[3].x});
    const float y0 = std::min({corners[0].y, corners[1].y, corners[3].y});
    const float y1 = std::max({corners[0].y, corners[1].y, corners[3].y});
    return x0 <= 0.f && y0 <= 0.f && x1 >= static_cast<float>(target_.width) &&
           y1 >= static_cast<float>(target_.height);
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
    if (clearPending_) {
        clearPending_ = false;
        if (!coversTarget(quad, corners)) rasterClear(target_, background_);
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
