#include "engine/render/raster_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Changes are tracked in tiles of this many pixels a side.
constexpr int kTile = 32;
// Beyond this share of changed tiles the frame is drawn whole, which is cheaper.
constexpr float kWholeFrameShare = 0.6f;

}  // namespace

bool RasterCanvas::Drawn::operator==(const Drawn& o) const {
    return texture == o.texture && version == o.version && source == o.source && color == o.color &&
           blend == o.blend && clip == o.clip && corners[0] == o.corners[0] &&
           corners[1] == o.corners[1] && corners[2] == o.corners[2] && corners[3] == o.corners[3];
}

void RasterCanvas::setTarget(uint32_t* pixels, int width, int height, int pitch, Size logicalSize) {
    target_.pixels = pixels;
    target_.width = width;
    target_.height = height;
    target_.pitch = pitch;
    logicalSize_ = logicalSize;
    scaleX_ = logicalSize.width > 0.f ? static_cast<float>(width) / logicalSize.width : 1.f;
    scaleY_ = logicalSize.height > 0.f ? static_cast<float>(height) / logicalSize.height : 1.f;
    tilesX_ = (width + kTile - 1) / kTile;
    tilesY_ = (height + kTile - 1) / kTile;
    dirtyTiles_.assign(static_cast<std::size_t>(tilesX_) * tilesY_, 0);
    previous_.clear();
    previousTiles_ = TileLists();
    keep_.clear();
    drawWhole_ = true;
}

void RasterCanvas::beginFrame(Color4B background) {
    background_ = background;
    current_.clear();
}

void RasterCanvas::draw(const Quad& quad) {
    if (!target_.pixels || quad.color.a == 0) return;
    if (quad.texture && (!quad.texture->surface() || !quad.texture->surface()->pixels)) return;
    Drawn d{quad.texture,     quad.texture ? quad.texture->version() : 0u,
            quad.source,      {},
            quad.color,       quad.blend,
            clipPixels(quad), {}};
    if (d.clip.x0 >= d.clip.x1 || d.clip.y0 >= d.clip.y1) return;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        d.corners[i] = {quad.corners[i].x * scaleX_,
                        (logicalSize_.height - quad.corners[i].y) * scaleY_};
        minX = std::min(minX, d.corners[i].x), maxX = std::max(maxX, d.corners[i].x);
        minY = std::min(minY, d.corners[i].y), maxY = std::max(maxY, d.corners[i].y);
    }
    if (!(maxX >= minX && maxY >= minY)) return;  // not a number
    // A pixel of margin: every pixel the quad can touch lies inside its bounds.
    auto clampTo = [](float v, int hi) { return static_cast<int>(std::clamp(v, 0.f, float(hi))); };
    d.bounds = {std::max(d.clip.x0, clampTo(std::floor(minX) - 1.f, target_.width)),
                std::max(d.clip.y0, clampTo(std::floor(minY) - 1.f, target_.height)),
                std::min(d.clip.x1, clampTo(std::ceil(maxX) + 1.f, target_.width)),
                std::min(d.clip.y1, clampTo(std::ceil(maxY) + 1.f, target_.height))};
    if (d.bounds.x0 >= d.bounds.x1 || d.bounds.y0 >= d.bounds.y1) return;
    current_.push_back(d);
}

PixelRect RasterCanvas::clipPixels(const Quad& quad) const {
    if (!quad.clipped) return {0, 0, target_.width, target_.height};
    // Pixel x is inside when its centre x + 0.5 is: the rule quads themselves are drawn by.
    auto edge = [](float v, int hi) {
        return static_cast<int>(std::clamp(std::ceil(v - 0.5f), 0.f, float(hi)));
    };
    const Rect& c = quad.clip;
    return {edge(c.minX() * scaleX_, target_.width),
            edge((logicalSize_.height - c.maxY()) * scaleY_, target_.height),
            edge(c.maxX() * scaleX_, target_.width),
            edge((logicalSize_.height - c.minY()) * scaleY_, target_.height)};
}

void RasterCanvas::listTiles(const std::vector<Drawn>& quads, TileLists& lists) {
    lists.start.assign(dirtyTiles_.size() + 1, 0);
    auto forEachTile = [this](const PixelRect& r, auto&& visit) {
        for (int ty = r.y0 / kTile; ty <= (r.y1 - 1) / kTile; ++ty) {
            for (int tx = r.x0 / kTile; tx <= (r.x1 - 1) / kTile; ++tx) {
                visit(static_cast<std::size_t>(ty) * tilesX_ + tx);
            }
        }
    };
    for (const Drawn& d : quads)
        forEachTile(d.bounds, [&](std::size_t t) { ++lists.start[t + 1]; });
    for (std::size_t t = 1; t < lists.start.size(); ++t) lists.start[t] += lists.start[t - 1];
    lists.items.resize(lists.start.back());
    fill_.assign(lists.start.begin(), lists.start.end() - 1);
    for (uint32_t i = 0; i < quads.size(); ++i) {
        forEachTile(quads[i].bounds, [&](std::size_t t) { lists.items[fill_[t]++] = i; });
    }
}

void RasterCanvas::findChanges() {
    // A tile's pixels follow from the quads that touch it, in order: a tile is drawn again
    // exactly when that list differs, so a quad that comes or goes anywhere in the order
    // costs only the tiles it touches.
    for (std::size_t t = 0; t < dirtyTiles_.size(); ++t) {
        const uint32_t* now = currentTiles_.items.data() + currentTiles_.start[t];
        const uint32_t* before = previousTiles_.items.data() + previousTiles_.start[t];
        const uint32_t count = currentTiles_.start[t + 1] - currentTiles_.start[t];
        bool same = count == previousTiles_.start[t + 1] - previousTiles_.start[t];
        for (uint32_t k = 0; same && k < count; ++k)
            same = current_[now[k]] == previous_[before[k]];
        dirtyTiles_[t] = same ? 0 : 1;
    }
}

void RasterCanvas::collectRects() {
    rects_.clear();
    for (int ty = 0; ty < tilesY_; ++ty) {
        const uint8_t* row = dirtyTiles_.data() + static_cast<std::size_t>(ty) * tilesX_;
        for (int tx = 0; tx < tilesX_;) {
            if (!row[tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < tilesX_ && row[end]) ++end;
            const PixelRect r{tx * kTile, ty * kTile, std::min(target_.width, end * kTile),
                              std::min(target_.height, (ty + 1) * kTile)};
            // The same run as in the row above grows that rectangle downwards.
            auto above = std::find_if(rects_.begin(), rects_.end(), [&](const PixelRect& o) {
                return o.x0 == r.x0 && o.x1 == r.x1 && o.y1 == r.y0;
            });
            if (above != rects_.end()) {
                above->y1 = r.y1;
            } else {
                rects_.push_back(r);
            }
            tx = end;
        }
    }
}

bool RasterCanvas::covers(const Drawn& d, const PixelRect& r) const {
    if (!d.texture || !d.texture->isOpaque() || d.color.a != 255 || d.blend != BlendMode::Alpha) {
        return false;
    }
    // An axis-aligned rectangle (any quarter turn or mirror) that contains the whole of `r`.
    const Vec2 e1 = d.corners[1] - d.corners[0], e2 = d.corners[3] - d.corners[0];
    if (!((e1.y == 0.f && e2.x == 0.f) || (e1.x == 0.f && e2.y == 0.f))) return false;
    const float x0 = std::min({d.corners[0].x, d.corners[1].x, d.corners[3].x});
    const float x1 = std::max({d.corners[0].x, d.corners[1].x, d.corners[3].x});
    const float y0 = std::min({d.corners[0].y, d.corners[1].y, d.corners[3].y});
    const float y1 = std::max({d.corners[0].y, d.corners[1].y, d.corners[3].y});
    return x0 <= static_cast<float>(r.x0) && y0 <= static_cast<float>(r.y0) &&
           x1 >= static_cast<float>(r.x1) && y1 >= static_cast<float>(r.y1) && d.clip.x0 <= r.x0 &&
           d.clip.y0 <= r.y0 && d.clip.x1 >= r.x1 && d.clip.y1 >= r.y1;
}

void RasterCanvas::drawOne(const Drawn& d) {
    RasterImage picture;
    if (d.texture) picture = pictures_.picture(*d.texture);
    rasterQuad(target_, d.corners, d.texture ? &picture : nullptr, d.source, d.color, d.blend);
}

void RasterCanvas::drawRect(const PixelRect& rect) {
    auto clipTo = [this](const PixelRect& r) {
        target_.clipX0 = r.x0, target_.clipY0 = r.y0;
        target_.clipX1 = r.x1, target_.clipY1 = r.y1;
    };
    auto touches = [&](const Drawn& d) {
        return d.bounds.x0 < rect.x1 && rect.x0 < d.bounds.x1 && d.bounds.y0 < rect.y1 &&
               rect.y0 < d.bounds.y1;
    };
    bool first = true;
    for (const Drawn& d : current_) {
        if (!touches(d)) continue;
        // Under an opaque picture that covers the rectangle (a background) no fill is needed.
        if (first && !covers(d, rect)) {
            clipTo(rect);
            rasterClear(target_, background_);
        }
        first = false;
        clipTo({std::max(rect.x0, d.clip.x0), std::max(rect.y0, d.clip.y0),
                std::min(rect.x1, d.clip.x1), std::min(rect.y1, d.clip.y1)});
        drawOne(d);
    }
    if (first) {
        clipTo(rect);
        rasterClear(target_, background_);
    }
}

const std::vector<PixelRect>& RasterCanvas::finishFrame() {
    rects_.clear();
    if (!target_.pixels) return rects_;
    bool whole = drawWhole_ || !incremental_ || !(background_ == previousBackground_);
    listTiles(current_, currentTiles_);
    if (!whole) {
        findChanges();
        const auto changed = std::count(dirtyTiles_.begin(), dirtyTiles_.end(), 1);
        whole = static_cast<float>(changed) > kWholeFrameShare * dirtyTiles_.size();
        if (!whole) collectRects();
    }
    if (whole) {
        rects_.assign(1, PixelRect{0, 0, target_.width, target_.height});
    }
    for (const PixelRect& r : rects_) drawRect(r);
    target_.clipX0 = target_.clipY0 = 0;
    target_.clipX1 = target_.clipY1 = 1 << 30;

    previous_.swap(current_);
    std::swap(previousTiles_, currentTiles_);
    keep_.clear();
    for (const Drawn& d : previous_) {
        if (d.texture && (keep_.empty() || keep_.back().get() != d.texture)) {
            keep_.emplace_back(const_cast<Texture*>(d.texture));
        }
    }
    previousBackground_ = background_;
    drawWhole_ = false;
    return rects_;
}

Color4B RasterCanvas::pixel(int x, int y) const {
    if (!target_.pixels || x < 0 || y < 0 || x >= target_.width || y >= target_.height) {
        return {0, 0, 0, 0};
    }
    const auto* row = reinterpret_cast<const uint8_t*>(target_.pixels) + y * target_.pitch;
    uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
            static_cast<uint8_t>(v >> 24)};
}

}  // namespace engine
