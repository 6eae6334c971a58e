// Drawing quads with our own pixel loop into a 32-bit ARGB pixel buffer that
// keeps its pixels between frames: the offscreen renderer's picture, or the
// frame a software window shows. Pictures are read from premultiplied copies of the
// textures, made on their first draw.
//
// A frame's quads are collected and drawn when it ends. Only the parts of the
// frame where the quads differ from the previous frame's are drawn again (a
// candy that moves redraws the rectangle it left and entered, a fading ring its
// own rectangle), and every pixel comes out exactly as if the whole frame had been drawn. A clipped
// quad counts only with the part inside its clip, and a change of clip redraws what it uncovers.
//
// A scroll is drawn by moving pixels: when many quads are the last frame's moved straight up or
// down by the same whole number of pixels (a dragged map, a panel sliding in), the rows under
// them are moved, and only what the move uncovers, what lies over or under them without moving
// (bars over the map, the screen around a panel) and what changed otherwise is drawn again.
// What lies under the opaque inside of a quad that both frames end with is not looked at. The pixel
// loop puts a picture moved by whole rows on exactly the pixels it drew, moved; that does not hold
// across columns, so sideways and part-pixel moves are drawn the usual way.
//
// A target whose rows are a ring (RasterTarget::firstRow) can be scrolled without moving any
// pixel, where that draws less: the ring's first row moves by the scroll instead, so every row
// keeps the pixels it holds and shows them dy rows further down; only the rows that come round the
// ring's end (the uncovered strip) and what changed are drawn. Whoever shows such a target copies
// its rows from where firstRow() says (a window's display); `pixel` reads the picture as shown.
// Pixels someone else reads straight (an SDL surface, the offscreen PNG) keep fixed rows.
//
// What lies under the things that move is kept apart: for each tile, the picture of the
// first quads of its list that have been drawn unchanged for a few frames (a background,
// a board's cells, the candies at rest) is kept in a second picture. A tile drawn again
// starts from a copy of it and draws only the quads after them, so a candy falling over
// the board costs one copy and its own picture instead of every layer under it. A tile
// that a quad's opaque inside covers whole (a panel sliding over the screen) needs neither:
// it is drawn from that quad on.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/raster_pictures.h"
#include "engine/render/renderer.h"
#include "engine/render/software_raster.h"
#include "engine/render/texture.h"

namespace engine {

// A rectangle of whole pixels: x0 <= x < x1, y0 <= y < y1 (y down).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const PixelRect&) const = default;
};

class RasterCanvas {
  public:
    RasterCanvas() = default;
    RasterCanvas(const RasterCanvas&) = delete;
    RasterCanvas& operator=(const RasterCanvas&) = delete;

    // How the target's rows are laid out: row y at `pixels` + y * pitch, or as a ring.
    enum class Rows { Fixed, Ring };
    // Where to draw (0xAARRGGBB pixels, `pitch` bytes a row) and the design points it shows.
    // The next frame is drawn whole; a ring starts with its first row at the top.
    void setTarget(uint32_t* pixels, int width, int height, int pitch, Size logicalSize,
                   Rows rows = Rows::Fixed);
    const RasterTarget& target() const { return target_; }
    // The stored row that holds the picture's top row (0 unless the rows are a ring): row y
    // of the picture is stored in row (y + firstRow()) % height.
    int firstRow() const { return target_.firstRow; }
    Size logicalSize() const { return logicalSize_; }
    // False keeps to the SSE2 pixel loop even where AVX2 exists (tests compare the two).
    void setAllowAvx2(bool allow) { target_.allowAvx2 = allow; }
    // False draws every frame whole (tests compare the two ways).
    void setIncremental(bool incremental) { incremental_ = incremental; }
    // The next frame is drawn whole (the pixels were changed by someone else).
    void invalidate() { drawWhole_ = true; }

    // Starts a frame on a background colour.
    void beginFrame(Color4B background);
    // Adds a quad given in design points (y up).
    void draw(const Quad& quad);
    // Draws the frame; returns the rectangles whose pixels changed (all of the target when
    // drawn whole; none when nothing changed).
    const std::vector<PixelRect>& finishFrame();
    // Colour of one pixel of the picture (x right, y down from the top left, wherever a ring
    // stores it); clear black outside.
    Color4B pixel(int x, int y) const;
    // Rows the last frame moved its picture down by (negative: up) before drawing, by moving
    // its pixels or its ring; 0 when none.
    int scrolledLastFrame() const { return scrollDy_; }
    // Pixels the last frame drew starting from the picture under what moves (see above).
    long underPixelsLastFrame() const { return underPixels_; }
    // Pixels the last frame drew from a quad that covers them whole (see above) on.
    long coveredPixelsLastFrame() const { return coveredPixels_; }

  private:
    struct Drawn {
        const Texture* texture;
        unsigned version;
        Rect source;
        Vec2 corners[4];  // target pixels, y down
        Color4B color;
        BlendMode blend;
        PixelRect clip;    // the pixels the quad may touch: all of the target when unclipped
        PixelRect bounds;  // inside `clip`
        // A mix of a few values that stay the same when the quad is drawn again unchanged or
        // moved by whole rows (never a corner's y; see keyOf): quads whose keys differ are
        // different, so pairing rejects most quads that changed (particles) after one compare.
        uint32_t key;
        bool operator==(const Drawn& o) const;
    };

    // For a damaged tile, the quads drawn over under_: those from any cut in [lo, hi] on
    // touch it exactly where under_ holds none of them; lo 0 when it is drawn whole.
    // `covered`: lo = hi is a quad that overwrites the tile's damage (see coverOf).
    struct CutRange {
        uint32_t lo = 0, hi = 0;
        bool covered = false;
    };

    // For each tile, the quads that touch it in drawing order (indices into a frame's list).
    struct TileLists {
        std::vector<uint32_t> start;  // tile t's quads are items[start[t]] .. items[start[t+1]-1]
        std::vector<uint32_t> items;
    };

    // Tile t's pixels.
    PixelRect tileRect(std::size_t t) const;
    // The pixels whose centres lie inside a clip given in design points (y up).
    PixelRect clipPixels(const Quad& quad) const;
    // Whether `d` is an upright picture of whole texels drawn at its own size, one texel a
    // pixel, its corners spanning [minX, maxX] x [minY, maxY] in target pixels.
    static bool placesWholeTexels(const Drawn& d, float minX, float maxX, float minY, float maxY);
    void listTiles(const std::vector<Drawn>& quads, TileLists& lists);
    // True when `now` is `before` moved down by `dy` whole pixels (0: the same quad).
    bool sameQuad(const Drawn& now, const Drawn& before, int dy) const;
    // Pairs this frame's quads with the last frame's moved by `dy` (see match_).
    void matchQuads(int dy, std::vector<int32_t>& match);
    // Sets each tile's damage: the part of it whose pixels may differ from those of the
    // `before` quads (paired by `match`) drawn in the last frame; returns their total area.
    // `heads`, when given, gets for each tile how many quads its list starts with that are
    // the last frame's in the same order.
    long findChanges(const TileLists& beforeTiles, const std::vector<Drawn>& before,
                     const std::vector<int32_t>& match, std::vector<PixelRect>& damage,
                     std::vector<uint32_t>* heads = nullptr);
    // How long each quad has been drawn unchanged, from match_ (or from now on, when the
    // frames cannot be paired); forgets what under_ holds where it no longer lies under.
    void ageQuads(bool paired);
    // Brings under_ up to date in each damaged tile and says which quads are drawn over it.
    void prepareUnder();
    // A whole-row move some quads that changed made since the last frame; 0 when none.
    int scrollCandidate() const;
    // Moves the picture instead of drawing it again where that draws fewer pixels.
    void tryScroll();
    // Into moveDamage_: each tile's damage when the rows of `area` are moved by the scroll
    // (or, with `turnsRing`, the ring is turned and `area` is every row that stays in
    // view); returns its cost, or `limit` once it reaches that.
    long damageAfterMove(const PixelRect& area, bool turnsRing, long limit);
    void moveRows();
    void collectRects();
    // Draws the quads touching `rect` (clipped to it): from `cut.lo` on over a copy of under_,
    // or all of them over the background when it is 0; when `cut.covered`, quad `cut.lo`
    // overwrites all of `rect`, so nothing is copied or drawn under it.
    void drawRect(const PixelRect& rect, const CutRange& cut);
    // The pixels an opaque, axis-aligned picture draws over whole; false for any other quad.
    bool opaqueBox(const Drawn& d, PixelRect& box) const;
    // The pixels quad `i` of this frame overwrites whatever lies under them: those of an
    // axis-aligned, unfaded picture drawn over the opaque inside of its texture (empty when
    // none).
    const PixelRect& coverOf(uint32_t i);
    // Fills `rect` with the background except under the boxes in opaque_.
    void clearUncovered(const PixelRect& rect);
    void drawOne(RasterTarget& target, const Drawn& d);
    static uint32_t keyOf(const Drawn& d);

    RasterTarget target_;
    RasterPictures pictures_;
    Size logicalSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    Color4B background_;
    Color4B previousBackground_;
    bool incremental_ = true;
    bool ring_ = false;  // the target's rows are a ring
    bool drawWhole_ = true;
    std::vector<Drawn> current_, previous_;
    // For each quad of this frame, the index of the same quad in the last frame's list, or
    // -1: quads that stay keep their order, so the lists are walked side by side, and a few
    // quads that come or go are stepped over.
    std::vector<int32_t> match_;
    // The previous frame's textures stay alive, so no new texture can reuse their address.
    std::vector<RefPtr<Texture>> keep_;
    int tilesX_ = 0, tilesY_ = 0;
    // Per tile, the pixels to draw again (empty when none); their total area.
    std::vector<PixelRect> damage_;
    long damagedArea_ = 0;
    TileLists currentTiles_, previousTiles_;
    // A scroll: the rows moved, the pixels whose last-frame pixel lies `scrollDy_` rows up
    // (in `scrollArea_`: with a ring, every row but those that come round its end), and the
    // last frame's quads moved by it, paired with this frame's.
    int scrollDy_ = 0;
    PixelRect scrollArea_;
    std::vector<int32_t> scrollMatch_;
    std::vector<Drawn> scrolled_;
    TileLists scrolledTiles_;
    bool turnsRing_ = false;  // the scroll turns the ring rather than moving rows
    std::vector<PixelRect> scrollDamage_, moveDamage_, bestDamage_;
    std::vector<PixelRect> changed_;
    // The picture under what moves (fixed rows, the target's size; made when first needed).
    std::vector<uint32_t> under_;
    RasterTarget underTarget_;
    std::vector<uint32_t> underCount_;  // per tile: how many of its first quads under_ holds
    std::vector<uint32_t> heads_;       // per tile: see findChanges
    std::vector<uint16_t> ages_, previousAges_;  // per quad: frames drawn unchanged, capped
    // Per damaged tile, see CutRange.
    std::vector<CutRange> cuts_;
    std::vector<CutRange> rectCuts_;  // per rectangle in rects_
    long underPixels_ = 0, coveredPixels_ = 0;
    std::vector<PixelRect> covers_;  // per quad of this frame, see coverOf
    std::vector<uint8_t> coverKnown_;
    // listTiles' work: each quad's tiles [x0, x1) x [y0, y1), the count grid, the next free
    // place in each tile's list.
    struct TileSpan {
        uint16_t x0, y0, x1, y1;
    };
    std::vector<TileSpan> tileSpans_;
    std::vector<int32_t> grid_;
    std::vector<uint32_t> fill_;
    std::vector<PixelRect> rects_;
    std::vector<PixelRect> opaque_, spans_;  // drawRect's opaque first pictures
    std::vector<int> edges_;
};

}  // namespace engine
