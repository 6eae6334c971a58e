#include "engine/render/raster_canvas.h"

#include <SDL.h>

namespace engine {

RasterCanvas::~RasterCanvas() {
    // Textures outlive canvases: take our prepared copies back.
    for (Texture* texture : prepared_) {
        delete static_cast<RasterImage*>(texture->handleFor(this));
        texture->forgetHandle(this);
    }
}

void RasterCanvas::setTarget(uint32_t* pixels, int width, int height, int pitch, Size logicalSize) {
    target_ = {pixels, width, height, pitch};
    logicalSize_ = logicalSize;
    scaleX_ = logicalSize.width > 0.f ? static_cast<float>(width) / logicalSize.width : 1.f;
    scaleY_ = logicalSize.height > 0.f ? static_cast<float>(height) / logicalSize.height : 1.f;
}

void RasterCanvas::releaseTextureHandle(Texture& texture, void* handle) {
    prepared_.erase(&texture);
    delete static_cast<RasterImage*>(handle);
}

const RasterImage* RasterCanvas::prepared(const Texture* texture) {
    if (void* handle = texture->handleFor(this)) return static_cast<const RasterImage*>(handle);
    SDL_Surface* s = texture->surface();
    if (!s || SDL_LockSurface(s) != 0) return nullptr;
    auto* image = new RasterImage(
        premultiplyRgba(static_cast<const uint8_t*>(s->pixels), s->w, s->h, s->pitch));
    SDL_UnlockSurface(s);
    // The handle cache belongs to the canvas, not to the picture's pixels.
    auto* owner = const_cast<Texture*>(texture);
    owner->setHandle(this, image);
    prepared_.insert(owner);
    return image;
}

void RasterCanvas::draw(const Quad& quad) {
    if (!target_.pixels) return;
    const RasterImage* image = nullptr;
    if (quad.texture) {
        image = prepared(quad.texture);
        if (!image) return;
    }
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
