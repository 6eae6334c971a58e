// Drawing in a window through an SDL_Renderer.
//
// With a GPU, quads go to SDL as geometry: consecutive quads with the same
// texture, blend mode and clip are one SDL_RenderGeometry call (the clip is
// SDL's clip rectangle, set only when it changes). Without one (or when
// asked to draw in software), our own pixel loop draws the frame in memory,
// redrawing only what changed since the last frame, and SDL only copies the
// changed parts to its texture and that to the window: SDL's software blitter
// is several times slower on tinted, faded or turned sprites.
//
// Quads come in design points with y up; the renderer's logical size is the
// design frame, so SDL scales the frame to any window size (and maps mouse
// positions back to design points) and the y axis is flipped once here.
#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/render/raster_canvas.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class SdlRenderer : public Renderer, public TextureBackend {
  public:
    enum class Backend {
        Gpu,               // accelerated SDL renderer, geometry batches (software if none)
        Software,          // SDL software renderer showing frames drawn by our pixel loop
        SoftwareGeometry,  // SDL software renderer drawing the geometry batches itself
    };

    // A renderer for a window, GPU first, software if that fails; null after a log line.
    // `logicalSize` is the design frame in points the window shows.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, Size logicalSize,
                                                        bool preferSoftware = false);
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, Size logicalSize,
                                                        Backend backend);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void drawQuad(const Quad& quad) override;
    void endFrame() override;
    Size frameSize() const override { return logicalSize_; }

    // The frame size in points that fills the window (kept in proportion, with bars).
    void setLogicalSize(Size size);
    void setClearColor(Color4B color) { clearColor_ = color; }
    // True when SDL draws in software (by fallback or by request).
    bool isSoftware() const { return software_; }
    Backend backend() const { return backend_; }
    // SDL geometry calls made in the last frame (one per batch; 0 when our pixel loop drew it).
    unsigned batchesLastFrame() const { return batchesLastFrame_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Colour of one pixel of the frame (x right, y down from the top left, in frame pixels of
    // the logical size): of the frame being drawn with SDL's geometry (after sending the
    // batched quads), of the last finished frame with our pixel loop. For tests.
    Color4B readPixel(int x, int y);

    void releaseTextureHandle(Texture& texture, void* handle) override;

  private:
    SdlRenderer(SDL_Renderer* renderer, Size logicalSize, Backend backend);
    void flush();
    SDL_Texture* gpuTexture(const Texture* texture);
    // Sets SDL's clip rectangle (null: none) unless it is already that.
    void applyClip(const SDL_Rect* clip);

    SDL_Renderer* renderer_ = nullptr;
    Backend backend_ = Backend::Gpu;
    Size logicalSize_;
    bool software_ = false;
    Color4B clearColor_{0, 0, 0, 255};
    // Geometry batching.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    const Texture* batchTexture_ = nullptr;
    SDL_Texture* batchSdlTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    bool batchClipped_ = false;
    SDL_Rect batchClip_{0, 0, 0, 0};
    bool sdlClipped_ = false;  // what SDL's clip rectangle is now
    SDL_Rect sdlClip_{0, 0, 0, 0};
    unsigned batches_ = 0;
    unsigned batchesLastFrame_ = 0;
    std::unordered_set<Texture*> uploaded_;
    // Our own pixel loop: the canvas draws into our frame, which is copied into SDL's texture.
    SDL_Texture* frame_ = nullptr;
    std::vector<uint32_t> framePixels_;
    RasterCanvas canvas_;
};

}  // namespace engine
