// Shared set-up for the rendering and UI tests: a fresh director whose resource
// root is a scratch folder of small generated pictures, a recording renderer,
// and the log lines written during the test.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/platform/log.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/sprite.h"

namespace rendertest {

// A w x h picture of one straight-alpha colour, written as a PNG.
inline void writePicture(const std::string& path, int w, int h, engine::Color4B c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// A picture whose left half is `left` and right half `right`, top row `top` (w >= 2, h >= 2).
inline void writeSplitPicture(const std::string& path, int w, int h, engine::Color4B left,
                              engine::Color4B right, engine::Color4B top) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h}, t{0, 0, w, 1};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    SDL_FillRect(s, &t, SDL_MapRGBA(s->format, top.r, top.g, top.b, top.a));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// A side x side picture opaque in `color` inside a clear border `border` pixels wide: a panel.
inline void writeFramedPicture(const std::string& path, int side, int border, engine::Color4B c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect inside{border, border, side - 2 * border, side - 2 * border};
    SDL_FillRect(s, &inside, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// Whether two pictures of the same size hold the same pixels; the first that differs is
// reported with `what` (a frame number, say).
inline bool samePixels(const SDL_Surface* a, const SDL_Surface* b, const std::string& what) {
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) +
                                                           y * a->pitch);
        const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) +
                                                           y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            if (ra[x] != rb[x]) {
                ADD_FAILURE() << what << " differs at " << x << "," << y;
                return false;
            }
        }
    }
    return true;
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::resetInstance();
        root = (std::filesystem::temp_directory_path() /
                ("candy-render-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        std::filesystem::create_directories(root + "/images");
        director = engine::Director::getInstance();
        director->setResourceRoot(root);
        director->setRenderer(&recorder);
        oldSink = engine::setLogSink(
            [this](engine::LogLevel, const std::string& line) { logs.push_back(line); });
        writePicture(root + "/images/red.png", 10, 10, {255, 0, 0, 255});
        writePicture(root + "/images/green.png", 20, 20, {0, 255, 0, 255});
        writePicture(root + "/images/blue.png", 8, 4, {0, 0, 255, 255});
        writePicture(root + "/images/white.png", 4, 4, {255, 255, 255, 255});
        writePicture(root + "/images/halfgreen.png", 20, 20, {0, 255, 0, 128});
        writeSplitPicture(root + "/images/split.png", 8, 4, {255, 0, 0, 255}, {0, 0, 255, 255},
                          {255, 255, 0, 255});
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override {
        engine::setLogSink(oldSink);
        engine::Director::resetInstance();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Log lines that contain `text`.
    int logsContaining(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logs) n += line.find(text) != std::string::npos;
        return n;
    }
    void drawFrame() { director->drawScene(); }
    // A sprite of `file` with its bottom-left corner at `at`, `size` points wide, under `parent`.
    engine::Sprite* square(engine::Node* parent, const char* file, engine::Vec2 at, float size) {
        engine::Sprite* s = engine::Sprite::create(file);
        EXPECT_NE(s, nullptr) << file;
        s->setAnchorPoint({0, 0});
        s->setPosition(at);
        s->setScale(size / s->getContentSize().width);
        parent->addChild(s);
        return s;
    }

    std::string root;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    engine::NullRenderer recorder;
    std::vector<std::string> logs;
    engine::LogSink oldSink;
};

}  // namespace rendertest
