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

// The largest rectangle of texels with full alpha: for each row, the columns' runs of
// opaque texels ending there form a histogram whose largest rectangle is found with a stack.
TexelRect findOpaqueRect(const std::vector<uint32_t>& pixels, int w, int h) {
    TexelRect found;
    std::vector<int> run(static_cast<std::size_t>(w) + 1, 0), stack;
    long best = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) run[x] = (row[x] >> 24) == 0xFF ? run[x] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= w; ++x) {  // run[w] stays 0 and empties the stack
            while (!stack.empty() && run[stack.back()] >= run[x]) {
                const int height = run[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(height) * (x - left);
                if (area > best) {
                    best = area;
                    found = {left, y + 1 - height, x, y + 1};
                }
            }
            stack.push_back(x);
        }
    }
    return found;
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
    Picture* p = pictureOf(texture);
    if (!p) return {};
    RasterImage image{p->pixels.data(), texture.surface()->w, texture.surface()->h,
                      texture.surface()->w};
    constexpr int kDrawsBeforeLooking = 8;
    if (p->opaqueKnown || ++p->draws >= kDrawsBeforeLooking) image.opaque = opaqueOf(*p, texture);
    return image;
}

TexelRect RasterPictures::opaqueInside(const Texture& texture) {
    Picture* p = pictureOf(texture);
    return p ? opaqueOf(*p, texture) : TexelRect{};
}

const TexelRect& RasterPictures::opaqueOf(Picture& p, const Texture& texture) {
    if (!p.opaqueKnown) {
        const int w = texture.surface()->w, h = texture.surface()->h;
        p.opaque = texture.isOpaque() ? TexelRect{0, 0, w, h} : findOpaqueRect(p.pixels, w, h);
        p.opaqueKnown = true;
    }
    return p.opaque;
}

RasterPictures::Picture* RasterPictures::pictureOf(const Texture& texture) {
    const SDL_Surface* s = texture.surface();
    if (!s || !s->pixels) return nullptr;
    auto* mutableTexture = const_cast<Texture*>(&texture);
    auto* made = static_cast<Picture*>(texture.handleFor(this));
    if (!made) {
        made = new Picture{texture.version() + 1, {}, {}, false};
        mutableTexture->setHandle(this, made);
        textures_.push_back(mutableTexture);
    }
    if (made->version != texture.version()) {
        made->version = texture.version();
        made->opaqueKnown = false;
        made->draws = 0;
        made->pixels.resize(static_cast<std::size_t>(s->w) * s->h);
        for (int y = 0; y < s->h; ++y) {
            // Textures hold RGBA32 pixels (bytes R, G, B, A), whose rows are whole pixels apart.
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
            uint32_t* out = made->pixels.data() + static_cast<std::size_t>(y) * s->w;
            std::transform(row, row + s->w, out, premultipliedPixel);
        }
    }
    return made;
}

void RasterPictures::releaseTextureHandle(Texture& texture, void* handle) {
    // The texture is going away or its pixels changed; a later draw makes a new picture.
    delete static_cast<Picture*>(handle);
    textures_.erase(std::remove(textures_.begin(), textures_.end(), &texture), textures_.end());
}

}  // namespace engine
