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

    // The texture's pixels as the raster reads them; an empty picture when it has none.
    RasterImage picture(const Texture& texture);
    void releaseTextureHandle(Texture& texture, void* handle) override;

  private:
    struct Picture {
        unsigned version;
        std::vector<uint32_t> pixels;
    };

    std::vector<Texture*> textures_;  // those holding one of our pictures
};

// Straight-alpha RGBA bytes as a premultiplied 0xAARRGGBB word, rounded as the blender does.
uint32_t premultipliedPixel(uint32_t rgba);

}  // namespace engine
