// Frames drawn in memory, checked pixel by pixel against what the scene must
// look like (small tolerance for rounding).
#include <cstdlib>
#include <functional>

#include "engine/render/offscreen_renderer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/sprite.h"
#include "render_fixture.h"

using engine::BlendMode;
using engine::Color4B;
using engine::OffscreenRenderer;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr Color4B kBackground{20, 20, 20, 255};

struct Probe {
    const char* what;
    int x, y;  // pixel, from the top left
    Color4B expected;
};

::testing::AssertionResult near(Color4B got, Color4B want, int tolerance = 2) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b)) {
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
               << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

class OffscreenTest : public rendertest::RenderTest {
  protected:
    // A sprite with its bottom-left corner at `at` (design points, y up).
    Sprite* place(const char* file, Vec2 at, float scaleX, float scaleY) {
        Sprite* s = Sprite::create(file);
        EXPECT_NE(s, nullptr) << file;
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(at);
        s->setScale(scaleX, scaleY);
        scene->addChild(s);
        return s;
    }
    std::unique_ptr<OffscreenRenderer> renderFrame(Size pixels, Size logical,
                                                   bool allowAvx2 = true) {
        auto out = OffscreenRenderer::create(pixels, logical);
        out->setClearColor(kBackground);
        out->setAllowAvx2(allowAvx2);
        director->setRenderer(out.get());
        director->drawScene();
        director->setRenderer(&recorder);
        return out;
    }
    void buildScene() {
        director->setFrameSize(Size(100, 100));
        place("images/red.png", {10, 10}, 2, 2);        // x 10..30, y 10..30
        place("images/halfgreen.png", {20, 20}, 1, 1);  // half covers the red one
        Sprite* tinted = place("images/white.png", {60, 10}, 5, 5);
        tinted->setColor({255, 128, 0});
        tinted->setOpacity(128);
        Sprite* light = place("images/white.png", {10, 50}, 5, 5);
        light->setColor({0, 0, 200});
        light->setBlendMode(BlendMode::Additive);
        // The right half of the split picture without its yellow top row: all blue.
        Sprite* part = place("images/split.png", {50, 50}, 5, 5);
        part->setTextureRect(Rect(4, 1, 4, 3));  // 20 x 15 points
        Sprite* flipped = place("images/split.png", {10, 80}, 2, 2);
        flipped->setFlipY(true);  // the yellow row ends up at the bottom
        Sprite* turned = Sprite::create("images/split.png");
        turned->setScale(2);
        turned->setPosition(80, 30);
        turned->setRotation(90);  // clockwise: red half on top, yellow row on the right
        scene->addChild(turned);
    }
};

const Probe kSceneProbes[] = {
    {"background", 2, 2, kBackground},
    {"red, first pixel", 10, 89, {255, 0, 0, 255}},
    {"red, last column", 29, 89, {255, 0, 0, 255}},
    {"red, top row", 10, 70, {255, 0, 0, 255}},
    {"left of red", 9, 80, kBackground},
    {"below red", 15, 90, kBackground},
    {"half green over red", 25, 75, {127, 128, 0, 255}},
    {"half green over background", 35, 65, {10, 138, 10, 255}},
    {"right of half green", 40, 65, kBackground},
    {"tinted half-faded white", 70, 80, {138, 74, 10, 255}},
    {"additive blue", 15, 45, {20, 20, 220, 255}},
    {"source part, first pixel", 50, 35, {0, 0, 255, 255}},
    {"source part, last pixel", 69, 49, {0, 0, 255, 255}},
    {"above source part", 60, 34, kBackground},
    {"right of source part", 70, 40, kBackground},
    {"flipped: red top left", 12, 12, {255, 0, 0, 255}},
    {"flipped: blue top right", 24, 12, {0, 0, 255, 255}},
    {"flipped: yellow at bottom", 12, 19, {255, 255, 0, 255}},
    {"turned: red on top", 78, 64, {255, 0, 0, 255}},
    {"turned: blue below", 78, 75, {0, 0, 255, 255}},
    {"turned: yellow on the right", 83, 66, {255, 255, 0, 255}},
    {"turned: nothing beyond", 85, 70, kBackground},
};

TEST_F(OffscreenTest, SceneDrawsTheExpectedPixels) {
    buildScene();
    // Both pixel loops: eight pixels at a time (where the processor can) and four.
    for (bool allowAvx2 : {true, false}) {
        SCOPED_TRACE(allowAvx2 ? "AVX2" : "SSE2");
        auto frame = renderFrame(Size(100, 100), Size(100, 100), allowAvx2);
        for (const Probe& p : kSceneProbes) {
            SCOPED_TRACE(p.what);
            EXPECT_TRUE(near(frame->pixel(p.x, p.y), p.expected));
        }
    }
}

TEST_F(OffscreenTest, SavedPngHoldsTheFrame) {
    buildScene();
    auto frame = renderFrame(Size(100, 100), Size(100, 100));
    const std::string path = root + "/frame.png";
    ASSERT_TRUE(frame->savePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(rgba->w, 100);
    for (const Probe& p : kSceneProbes) {
        SCOPED_TRACE(p.what);
        const uint8_t* px = static_cast<uint8_t*>(rgba->pixels) + p.y * rgba->pitch + p.x * 4;
        EXPECT_TRUE(near({px[0], px[1], px[2], px[3]}, p.expected));
    }
    SDL_FreeSurface(rgba);
    EXPECT_FALSE(frame->savePng(root + "/no/such/folder/frame.png"));
    EXPECT_EQ(logsContaining("cannot write"), 1);
}

TEST_F(OffscreenTest, QuadsSharingAnEdgeDrawEachPixelOnce) {
    director->setFrameSize(Size(100, 100));
    place("images/halfgreen.png", {0, 0}, 1, 1);
    place("images/halfgreen.png", {20, 0}, 1, 1);
    place("images/halfgreen.png", {0, 20}, 1, 1);
    auto frame = renderFrame(Size(100, 100), Size(100, 100));
    const Color4B once{10, 138, 10, 255};
    for (auto [x, y] : {std::pair{19, 99}, {20, 99}, {5, 80}, {5, 79}, {39, 99}}) {
        SCOPED_TRACE(::testing::Message() << x << "," << y);
        EXPECT_TRUE(near(frame->pixel(x, y), once));
    }
    EXPECT_TRUE(near(frame->pixel(40, 99), kBackground));
}

// A frame skips filling the background only under an opaque picture covering all of it;
// nothing of the previous frame may show through anything else.
TEST_F(OffscreenTest, EachFrameStartsFromTheBackground) {
    director->setFrameSize(Size(100, 100));
    auto frame = OffscreenRenderer::create(Size(100, 100));
    frame->setClearColor(kBackground);
    director->setRenderer(frame.get());
    struct Case {
        const char* what;
        const char* file;
        float scale, rotation;
        uint8_t opacity;
        Color4B corner;  // pixel (0, 0) of the second frame
    };
    const Case cases[] = {
        {"opaque, covering", "images/red.png", 10, 0, 255, {255, 0, 0, 255}},
        {"half transparent, covering", "images/halfgreen.png", 5, 0, 255, {10, 138, 10, 255}},
        {"faded, covering", "images/red.png", 10, 0, 128, {138, 10, 10, 255}},
        {"opaque, not covering", "images/red.png", 9, 0, 255, kBackground},
        {"opaque, turned", "images/red.png", 10, 45, 255, kBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        place("images/blue.png", {0, 0}, 100, 100);  // frame 1: all blue
        director->drawScene();
        ASSERT_TRUE(near(frame->pixel(0, 0), {0, 0, 255, 255}));
        scene->removeAllChildren();
        Sprite* s = Sprite::create(c.file);
        s->setPosition(50, 50);
        s->setScale(c.scale);
        s->setRotation(c.rotation);
        s->setOpacity(c.opacity);
        scene->addChild(s);
        director->drawScene();
        EXPECT_TRUE(near(frame->pixel(0, 0), c.corner));
    }
    director->setRenderer(&recorder);
}

// Drawing only what changed must give exactly the frame drawn whole, whatever changes.
TEST_F(OffscreenTest, DrawingOnlyChangesEqualsDrawingWhole) {
    director->setFrameSize(Size(160, 200));
    auto part = OffscreenRenderer::create(Size(160, 200));
    auto whole = OffscreenRenderer::create(Size(160, 200));
    whole->setIncremental(false);
    for (auto* r : {part.get(), whole.get()}) r->setClearColor(kBackground);
    const char* files[] = {"images/red.png", "images/halfgreen.png", "images/split.png",
                           "images/white.png", "images/blue.png"};
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 30; ++i) {
        Sprite* s = Sprite::create(files[i % 5]);
        s->setPosition(static_cast<float>(i * 37 % 160), static_cast<float>(i * 53 % 200));
        s->setScale(1.f + static_cast<float>(i % 4) * 0.7f);
        if (i % 7 == 3) s->setBlendMode(BlendMode::Additive);
        scene->addChild(s, i % 3);
        sprites.push_back(s);
    }
    int partial = 0;
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto pixelsEqual = [&](int frameNo) {
        return rendertest::samePixels(part->surface(), whole->surface(),
                                      "frame " + std::to_string(frameNo));
    };
    for (int frameNo = 0; frameNo < 80; ++frameNo) {
        const uint32_t changes = frameNo % 10 == 9 ? 0 : 1 + next(4);
        for (uint32_t k = 0; k < changes; ++k) {
            Sprite* s = sprites[next(static_cast<uint32_t>(sprites.size()))];
            const float dx = static_cast<float>(next(7)) - 3.f,
                        dy = static_cast<float>(next(7)) - 3.f;
            switch (next(9)) {
                case 0:
                    s->setPosition(s->getPosition() + Vec2(dx, dy));
                    break;
                case 1:
                    s->setPosition(static_cast<float>(next(160)), static_cast<float>(next(200)));
                    break;
                case 2:
                    s->setRotation(static_cast<float>(next(360)));
                    break;
                case 3:
                    s->setOpacity(static_cast<uint8_t>(next(256)));
                    break;
                case 4:
                    s->setColor(
                        {static_cast<uint8_t>(next(256)), 255, static_cast<uint8_t>(next(256))});
                    break;
                case 5:
                    s->setZOrder(static_cast<int>(next(3)));
                    break;
                case 6:
                    s->setVisible(!s->isVisible());
                    break;
                case 7:
                    s->setScale(0.5f + static_cast<float>(next(30)) / 10.f);
                    break;
                default:
                    s->setFlipX(!s->isFlipX());
                    break;
            }
        }
        for (auto* r : {part.get(), whole.get()}) {
            director->setRenderer(r);
            director->drawScene();
        }
        if (!pixelsEqual(frameNo)) break;
        if (changes == 0) {
            EXPECT_TRUE(part->changedLastFrame().empty()) << frameNo;
        }
        int area = 0;
        for (const auto& r : part->changedLastFrame()) area += (r.x1 - r.x0) * (r.y1 - r.y0);
        partial += area > 0 && area < 160 * 200;
    }
    // Most frames must really have been drawn in parts, or nothing was compared.
    EXPECT_GT(partial, 30);
    director->setRenderer(&recorder);
}

// A quad that comes or goes early in the drawing order moves every later quad along the
// list; with another change at the end of the order (a particle born and one fading in
// another system), still only the tiles the changes touch may be drawn again.
TEST_F(OffscreenTest, QuadComingOrGoingRedrawsOnlyItsTiles) {
    director->setFrameSize(Size(320, 320));
    auto frame = OffscreenRenderer::create(Size(320, 320));
    Sprite* early = place("images/red.png", {8, 8}, 2, 2);  // pixels 8..28 from the left
    for (int i = 0; i < 20; ++i) {
        place("images/blue.png", {static_cast<float>(40 + i * 13), static_cast<float>(i * 15)}, 2,
              2);
    }
    Sprite* late = place("images/white.png", {30, 8}, 2, 2);
    director->setRenderer(frame.get());
    director->drawScene();
    const struct {
        const char* what;
        bool visible;
        bool redraws;
    } kSteps[] = {{"goes", false, true}, {"still gone", false, false}, {"comes back", true, true}};
    for (const auto& step : kSteps) {
        early->setVisible(step.visible);
        late->setOpacity(step.visible ? 255 : 128);
        director->drawScene();
        int area = 0;
        for (const auto& r : frame->changedLastFrame()) {
            EXPECT_LE(r.x1, 64) << step.what;
            EXPECT_GE(r.y0, 320 - 64) << step.what;
            area += (r.x1 - r.x0) * (r.y1 - r.y0);
        }
        EXPECT_EQ(area > 0, step.redraws) << step.what;
    }
    director->setRenderer(&recorder);
}

// What changes is drawn again only within its own bounds (a pixel of margin), not in whole
// tiles: a small fading ring over a background and a candy, or a candy that moves.
TEST_F(OffscreenTest, ChangedQuadRedrawsOnlyItsBounds) {
    director->setFrameSize(Size(160, 160));
    auto frame = OffscreenRenderer::create(Size(160, 160));
    auto whole = OffscreenRenderer::create(Size(160, 160));
    whole->setIncremental(false);
    place("images/blue.png", {0, 0}, 20, 40);                            // the whole frame
    Sprite* candy = place("images/red.png", {45, 45}, 2, 2);             // pixels 45..65
    Sprite* ring = place("images/halfgreen.png", {43, 43}, 1.5f, 1.5f);  // pixels 43..73
    for (auto* r : {frame.get(), whole.get()}) {
        director->setRenderer(r);
        director->drawScene();
    }
    const struct {
        const char* what;
        std::function<void()> change;
        engine::PixelRect within;  // x0, y0, x1, y1 from the top left
    } kSteps[] = {
        {"ring fades", [&] { ring->setOpacity(100); }, {42, 160 - 74, 74, 160 - 42}},
        {"candy moves 3 down",
         [&] {
             candy->setPosition({45, 42});
         },
         {44, 160 - 66, 66, 160 - 41}},
    };
    for (const auto& step : kSteps) {
        step.change();
        for (auto* r : {frame.get(), whole.get()}) {
            director->setRenderer(r);
            director->drawScene();
        }
        int area = 0;
        for (const auto& r : frame->changedLastFrame()) {
            EXPECT_GE(r.x0, step.within.x0) << step.what;
            EXPECT_GE(r.y0, step.within.y0) << step.what;
            EXPECT_LE(r.x1, step.within.x1) << step.what;
            EXPECT_LE(r.y1, step.within.y1) << step.what;
            area += (r.x1 - r.x0) * (r.y1 - r.y0);
        }
        EXPECT_GT(area, 0) << step.what;
        for (int y = 0; y < 160; y += 3) {
            for (int x = 0; x < 160; x += 3) {
                ASSERT_EQ(frame->pixel(x, y), whole->pixel(x, y))
                    << step.what << " at " << x << "," << y;
            }
        }
    }
    director->setRenderer(&recorder);
}

// A picture drawn at its own size and moved by less than a pixel shows the same pixels, so the
// frame changes nothing (a slow hop redraws only when its picture moves); moved into the next
// pixel it is drawn there. A scaled picture redraws on any move.
TEST_F(OffscreenTest, PictureMovedWithinItsPixelChangesNothing) {
    director->setFrameSize(Size(100, 100));
    auto frame = OffscreenRenderer::create(Size(100, 100));
    frame->setClearColor(kBackground);
    Sprite* picture = place("images/split.png", {30, 30}, 1, 1);  // 8 x 4: rows 66..69
    Sprite* scaled = place("images/split.png", {60, 30}, 2, 2);
    director->setRenderer(frame.get());
    director->drawScene();
    const struct {
        const char* what;
        Sprite* sprite;
        Vec2 to;
        bool redraws;
        int firstColumn, topRow;  // where the picture's corner pixel is; -1: not checked
    } kMoves[] = {
        {"a third of a pixel right", picture, {30.33f, 30.f}, false, 30, 66},
        {"nearly half a pixel right, 0.4 down", picture, {30.49f, 29.6f}, false, 30, 66},
        {"into the next pixel right", picture, {30.6f, 29.6f}, true, 31, 66},
        {"into the next pixel up", picture, {30.6f, 30.7f}, true, 31, 65},
        // Edges on pixel centres: the picture starts on those pixels, with its top row.
        {"edges on a column's and a row's centres", picture, {30.5f, 29.5f}, true, 30, 66},
        {"scaled, a third of a pixel", scaled, {60.33f, 30.f}, true, -1, -1},
    };
    for (const auto& m : kMoves) {
        m.sprite->setPosition(m.to);
        director->drawScene();
        EXPECT_EQ(!frame->changedLastFrame().empty(), m.redraws) << m.what;
        if (m.firstColumn < 0) continue;
        const int x = m.firstColumn, y = m.topRow;
        EXPECT_TRUE(near(frame->pixel(x, y), {255, 255, 0, 255})) << m.what << ": yellow top row";
        EXPECT_TRUE(near(frame->pixel(x, y + 1), {255, 0, 0, 255})) << m.what << ": red below it";
        EXPECT_TRUE(near(frame->pixel(x, y + 3), {255, 0, 0, 255})) << m.what << ": red bottom";
        EXPECT_TRUE(near(frame->pixel(x + 7, y + 3), {0, 0, 255, 255})) << m.what << ": blue";
        EXPECT_TRUE(near(frame->pixel(x - 1, y + 1), kBackground)) << m.what << ": left of it";
        EXPECT_TRUE(near(frame->pixel(x + 8, y + 1), kBackground)) << m.what << ": right of it";
        EXPECT_TRUE(near(frame->pixel(x, y + 4), kBackground)) << m.what << ": below it";
    }
    director->setRenderer(&recorder);
}

// A setter given the value the node already has asks for no frame; a new value does.
TEST_F(OffscreenTest, UnchangedValuesAskForNoFrame) {
    Sprite* s = place("images/split.png", {10, 10}, 2, 2);
    s->setTextureRect(Rect(4, 0, 4, 4));
    const struct {
        const char* what;
        std::function<void()> set;
        bool redraws;
    } kSteps[] = {
        {"same picture part", [&] { s->setTextureRect(Rect(4, 0, 4, 4)); }, false},
        {"same position",
         [&] {
             s->setPosition({10, 10});
         },
         false},
        {"same opacity", [&] { s->setOpacity(255); }, false},
        {"other picture part", [&] { s->setTextureRect(Rect(0, 0, 4, 4)); }, true},
        {"other position",
         [&] {
             s->setPosition({11, 10});
         },
         true},
    };
    for (const auto& step : kSteps) {
        director->drawScene();
        step.set();
        EXPECT_EQ(director->needsRedraw(), step.redraws) << step.what;
    }
}

// The raster reads its own premultiplied copy of a picture; new pixels in the texture
// (a label whose text changed) must show in the next frame, drawn whole or in parts.
TEST_F(OffscreenTest, ReplacedPixelsShowInTheNextFrame) {
    director->setFrameSize(Size(100, 100));
    Sprite* s = place("images/red.png", {10, 10}, 2, 2);  // pixels x 10..30, y 70..90
    auto frame = renderFrame(Size(100, 100), Size(100, 100));
    ASSERT_TRUE(near(frame->pixel(15, 80), {255, 0, 0, 255}));
    const Color4B kSteps[] = {{0, 0, 255, 255}, {0, 255, 0, 255}};
    for (Color4B c : kSteps) {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, c.r, c.g, c.b, c.a));
        ASSERT_TRUE(s->getTexture()->replaceSurface(pixels));
        director->setRenderer(frame.get());
        director->drawScene();
        director->setRenderer(&recorder);
        EXPECT_TRUE(near(frame->pixel(15, 80), c, 0));
    }
}

TEST_F(OffscreenTest, LogicalFrameScalesToThePictureSize) {
    director->setFrameSize(Size(100, 100));
    place("images/red.png", {10, 10}, 2, 2);  // design x 10..30, y 10..30
    auto frame = renderFrame(Size(50, 50), Size(100, 100));
    EXPECT_TRUE(near(frame->pixel(5, 44), {255, 0, 0, 255}));
    EXPECT_TRUE(near(frame->pixel(14, 35), {255, 0, 0, 255}));
    EXPECT_TRUE(near(frame->pixel(15, 35), kBackground));
    EXPECT_TRUE(near(frame->pixel(5, 45), kBackground));
}

// The window renderer must show the same picture whichever way it draws: by SDL's
// geometry calls (quads of one picture batched into one call) or by our pixel loop.
TEST_F(OffscreenTest, WindowRendererMatchesAndBatches) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 100, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    director->setFrameSize(Size(100, 100));
    place("images/red.png", {10, 10}, 2, 2);
    place("images/red.png", {40, 10}, 1, 1);
    Sprite* faded = place("images/blue.png", {10, 50}, 2, 2);
    faded->setOpacity(128);
    place("images/red.png", {60, 60}, 1, 1);
    using Backend = engine::SdlRenderer::Backend;
    struct Case {
        Backend backend;
        unsigned batches;
    };
    for (const Case& c : {Case{Backend::SoftwareGeometry, 3}, Case{Backend::Software, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.backend));
        auto screen = engine::SdlRenderer::createForWindow(window, Size(100, 100), c.backend);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->isSoftware());
        EXPECT_EQ(screen->backend(), c.backend);
        screen->setClearColor(kBackground);
        auto frame = [&] {
            screen->beginFrame();
            scene->visit(*screen, engine::AffineTransform::identity(), 1.f);
            screen->endFrame();
        };
        // What reached the window itself.
        auto shown = [&](int x, int y) {
            SDL_Surface* s = SDL_GetWindowSurface(window);
            Color4B got;
            const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], s->format, &got.r, &got.g,
                        &got.b, &got.a);
            return got;
        };
        faded->setPosition(10, 50);
        frame();
        EXPECT_EQ(screen->batchesLastFrame(), c.batches);
        for (const Probe& p :
             {Probe{"red", 10, 89, {255, 0, 0, 255}}, Probe{"red edge", 29, 70, {255, 0, 0, 255}},
              Probe{"beside red", 30, 70, kBackground},
              Probe{"faded blue", 12, 45, {10, 10, 138, 255}},
              Probe{"small red", 65, 35, {255, 0, 0, 255}}}) {
            SCOPED_TRACE(p.what);
            EXPECT_TRUE(near(screen->readPixel(p.x, p.y), p.expected));
            EXPECT_TRUE(near(shown(p.x, p.y), p.expected));
        }
        // The next frame moves one sprite: the window shows it gone and arrived.
        faded->setPosition(70, 80);
        frame();
        EXPECT_TRUE(near(shown(12, 45), kBackground));
        EXPECT_TRUE(near(shown(72, 15), {10, 10, 138, 255}));
        EXPECT_TRUE(near(shown(10, 89), {255, 0, 0, 255}));
    }
    scene->removeAllChildren();
    director->releasePool().drain();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
