/*
 * Turns a frame's quads into pixels by one of two routes, chosen by `backend_` in each frame call.
 * With Software, beginFrame and drawQuad hand everything to the canvas, and endFrame has it draw,
 * copies the changed rectangles into `frame_` and shows that. Otherwise drawQuad gathers vertices
 * and indices until the texture, blend mode or clip changes, and flush sends them to SDL as one
 * batch. Calls run beginFrame, drawQuad for each quad, endFrame. Uploaded textures hang as handles
 * on the Texture objects, and `uploaded_` remembers which ones to take back.
 */
#include "engine/render/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"

namespace engine {

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, Size logicalSize,
                                                          bool preferSoftware) {
    return createForWindow(window, logicalSize, preferSoftware ? Backend::Software : Backend::Gpu);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, Size logicalSize,
                                                          Backend backend) {
    if (!window) {
        logAt(LogLevel::Error, "SdlRenderer: no window to draw on");
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (backend == Backend::Gpu) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) {
            log("SdlRenderer: no GPU renderer (%s); drawing in software", SDL_GetError());
            // The constructor receives the changed value, so a failed GPU request ends up with the
            // pixel loop, not with SDL's geometry.
            backend = Backend::Software;
        }
    }
    // Reached by both software backends and by the GPU fallback; they differ only in the `backend`
    // passed on.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        logAt(LogLevel::Error, "SdlRenderer: cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, logicalSize, backend));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size logicalSize, Backend backend)
    : renderer_(renderer), backend_(backend) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // A "GPU" renderer that turns out to be SDL's software one draws best with our loop.
    if (software_ && backend_ == Backend::Gpu) backend_ = Backend::Software;
    // Room for 512 quads, at four vertices and six indices each; larger batches just make the
    // vectors grow.
    vertices_.reserve(4 * 512);
    indices_.reserve(6 * 512);
    // Comes after `backend_` is settled, because only the Software backend gets a frame texture
    // and a canvas target here.
    setLogicalSize(logicalSize);
}

SdlRenderer::~SdlRenderer() {
    // Textures outlive renderers: take our handles back before the SDL renderer goes.
    for (Texture* texture : uploaded_) {
        auto* handle = static_cast<SDL_Texture*>(texture->handleFor(this));
        texture->forgetHandle(this);
        if (handle) SDL_DestroyTexture(handle);
    }
    // SDL textures belong to their renderer, so this one has to go before the renderer does.
    if (frame_) SDL_DestroyTexture(frame_);
    SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::setLogicalSize(Size size) {
    logicalSize_ = size;
    const int w = static_cast<int>(std::lround(size.width));
    const int h = static_cast<int>(std::lround(size.height));
    SDL_RenderSetLogicalSize(renderer_, w, h);
    if (backend_ != Backend::Software) return;
    if (frame_) SDL_DestroyTexture(frame_);
    // Our pixels are 0xAARRGGBB with opaque alpha; a window of 32-bit RGB takes them as they
    // are, so SDL copies them without converting each pixel.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) {
        format = SDL_PIXELFORMAT_RGB888;
    }
    frame_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!frame_) {
        logAt(LogLevel::Error, "SdlRenderer: no %dx%d frame texture (%s); SDL draws instead", w, h,
              SDL_GetError());
        // Every frame method branches on `backend_`, so all later drawing takes the geometry
        // route. Nothing switches it back: a later size change returns before trying for a texture
        // again.
        backend_ = Backend::SoftwareGeometry;
        return;
    }
    // Our frame keeps its pixels between frames, so only what changed is drawn again.
    framePixels_.assign(static_cast<std::size_t>(w) * h, 0);
    // The canvas draws through this raw pointer, so it has to be set again after each `assign`,
    // which may move the pixels. The pitch is in bytes, four to a pixel.
    canvas_.setTarget(framePixels_.data(), w, h, w * 4, size);
}

void SdlRenderer::releaseTextureHandle(Texture& texture, void* handle) {
    // Quads still waiting in the batch refer to this SDL texture, so they are sent before it is
    // destroyed.
    if (batchSdlTexture_ == handle) flush();
    uploaded_.erase(&texture);
    SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

SDL_Texture* SdlRenderer::gpuTexture(const Texture* texture) {
    if (void* handle = texture->handleFor(this)) return static_cast<SDL_Texture*>(handle);
    if (!texture->surface()) return nullptr;
    SDL_Texture* uploaded = SDL_CreateTextureFromSurface(renderer_, texture->surface());
    if (!uploaded) {
        logAt(LogLevel::Error, "SdlRenderer: cannot upload %s: %s", texture->path().c_str(),
              SDL_GetError());
        // No handle is stored on failure, so the next quad with this texture tries the upload
        // again.
        return nullptr;
    }
    // The handle cache is a property of the renderer, not of the picture's pixels.
    auto* owner = const_cast<Texture*>(texture);
    owner->setHandle(this, uploaded);
    uploaded_.insert(owner);
    return uploaded;
}

namespace {

// Logical pixels whose centres lie inside a clip of design points (y up), SDL's way up.
SDL_Rect clipPixels(const Rect& clip, float height) {
    // Pixel i has its centre at i + 0.5, so the first one inside an edge v is ceil(v - 0.5). A
    // clip from x 10.5 to 20.4 gives 10 and 20: pixels 10 to 19, width 10. Clamping comes before
    // the cast because converting a float beyond int's range is undefined, and it also keeps the
    // differences below within range.
    auto edge = [](float v) {
        return static_cast<int>(std::clamp(std::ceil(v - 0.5f), -1e8f, 1e8f));
    };
    const int x0 = edge(clip.minX()), x1 = edge(clip.maxX());
    const int y0 = edge(height - clip.maxY()), y1 = edge(height - clip.minY());
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

// `sdlClipped_` and `sdlClip_` mirror SDL's state, so every clip change has to go through here or
// the early returns would skip a call that is needed.
void SdlRenderer::applyClip(const SDL_Rect* clip) {
    if (!clip && !sdlClipped_) return;
    if (clip && sdlClipped_ && sameRect(*clip, sdlClip_)) return;
    SDL_RenderSetClipRect(renderer_, clip);
    sdlClipped_ = clip != nullptr;
    if (clip) sdlClip_ = *clip;
}

void SdlRenderer::beginFrame() {
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
    batchSdlTexture_ = nullptr;
    batchClipped_ = false;
    batches_ = 0;
    if (backend_ == Backend::Software) {
        canvas_.beginFrame(clearColor_);
        return;
    }
    applyClip(nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawQuad(const Quad& quad) {
    if (backend_ == Backend::Software) {
        canvas_.draw(quad);
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (quad.texture) {
        sdlTexture = gpuTexture(quad.texture);
        // Skipped rather than drawn without a texture, since a null texture would come out as a
        // solid rectangle of the tint.
        if (!sdlTexture) return;
    }
    SDL_Rect clip{0, 0, 0, 0};
    if (quad.clipped) {
        clip = clipPixels(quad.clip, logicalSize_.height);
        // SDL would take an empty clip rectangle as no clip at all.
        if (clip.w <= 0 || clip.h <= 0) return;
    }
    // Must run before the batch fields below are overwritten, as flush reads them. Clips are
    // compared in whole pixels, so two that differ by a fraction but cover the same pixels share a
    // batch.
    if (!vertices_.empty() &&
        (quad.texture != batchTexture_ || quad.blend != batchBlend_ ||
         quad.clipped != batchClipped_ || (quad.clipped && !sameRect(clip, batchClip_)))) {
        flush();
    }
    batchTexture_ = quad.texture;
    batchSdlTexture_ = sdlTexture;
    batchBlend_ = quad.blend;
    batchClipped_ = quad.clipped;
    batchClip_ = clip;

    float u0 = 0.f, v0 = 0.f, u1 = 0.f, v1 = 0.f;
    if (quad.texture) {
        // SDL wants texture coordinates from 0 to 1: in a texture 64 wide, a source from 16 to 48
        // becomes 0.25 to 0.75.
        const float invW = 1.f / static_cast<float>(quad.texture->width());
        const float invH = 1.f / static_cast<float>(quad.texture->height());
        u0 = quad.source.minX() * invW;
        u1 = quad.source.maxX() * invW;
        v0 = quad.source.minY() * invH;  // top of the source rectangle
        v1 = quad.source.maxY() * invH;
    }
    // Corners are bottom-left, bottom-right, top-right, top-left; texture rows grow downwards.
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    const float height = logicalSize_.height;
    // Taken before the corners are added, so the indices point at this quad's own vertices: a
    // batch's third quad has base 8 and indices 8, 9, 11, 9, 10, 11.
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({{quad.corners[i].x, height - quad.corners[i].y}, color, uv[i]});
    }
    // Triangles sharing the BR-TL diagonal: SDL's software renderer blits such pairs as one rect.
    const int order[6] = {0, 1, 3, 1, 2, 3};
    for (int i : order) indices_.push_back(base + i);
}

void SdlRenderer::flush() {
    if (vertices_.empty()) return;
    const SDL_BlendMode mode =
        batchBlend_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // SDL takes the blend mode from the texture when there is one, and from the renderer's draw
    // state for untextured geometry.
    if (batchSdlTexture_) {
        SDL_SetTextureBlendMode(batchSdlTexture_, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    applyClip(batchClipped_ ? &batchClip_ : nullptr);
    SDL_RenderGeometry(renderer_, batchSdlTexture_, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++batches_;
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::endFrame() {
    if (backend_ == Backend::Software) {
        // Only the changed parts of our frame go to SDL's copy of it.
        const int pitch = static_cast<int>(canvas_.target().pitch);
        for (const PixelRect& r : canvas_.finishFrame()) {
            const SDL_Rect area{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            // The source pointer is the rectangle's first pixel within the whole frame: with rows
            // of 480 pixels, a rectangle at x 10, y 3 starts at 3 * 480 + 10 = 1450. The pitch
            // stays that of the full frame, so SDL steps over the rest of each row.
            SDL_UpdateTexture(frame_, &area, framePixels_.data() + r.y0 * (pitch / 4) + r.x0,
                              pitch);
        }
        // Bars around the frame when the window's proportions differ.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // The whole texture is copied even when no rectangle changed, because SDL does not promise
        // that the back buffer survives a present.
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    } else {
        flush();
        applyClip(nullptr);
    }
    // No batch is open between frames, so these pointers are dropped rather than kept past the
    // life of their textures.
    batchTexture_ = nullptr;
    batchSdlTexture_ = nullptr;
    batchesLastFrame_ = batches_;
    SDL_RenderPresent(renderer_);
}

Color4B SdlRenderer::readPixel(int x, int y) {
    if (backend_ == Backend::Software) return canvas_.pixel(x, y);
    // Quads still batched would be missing from the pixels read. The next quad then starts a new
    // batch, so reading in mid-frame can raise the batch count.
    flush();
    SDL_Rect rect{x, y, 1, 1};
    uint8_t rgba[4] = {0, 0, 0, 0};
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is why they can be
    // returned by index.
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) {
        return {0, 0, 0, 0};
    }
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace engine
