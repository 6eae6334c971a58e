#include "desktop/window_frame.h"

#include "engine/platform/log.h"

namespace desktop {
namespace {

// Formats whose pixels are 0x??RRGGBB words, as the pixel loop writes them.
bool drawableFormat(const SDL_Surface* surface) {
    Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

}  // namespace

std::unique_ptr<WindowFrame> WindowFrame::create(SDL_Window* window, engine::Size logicalSize) {
    std::unique_ptr<WindowFrame> frame(new WindowFrame(window, logicalSize));
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) {
        engine::log("desktop: no window surface (%s)", SDL_GetError());
        return nullptr;
    }
    if (!drawableFormat(surface)) {
        engine::log("desktop: window surface is %s, not 32-bit RGB",
                    SDL_GetPixelFormatName(surface->format->format));
        return nullptr;
    }
    return frame;
}

bool WindowFrame::retarget() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || !drawableFormat(surface)) return false;
    if (surface == surface_ && surface->w == surfaceWidth_ && surface->h == surfaceHeight_) {
        return true;
    }
    surface_ = surface;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    box_ = Letterbox::fit(surface->w, surface->h, logicalSize_);
    // The bars stay black; only the frame inside them is drawn each time.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    showWhole_ = true;
    auto* pixels = static_cast<uint32_t*>(surface->pixels) +
                   static_cast<std::ptrdiff_t>(box_.y) * (surface->pitch / 4) + box_.x;
    canvas_.setTarget(pixels, box_.width, box_.height, surface->pitch, logicalSize_);
    return true;
}

void WindowFrame::beginFrame() {
    // Asked every frame: a resized window has a new surface, and the old one is gone.
    drawable_ = retarget();
    if (drawable_) canvas_.beginFrame({0, 0, 0, 255});
}

void WindowFrame::endFrame() {
    if (!drawable_) return;
    const std::vector<engine::PixelRect>& changed = canvas_.finishFrame();
    // Only the changed parts travel to the display. A frame that changed nothing was asked
    // for by someone (the window was uncovered): it is shown whole, as after a new surface.
    if (showWhole_ || changed.empty()) {
        SDL_UpdateWindowSurface(window_);
        showWhole_ = false;
        return;
    }
    shownRects_.clear();
    for (const engine::PixelRect& r : changed) {
        shownRects_.push_back({r.x0 + box_.x, r.y0 + box_.y, r.x1 - r.x0, r.y1 - r.y0});
    }
    SDL_UpdateWindowSurfaceRects(window_, shownRects_.data(), static_cast<int>(shownRects_.size()));
}

}  // namespace desktop
