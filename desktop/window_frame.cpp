#include "desktop/window_frame.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace desktop {
namespace {

// Opaque black in both formats below.
constexpr uint32_t kBlack = 0xff000000u;

// Formats whose pixels are 0x??RRGGBB words, as the pixel loop writes them.
bool drawableFormat(const SDL_Surface* surface) {
    Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

}  // namespace

void windowRects(const std::vector<engine::PixelRect>& changed, const engine::Letterbox& box,
                 int width, int height, std::vector<SDL_Rect>& out) {
    out.clear();
    for (const engine::PixelRect& r : changed) {
        const int x0 = std::max(r.x0 + box.x, 0), y0 = std::max(r.y0 + box.y, 0);
        const int x1 = std::min(r.x1 + box.x, width), y1 = std::min(r.y1 + box.y, height);
        if (x0 < x1 && y0 < y1) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

std::unique_ptr<WindowFrame> WindowFrame::create(SDL_Window* window, engine::Size logicalSize) {
    std::unique_ptr<WindowFrame> frame(new WindowFrame(window, logicalSize));
    std::string why;
    frame->x11_ = X11Present::open(window, why);
    if (frame->x11_) {
        engine::log("desktop: frames go to the X display through memory shared with it");
        return frame;
    }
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
    engine::log("desktop: frames go through SDL's window surface (%s)", why.c_str());
    return frame;
}

void WindowFrame::aim(uint32_t* pixels, int width, int height, int pitch,
                      engine::RasterCanvas::Rows rows) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    box_ = engine::Letterbox::fit(width, height, logicalSize_);
    // The bars stay black; only the frame inside them is drawn each time.
    const int stride = pitch / 4;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        std::fill(row, row + width, kBlack);
    }
    showWhole_ = true;
    canvas_.setTarget(pixels + static_cast<std::ptrdiff_t>(box_.y) * stride + box_.x, box_.width,
                      box_.height, pitch, logicalSize_, rows);
}

void WindowFrame::dropX11(const std::string& why) {
    engine::log("desktop: frames go through SDL's window surface from now on (%s)", why.c_str());
    x11_.reset();
    pixels_ = nullptr;
}

bool WindowFrame::retargetSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || !drawableFormat(surface)) return false;
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    if (surface != surface_ || pixels != pixels_ || surface->w != width_ || surface->h != height_) {
        surface_ = surface;
        aim(pixels, surface->w, surface->h, surface->pitch, engine::RasterCanvas::Rows::Fixed);
    }
    return true;
}

bool WindowFrame::retarget() {
    if (!x11_) return retargetSurface();
    // The server must have taken the last frame before the pixel loop draws into it again.
    if (!x11_->waitIdle()) {
        dropX11("the X server did not take a frame");
        return retargetSurface();
    }
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    if (width <= 0 || height <= 0) return false;
    if (width != x11_->width() || height != x11_->height()) {
        std::string why;
        if (!x11_->resize(width, height, why)) {
            dropX11(why);
            return retargetSurface();
        }
    }
    if (x11_->pixels() != pixels_ || x11_->width() != width_ || x11_->height() != height_) {
        aim(x11_->pixels(), x11_->width(), x11_->height(), x11_->pitch(),
            engine::RasterCanvas::Rows::Ring);
    }
    return true;
}

void WindowFrame::beginFrame() {
    // Asked every frame: a resized window needs new pixels, and the old ones are gone.
    drawable_ = retarget();
    if (drawable_) canvas_.beginFrame({0, 0, 0, 255});
}

void WindowFrame::endFrame() {
    if (!drawable_) return;
    const std::vector<engine::PixelRect>& changed = canvas_.finishFrame();
    // Only the changed parts travel to the display, and a frame that changed no pixel sends
    // nothing (a picture moved by less than a pixel), unless the window lost what it showed.
    if (showWhole_) {
        shown_.assign(1, SDL_Rect{0, 0, width_, height_});
        showWhole_ = false;
    } else {
        windowRects(changed, box_, width_, height_, shown_);
        if (shown_.empty()) return;
    }
    if (x11_) {
        ringCopies(shown_, RowRing{box_.y, box_.height, canvas_.firstRow()}, copies_);
        x11_->show(copies_);
    } else {
        SDL_UpdateWindowSurfaceRects(window_, shown_.data(), static_cast<int>(shown_.size()));
    }
}

void WindowFrame::finishShowing() {
    if (x11_ && !x11_->waitIdle()) dropX11("the X server did not take a frame");
}

}  // namespace desktop
