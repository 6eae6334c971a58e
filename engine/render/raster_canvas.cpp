#include "engine/render/raster_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Changes are tracked in tiles of this many pixels a side.
constexpr int kTile = 32;
// Beyond this share of changed pixels each damaged tile is drawn whole, and the frame shown whole.
constexpr float kWholeFrameShare = 0.6f;
// Beyond this share a scroll is looked for.
constexpr float kScrollShare = 0.25f;
// Moving a pixel costs about an eighth of drawing it.
constexpr long kMoveCostShare = 8;
// A quad drawn unchanged for this many frames is kept in the picture under what moves.
constexpr uint16_t kSettledFrames = 8;
// Fewer quads than this under what moves are drawn again rather than copied.
constexpr uint32_t kLeastUnder = 2;

PixelRect overlap(const PixelRect& a, const PixelRect& b) {
    PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                std::min(a.y1, b.y1)};
    return r.x0 < r.x1 && r.y0 < r.y1 ? r : PixelRect{};
}

bool isEmpty(const PixelRect& r) { return r.x0 >= r.x1 || r.y0 >= r.y1; }

long areaOf(const PixelRect& r) {
    return isEmpty(r) ? 0 : static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0);
}

// The smallest rectangle holding both (either may be empty).
PixelRect span(const PixelRect& a, const PixelRect& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The smallest rectangle holding the part of `tile` outside `inner` (a part of it).
PixelRect outsidePart(const PixelRect& tile, const PixelRect& inner) {
    if (inner.x0 <= tile.x0 && inner.x1 >= tile.x1) {
        if (inner.y0 > tile.y0 && inner.y1 < tile.y1) return tile;
        return inner.y0 > tile.y0 ? PixelRect{tile.x0, tile.y0, tile.x1, inner.y0}
                                  : PixelRect{tile.x0, inner.y1, tile.x1, tile.y1};
    }
    if (inner.y0 <= tile.y0 && inner.y1 >= tile.y1) {
        if (inner.x0 > tile.x0 && inner.x1 < tile.x1) return tile;
        return inner.x0 > tile.x0 ? PixelRect{tile.x0, tile.y0, inner.x0, tile.y1}
                                  : PixelRect{inner.x1, tile.y0, tile.x1, tile.y1};
    }
    return tile;
}

// The smallest rectangle holding the part of `r` outside `cut` (empty when `cut` holds it).
PixelRect outsideOf(const PixelRect& r, const PixelRect& cut) {
    const PixelRect inner = overlap(r, cut);
    if (inner == r) return PixelRect{};
    return isEmpty(inner) ? r : outsidePart(r, inner);
}

}  // namespace

bool RasterCanvas::Drawn::operator==(const Drawn& o) const {
    return texture == o.texture && version == o.version && source == o.source && color == o.color &&
           blend == o.blend && clip == o.clip && corners[0] == o.corners[0] &&
           corners[1] == o.corners[1] && corners[2] == o.corners[2] && corners[3] == o.corners[3];
}

void RasterCanvas::setTarget(uint32_t* pixels, int width, int height, int pitch, Size logicalSize,
                             Rows rows) {
    target_.pixels = pixels;
    target_.width = width;
    target_.height = height;
    target_.pitch = pitch;
    target_.firstRow = 0;
    ring_ = rows == Rows::Ring;
    logicalSize_ = logicalSize;
    scaleX_ = logicalSize.width > 0.f ? static_cast<float>(width) / logicalSize.width : 1.f;
    scaleY_ = logicalSize.height > 0.f ? static_cast<float>(height) / logicalSize.height : 1.f;
    tilesX_ = (width + kTile - 1) / kTile;
    tilesY_ = (height + kTile - 1) / kTile;
    damage_.assign(static_cast<std::size_t>(tilesX_) * tilesY_, PixelRect{});
    underCount_.assign(damage_.size(), 0);
    heads_.assign(damage_.size(), 0);
    cuts_.assign(damage_.size(), CutRange{});
    under_.clear();
    under_.shrink_to_fit();
    previousAges_.clear();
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
    Drawn d{quad.texture,
            quad.texture ? quad.texture->version() : 0u,
            quad.source,
            {},
            quad.color,
            quad.blend,
            clipPixels(quad),
            {},
            0u};
    if (d.clip.x0 >= d.clip.x1 || d.clip.y0 >= d.clip.y1) return;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        d.corners[i] = {quad.corners[i].x * scaleX_,
                        (logicalSize_.height - quad.corners[i].y) * scaleY_};
        minX = std::min(minX, d.corners[i].x), maxX = std::max(maxX, d.corners[i].x);
        minY = std::min(minY, d.corners[i].y), maxY = std::max(maxY, d.corners[i].y);
    }
    if (!(maxX >= minX && maxY >= minY)) return;  // not a number
    if (placesWholeTexels(d, minX, maxX, minY, maxY)) {
        // An upright picture drawn at its own size shows whole texels on whole pixels: the
        // pixels it covers and the texel each shows depend only on the pixel its corner falls
        // in. Placed on that pixel's corner, it draws the same, and a picture that moved by
        // less than a pixel is the same quad as in the last frame (a slow hop or drift
        // redraws only when its picture moves). An edge on a pixel's centre takes that pixel,
        // in rows as in columns (for a top edge there, float rounding used to decide, and a
        // picture could start with its second texel row).
        const float dx = std::ceil(minX - 0.5f) - minX, dy = std::ceil(minY - 0.5f) - minY;
        for (Vec2& corner : d.corners) corner = {corner.x + dx, corner.y + dy};
        minX += dx, maxX += dx, minY += dy, maxY += dy;
    }
    // A pixel of margin: every pixel the quad can touch lies inside its bounds.
    auto clampTo = [](float v, int hi) { return static_cast<int>(std::clamp(v, 0.f, float(hi))); };
    d.bounds = {std::max(d.clip.x0, clampTo(std::floor(minX) - 1.f, target_.width)),
                std::max(d.clip.y0, clampTo(std::floor(minY) - 1.f, target_.height)),
                std::min(d.clip.x1, clampTo(std::ceil(maxX) + 1.f, target_.width)),
                std::min(d.clip.y1, clampTo(std::ceil(maxY) + 1.f, target_.height))};
    if (d.bounds.x0 >= d.bounds.x1 || d.bounds.y0 >= d.bounds.y1) return;
    d.key = keyOf(d);
    current_.push_back(d);
}

bool RasterCanvas::placesWholeTexels(const Drawn& d, float minX, float maxX, float minY,
                                     float maxY) {
    if (!d.texture) return false;
    auto whole = [](float v) { return v == std::floor(v); };
    const Rect& s = d.source;
    if (!whole(s.origin.x) || !whole(s.origin.y) || !whole(s.size.width) || !whole(s.size.height)) {
        return false;
    }
    // Bottom left, bottom right, top right, top left; y grows down the target.
    const Vec2* c = d.corners;
    const bool upright = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x &&
                         c[1].x == c[2].x && c[1].x > c[0].x && c[0].y > c[3].y;
    return upright && std::fabs((maxX - minX) - s.size.width) < 1e-3f &&
           std::fabs((maxY - minY) - s.size.height) < 1e-3f;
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

PixelRect RasterCanvas::tileRect(std::size_t t) const {
    const int tx = static_cast<int>(t % tilesX_) * kTile;
    const int ty = static_cast<int>(t / tilesX_) * kTile;
    return {tx, ty, std::min(target_.width, tx + kTile), std::min(target_.height, ty + kTile)};
}

void RasterCanvas::listTiles(const std::vector<Drawn>& quads, TileLists& lists) {
    // Each quad's tiles, a rectangle of them. How many quads touch each tile is counted on a
    // grid one wider and taller than the tiles: +1 at a rectangle's first tile, -1 past its
    // ends, summed along rows and then down columns.
    const int gridX = tilesX_ + 1;
    tileSpans_.clear();
    grid_.assign(static_cast<std::size_t>(gridX) * (tilesY_ + 1), 0);
    for (const Drawn& d : quads) {
        const PixelRect& r = d.bounds;
        if (isEmpty(r)) {
            tileSpans_.push_back({0, 0, 0, 0});
            continue;
        }
        const TileSpan span{static_cast<uint16_t>(r.x0 / kTile),
                            static_cast<uint16_t>(r.y0 / kTile),
                            static_cast<uint16_t>((r.x1 - 1) / kTile + 1),
                            static_cast<uint16_t>((r.y1 - 1) / kTile + 1)};
        tileSpans_.push_back(span);
        grid_[span.y0 * gridX + span.x0] += 1;
        grid_[span.y0 * gridX + span.x1] -= 1;
        grid_[span.y1 * gridX + span.x0] -= 1;
        grid_[span.y1 * gridX + span.x1] += 1;
    }
    lists.start.resize(damage_.size() + 1);
    lists.start[0] = 0;
    for (int ty = 0; ty < tilesY_; ++ty) {
        int32_t* row = grid_.data() + static_cast<std::size_t>(ty) * gridX;
        const int32_t* above = ty > 0 ? row - gridX : nullptr;
        int32_t along = 0;
        for (int tx = 0; tx < tilesX_; ++tx) {
            along += row[tx];
            row[tx] = along + (above ? above[tx] : 0);
            const std::size_t t = static_cast<std::size_t>(ty) * tilesX_ + tx;
            lists.start[t + 1] = lists.start[t] + static_cast<uint32_t>(row[tx]);
        }
    }
    lists.items.resize(lists.start.back());
    fill_.assign(lists.start.begin(), lists.start.end() - 1);
    for (uint32_t i = 0; i < quads.size(); ++i) {
        const TileSpan& span = tileSpans_[i];
        for (int ty = span.y0; ty < span.y1; ++ty) {
            uint32_t* next = fill_.data() + static_cast<std::size_t>(ty) * tilesX_;
            for (int tx = span.x0; tx < span.x1; ++tx) lists.items[next[tx]++] = i;
        }
    }
}

uint32_t RasterCanvas::keyOf(const Drawn& d) {
    // A few of the values that tell quads apart most often, each turned by its own amount
    // (their bits: an equal -0 and 0 only look different, which costs a redraw). Kept short:
    // every quad pays for it, and quads with the same key are compared in full anyway.
    auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    const auto address = static_cast<uint32_t>(reinterpret_cast<std::uintptr_t>(d.texture));
    return address ^ std::rotl(bits(d.source.origin.x), 5) ^
           std::rotl(bits(d.source.origin.y), 11) ^
           std::rotl(std::bit_cast<uint32_t>(d.color), 17) ^ std::rotl(bits(d.corners[0].x), 23) ^
           std::rotl(bits(d.corners[2].x), 29);
}

bool RasterCanvas::sameQuad(const Drawn& now, const Drawn& before, int dy) const {
    if (now.key != before.key) return false;
    if (dy == 0) return now == before;
    // Only unclipped quads move with the picture: a clip stays where it is.
    const PixelRect whole{0, 0, target_.width, target_.height};
    if (!(now.texture == before.texture && now.version == before.version &&
          now.source == before.source && now.color == before.color && now.blend == before.blend &&
          now.clip == whole && before.clip == whole)) {
        return false;
    }
    // Moved by exactly `dy`: the pixel loop then finds the same rows of the picture.
    constexpr float kExact = 1 << 20;  // whole steps below this are exact in a float
    for (int k = 0; k < 4; ++k) {
        const Vec2 a = now.corners[k], b = before.corners[k];
        if (a.x != b.x || std::fabs(b.y) >= kExact ||
            static_cast<double>(a.y) - static_cast<double>(b.y) != dy) {
            return false;
        }
    }
    return true;
}

void RasterCanvas::matchQuads(int dy, std::vector<int32_t>& match) {
    // How far ahead a quad that came or went is looked for.
    constexpr std::size_t kLookAhead = 8;
    const std::size_t n = current_.size(), m = previous_.size();
    match.assign(n, -1);
    auto same = [&](std::size_t i, std::size_t j) {
        return sameQuad(current_[i], previous_[j], dy);
    };
    std::size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (same(i, j)) {
            match[i++] = static_cast<int32_t>(j++);
            continue;
        }
        // Quads of the last frame gone before this one?
        std::size_t ahead = 1;
        while (ahead <= kLookAhead && j + ahead < m && !same(i, j + ahead)) ++ahead;
        if (ahead <= kLookAhead && j + ahead < m) {
            j += ahead;
            match[i++] = static_cast<int32_t>(j++);
            continue;
        }
        // This quad is new or changed; the last frame's one is still to come if it shows
        // a little further on (quads were added before it), else it changed or went.
        bool comesLater = false;
        for (std::size_t k = 1; k <= kLookAhead && i + k < n && !comesLater; ++k) {
            comesLater = same(i + k, j);
        }
        ++i;
        if (!comesLater) ++j;
    }
}

long RasterCanvas::findChanges(const TileLists& beforeTiles, const std::vector<Drawn>& before,
                               const std::vector<int32_t>& match, std::vector<PixelRect>& damage,
                               std::vector<uint32_t>* heads) {
    // A tile's pixels follow from the quads that touch it, in order. Where the two frames'
    // lists agree at their start and at their end, the quads in between (this frame's and
    // the last one's) are the only ones that differ: a pixel none of them reaches is drawn
    // by the same quads in the same order as before, so only their bounds need drawing
    // again. A quad that comes or goes anywhere in the order costs only its own bounds.
    long total = 0;
    damage.resize(damage_.size());
    for (std::size_t t = 0; t < damage.size(); ++t) {
        const uint32_t* now = currentTiles_.items.data() + currentTiles_.start[t];
        const uint32_t* then = beforeTiles.items.data() + beforeTiles.start[t];
        const uint32_t n = currentTiles_.start[t + 1] - currentTiles_.start[t];
        const uint32_t m = beforeTiles.start[t + 1] - beforeTiles.start[t];
        uint32_t head = 0;
        auto same = [&](uint32_t a, uint32_t b) { return match[a] == static_cast<int32_t>(b); };
        while (head < n && head < m && same(now[head], then[head])) ++head;
        if (heads) (*heads)[t] = head;
        if (head == n && head == m) {
            damage[t] = PixelRect{};
            continue;
        }
        uint32_t tail = 0;
        while (tail < n - head && tail < m - head && same(now[n - 1 - tail], then[m - 1 - tail])) {
            ++tail;
        }
        PixelRect area{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
        auto add = [&area](const PixelRect& b) {
            area.x0 = std::min(area.x0, b.x0), area.y0 = std::min(area.y0, b.y0);
            area.x1 = std::max(area.x1, b.x1), area.y1 = std::max(area.y1, b.y1);
        };
        for (uint32_t k = head; k < n - tail; ++k) add(current_[now[k]].bounds);
        for (uint32_t k = head; k < m - tail; ++k) add(before[then[k]].bounds);
        PixelRect d = overlap(area, tileRect(t));
        // Where a quad both frames end with overwrites the pixels whole (a panel over a
        // screen that changes), they show it and what lies over it, the same as before.
        for (uint32_t k = n; k > n - tail && !isEmpty(d); --k)
            d = outsideOf(d, coverOf(now[k - 1]));
        damage[t] = d;
        total += areaOf(d);
    }
    return total;
}

int RasterCanvas::scrollCandidate() const {
    // The first quads that changed, each paired with the nearest quad in the last frame's
    // order that it equals moved by whole rows; the move most of them made wins (a picture
    // repeated elsewhere, such as a row of the same buttons, is further away in the order).
    constexpr int kTries = 8;
    constexpr std::ptrdiff_t kNear = 16;
    struct Vote {
        int dy, count;
    };
    Vote votes[kTries];
    int voteCount = 0;
    const auto m = static_cast<std::ptrdiff_t>(previous_.size());
    auto movedBy = [this](const Drawn& now, std::ptrdiff_t j) {
        const float moved = now.corners[0].y - previous_[j].corners[0].y;
        if (moved == 0.f || !(std::fabs(moved) < static_cast<float>(target_.height)) ||
            moved != std::floor(moved) || !sameQuad(now, previous_[j], static_cast<int>(moved))) {
            return 0;
        }
        return static_cast<int>(moved);
    };
    int tries = 0;
    for (std::size_t i = 0; i < current_.size() && tries < kTries; ++i) {
        if (match_[i] >= 0) continue;
        ++tries;
        const auto at = static_cast<std::ptrdiff_t>(i);
        int dy = 0;
        for (std::ptrdiff_t k = 0; k <= 2 * kNear && dy == 0; ++k) {
            const std::ptrdiff_t j = at + (k % 2 ? (k + 1) / 2 : -k / 2);
            if (j >= 0 && j < m) dy = movedBy(current_[i], j);
        }
        if (dy == 0) continue;
        Vote* v =
            std::find_if(votes, votes + voteCount, [dy](const Vote& o) { return o.dy == dy; });
        if (v == votes + voteCount) *(v = votes + voteCount++) = {dy, 0};
        ++v->count;
    }
    const Vote* best = std::max_element(
        votes, votes + voteCount, [](const Vote& a, const Vote& b) { return a.count < b.count; });
    return best != votes + voteCount ? best->dy : 0;
}

void RasterCanvas::tryScroll() {
    const int dy = scrollCandidate();
    if (dy == 0) return;
    matchQuads(dy, scrollMatch_);
    // The pixels to move: under the quads that moved, where the last frame had them.
    PixelRect moved;
    for (std::size_t i = 0; i < current_.size(); ++i) {
        if (scrollMatch_[i] >= 0) moved = span(moved, current_[i].bounds);
    }
    // The rows whose last-frame row lies dy rows away inside the target: the others are
    // uncovered.
    const PixelRect band{0, std::max(0, dy), target_.width,
                         std::min(target_.height, target_.height + dy)};
    const PixelRect under = overlap(moved, band);
    if (isEmpty(under)) return;
    // Inside the moved area a pixel is drawn again only where this frame's quads differ from
    // the last frame's moved by dy; outside it, where they differ from the last frame's.
    scrolled_ = previous_;
    for (Drawn& d : scrolled_) {
        d.bounds = overlap({d.bounds.x0, d.bounds.y0 + dy, d.bounds.x1, d.bounds.y1 + dy},
                           {0, 0, target_.width, target_.height});
    }
    listTiles(scrolled_, scrolledTiles_);
    findChanges(scrolledTiles_, scrolled_, scrollMatch_, scrollDamage_);
    // Fixed rows are moved under the quads that moved. A ring can instead be turned, which
    // moves every row and no pixel: the cheaper way wins (a dragged map turns it, a panel
    // sliding over a still screen moves its own rows).
    long best = damagedArea_;
    auto consider = [&](const PixelRect& area, bool turnsRing) {
        const long cost = damageAfterMove(area, turnsRing, best);
        if (cost >= best) return;
        best = cost;
        bestDamage_.swap(moveDamage_);
        scrollDy_ = dy, scrollArea_ = area, turnsRing_ = turnsRing;
    };
    if (ring_) consider(band, true);
    if (!(ring_ && under == band)) consider(under, false);
    if (scrollDy_ == 0) return;
    damage_.swap(bestDamage_);
    damagedArea_ = best;
}

long RasterCanvas::damageAfterMove(const PixelRect& area, bool turnsRing, long limit) {
    // Turning a ring moves no pixel.
    long total = turnsRing ? 0 : areaOf(area) / kMoveCostShare;
    moveDamage_.resize(damage_.size());
    for (std::size_t t = 0; t < damage_.size(); ++t) {
        const PixelRect tile = tileRect(t);
        const PixelRect inside = overlap(tile, area);
        const PixelRect& moved = scrollDamage_[t];
        PixelRect& d = moveDamage_[t];
        // Outside the area a turned ring brings round rows of the last frame's other end:
        // drawn whole. Rows left in place hold the last frame's pixels.
        if (isEmpty(inside)) {
            d = turnsRing ? tile : damage_[t];
        } else if (inside == tile) {
            d = moved;
        } else {
            const PixelRect outside = outsidePart(tile, inside);
            d = span(turnsRing ? outside : overlap(damage_[t], outside), overlap(moved, inside));
        }
        total += areaOf(d);
        if (total >= limit) return limit;
    }
    return total;
}

void RasterCanvas::moveRows() {
    // Rows are moved away from where they come from first, so none is overwritten unread.
    const PixelRect& a = scrollArea_;
    const std::size_t bytes = static_cast<std::size_t>(a.x1 - a.x0) * sizeof(uint32_t);
    auto row = [this, &a](int y) { return rasterRow(target_, y) + a.x0; };
    if (scrollDy_ > 0) {
        for (int y = a.y1 - 1; y >= a.y0; --y) std::memcpy(row(y), row(y - scrollDy_), bytes);
    } else {
        for (int y = a.y0; y < a.y1; ++y) std::memcpy(row(y), row(y - scrollDy_), bytes);
    }
}

void RasterCanvas::collectRects() {
    rects_.clear();
    rectCuts_.clear();
    // Tiles join only where one cut suits them all (see cuts_).
    auto meet = [](const CutRange& a, const CutRange& b, CutRange& both) {
        both = {std::max(a.lo, b.lo), std::min(a.hi, b.hi), a.covered};
        return a.covered == b.covered && both.lo <= both.hi;
    };
    // The same columns right under a rectangle of the row above grow it downwards.
    auto emit = [&](const PixelRect& r, const CutRange& cut) {
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            const PixelRect& o = rects_[i];
            CutRange both;
            if (o.x0 == r.x0 && o.x1 == r.x1 && o.y1 == r.y0 && meet(rectCuts_[i], cut, both)) {
                rects_[i].y1 = r.y1;
                rectCuts_[i] = both;
                return;
            }
        }
        rects_.push_back(r);
        rectCuts_.push_back(cut);
    };
    for (int ty = 0; ty < tilesY_; ++ty) {
        const std::size_t first = static_cast<std::size_t>(ty) * tilesX_;
        const PixelRect* row = damage_.data() + first;
        bool open = false;
        PixelRect run;
        CutRange runCut;
        for (int tx = 0; tx < tilesX_; ++tx) {
            const PixelRect& d = row[tx];
            if (d.x0 >= d.x1) {
                if (open) emit(run, runCut);
                open = false;
                continue;
            }
            // Side by side with the same rows: one rectangle.
            CutRange both;
            if (open && run.x1 == d.x0 && run.y0 == d.y0 && run.y1 == d.y1 &&
                meet(runCut, cuts_[first + tx], both)) {
                run.x1 = d.x1;
                runCut = both;
                continue;
            }
            if (open) emit(run, runCut);
            run = d;
            runCut = cuts_[first + tx];
            open = true;
        }
        if (open) emit(run, runCut);
    }
}

void RasterCanvas::ageQuads(bool paired) {
    ages_.assign(current_.size(), 0);
    if (!paired) {
        std::fill(underCount_.begin(), underCount_.end(), 0);
    } else {
        for (std::size_t i = 0; i < current_.size(); ++i) {
            if (match_[i] < 0) continue;
            const uint16_t before = previousAges_[static_cast<std::size_t>(match_[i])];
            ages_[i] = before < kSettledFrames ? before + 1 : kSettledFrames;
        }
        // under_ holds a tile's first quads while they stay the first ones, in order.
        for (std::size_t t = 0; t < underCount_.size(); ++t) {
            if (heads_[t] < underCount_[t]) underCount_[t] = 0;
        }
    }
}

const PixelRect& RasterCanvas::coverOf(uint32_t i) {
    if (coverKnown_[i]) return covers_[i];
    coverKnown_[i] = 1;
    PixelRect& box = covers_[i];
    const Drawn& d = current_[i];
    // Pictures smaller than two tiles a side (a candy) would spare little.
    if (!d.texture || d.color.a != 255 || d.blend != BlendMode::Alpha ||
        d.bounds.x1 - d.bounds.x0 < 2 * kTile || d.bounds.y1 - d.bounds.y0 < 2 * kTile) {
        return box;
    }
    // An axis-aligned rectangle (any quarter turn or mirror).
    const Vec2 e1 = d.corners[1] - d.corners[0], e2 = d.corners[3] - d.corners[0];
    if (!((e1.y == 0.f && e2.x == 0.f) || (e1.x == 0.f && e2.y == 0.f))) return box;
    const TexelRect opaque = pictures_.opaqueInside(*d.texture);
    const float u0 = std::max(static_cast<float>(opaque.x0), d.source.minX());
    const float u1 = std::min(static_cast<float>(opaque.x1), d.source.maxX());
    const float v0 = std::max(static_cast<float>(opaque.y0), d.source.minY());
    const float v1 = std::min(static_cast<float>(opaque.y1), d.source.maxY());
    if (!(u0 < u1 && v0 < v1) || d.source.size.width <= 0.f || d.source.size.height <= 0.f) {
        return box;
    }
    // The opaque inside in target pixels: s across and t up the source rectangle.
    const float s0 = (u0 - d.source.minX()) / d.source.size.width;
    const float s1 = (u1 - d.source.minX()) / d.source.size.width;
    const float t0 = (d.source.maxY() - v1) / d.source.size.height;
    const float t1 = (d.source.maxY() - v0) / d.source.size.height;
    const Vec2 a = d.corners[0] + e1 * s0 + e2 * t0, b = d.corners[0] + e1 * s1 + e2 * t1;
    // A pixel of margin on each side: every pixel centre left inside samples an opaque texel.
    auto in = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
    const PixelRect inside{
        in(std::ceil(std::min(a.x, b.x) + 1.f)), in(std::ceil(std::min(a.y, b.y) + 1.f)),
        in(std::floor(std::max(a.x, b.x) - 1.f)), in(std::floor(std::max(a.y, b.y) - 1.f))};
    box = overlap(overlap(inside, d.clip), d.bounds);
    return box;
}

void RasterCanvas::prepareUnder() {
    for (std::size_t t = 0; t < damage_.size(); ++t) {
        cuts_[t] = CutRange{};
        const PixelRect& damage = damage_[t];
        if (isEmpty(damage)) continue;
        const uint32_t* now = currentTiles_.items.data() + currentTiles_.start[t];
        const uint32_t n = currentTiles_.start[t + 1] - currentTiles_.start[t];
        uint32_t settled = 0;
        while (settled < n && ages_[now[settled]] >= kSettledFrames) ++settled;
        // The topmost quad that overwrites the whole damage: nothing under it counts. It is
        // looked for only where it leaves fewer quads to draw than starting over under_, and
        // above the first quad (what a tile drawn whole starts with anyway).
        const uint32_t lowest = std::max(settled >= kLeastUnder ? settled : 0u, 1u);
        uint32_t top = n;
        auto holds = [&damage](const PixelRect& c) {
            return c.x0 <= damage.x0 && c.y0 <= damage.y0 && c.x1 >= damage.x1 && c.y1 >= damage.y1;
        };
        for (; top > lowest; --top) {
            if (holds(current_[now[top - 1]].bounds) && holds(coverOf(now[top - 1]))) break;
        }
        if (top > lowest) {
            cuts_[t] = {now[top - 1], now[top - 1], true};
            continue;
        }
        if (settled < kLeastUnder) continue;
        if (under_.empty()) {
            under_.assign(static_cast<std::size_t>(target_.width) * target_.height, 0u);
            std::fill(underCount_.begin(), underCount_.end(), 0);
            underTarget_ = RasterTarget{};
            underTarget_.pixels = under_.data();
            underTarget_.width = target_.width;
            underTarget_.height = target_.height;
            underTarget_.pitch = target_.width * static_cast<int>(sizeof(uint32_t));
        }
        underTarget_.allowAvx2 = target_.allowAvx2;
        const PixelRect tile = tileRect(t);
        uint32_t& held = underCount_[t];
        if (held == 0) {
            underTarget_.clipX0 = tile.x0, underTarget_.clipY0 = tile.y0;
            underTarget_.clipX1 = tile.x1, underTarget_.clipY1 = tile.y1;
            rasterClear(underTarget_, background_);
        }
        // Quads that settled since are added on top of what it holds.
        for (; held < settled; ++held) {
            const Drawn& d = current_[now[held]];
            const PixelRect c = overlap(tile, d.clip);
            if (isEmpty(c)) continue;
            underTarget_.clipX0 = c.x0, underTarget_.clipY0 = c.y0;
            underTarget_.clipX1 = c.x1, underTarget_.clipY1 = c.y1;
            drawOne(underTarget_, d);
        }
        cuts_[t] = {now[settled - 1] + 1, settled < n ? now[settled] : UINT32_MAX};
    }
}

bool RasterCanvas::opaqueBox(const Drawn& d, PixelRect& box) const {
    if (!d.texture || !d.texture->isOpaque() || d.color.a != 255 || d.blend != BlendMode::Alpha) {
        return false;
    }
    // An axis-aligned rectangle (any quarter turn or mirror).
    const Vec2 e1 = d.corners[1] - d.corners[0], e2 = d.corners[3] - d.corners[0];
    if (!((e1.y == 0.f && e2.x == 0.f) || (e1.x == 0.f && e2.y == 0.f))) return false;
    const float x0 = std::min({d.corners[0].x, d.corners[1].x, d.corners[3].x});
    const float x1 = std::max({d.corners[0].x, d.corners[1].x, d.corners[3].x});
    const float y0 = std::min({d.corners[0].y, d.corners[1].y, d.corners[3].y});
    const float y1 = std::max({d.corners[0].y, d.corners[1].y, d.corners[3].y});
    // The pixels wholly inside it: their centres are, so it draws every one of them.
    auto in = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
    box = {std::max(d.clip.x0, in(std::ceil(x0))), std::max(d.clip.y0, in(std::ceil(y0))),
           std::min(d.clip.x1, in(std::floor(x1))), std::min(d.clip.y1, in(std::floor(y1)))};
    return true;
}

void RasterCanvas::clearUncovered(const PixelRect& rect) {
    // Where the opaque pictures drawn first lie, every pixel is overwritten whole; the
    // background is filled in around them only (map tiles side by side need no fill at all).
    edges_.assign({rect.y0, rect.y1});
    for (const PixelRect& b : opaque_) edges_.insert(edges_.end(), {b.y0, b.y1});
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    for (std::size_t e = 0; e + 1 < edges_.size(); ++e) {
        const int ya = edges_[e], yb = edges_[e + 1];
        if (ya < rect.y0 || yb > rect.y1) continue;
        spans_.clear();
        for (const PixelRect& b : opaque_) {
            if (b.y0 <= ya && b.y1 >= yb) spans_.push_back(b);
        }
        std::sort(spans_.begin(), spans_.end(),
                  [](const PixelRect& a, const PixelRect& b) { return a.x0 < b.x0; });
        int x = rect.x0;
        auto fill = [&](int x0, int x1) {
            if (x0 >= x1) return;
            target_.clipX0 = x0, target_.clipY0 = ya, target_.clipX1 = x1, target_.clipY1 = yb;
            rasterClear(target_, background_);
        };
        for (const PixelRect& b : spans_) {
            fill(x, std::min(b.x0, rect.x1));
            x = std::max(x, b.x1);
        }
        fill(x, rect.x1);
    }
}

void RasterCanvas::drawOne(RasterTarget& target, const Drawn& d) {
    RasterImage picture;
    if (d.texture) picture = pictures_.picture(*d.texture);
    rasterQuad(target, d.corners, d.texture ? &picture : nullptr, d.source, d.color, d.blend);
}

void RasterCanvas::drawRect(const PixelRect& rect, const CutRange& cut) {
    auto touches = [&](const Drawn& d) {
        return d.bounds.x0 < rect.x1 && rect.x0 < d.bounds.x1 && d.bounds.y0 < rect.y1 &&
               rect.y0 < d.bounds.y1;
    };
    // The quads from `first` on, each clipped to the rectangle and its own clip.
    auto drawFrom = [&](std::size_t first) {
        for (std::size_t i = first; i < current_.size(); ++i) {
            const Drawn& d = current_[i];
            if (!touches(d)) continue;
            target_.clipX0 = std::max(rect.x0, d.clip.x0),
            target_.clipY0 = std::max(rect.y0, d.clip.y0);
            target_.clipX1 = std::min(rect.x1, d.clip.x1),
            target_.clipY1 = std::min(rect.y1, d.clip.y1);
            drawOne(target_, d);
        }
    };
    if (cut.covered) {
        coveredPixels_ += areaOf(rect);
        drawFrom(cut.lo);
        return;
    }
    if (cut.lo > 0) {
        underPixels_ += areaOf(rect);
        const std::size_t bytes = static_cast<std::size_t>(rect.x1 - rect.x0) * sizeof(uint32_t);
        for (int y = rect.y0; y < rect.y1; ++y) {
            std::memcpy(rasterRow(target_, y) + rect.x0,
                        under_.data() + static_cast<std::size_t>(y) * target_.width + rect.x0,
                        bytes);
        }
        drawFrom(cut.lo);
        return;
    }
    // The opaque pictures drawn before anything else: under them no fill is needed.
    opaque_.clear();
    for (const Drawn& d : current_) {
        if (!touches(d)) continue;
        PixelRect box;
        if (!opaqueBox(d, box)) break;
        box = {std::max(box.x0, rect.x0), std::max(box.y0, rect.y0), std::min(box.x1, rect.x1),
               std::min(box.y1, rect.y1)};
        if (box.x0 < box.x1 && box.y0 < box.y1) opaque_.push_back(box);
    }
    clearUncovered(rect);
    drawFrom(0);
}

const std::vector<PixelRect>& RasterCanvas::finishFrame() {
    rects_.clear();
    if (!target_.pixels) return rects_;
    const bool whole = drawWhole_ || !incremental_ || !(background_ == previousBackground_);
    bool showWhole = whole;
    listTiles(current_, currentTiles_);
    covers_.assign(current_.size(), PixelRect{});
    coverKnown_.assign(current_.size(), 0);
    scrollDy_ = 0;
    const float frameArea = static_cast<float>(target_.width) * target_.height;
    const bool paired = !whole;
    if (paired) {
        matchQuads(0, match_);
        damagedArea_ = findChanges(previousTiles_, previous_, match_, damage_, &heads_);
    }
    ageQuads(paired);
    if (paired) {
        if (static_cast<float>(damagedArea_) > kScrollShare * frameArea) tryScroll();
        if (static_cast<float>(damagedArea_) > kWholeFrameShare * frameArea) {
            // Shown whole, and each damaged tile drawn whole (from what lies under what moves
            // where it can be): fewer, larger rectangles. Tiles that did not change are left.
            showWhole = true;
            for (std::size_t t = 0; t < damage_.size(); ++t) {
                if (!isEmpty(damage_[t])) damage_[t] = tileRect(t);
            }
        }
        prepareUnder();
        collectRects();
    } else {
        rects_.assign(1, PixelRect{0, 0, target_.width, target_.height});
        rectCuts_.assign(1, CutRange{});
    }
    const std::vector<PixelRect>* changed = &rects_;
    if (scrollDy_ != 0 && turnsRing_) {
        // Last frame's row y - dy becomes row y where it is stored; every row of the picture
        // is then shown in a new place.
        const int h = target_.height;
        target_.firstRow = ((target_.firstRow - scrollDy_) % h + h) % h;
        changed_.assign(1, PixelRect{0, 0, target_.width, h});
        changed = &changed_;
    } else if (scrollDy_ != 0) {
        moveRows();
        // What the move left in place, and the parts of what is drawn again outside it, so
        // no changed pixel is listed twice (a window sends each one once).
        const PixelRect& a = scrollArea_;
        changed_.assign(1, a);
        for (const PixelRect& r : rects_) {
            const int y0 = std::max(r.y0, a.y0), y1 = std::min(r.y1, a.y1);
            for (const PixelRect& piece : {PixelRect{r.x0, r.y0, r.x1, std::min(r.y1, a.y0)},
                                           PixelRect{r.x0, std::max(r.y0, a.y1), r.x1, r.y1},
                                           PixelRect{r.x0, y0, std::min(r.x1, a.x0), y1},
                                           PixelRect{std::max(r.x0, a.x1), y0, r.x1, y1}}) {
                if (!isEmpty(piece)) changed_.push_back(piece);
            }
        }
        changed = &changed_;
    }
    if (showWhole) {
        changed_.assign(1, PixelRect{0, 0, target_.width, target_.height});
        changed = &changed_;
    }
    underPixels_ = coveredPixels_ = 0;
    for (std::size_t i = 0; i < rects_.size(); ++i) drawRect(rects_[i], rectCuts_[i]);
    target_.clipX0 = target_.clipY0 = 0;
    target_.clipX1 = target_.clipY1 = 1 << 30;

    previous_.swap(current_);
    previousAges_.swap(ages_);
    std::swap(previousTiles_, currentTiles_);
    keep_.clear();
    for (const Drawn& d : previous_) {
        if (d.texture && (keep_.empty() || keep_.back().get() != d.texture)) {
            keep_.emplace_back(const_cast<Texture*>(d.texture));
        }
    }
    previousBackground_ = background_;
    drawWhole_ = false;
    return *changed;
}

Color4B RasterCanvas::pixel(int x, int y) const {
    if (!target_.pixels || x < 0 || y < 0 || x >= target_.width || y >= target_.height) {
        return {0, 0, 0, 0};
    }
    const uint32_t v = rasterRow(target_, y)[x];
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
            static_cast<uint8_t>(v >> 24)};
}

}  // namespace engine
