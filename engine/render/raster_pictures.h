// The pictures the software raster reads: each texture's pixels once more, already
// premultiplied by their alpha and in the target's byte order, so the innermost loop
// only blends. Made on a texture's first draw, and dropped when the texture goes away
// or its pixels change (it tells its backends so).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/software_raster.h"
#include "engine/render/texture.h"

namespace engine {

class RasterPictures : public TextureBackend {
  public:
    RasterPictures() = default;
    RasterPictures(const RasterPictures&) = delete;
    RasterPictures& operator=(const RasterPictures&) = delete;
    ~RasterPictures() override;

    // The texture's pixels as the raster reads them; an empty picture when it has none. Its
    // opaque inside is looked for once the same pixels have been drawn a few times (a label
    // whose text changes every frame is not worth the look).
    RasterImage picture(const Texture& texture);
    // The largest rectangle of fully opaque texels, found when first asked for; empty when
    // there is none.
    TexelRect opaqueInside(const Texture& texture);
    void releaseTextureHandle(Texture& texture, void* handle) override;

  private:
    struct Picture {
        unsigned version;
        std::vector<uint32_t> pixels;
        TexelRect opaque;
        bool opaqueKnown = false;
        int draws = 0;  // of these pixels, before their opaque inside is looked for
    };
    static const TexelRect& opaqueOf(Picture& p, const Texture& texture);
    // The picture of `texture`, made or made again when its pixels changed; null when it has none.
    Picture* pictureOf(const Texture& texture);

    std::vector<Texture*> textures_;  // those holding one of our pictures
};

// Straight-alpha RGBA bytes as a premultiplied 0xAARRGGBB word, rounded as the blender does.
uint32_t premultipliedPixel(uint32_t rgba);

}  // namespace engine
