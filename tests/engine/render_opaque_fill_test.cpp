// The background is filled in only where no opaque picture drawn first lies (map tiles side
// by side need no fill): every other pixel of the last frame is covered again.
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/sprite.h"
#include "render_fixture.h"

namespace {

using engine::Color4B;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

constexpr Color4B kBackground{20, 20, 20, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};

class OpaqueFillTest : public rendertest::RenderTest {
  protected:
    // A sprite with its bottom-left corner at `at` (design points, y up).
    Sprite* place(const char* file, Vec2 at, float scale, uint8_t opacity = 255) {
        Sprite* s = Sprite::create(file);
        EXPECT_NE(s, nullptr) << file;
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(at);
        s->setScale(scale);
        s->setOpacity(opacity);
        scene->addChild(s);
        return s;
    }
};

bool same(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(OpaqueFillTest, PixelsBesideOpaquePicturesShowTheBackgroundNotTheLastFrame) {
    struct Picture {
        const char* file;
        float x, y, side;  // bottom-left corner and size in pixels (y up)
        uint8_t opacity;
        bool opaque;  // it shows `color` where it lies last; else its pixels go unchecked
        Color4B color;
    };
    struct Case {
        const char* what;
        std::vector<Picture> pictures;
    };
    const Case cases[] = {
        {"side by side",
         {{"images/red.png", 0, 0, 50, 255, true, kRed},
          {"images/green.png", 50, 0, 50, 255, true, kGreen}}},
        {"a gap between",
         {{"images/red.png", 0, 0, 40, 255, true, kRed},
          {"images/green.png", 60, 20, 40, 255, true, kGreen}}},
        {"off the pixel grid",
         {{"images/red.png", 0.7f, 10.3f, 40, 255, true, kRed},
          {"images/green.png", 40.7f, 10.3f, 40, 255, true, kGreen}}},
        {"faded, so not opaque", {{"images/red.png", 0, 0, 100, 128, false, kRed}}},
        {"an opaque picture over a translucent one",
         {{"images/halfgreen.png", 0, 60, 20, 255, false, kGreen},
          {"images/red.png", 30.5f, 0, 40, 255, true, kRed}}},
    };
    director->setFrameSize(Size(100, 100));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto frame = engine::OffscreenRenderer::create(Size(100, 100));
        frame->setClearColor(kBackground);
        director->setRenderer(frame.get());
        scene->removeAllChildren();
        place("images/blue.png", {0, 0}, 25);  // frame 1: all blue
        director->drawScene();
        ASSERT_TRUE(same(frame->pixel(50, 50), kBlue));
        scene->removeAllChildren();
        for (const Picture& p : c.pictures) {
            Sprite* s = place(p.file, {p.x, p.y}, 1.f, p.opacity);
            s->setScale(p.side / s->getContentSize().width);
        }
        director->drawScene();
        int wrong = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                // The picture whose area holds the pixel's centre (design y up).
                const float cx = x + 0.5f, cy = 100.f - (y + 0.5f);
                const Picture* on = nullptr;
                for (const Picture& p : c.pictures) {
                    if (cx >= p.x && cx < p.x + p.side && cy >= p.y && cy < p.y + p.side) on = &p;
                }
                const Color4B got = frame->pixel(x, y);
                if (same(got, kBlue)) {
                    ++wrong;  // the last frame showing through
                } else if (!on) {
                    wrong += !same(got, kBackground);
                } else if (on->opaque) {
                    wrong += !same(got, on->color);
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        director->setRenderer(&recorder);
    }
}

}  // namespace
