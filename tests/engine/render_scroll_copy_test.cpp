// A picture moved straight up or down by whole pixels is drawn by moving the rows already
// drawn and drawing only what that leaves wrong: every frame must come out exactly as the
// same frame drawn whole, and the move must really be taken where it can be.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/offscreen_renderer.h"
#include "engine/ui/sprite.h"
#include "game/map_test_harness.h"
#include "render_fixture.h"

namespace {

using engine::Color4B;
using engine::OffscreenRenderer;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

constexpr Color4B kBackground{20, 20, 20, 255};

// Every frame goes to two pictures: one drawn as usual (moving rows, drawing changes), one
// drawn whole each time.
class TwinFrames : public engine::Renderer {
  public:
    explicit TwinFrames(Size size)
        : part_(OffscreenRenderer::create(size)), whole_(OffscreenRenderer::create(size)) {
        whole_->setIncremental(false);
        for (OffscreenRenderer* r : {part_.get(), whole_.get()}) r->setClearColor(kBackground);
    }
    void beginFrame() override {
        part_->beginFrame();
        whole_->beginFrame();
    }
    void drawQuad(const engine::Quad& quad) override {
        part_->drawQuad(quad);
        whole_->drawQuad(quad);
    }
    void endFrame() override {
        SDL_Surface* a = part_->surface();
        const std::vector<uint32_t> before = pixels(a);
        part_->endFrame();
        whole_->endFrame();
        ++frames;
        // The changed rectangles hold every pixel that changed, each in one of them only.
        const std::vector<engine::PixelRect>& changed = part_->changedLastFrame();
        const std::vector<uint32_t> after = pixels(a);
        std::vector<int> listed(after.size(), 0);
        for (const engine::PixelRect& r : changed) {
            for (int y = r.y0; y < r.y1; ++y) {
                for (int x = r.x0; x < r.x1; ++x) ++listed[static_cast<std::size_t>(y) * a->w + x];
            }
        }
        for (std::size_t i = 0; i < after.size() && changedError.empty(); ++i) {
            if (listed[i] > 1 || (listed[i] == 0 && after[i] != before[i])) {
                changedError = "frame " + std::to_string(frames) + ": pixel " +
                               std::to_string(i % a->w) + "," + std::to_string(i / a->w) +
                               (listed[i] > 1 ? " listed twice" : " changed, not listed");
            }
        }
    }
    Size frameSize() const override { return part_->frameSize(); }

    // Empty when both pictures are the same, else where they first differ.
    std::string difference() const {
        SDL_Surface* a = part_->surface();
        SDL_Surface* b = whole_->surface();
        for (int y = 0; y < a->h; ++y) {
            const auto* ra =
                reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(a->pixels) + y * a->pitch);
            const auto* rb =
                reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(b->pixels) + y * b->pitch);
            if (std::memcmp(ra, rb, static_cast<std::size_t>(a->w) * 4) == 0) continue;
            int x = 0;
            while (ra[x] == rb[x]) ++x;
            return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
        return {};
    }
    int scrolled() const { return part_->scrolledLastFrame(); }
    long frames = 0;
    std::string changedError;  // the first frame whose changed rectangles were wrong

  private:
    static std::vector<uint32_t> pixels(SDL_Surface* s) {
        std::vector<uint32_t> out(static_cast<std::size_t>(s->w) * s->h);
        for (int y = 0; y < s->h; ++y) {
            std::memcpy(out.data() + static_cast<std::size_t>(y) * s->w,
                        static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<std::size_t>(s->w) * 4);
        }
        return out;
    }

    std::unique_ptr<OffscreenRenderer> part_, whole_;
};

using ScrollCopyTest = rendertest::RenderTest;

// A 160 x 200 frame over a column of pictures twice its height, moved up and down: opaque
// squares side by side, translucent, added, turned and scaled ones among them (those off the
// frame hidden, as the map hides its tiles), an opaque bar and a translucent band that stay
// where they are over it, and one picture inside that changes as the column moves.
TEST_F(ScrollCopyTest, MovedRowsGiveTheFrameDrawnWhole) {
    constexpr float kW = 160, kH = 200;
    director->setFrameSize(Size(kW, kH));
    TwinFrames twin(Size(kW, kH));
    director->setRenderer(&twin);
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
    moveTo(0.f);
    director->drawScene();
    ASSERT_EQ(twin.difference(), "");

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
    for (const Step& s : steps) {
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
            EXPECT_EQ(twin.scrolled(), s.moved ? -static_cast<int>(s.by) : 0) << "frame " << f;
        }
    }
    EXPECT_EQ(twin.changedError, "");
    director->setRenderer(&recorder);
}

using MapScrollTest = temko::testing::MapTest;

// The real map dragged up and down by whole and part points, with its start tip still
// hopping inside it and the bars over it.
TEST_F(MapScrollTest, DraggedMapGivesTheFrameDrawnWhole) {
    // Level 1 already reached: the token stands (a walking map ignores touches), the tip hops.
    gm().setRoleIsFinished(1);
    ASSERT_NE(openLoadedMap(), nullptr);
    ASSERT_FALSE(worldMap()->isWalking());
    ASSERT_NE(worldMap()->getStartTip(), nullptr);
    // Off the bottom edge first, so the finger moves the map both ways.
    drag({60.f, 360.f}, {60.f, 300.f});
    ASSERT_EQ(worldMap()->getScrollOrigin().y, -60.f);
    TwinFrames twin(Size(480.f, 800.f));
    director()->setRenderer(&twin);
    director()->drawScene();
    ASSERT_EQ(twin.difference(), "");
    engine::TouchDispatcher& touches = director()->touchDispatcher();
    touches.dispatchBegan(0, {60.f, 300.f});
    ASSERT_EQ(worldMap()->getState(), temko::MapSprite::kGrabbed);
    const float path[] = {303, 306, 309, 320, 340, 341.5f, 343, 300, 260, 257, 254, 200, 150, 100};
    int moved = 0;
    for (float fingerY : path) {
        touches.dispatchMoved(0, {60.f, fingerY});
        const long before = twin.frames;
        director()->step(kFrame);
        if (twin.frames == before) continue;
        EXPECT_EQ(twin.difference(), "") << "finger at " << fingerY;
        moved += twin.scrolled() != 0;
    }
    touches.dispatchEnded(0, {60.f, 100.f});
    EXPECT_GE(moved, 8);
    EXPECT_EQ(twin.changedError, "");
    director()->setRenderer(&renderer_);
}

}  // namespace
