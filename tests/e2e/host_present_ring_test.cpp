// A window on our own X path keeps its picture's rows as a ring, so a scrolled frame moves no
// pixel: the rectangles shown are copied from where the ring stores their rows. Checked as
// copies worked out, and on a private X server: a picture dragged up and down, round the ring
// again and again, in letterboxed windows and after a resize, shows in the window exactly as
// the same frame drawn whole, between black bars.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "desktop/window_frame.h"
#include "desktop/x11_present.h"
#include "engine/platform/letterbox.h"
#include "engine/render/raster_canvas.h"
#include "private_x_server.h"

// Xlib's macros (None, Bool, Status) clash with names in the headers above, so it comes last.
#include "test_window.h"

namespace desktop {
namespace {

const engine::Size kDesign(480, 800);

TEST(HostPresentRing, RectanglesAreCopiedFromWhereTheRingStoresTheirRows) {
    struct Case {
        const char* name;
        SDL_Rect rect;
        RowRing ring;
        std::vector<ImageCopy> expected;  // x, y, w, h, fromY
    };
    const std::vector<Case> cases = {
        {"no ring", {5, 10, 20, 30}, {0, 0, 0}, {{5, 10, 20, 30, 10}}},
        {"a ring not turned", {5, 10, 20, 30}, {0, 800, 0}, {{5, 10, 20, 30, 10}}},
        {"inside, before the ring's end", {0, 10, 480, 20}, {0, 100, 30}, {{0, 10, 480, 20, 40}}},
        {"wrapping round the ring's end",
         {0, 50, 480, 40},
         {0, 100, 30},
         {{0, 50, 480, 20, 80}, {0, 70, 480, 20, 0}}},
        {"the whole ring, turned",
         {0, 0, 10, 100},
         {0, 100, 99},
         {{0, 0, 10, 1, 99}, {0, 1, 10, 99, 0}}},
        {"a ring below a bar, from above it to below it",
         {3, 90, 4, 130},
         {100, 100, 25},
         {{3, 90, 4, 10, 90}, {3, 100, 4, 75, 125}, {3, 175, 4, 25, 100}, {3, 200, 4, 20, 200}}},
        {"wholly above the ring", {0, 0, 10, 50}, {100, 100, 25}, {{0, 0, 10, 50, 0}}},
        {"wholly below the ring", {0, 210, 10, 5}, {100, 100, 25}, {{0, 210, 10, 5, 210}}},
        {"after the wrap", {0, 180, 10, 10}, {100, 100, 25}, {{0, 180, 10, 10, 105}}},
        {"empty", {0, 10, 10, 0}, {0, 100, 30}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ImageCopy> out = {{1, 2, 3, 4, 5}};  // what was there before is replaced
        ringCopies({c.rect}, c.ring, out);
        ASSERT_EQ(out.size(), c.expected.size());
        for (size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE("copy " + std::to_string(i));
            EXPECT_EQ(out[i], c.expected[i]) << out[i].x << "," << out[i].y << " " << out[i].w
                                             << "x" << out[i].h << " from row " << out[i].fromY;
        }
    }
}

using testx::box;

// A column of bands three frames tall, each row of bands coloured apart, its bottom at
// `offset` points, under a bar and a half-transparent band that stay where they are.
std::vector<engine::Quad> column(float offset) {
    std::vector<engine::Quad> quads;
    for (int band = 0; band < 60; ++band) {
        const float y = offset + band * 40.f;
        if (y >= kDesign.height || y + 40.f <= 0.f) continue;
        for (int col = 0; col < 3; ++col) {
            const auto shade = static_cast<uint8_t>(band * 4 + col * 60);
            quads.push_back(box(
                col * 160.f, y, 160.f, 40.f,
                {shade, static_cast<uint8_t>(255 - shade), static_cast<uint8_t>(band * 17), 255}));
        }
        // A thin line at a band's top: a row shown out of place moves it.
        quads.push_back(box(0, y + 37.f, 480.f, 1.f, {255, 255, 255, 255}));
    }
    quads.push_back(box(0, 740, 480, 60, {90, 20, 160, 255}));
    quads.push_back(box(40, 100, 400, 80, {250, 220, 30, 120}));
    return quads;
}

// Empty when the window shows `quads` drawn whole between black bars, else the first pixel
// that differs.
std::string shownDifference(Display* reader, Window id, int width, int height,
                            const std::vector<engine::Quad>& quads) {
    const std::vector<uint32_t> shown = testx::windowPixels(reader, id, width, height);
    const std::vector<uint32_t> expected = testx::letterboxedPicture(width, height, kDesign, quads);
    if (shown.size() != expected.size()) return "the window's pixels were not read";
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != (expected[i] & 0xffffff)) {
            char text[96];
            std::snprintf(text, sizeof text, "pixel %zu,%zu: shown %06x, drawn %06x", i % width,
                          i / width, shown[i], expected[i] & 0xffffff);
            return text;
        }
    }
    return {};
}

TEST(HostPresentRing, DraggedPictureShowsAsDrawnWholeInLetterboxedWindows) {
    if (!testx::haveXvfb()) {
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    }
    testx::PrivateXServer server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    testx::ScopedEnv display("DISPLAY", server.name().c_str());
    testx::ScopedEnv request("CANDY_PRESENT", "");  // the default path
    Display* reader = XOpenDisplay(server.name().c_str());
    ASSERT_NE(reader, nullptr) << server.name();
    testx::Video video("x11");
    ASSERT_TRUE(video.started()) << video.error();
    SDL_Window* window =
        SDL_CreateWindow("candy", 0, 0, 600, 800, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const Window id = testx::xWindowOf(window);
    ASSERT_NE(id, 0u) << SDL_GetError();
    {
        std::unique_ptr<WindowFrame> frame = WindowFrame::create(window, kDesign);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->showsThroughX11());
        struct Size {
            const char* name;
            int width, height;
            float step;  // points the column moves a frame: whole rows at the window's scale
        };
        // Bars at the sides; above and below; at the sides with the frame at half its size.
        const Size sizes[] = {{"side bars", 600, 800, -7.f},
                              {"bars above and below", 480, 1000, 9.f},
                              {"half the size", 300, 400, -6.f}};
        for (const Size& s : sizes) {
            SCOPED_TRACE(s.name);
            SDL_SetWindowSize(window, s.width, s.height);
            int width = 0, height = 0;
            for (int tries = 0; tries < 200 && (width != s.width || height != s.height); ++tries) {
                SDL_PumpEvents();
                SDL_GetWindowSizeInPixels(window, &width, &height);
                SDL_Delay(5);
            }
            ASSERT_EQ(width, s.width);
            ASSERT_EQ(height, s.height);
            // Far enough each way to go round the ring more than once.
            int turned = 0;
            float offset = -800.f;
            for (int f = 0; f < 24; ++f) {
                offset += f < 12 ? s.step * 6.f : -s.step * 6.f;
                const std::vector<engine::Quad> quads = column(offset);
                testx::drawInto(*frame, quads);
                frame->finishShowing();
                turned += frame->ringFirstRow() != 0;
                ASSERT_EQ(shownDifference(reader, id, s.width, s.height, quads), "")
                    << "frame " << f << ", the ring's first row " << frame->ringFirstRow();
            }
            EXPECT_GE(turned, 16) << "the ring turned";
        }
        EXPECT_TRUE(frame->showsThroughX11()) << "the path held";
    }
    SDL_DestroyWindow(window);
    XCloseDisplay(reader);
}

}  // namespace
}  // namespace desktop
