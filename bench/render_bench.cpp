// One frame of a busy screen: 500 sprites of one shared picture, all moving,
// drawn in software into a 480 x 800 frame in memory (the offscreen renderer).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clip_node.h"
#include "engine/core/director.h"
#include "engine/render/null_renderer.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/software_raster.h"
#include "engine/ui/sprite.h"

namespace {

using engine::Director;
using engine::Sprite;

constexpr int kSprites = 500;
constexpr int kPicture = 48;  // about one board cell

// A round candy with a soft edge, so the blending paths (opaque, partial, clear) all run.
std::string writeCandy() {
    auto dir = std::filesystem::temp_directory_path() / ("candy-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "candy.png").string();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kPicture, kPicture, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kPicture; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kPicture; ++x) {
            float d = std::hypot(x + 0.5f - kPicture / 2.f, y + 0.5f - kPicture / 2.f);
            float a = std::clamp((kPicture / 2.f - d) / 2.f, 0.f, 1.f);
            row[x] = SDL_MapRGBA(s->format, 230, 60 + y * 3, 90, static_cast<uint8_t>(a * 255));
        }
    }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

struct BusyScreen {
    engine::Scene* scene = nullptr;
    std::vector<Sprite*> sprites;
    std::string file;
    int frame = 0;

    // `clipped`: the sprites sit under a clipping node the size of a full board.
    explicit BusyScreen(bool fadedAndTurned, bool clipped = false) {
        Director::resetInstance();
        Director* d = Director::getInstance();
        file = writeCandy();
        scene = engine::Scene::create();
        d->runWithScene(scene);
        engine::Node* parent = scene;
        if (clipped) {
            parent = engine::ClippingNode::create(engine::Rect(15, 175, 450, 450));
            scene->addChild(parent);
        }
        for (int i = 0; i < kSprites; ++i) {
            Sprite* s = Sprite::create(file);
            if (fadedAndTurned) {
                s->setOpacity(static_cast<uint8_t>(120 + i % 120));
                s->setRotation(static_cast<float>(i * 7 % 360));
                s->setColor({255, static_cast<uint8_t>(i % 256), 200});
            }
            parent->addChild(s);
            sprites.push_back(s);
        }
        d->releasePool().drain();
    }
    ~BusyScreen() {
        Director::resetInstance();
        std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    }
    // The first `count` sprites move a little, as when the whole board falls (count: all).
    void move(int count = kSprites) {
        ++frame;
        for (int i = 0; i < count; ++i) {
            float x = static_cast<float>((i * 37 + frame * 3) % 480);
            float y = static_cast<float>((i * 53 + frame * 2) % 800);
            sprites[i]->setPosition(x, y);
        }
    }
};

void drawFrames(benchmark::State& state, bool fadedAndTurned, int moving = kSprites,
                bool clipped = false) {
    BusyScreen screen(fadedAndTurned, clipped);
    auto frame = engine::OffscreenRenderer::create({480, 800});
    Director::getInstance()->setRenderer(frame.get());
    for (auto _ : state) {
        screen.move(moving);
        Director::getInstance()->drawScene();
        benchmark::DoNotOptimize(frame->surface()->pixels);
    }
    Director::getInstance()->setRenderer(nullptr);
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_Offscreen500MovingSprites(benchmark::State& state) { drawFrames(state, false); }
BENCHMARK(BM_Offscreen500MovingSprites)->Unit(benchmark::kMillisecond);

// The same under a clip the size of the board: every quad carries it and is cut to it.
void BM_Offscreen500MovingSpritesClipped(benchmark::State& state) {
    drawFrames(state, false, kSprites, true);
}
BENCHMARK(BM_Offscreen500MovingSpritesClipped)->Unit(benchmark::kMillisecond);

// A swap on a still board: 500 sprites on screen, two of them moving; only their tiles
// are drawn again.
void BM_Offscreen500SpritesTwoMoving(benchmark::State& state) { drawFrames(state, false, 2); }
BENCHMARK(BM_Offscreen500SpritesTwoMoving)->Unit(benchmark::kMillisecond);

// Still sprites, but two come or go each frame, one early and one late in the drawing
// order (particles born in two systems): everything between them shifts along the list,
// yet only the tiles the two touch are drawn again.
void BM_Offscreen500SpritesTwoComingAndGoing(benchmark::State& state) {
    BusyScreen screen(false);
    screen.move();
    auto frame = engine::OffscreenRenderer::create({480, 800});
    Director::getInstance()->setRenderer(frame.get());
    int k = 0;
    for (auto _ : state) {
        for (Sprite* s : {screen.sprites[k % 8], screen.sprites[kSprites - 1 - k % 8]}) {
            s->setVisible(!s->isVisible());
        }
        ++k;
        Director::getInstance()->drawScene();
        benchmark::DoNotOptimize(frame->surface()->pixels);
    }
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_Offscreen500SpritesTwoComingAndGoing)->Unit(benchmark::kMillisecond);

// The same with every sprite faded, tinted and turned: no cheap path left.
void BM_Offscreen500FadedTurnedSprites(benchmark::State& state) { drawFrames(state, true); }
BENCHMARK(BM_Offscreen500FadedTurnedSprites)->Unit(benchmark::kMillisecond);

// A window drawn in software (SDL's dummy video driver: no display, same pixel work), by our
// pixel loop or by SDL's own geometry blitter, presenting each frame.
void drawWindowFrames(benchmark::State& state, engine::SdlRenderer::Backend backend,
                      bool fadedAndTurned, bool clipped = false) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 480, 800, SDL_WINDOW_HIDDEN);
    {
        BusyScreen screen(fadedAndTurned, clipped);
        auto renderer = engine::SdlRenderer::createForWindow(window, {480, 800}, backend);
        Director::getInstance()->setRenderer(renderer.get());
        for (auto _ : state) {
            screen.move();
            Director::getInstance()->drawScene();
        }
        Director::getInstance()->setRenderer(nullptr);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_Window500MovingSprites(benchmark::State& state) {
    drawWindowFrames(state, engine::SdlRenderer::Backend::Software, false);
}
BENCHMARK(BM_Window500MovingSprites)->Unit(benchmark::kMillisecond);

void BM_Window500MovingSpritesSdlBlitter(benchmark::State& state) {
    drawWindowFrames(state, engine::SdlRenderer::Backend::SoftwareGeometry, false);
}
BENCHMARK(BM_Window500MovingSpritesSdlBlitter)->Unit(benchmark::kMillisecond);

// One clip for all: still one geometry call a frame.
void BM_Window500MovingSpritesSdlBlitterClipped(benchmark::State& state) {
    drawWindowFrames(state, engine::SdlRenderer::Backend::SoftwareGeometry, false, true);
}
BENCHMARK(BM_Window500MovingSpritesSdlBlitterClipped)->Unit(benchmark::kMillisecond);

void BM_Window500FadedTurnedSprites(benchmark::State& state) {
    drawWindowFrames(state, engine::SdlRenderer::Backend::Software, true);
}
BENCHMARK(BM_Window500FadedTurnedSprites)->Unit(benchmark::kMillisecond);

void BM_Window500FadedTurnedSpritesSdlBlitter(benchmark::State& state) {
    drawWindowFrames(state, engine::SdlRenderer::Backend::SoftwareGeometry, true);
}
BENCHMARK(BM_Window500FadedTurnedSpritesSdlBlitter)->Unit(benchmark::kMillisecond);

// The scene walk and quad building alone, with the recording renderer.
void nullFrames(benchmark::State& state, bool clipped) {
    BusyScreen screen(false, clipped);
    engine::NullRenderer recorder;
    Director::getInstance()->setRenderer(&recorder);
    for (auto _ : state) {
        screen.move();
        Director::getInstance()->drawScene();
        benchmark::DoNotOptimize(recorder.quads().data());
    }
    Director::getInstance()->setRenderer(nullptr);
}

void BM_NullRenderer500MovingSprites(benchmark::State& state) { nullFrames(state, false); }
BENCHMARK(BM_NullRenderer500MovingSprites)->Unit(benchmark::kMicrosecond);

// Each quad passes through the clipping node on its way to the renderer.
void BM_NullRenderer500MovingSpritesClipped(benchmark::State& state) { nullFrames(state, true); }
BENCHMARK(BM_NullRenderer500MovingSpritesClipped)->Unit(benchmark::kMicrosecond);

// A clearing burst as the pixel loop sees it: 90 small dots (6-18 pixels a side, from a
// 32 x 32 picture, so every one is scaled), each tinted and faded, half of them additive,
// drawn straight into a 480 x 800 picture, one quad call each.
void BM_RasterParticleQuads(benchmark::State& state) {
    constexpr int kDot = 32, kDots = 90;
    std::vector<uint32_t> dot(kDot * kDot);
    for (int y = 0; y < kDot; ++y) {
        for (int x = 0; x < kDot; ++x) {
            const float d = std::hypot(x + 0.5f - kDot / 2.f, y + 0.5f - kDot / 2.f);
            const auto a =
                static_cast<uint32_t>(std::clamp(1.f - d / (kDot / 2.f), 0.f, 1.f) * 255);
            dot[y * kDot + x] = a << 24 | a << 16 | a << 8 | a;  // premultiplied white
        }
    }
    const engine::RasterImage image{dot.data(), kDot, kDot, kDot};
    std::vector<uint32_t> pixels(480 * 800, 0xff336699u);
    engine::RasterTarget target{pixels.data(), 480, 800, 480 * 4};
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kDots; ++i) {
            const float size = 6.f + static_cast<float>((i * 7 + frame) % 13);
            const float x = 100.f + static_cast<float>((i * 37 + frame * 3) % 200) + 0.3f;
            const float y = 300.f + static_cast<float>((i * 53 + frame * 2) % 200) + 0.6f;
            const engine::Vec2 corners[4] = {
                {x, y + size}, {x + size, y + size}, {x + size, y}, {x, y}};
            const engine::Color4B tint{255, static_cast<uint8_t>(60 + i), 70,
                                       static_cast<uint8_t>(255 - (frame + i) % 200)};
            engine::rasterQuad(target, corners, &image, {0, 0, kDot, kDot}, tint,
                               i % 2 ? engine::BlendMode::Additive : engine::BlendMode::Alpha);
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kDots);
}
BENCHMARK(BM_RasterParticleQuads)->Unit(benchmark::kMicrosecond);

}  // namespace
