#include "engine/render/offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/log.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(Size pixels, Size logicalSize) {
    int w = static_cast<int>(pixels.width + 0.5f);
    int h = static_cast<int>(pixels.height + 0.5f);
    if (w <= 0 || h <= 0) {
        logAt(LogLevel::Error, "OffscreenRenderer: bad frame size %dx%d", w, h);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logAt(LogLevel::Error, "OffscreenRenderer: no %dx%d surface: %s", w, h, SDL_GetError());
        return nullptr;
    }
    if (logicalSize.width <= 0.f || logicalSize.height <= 0.f) {
        logicalSize = Size(static_cast<float>(w), static_cast<float>(h));
    }
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(surface, logicalSize));
}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, Size logicalSize)
    : surface_(surface), logicalSize_(logicalSize) {
    target_.pixels = static_cast<uint32_t*>(surface->pixels);
    target_.width = surface->w;
    target_.height = surface->h;
    target_.pitch = surface->pitch;
    scaleX_ = static_cast<float>(surface->w) / logicalSize.width;
    scaleY_ = static_cast<float>(surface->h) / logicalSize.height;
    rasterClear(target_, clearColor_);
}

OffscreenRenderer::~OffscreenRenderer() {
    // Textures outlive renderers: take our prepared copies back.
    for (Texture* texture : prepared_) {
        delete static_cast<RasterImage*>(texture->handleFor(this));
        texture->forgetHandle(this);
    }
    SDL_FreeSurface(surface_);
}

void OffscreenRenderer::releaseTextureHandle(Texture& texture, void* handle) {
    prepared_.erase(&texture);
    delete static_cast<RasterImage*>(handle);
}

const RasterImage* OffscreenRenderer::prepared(const Texture* texture) {
    if (void* handle = texture->handleFor(this)) return static_cast<const RasterImage*>(handle);
    SDL_Surface* s = texture->surface();
    if (!s || SDL_LockSurface(s) != 0) return nullptr;
    auto* image = new RasterImage(
        premultiplyRgba(static_cast<const uint8_t*>(s->pixels), s->w, s->h, s->pitch));
    SDL_UnlockSurface(s);
    // The handle cache belongs to the renderer, not to the picture's pixels.
    auto* owner = const_cast<Texture*>(texture);
    owner->setHandle(this, image);
    prepared_.insert(owner);
    return image;
}

void OffscreenRenderer::beginFrame() { rasterClear(target_, clearColor_); }

void OffscreenRenderer::drawQuad(const Quad& quad) {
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

bool OffscreenRenderer::savePng(const std::string& path) const {
    // Frames are opaque; write them without alpha so every viewer shows what the screen did.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    if (!opaque) {
        logAt(LogLevel::Error, "OffscreenRenderer: cannot convert frame: %s", SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(opaque, path.c_str());
    SDL_FreeSurface(opaque);
    if (rc != 0) {
        logAt(LogLevel::Error, "OffscreenRenderer: cannot write %s: %s", path.c_str(),
              IMG_GetError());
        return false;
    }
    return true;
}

Color4B OffscreenRenderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= target_.width || y >= target_.height) return {0, 0, 0, 0};
    const auto* row = reinterpret_cast<const uint8_t*>(target_.pixels) + y * target_.pitch;
    uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
            static_cast<uint8_t>(v >> 24)};
}

}  // namespace engine
