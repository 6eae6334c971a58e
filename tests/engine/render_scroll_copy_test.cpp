// A picture moved straight up or down by whole pixels is drawn by moving the rows already
// drawn, or the first row of a ring of rows, and drawing only what that leaves wrong: every
// frame must come out exactly as the same frame drawn whole, and the move must really be
// taken where it can be.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/raster_canvas.h"
#include "engine/ui/sprite.h"
#include "game/map_test_harness.h"
#include "render_fixture.h"

namespace {

using engine::Color4B;
using engine::RasterCanvas;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

constexpr Color4B kBackground{20, 20, 20, 255};
// What the bars around a picture hold; the canvas must never write there.
constexpr uint32_t kBar = 0xff123456u;

// Where a frame is drawn: a picture of `pixels` showing the design frame, at (`barX`, `barY`)
// of a window with bars of that width on both sides of it, its rows fixed or a ring.
struct Layout {
    const char* name;
    Size pixels;
    int barX = 0, barY = 0;
    RasterCanvas::Rows rows = RasterCanvas::Rows::Fixed;
};

// A canvas drawing into a window's pixels, as a window frame does.
class CanvasFrame : public engine::Renderer {
  public:
    CanvasFrame(const Layout& layout, Size design) { aim(layout, design); }
    void aim(const Layout& layout, Size design) {
        width_ = static_cast<int>(layout.pixels.width);
        height_ = static_cast<int>(layout.pixels.height);
        windowWidth_ = width_ + 2 * layout.barX;
        barX_ = layout.barX, barY_ = layout.barY;
        window_.assign(static_cast<std::size_t>(windowWidth_) * (height_ + 2 * barY_), kBar);
        canvas_.setTarget(window_.data() + static_cast<std::size_t>(barY_) * windowWidth_ + barX_,
                          width_, height_, windowWidth_ * 4, design, layout.rows);
        canvas_.beginFrame(kBackground);
        canvas_.finishFrame();
    }
    void beginFrame() override { canvas_.beginFrame(kBackground); }
    void drawQuad(const engine::Quad& quad) override { canvas_.draw(quad); }
    void endFrame() override { changed_ = canvas_.finishFrame(); }
    Size frameSize() const override { return canvas_.logicalSize(); }
    RasterCanvas& canvas() { return canvas_; }
    const RasterCanvas& canvas() const { return canvas_; }
    const std::vector<engine::PixelRect>& changed() const { return changed_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The picture as it is shown, row after row.
    std::vector<uint32_t> picture() const {
        std::vector<uint32_t> out;
        out.reserve(static_cast<std::size_t>(width_) * height_);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const Color4B c = canvas_.pixel(x, y);
                out.push_back(uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        }
        return out;
    }
    // Empty while every pixel around the picture is as it was, else the first one that is not.
    std::string barsError() const {
        for (std::size_t i = 0; i < window_.size(); ++i) {
            const int x = static_cast<int>(i) % windowWidth_,
                      y = static_cast<int>(i) / windowWidth_;
            const bool inside =
                x >= barX_ && x < barX_ + width_ && y >= barY_ && y < barY_ + height_;
            if (!inside && window_[i] != kBar) {
                return "bar pixel " + std::to_string(x) + "," + std::to_string(y) + " drawn over";
            }
        }
        return {};
    }

  private:
    RasterCanvas canvas_;
    std::vector<uint32_t> window_;
    std::vector<engine::PixelRect> changed_;
    int width_ = 0, height_ = 0, windowWidth_ = 0, barX_ = 0, barY_ = 0;
};

// Every frame goes to two pictures: one drawn as usual (moving rows or the ring, drawing
// changes), one drawn whole each time.
class TwinFrames : public engine::Renderer {
  public:
    TwinFrames(const Layout& layout, Size design)
        : design_(design), part_(layout, design), whole_(wholeLayout(layout), design) {
        whole_.canvas().setIncremental(false);
    }
    // The window changed size: both pictures start again, drawn whole.
    void resize(const Layout& layout) {
        part_.aim(layout, design_);
        whole_.aim(wholeLayout(layout), design_);
    }
    void beginFrame() override {
        part_.beginFrame();
        whole_.beginFrame();
    }
    void drawQuad(const engine::Quad& quad) override {
        part_.drawQuad(quad);
        whole_.drawQuad(quad);
    }
    void endFrame() override {
        const std::vector<uint32_t> before = part_.picture();
        part_.endFrame();
        whole_.endFrame();
        ++frames;
        // The changed rectangles hold every pixel that changed, each in one of them only.
        const int w = part_.width();
        const std::vector<uint32_t> after = part_.picture();
        std::vector<int> listed(after.size(), 0);
        for (const engine::PixelRect& r : part_.changed()) {
            for (int y = r.y0; y < r.y1; ++y) {
                for (int x = r.x0; x < r.x1; ++x) ++listed[static_cast<std::size_t>(y) * w + x];
            }
        }
        for (std::size_t i = 0; i < after.size() && changedError.empty(); ++i) {
            if (listed[i] > 1 || (listed[i] == 0 && after[i] != before[i])) {
                changedError = "frame " + std::to_string(frames) + ": pixel " +
                               std::to_string(i % w) + "," + std::to_string(i / w) +
                               (listed[i] > 1 ? " listed twice" : " changed, not listed");
            }
        }
        if (barsError.empty() && !part_.barsError().empty()) {
            barsError = "frame " + std::to_string(frames) + ": " + part_.barsError();
        }
    }
    Size frameSize() const override { return design_; }

    // Empty when both pictures are the same, else where they first differ.
    std::string difference() const {
        const std::vector<uint32_t> a = part_.picture(), b = whole_.picture();
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                return "pixel " + std::to_string(i % part_.width()) + "," +
                       std::to_string(i / part_.width());
            }
        }
        return {};
    }
    int scrolled() const { return part_.canvas().scrolledLastFrame(); }
    int firstRow() const { return part_.canvas().firstRow(); }
    long frames = 0;
    std::string changedError;  // the first frame whose changed rectangles were wrong
    std::string barsError;     // the first frame that drew outside the picture

  private:
    static Layout wholeLayout(const Layout& layout) { return {"whole", layout.pixels}; }

    Size design_;
    CanvasFrame part_, whole_;
};

using ScrollCopyTest = rendertest::RenderTest;

// A 160 x 200 frame over a column of pictures twice its height, moved up and down: opaque
// squares side by side, translucent, added, turned and scaled ones among them (those off the
// frame hidden, as the map hides its tiles), an opaque bar and a translucent band that stay
// where they are over it, and one picture inside that changes as the column moves. Drawn
// with fixed rows and with a ring of rows (alone and between bars), then again after the
// window changed size and the frame is drawn at half the size between bars.
TEST_F(ScrollCopyTest, MovedRowsGiveTheFrameDrawnWhole) {
    constexpr float kW = 160, kH = 200;
    const Size design(kW, kH);
    director->setFrameSize(design);
    engine::Node* column = engine::Node::create();
    scene->addChild(column, 0);
    const char* files[] = {"images/red.png", "images/green.png", "images/split.png",
                           "images/blue.png"};
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 4; ++col)
            square(column, files[(row + col) % 4], {col * 40.f, row * 40.f}, 40);
    }
    square(column, "images/halfgreen.png", {13.5f, 57.f}, 50);
    Sprite* added = square(column, "images/white.png", {90.f, 130.5f}, 30);
    added->setBlendMode(engine::BlendMode::Additive);
    added->setOpacity(90);
    Sprite* turned = square(column, "images/split.png", {70.f, 250.f}, 36);
    turned->setRotation(30.f);
    Sprite* changing = square(column, "images/red.png", {30.f, 170.f}, 24);
    square(scene, "images/blue.png", {0.f, kH - 24.f}, kW)->setScaleY(24.f / 4.f);  // top bar
    square(scene, "images/halfgreen.png", {40.f, 80.f}, 60);                        // over it

    float y = 0.f;
    auto moveTo = [&](float to) {
        y = to;
        column->setPosition(0.f, y);
        for (engine::Node* child : column->getChildren()) {
            const float bottom = child->getPositionY() + y;
            child->setVisible(bottom < kH && bottom + 60.f > 0.f);
        }
    };
    struct Step {
        const char* what;
        float by;  // points up per frame
        int frames;
        bool changeInside;
        bool moved;  // rows are moved rather than drawn
    };
    const Step steps[] = {
        {"up by whole points", -3.f, 6, false, true},
        {"down by whole points", 5.f, 6, false, true},
        {"far enough that pictures leave and come in", -37.f, 4, false, true},
        {"with a picture inside changing", 4.f, 5, true, true},
        {"by half a point", -0.5f, 1, false, false},
        {"by whole points, off the pixel grid", -3.f, 3, false, true},
        {"back on the pixel grid", 0.5f, 1, false, false},
        {"a still frame after the moves", 0.f, 1, true, false},
    };
    // At half the size only moves by whole pairs of points are whole rows.
    const Step halfSteps[] = {
        {"up by two points", -2.f, 3, false, true},
        {"by a point: half a row", 1.f, 1, false, false},
        {"up by many rows, round the ring", -30.f, 4, true, true},
        {"down again", 8.f, 4, false, true},
    };
    // `checkMoved` false: whether rows are moved is left to the canvas (a move of fixed rows
    // costs more than turning a ring, so in a small frame it may draw instead).
    auto run = [&](TwinFrames& twin, const auto& list, float scale, bool checkMoved) {
        for (const Step& s : list) {
            SCOPED_TRACE(s.what);
            for (int f = 0; f < s.frames; ++f) {
                moveTo(y + s.by);
                if (s.changeInside) {
                    changing->setOpacity(static_cast<uint8_t>(255 - 40 * f));
                    changing->setRotation(static_cast<float>(f) * 11.f);
                }
                director->drawScene();
                EXPECT_EQ(twin.difference(), "") << "frame " << f;
                // Design points go up, pixel rows down.
                const int rows = -static_cast<int>(s.by * scale);
                if (checkMoved || !s.moved) {
                    EXPECT_EQ(twin.scrolled(), s.moved ? rows : 0) << "frame " << f;
                } else {
                    EXPECT_TRUE(twin.scrolled() == 0 || twin.scrolled() == rows) << "frame " << f;
                }
            }
        }
    };
    using Rows = RasterCanvas::Rows;
    const Layout layouts[] = {
        {"fixed rows", design},
        {"a ring of rows", design, 0, 0, Rows::Ring},
        {"a ring of rows between bars", design, 24, 30, Rows::Ring},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        TwinFrames twin(layout, design);
        director->setRenderer(&twin);
        moveTo(0.f);
        director->drawScene();
        ASSERT_EQ(twin.difference(), "");
        run(twin, steps, 1.f, true);
        // Only a ring's first row moves.
        EXPECT_EQ(twin.firstRow() != 0, layout.rows == Rows::Ring);

        Layout half = layout;
        half.pixels = Size(kW / 2, kH / 2);
        half.barX += 40, half.barY += 50;
        twin.resize(half);
        SCOPED_TRACE("at half the size");
        EXPECT_EQ(twin.firstRow(), 0);
        moveTo(0.f);
        director->drawScene();
        ASSERT_EQ(twin.difference(), "");
        run(twin, halfSteps, 0.5f, layout.rows == Rows::Ring);
        EXPECT_EQ(twin.changedError, "");
        EXPECT_EQ(twin.barsError, "");
        director->setRenderer(&recorder);
    }
}

// A panel (an opaque picture in a clear border, with see-through, added and turned pictures
// on it) moved down and up by whole points over a still screen on which one picture keeps
// changing, under a bar that stays over everything: its rows are moved rather than drawn,
// also in a ring of rows (which is not turned for it), what it uncovers and what changes
// beside it are drawn, what changes under its opaque inside is not, and every frame equals
// the frame drawn whole.
TEST_F(ScrollCopyTest, PanelMovedOverAStillScreenGivesTheFrameDrawnWhole) {
    constexpr float kW = 160, kH = 200;
    const Size design(kW, kH);
    director->setFrameSize(design);
    rendertest::writeFramedPicture(root + "/images/panel.png", 50, 3, {200, 100, 50, 255});
    const char* files[] = {"images/red.png", "images/green.png", "images/split.png",
                           "images/blue.png"};
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 4; ++col)
            square(scene, files[(row + col) % 4], {col * 40.f, row * 40.f}, 40);
    }
    Sprite* changing = square(scene, "images/halfgreen.png", {50.f, 90.f}, 60);
    engine::Node* panel = engine::Node::create();
    scene->addChild(panel, 1);
    square(panel, "images/panel.png", {0.f, 0.f}, 110);
    square(panel, "images/halfgreen.png", {20.5f, 30.f}, 30);
    Sprite* added = square(panel, "images/white.png", {60.f, 60.f}, 24);
    added->setBlendMode(engine::BlendMode::Additive);
    added->setOpacity(120);
    square(panel, "images/split.png", {50.f, 15.f}, 30)->setRotation(20.f);
    Sprite* bar = square(scene, "images/blue.png", {0.f, kH - 12.f}, kW);
    bar->setScaleY(12.f / 4.f);
    bar->setZOrder(2);

    struct Step {
        const char* what;
        float by;  // points up per frame
        int frames;
    };
    const Step steps[] = {
        {"in from the top", -9.f, 12},
        {"a hop up", 3.f, 3},
        {"and down", -2.f, 3},
        {"by part of a point", 0.25f, 1},
        {"down by whole points off the grid", -4.f, 3},
    };
    using Rows = RasterCanvas::Rows;
    const Layout layouts[] = {
        {"fixed rows", design},
        {"a ring of rows between bars", design, 24, 30, Rows::Ring},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        TwinFrames twin(layout, design);
        director->setRenderer(&twin);
        float y = kH - 20.f;
        panel->setPosition(25.f, y);
        scene->setPosition(0.f, 0.f);
        director->drawScene();
        ASSERT_EQ(twin.difference(), "");
        // The whole screen moved first: a ring is turned for that.
        for (int f = 1; f <= 2; ++f) {
            scene->setPosition(0.f, -6.f * f);
            director->drawScene();
            ASSERT_EQ(twin.difference(), "");
        }
        const int firstRow = twin.firstRow();
        EXPECT_EQ(firstRow != 0, layout.rows == Rows::Ring);
        // Whether moving rows pays is left to the canvas: while little of the panel is in
        // view, drawing it costs less.
        int frame = 0, moved = 0;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            const bool whole = s.by == static_cast<float>(static_cast<int>(s.by));
            for (int f = 0; f < s.frames; ++f, ++frame) {
                panel->setPosition(25.f, y += s.by);
                changing->setOpacity(static_cast<uint8_t>(250 - 9 * frame));
                director->drawScene();
                EXPECT_EQ(twin.difference(), "") << "frame " << f;
                const int rows = -static_cast<int>(s.by);
                EXPECT_TRUE(twin.scrolled() == 0 || (whole && twin.scrolled() == rows))
                    << "frame " << f << " moved " << twin.scrolled();
                moved += twin.scrolled() != 0;
            }
        }
        EXPECT_GE(moved, 12);
        EXPECT_EQ(twin.firstRow(), firstRow);
        EXPECT_EQ(twin.changedError, "");
        EXPECT_EQ(twin.barsError, "");
        director->setRenderer(&recorder);
    }
}

using MapScrollTest = temko::testing::MapTest;

// The real map dragged up and down by whole and part points, with its start tip still
// hopping inside it and the bars over it: with fixed rows, with a ring of rows between side
// bars, and at half the size (where only even points make whole rows) between bars above and
// below.
TEST_F(MapScrollTest, DraggedMapGivesTheFrameDrawnWhole) {
    // Level 1 already reached: the token stands (a walking map ignores touches), the tip hops.
    gm().setRoleIsFinished(1);
    ASSERT_NE(openLoadedMap(), nullptr);
    ASSERT_FALSE(worldMap()->isWalking());
    ASSERT_NE(worldMap()->getStartTip(), nullptr);
    // Off the bottom edge first, so the finger moves the map both ways.
    drag({60.f, 360.f}, {60.f, 300.f});
    ASSERT_EQ(worldMap()->getScrollOrigin().y, -60.f);
    const Size design(480.f, 800.f);
    struct Case {
        Layout layout;
        int minMoved;  // frames drawn by a move, at least
    };
    using Rows = RasterCanvas::Rows;
    const Case cases[] = {
        {{"fixed rows", design}, 8},
        {{"a ring between side bars", design, 60, 0, Rows::Ring}, 8},
        {{"a ring at half the size", Size(240.f, 400.f), 0, 40, Rows::Ring}, 4},
    };
    engine::TouchDispatcher& touches = director()->touchDispatcher();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.name);
        TwinFrames twin(c.layout, design);
        director()->setRenderer(&twin);
        director()->drawScene();
        ASSERT_EQ(twin.difference(), "");
        touches.dispatchBegan(0, {60.f, 300.f});
        ASSERT_EQ(worldMap()->getState(), temko::MapSprite::kGrabbed);
        const float path[] = {303, 306, 309, 320, 340, 341.5f, 343, 300,
                              260, 257, 254, 200, 150, 100,    300};
        int moved = 0;
        for (float fingerY : path) {
            touches.dispatchMoved(0, {60.f, fingerY});
            const long before = twin.frames;
            director()->step(kFrame);
            if (twin.frames == before) continue;
            EXPECT_EQ(twin.difference(), "") << "finger at " << fingerY;
            moved += twin.scrolled() != 0;
        }
        touches.dispatchEnded(0, {60.f, 300.f});
        EXPECT_GE(moved, c.minMoved);
        EXPECT_EQ(twin.changedError, "");
        EXPECT_EQ(twin.barsError, "");
        director()->setRenderer(&renderer_);
    }
}

}  // namespace
