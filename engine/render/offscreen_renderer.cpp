/*
 * Owns an ARGB8888 surface in memory and lends its pixels to canvas_, which does the drawing.
 * beginFrame and drawQuad only collect; endFrame makes the canvas draw, so the surface shows a
 * frame only after that call. create checks the size and the surface first, because the
 * constructor uses both unchecked.
 */
#include "engine/render/offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/log.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(Size pixels, Size logicalSize) {
    // Rounds to the nearest pixel: 479.6 gives 480, while 0.4 gives 0 and is refused below.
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
    // One missing side replaces both, so a design point is then one pixel.
    if (logicalSize.width <= 0.f || logicalSize.height <= 0.f) {
        logicalSize = Size(static_cast<float>(w), static_cast<float>(h));
    }
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(surface, logicalSize));
}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, Size logicalSize) : surface_(surface) {
    canvas_.setTarget(static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                      surface->pitch, logicalSize);
    // A picture that was never drawn shows the background.
    canvas_.beginFrame(clearColor_);
    // Finishing an empty frame fills the whole surface, as the first frame after setTarget is
    // drawn whole.
    canvas_.finishFrame();
}

OffscreenRenderer::~OffscreenRenderer() { SDL_FreeSurface(surface_); }

void OffscreenRenderer::beginFrame() { canvas_.beginFrame(clearColor_); }

// Copied, because the canvas reuses the returned list in the next frame.
void OffscreenRenderer::endFrame() { changed_ = canvas_.finishFrame(); }

void OffscreenRenderer::drawQuad(const Quad& quad) { canvas_.draw(quad); }

bool OffscreenRenderer::savePng(const std::string& path) const {
    // Frames are opaque; write them without alpha so every viewer shows what the screen did.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    if (!opaque) {
        logAt(LogLevel::Error, "OffscreenRenderer: cannot convert frame: %s", SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(opaque, path.c_str());
    // Freed before the result is looked at, so both outcomes release it.
    SDL_FreeSurface(opaque);
    if (rc != 0) {
        logAt(LogLevel::Error, "OffscreenRenderer: cannot write %s: %s", path.c_str(),
              IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
