// Drawing through an SDL_Renderer: on a window (GPU accelerated, or SDL's
// software renderer when no GPU driver works) and, through OffscreenRenderer,
// onto a surface in memory.
//
// Quads come in design points with y up; the renderer's logical size is the
// design frame, so SDL scales the frame to any window size and the y axis is
// flipped once here. Consecutive quads with the same texture and blend mode go
// to SDL in one geometry call.
#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class SdlRenderer : public Renderer, public TextureBackend {
  public:
    // A renderer for a window, GPU first, software if that fails; null after a log line.
    // `logicalSize` is the design frame in points the window shows.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, Size logicalSize,
                                                        bool preferSoftware = false);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void drawQuad(const Quad& quad) override;
    void endFrame() override;
    Size frameSize() const override { return logicalSize_; }

    // The frame size in points that fills the output (window or surface).
    void setLogicalSize(Size size);
    void setClearColor(Color4B color) { clearColor_ = color; }
    // True when SDL fell back to (or was asked for) its software renderer.
    bool isSoftware() const { return software_; }
    // SDL geometry calls made in the last frame (one per batch).
    unsigned batchesLastFrame() const { return batchesLastFrame_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Colour of one output pixel (x right, y down from the top left) of the frame being drawn;
    // sends the batched quads first. Slow; for tests and screenshots.
    Color4B readPixel(int x, int y);

    void releaseTextureHandle(Texture& texture, void* handle) override;

  protected:
    // Takes over `renderer`.
    SdlRenderer(SDL_Renderer* renderer, Size logicalSize);
    // Sends the batched quads to SDL.
    void flush();
    // Frees every uploaded texture and the SDL renderer; nothing may be drawn afterwards.
    void releaseAll();
    // Extra work of a finished frame (presenting a window); the batch is already flushed.
    virtual void present();

  private:
    SDL_Texture* gpuTexture(const Texture* texture);

    SDL_Renderer* renderer_ = nullptr;
    Size logicalSize_;
    bool software_ = false;
    Color4B clearColor_{0, 0, 0, 255};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    const Texture* batchTexture_ = nullptr;
    SDL_Texture* batchSdlTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    unsigned batches_ = 0;
    unsigned batchesLastFrame_ = 0;
    std::unordered_set<Texture*> uploaded_;
};

}  // namespace engine
