// Clipping nodes: every quad below one carries its world rectangle (nested ones
// their overlap), and each back-end draws only the pixels inside it.
#include <cstdlib>
#include <memory>

#include "engine/core/clip_node.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/sprite.h"
#include "render_fixture.h"

using engine::ClippingNode;
using engine::Color4B;
using engine::OffscreenRenderer;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr Color4B kBackground{20, 20, 20, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};

bool same(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class ClipTest : public rendertest::RenderTest {
  protected:
    std::unique_ptr<OffscreenRenderer> offscreen(bool incremental = true) {
        auto out = OffscreenRenderer::create(Size(100, 100));
        out->setClearColor(kBackground);
        out->setIncremental(incremental);
        return out;
    }
    void drawInto(engine::Renderer& r) {
        director->setRenderer(&r);
        director->drawScene();
        director->setRenderer(&recorder);
    }
};

// The clip is given in the node's own space and reaches the renderer in world space;
// an inner clip narrows the outer one, and quads outside any clip carry none.
TEST_F(ClipTest, EachQuadCarriesTheWorldClipOfItsClippingNodes) {
    director->setFrameSize(Size(100, 100));
    ClippingNode* outer = ClippingNode::create(Rect(0, 0, 20, 30));
    outer->setPosition(10, 5);
    outer->setScale(2.f);  // world x 10..50, y 5..65
    scene->addChild(outer);
    square(outer, "images/red.png", {0, 0}, 10);
    ClippingNode* inner = ClippingNode::create(Rect(15, 10, 20, 40));  // world x 40..80, y 25..105
    outer->addChild(inner);
    square(inner, "images/green.png", {0, 0}, 10);
    ClippingNode* apart = ClippingNode::create(Rect(30, 0, 5, 5));  // beyond the outer clip
    outer->addChild(apart);
    square(apart, "images/blue.png", {30, 0}, 5);
    ClippingNode* sized = ClippingNode::create();  // its own rectangle
    sized->setContentSize(Size(7, 9));
    sized->setPosition(60, 60);
    scene->addChild(sized);
    square(sized, "images/white.png", {0, 0}, 4);
    square(scene, "images/white.png", {0, 0}, 5);

    drawFrame();
    const auto& q = recorder.quads();
    ASSERT_EQ(q.size(), 5u);
    struct Expected {
        const char* what;
        bool clipped;
        Rect clip;
    };
    const Expected expected[] = {
        {"outer", true, Rect(10, 5, 40, 60)},    {"inner within outer", true, Rect(40, 25, 10, 40)},
        {"no overlap", true, Rect(70, 5, 0, 0)}, {"content rectangle", true, Rect(60, 60, 7, 9)},
        {"outside every clip", false, Rect()},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].what);
        EXPECT_EQ(q[i].clipped, expected[i].clipped);
        if (expected[i].clipped) {
            EXPECT_EQ(q[i].clip, expected[i].clip);
        }
    }
    EXPECT_EQ(outer->getWorldClipRect(), Rect(10, 5, 40, 60));

    // Moving the node moves its clip, and asks for a new frame.
    outer->setPosition(20, 5);
    EXPECT_TRUE(director->needsRedraw());
    drawFrame();
    EXPECT_EQ(recorder.quads()[0].clip, Rect(20, 5, 40, 60));
}

// Offscreen: inside the clip the sprite shows, outside it the background stays, for
// plain, turned and nested clips; an empty overlap draws nothing at all.
TEST_F(ClipTest, OffscreenDrawsOnlyInsideTheClip) {
    director->setFrameSize(Size(100, 100));
    struct Probe {
        int x, y;  // pixel from the top left
        bool inside;
    };
    struct Case {
        const char* what;
        Rect outer;
        Rect inner;  // zero size: no inner clip
        float spriteRotation;
        std::vector<Probe> probes;
    };
    // The red sprite covers design x 10..90, y 10..90 (pixels 10..89 both ways).
    const Case cases[] = {
        {"one clip",
         Rect(20, 30, 40, 20),
         Rect(),
         0.f,
         {{20, 50, true},
          {59, 69, true},
          {19, 60, false},
          {60, 60, false},
          {30, 49, false},
          {30, 70, false},
          {85, 15, false}}},
        {"turned sprite",
         Rect(30, 30, 40, 40),
         Rect(),
         45.f,
         {{50, 50, true}, {31, 31, true}, {29, 50, false}, {50, 71, false}}},
        {"nested: the overlap only",
         Rect(10, 10, 50, 50),
         Rect(40, 40, 50, 50),
         0.f,
         {{45, 55, true},
          {59, 40, true},
          {35, 55, false},
          {65, 55, false},
          {45, 35, false},
          {45, 65, false}}},
        {"nested without overlap",
         Rect(10, 10, 20, 20),
         Rect(50, 50, 20, 20),
         0.f,
         {{20, 80, false}, {60, 40, false}}},
    };
    for (bool incremental : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (incremental ? ", in parts" : ", whole"));
            scene->removeAllChildren();
            ClippingNode* clip = ClippingNode::create(c.outer);
            scene->addChild(clip);
            engine::Node* parent = clip;
            if (c.inner.size.width > 0) {
                parent = ClippingNode::create(c.inner);
                clip->addChild(parent);
            }
            Sprite* s = square(parent, "images/red.png", {10, 10}, 80);
            s->setAnchorPoint({0.5f, 0.5f});
            s->setPosition(50, 50);
            s->setRotation(c.spriteRotation);
            auto frame = offscreen(incremental);
            drawInto(*frame);
            for (const Probe& p : c.probes) {
                SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
                EXPECT_TRUE(same(frame->pixel(p.x, p.y), p.inside ? kRed : kBackground));
            }
        }
    }
}

// A sprite moving in and out of a clip, and the clip itself moving and changing size,
// must never leave pixels of an earlier frame: drawing only the changed parts gives
// exactly the frame drawn whole, and a still frame redraws nothing.
TEST_F(ClipTest, MovingClippedPiecesLeaveNoStalePixels) {
    director->setFrameSize(Size(100, 100));
    square(scene, "images/blue.png", {0, 60}, 40);  // beside the clip, partly under the path
    ClippingNode* clip = ClippingNode::create(Rect(20, 20, 50, 50));
    scene->addChild(clip);
    Sprite* faller = square(clip, "images/red.png", {30, 95}, 20);
    Sprite* other = square(clip, "images/halfgreen.png", {45, 45}, 20);
    square(scene, "images/white.png", {80, 80}, 10);  // over everything, unclipped
    auto part = offscreen(true);
    auto whole = offscreen(false);
    auto compare = [&](int frameNo) {
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (!same(part->pixel(x, y), whole->pixel(x, y))) {
                    ADD_FAILURE() << "frame " << frameNo << " differs at " << x << "," << y;
                    return;
                }
            }
        }
    };
    for (int frameNo = 0; frameNo < 40; ++frameNo) {
        faller->setPositionY(95.f - 4.f * frameNo);  // falls in from above, out at the bottom
        if (frameNo == 12) clip->setClipRect(Rect(10, 30, 70, 30));
        if (frameNo == 20) clip->setPosition(8, -5);
        if (frameNo == 28) other->setVisible(false);
        drawInto(*part);
        drawInto(*whole);
        compare(frameNo);
    }
    // Nothing of the red sprite is left above the clip, where it started.
    EXPECT_TRUE(same(part->pixel(40, 2), kBackground));
    drawInto(*part);
    EXPECT_TRUE(part->changedLastFrame().empty());
}

// The window renderer clips SDL's geometry too: a change of clip starts a new batch,
// quads under the same clip stay in one.
TEST_F(ClipTest, WindowRendererClipsAndBatchesByClip) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 100, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    director->setFrameSize(Size(100, 100));
    ClippingNode* clip = ClippingNode::create(Rect(0, 0, 50, 100));  // the left half
    scene->addChild(clip);
    square(clip, "images/red.png", {20, 10}, 60);   // crosses the clip's right edge
    square(clip, "images/red.png", {0, 80}, 10);    // same picture, same clip: one batch
    square(scene, "images/red.png", {80, 80}, 10);  // same picture, no clip: a new batch
    ClippingNode* other = ClippingNode::create(Rect(0, 0, 100, 5));
    scene->addChild(other);
    square(other, "images/green.png", {0, 0}, 10);  // only its bottom 5 points show
    using Backend = engine::SdlRenderer::Backend;
    struct Case {
        Backend backend;
        unsigned batches;
    };
    for (const Case& c : {Case{Backend::SoftwareGeometry, 3}, Case{Backend::Software, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.backend));
        auto screen = engine::SdlRenderer::createForWindow(window, Size(100, 100), c.backend);
        ASSERT_NE(screen, nullptr);
        screen->setClearColor(kBackground);
        screen->beginFrame();
        scene->visit(*screen, engine::AffineTransform::identity(), 1.f);
        screen->endFrame();
        EXPECT_EQ(screen->batchesLastFrame(), c.batches);
        struct Probe {
            int x, y;
            Color4B expected;
        };
        for (const Probe& p : {Probe{49, 50, kRed}, Probe{50, 50, kBackground},
                               Probe{79, 50, kBackground}, Probe{5, 15, kRed}, Probe{85, 15, kRed},
                               Probe{5, 95, kGreen}, Probe{5, 94, kBackground}}) {
            SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
            EXPECT_TRUE(same(screen->readPixel(p.x, p.y), p.expected));
        }
    }
    scene->removeAllChildren();
    director->releasePool().drain();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
