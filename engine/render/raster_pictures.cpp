#include "engine/render/raster_pictures.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// x * m / 255, rounded: the blender's own rounding, so a premultiplied picture blends to
// the very pixels the straight one would.
inline uint32_t mul255(uint32_t x, uint32_t m) {
    uint32_t t = x * m + 128;
    return (t + (t >> 8)) >> 8;
}

}  // namespace

uint32_t premultipliedPixel(uint32_t rgba) {
    const uint32_t r = rgba & 0xFF, g = (rgba >> 8) & 0xFF, b = (rgba >> 16) & 0xFF;
    const uint32_t a = rgba >> 24;
    return a << 24 | mul255(r, a) << 16 | mul255(g, a) << 8 | mul255(b, a);
}

RasterPictures::~RasterPictures() {
    for (Texture* texture : textures_) {
        delete static_cast<Picture*>(texture->handleFor(this));
        texture->forgetHandle(this);
    }
}

RasterImage RasterPictures::picture(const Texture& texture) {
    const SDL_Surface* s = texture.surface();
    if (!s || !s->pixels) return {};
    auto* mutableTexture = const_cast<Texture*>(&texture);
    auto* made = static_cast<Picture*>(texture.handleFor(this));
    if (!made) {
        made = new Picture{texture.version() + 1, {}};
        mutableTexture->setHandle(this, made);
        textures_.push_back(mutableTexture);
    }
    if (made->version != texture.version()) {
        made->version = texture.version();
        made->pixels.resize(static_cast<std::size_t>(s->w) * s->h);
        for (int y = 0; y < s->h; ++y) {
            // Textures hold RGBA32 pixels (bytes R, G, B, A), whose rows are whole pixels apart.
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
            uint32_t* out = made->pixels.data() + static_cast<std::size_t>(y) * s->w;
            std::transform(row, row + s->w, out, premultipliedPixel);
        }
    }
    return {made->pixels.data(), s->w, s->h, s->w};
}

void RasterPictures::releaseTextureHandle(Texture& texture, void* handle) {
    // The texture is going away or its pixels changed; a later draw makes a new picture.
    delete static_cast<Picture*>(handle);
    textures_.erase(std::remove(textures_.begin(), textures_.end(), &texture), textures_.end());
}

}  // namespace engine
