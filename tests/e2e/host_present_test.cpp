// How the window's frames reach the display: the choice between our own X path (an image in
// memory shared with the X server) and SDL's window surface, the rectangles sent, and, on a
// private X server, that the window shows exactly the picture the pixel loop drew, before
// and after a resize and after another window covered it, whichever way it went (asked for,
// or forced by a server without MIT-SHM).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/window_frame.h"
#include "desktop/x11_present.h"
#include "engine/platform/letterbox.h"
#include "engine/render/raster_canvas.h"
#include "engine/render/texture.h"
#include "private_x_server.h"

// Xlib's macros (None, Bool, Status) clash with names in the headers above, so it comes last.
#include "test_window.h"

namespace desktop {
namespace {

const engine::Size kDesign(480, 800);

TEST(HostPresent, ChangedRectanglesAreMovedIntoPlaceAndCutToTheWindow) {
    struct Case {
        const char* name;
        engine::PixelRect changed;
        engine::Letterbox box;  // only x and y matter
        int width, height;
        std::vector<SDL_Rect> expected;
    };
    auto at = [](int x, int y) {
        engine::Letterbox box;
        box.x = x, box.y = y;
        return box;
    };
    const std::vector<Case> cases = {
        {"inside, no bars", {10, 20, 30, 50}, at(0, 0), 480, 800, {{10, 20, 20, 30}}},
        {"moved past the side bar", {0, 0, 480, 800}, at(160, 0), 800, 800, {{160, 0, 480, 800}}},
        {"moved below the top bar", {5, 6, 7, 8}, at(0, 100), 480, 1000, {{5, 106, 2, 2}}},
        {"over the right edge", {470, 0, 490, 10}, at(0, 0), 480, 800, {{470, 0, 10, 10}}},
        {"over the bottom edge", {0, 790, 10, 805}, at(0, 0), 480, 800, {{0, 790, 10, 10}}},
        {"over the top left corner", {-5, -3, 4, 4}, at(0, 0), 480, 800, {{0, 0, 4, 4}}},
        {"wholly outside", {480, 0, 500, 10}, at(0, 0), 480, 800, {}},
        {"empty", {10, 10, 10, 20}, at(0, 0), 480, 800, {}},
        {"window shrunk under it", {0, 0, 480, 800}, at(0, 0), 100, 50, {{0, 0, 100, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SDL_Rect> out = {{1, 2, 3, 4}};  // what was there before is replaced
        windowRects({c.changed}, c.box, c.width, c.height, out);
        ASSERT_EQ(out.size(), c.expected.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].x, c.expected[i].x);
            EXPECT_EQ(out[i].y, c.expected[i].y);
            EXPECT_EQ(out[i].w, c.expected[i].w);
            EXPECT_EQ(out[i].h, c.expected[i].h);
        }
    }
}

TEST(HostPresent, OwnXPathIsTriedOnlyWhereItCanWork) {
    struct Case {
        const char* request;
        const char* driver;
        const char* display;
        const char* refusalPart;  // empty: the path is tried
    };
    const Case cases[] = {
        {nullptr, "x11", ":0", ""},
        {"", "x11", ":77.0", ""},
        {"x11", "x11", "unix:3", ""},
        {"sdl", "x11", ":0", "CANDY_PRESENT=sdl"},
        {"gl", "x11", ":0", "CANDY_PRESENT=gl is neither"},
        {nullptr, "offscreen", nullptr, "video driver is offscreen"},
        {nullptr, "wayland", nullptr, "video driver is wayland"},
        {nullptr, nullptr, nullptr, "video driver is unknown"},
        {nullptr, "x11", nullptr, "no name"},
        {nullptr, "x11", "", "no name"},
        {nullptr, "x11", "localhost:10.0", "not on this machine"},
        {nullptr, "x11", "far.example:0", "not on this machine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.request ? c.request : "(unset)") + " " +
                     (c.driver ? c.driver : "(none)") + " " + (c.display ? c.display : "(none)"));
        const std::string refusal = x11PresentRefusal(c.request, c.driver, c.display);
        if (*c.refusalPart == '\0') {
            EXPECT_EQ(refusal, "");
        } else {
            EXPECT_NE(refusal.find(c.refusalPart), std::string::npos) << refusal;
        }
    }
}

TEST(HostPresent, ImageLayoutsThePixelLoopDrawsInto) {
    struct Case {
        int bits;
        unsigned long red, green, blue;
        bool lsbFirst;
        bool drawable;
    };
    const Case cases[] = {
        {32, 0xff0000, 0xff00, 0xff, true, true},   // 24-bit depth in 32-bit words
        {32, 0xff, 0xff00, 0xff0000, true, false},  // blue and red swapped
        {24, 0xff0000, 0xff00, 0xff, true, false},  // packed three bytes a pixel
        {16, 0xf800, 0x7e0, 0x1f, true, false},
        {32, 0xff0000, 0xff00, 0xff, false, false},  // the other byte order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, red " + std::to_string(c.red));
        EXPECT_EQ(drawableImageLayout(c.bits, c.red, c.green, c.blue, c.lsbFirst), c.drawable);
    }
}

using testx::box;

// A backdrop, a square that moves from frame to frame and a half-transparent band over it.
std::vector<engine::Quad> scene(int frame) {
    return {box(0, 0, 480, 800, {30, 60, 90, 255}),
            box(40.f + 60.f * frame, 100.f + 90.f * frame, 100, 100, {220, 40, 20, 255}),
            box(0, 300, 480, 120, {20, 200, 60, 128})};
}

using testx::drawInto;

// Compares RGB only; says where the first difference lies.
void expectSamePicture(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& expected,
                       int width) {
    ASSERT_EQ(shown.size(), expected.size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if ((shown[i] & 0xffffff) != (expected[i] & 0xffffff) && differ++ == 0) first = i;
    }
    EXPECT_EQ(differ, 0u) << "first at " << first % width << "," << first / width << ": shown "
                          << std::hex << (shown[first] & 0xffffff) << ", drawn "
                          << (expected[first] & 0xffffff);
}

using testx::ScopedEnv;
using testx::Video;

// A 480 x 800 window of SDL's offscreen driver and its frame.
class HostPresentOffscreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(video.started()) << video.error();
        window = SDL_CreateWindow("candy", 0, 0, 480, 800, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        frame = WindowFrame::create(window, kDesign);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        frame.reset();
        if (window) SDL_DestroyWindow(window);
    }

    Video video{"offscreen"};
    SDL_Window* window = nullptr;
    std::unique_ptr<WindowFrame> frame;
};

TEST_F(HostPresentOffscreen, OffscreenDriverDrawsIntoSdlsWindowSurface) {
    EXPECT_FALSE(frame->showsThroughX11());
    drawInto(*frame, scene(0));
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->pitch, 480 * 4);
    const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
    expectSamePicture(std::vector<uint32_t>(pixels, pixels + 480 * 800),
                      testx::letterboxedPicture(480, 800, kDesign, scene(0)), 480);
}

// A frame goes to the display where its pixels changed: whole at first, nothing when no pixel
// changed (a square moved by less than a pixel), and whole again when the host asks, as after
// the window was uncovered.
TEST_F(HostPresentOffscreen, FramesSendOnlyWhatChanged) {
    auto area = [&] {
        long total = 0;
        for (const SDL_Rect& r : frame->shownLastFrame()) total += long(r.w) * r.h;
        return total;
    };
    // A 16 x 16 picture over a backdrop, at its own size.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pixels, nullptr);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 250, 200, 0, 255));
    engine::Texture* picture = engine::Texture::createWithSurface(pixels, "<square>");
    ASSERT_NE(picture, nullptr);
    picture->retain();
    auto at = [&](float x) {
        engine::Quad q;
        q.texture = picture;
        q.source = picture->bounds();
        q.corners[0] = {x, 300.f};
        q.corners[1] = {x + 16.f, 300.f};
        q.corners[2] = {x + 16.f, 316.f};
        q.corners[3] = {x, 316.f};
        q.color = {255, 255, 255, 255};
        return std::vector<engine::Quad>{box(0, 0, 480, 800, {30, 60, 90, 255}), q};
    };
    drawInto(*frame, at(100.f));
    EXPECT_EQ(area(), 480L * 800) << "the first frame";
    drawInto(*frame, at(100.3f));
    EXPECT_EQ(area(), 0) << "moved by a third of a pixel";
    drawInto(*frame, at(101.f));
    EXPECT_GT(area(), 0) << "moved into the next pixel";
    EXPECT_LT(area(), 480L * 800 / 4) << "moved into the next pixel";
    frame->showWholeNextFrame();
    drawInto(*frame, at(101.f));
    EXPECT_EQ(area(), 480L * 800) << "asked for whole";
    picture->release();
}

using testx::PrivateXServer;

// Draws `scene` into the window and checks, through the server, that the window shows it.
void expectShown(WindowFrame& frame, Display* reader, Window id, int width, int height,
                 const std::vector<engine::Quad>& quads) {
    drawInto(frame, quads);
    frame.finishShowing();
    expectSamePicture(testx::windowPixels(reader, id, width, height),
                      testx::letterboxedPicture(width, height, kDesign, quads), width);
}

TEST(HostPresent, XWindowShowsWhatWasDrawnBeforeAndAfterAResize) {
    if (!testx::haveXvfb()) {
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    }
    struct Case {
        const char* name;
        bool sharedMemory;    // the server has MIT-SHM
        const char* request;  // CANDY_PRESENT
        bool throughX11;
    };
    const Case cases[] = {
        {"our own X path", true, "", true},
        {"SDL's window surface, asked for", true, "sdl", false},
        {"SDL's window surface, no MIT-SHM", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateXServer server(c.sharedMemory);
        ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
        ScopedEnv display("DISPLAY", server.name().c_str());
        ScopedEnv request("CANDY_PRESENT", c.request);
        Display* reader = XOpenDisplay(server.name().c_str());
        ASSERT_NE(reader, nullptr) << server.name();
        {
            Video video("x11");
            ASSERT_TRUE(video.started()) << video.error();
            SDL_Window* window =
                SDL_CreateWindow("candy", 0, 0, 480, 800, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
            ASSERT_NE(window, nullptr) << SDL_GetError();
            const Window id = testx::xWindowOf(window);
            ASSERT_NE(id, 0u) << SDL_GetError();
            {
                std::unique_ptr<WindowFrame> frame = WindowFrame::create(window, kDesign);
                ASSERT_NE(frame, nullptr);
                EXPECT_EQ(frame->showsThroughX11(), c.throughX11);
                // The first frame goes whole; the second only where the square moved.
                for (int k = 0; k < 2; ++k) {
                    SCOPED_TRACE("frame " + std::to_string(k));
                    expectShown(*frame, reader, id, 480, 800, scene(k));
                }
                // Wider than the frame: bars at the sides, the picture scaled down to fit.
                SDL_SetWindowSize(window, 700, 600);
                int width = 0, height = 0;
                for (int tries = 0; tries < 200 && (width != 700 || height != 600); ++tries) {
                    SDL_PumpEvents();
                    SDL_GetWindowSizeInPixels(window, &width, &height);
                    SDL_Delay(5);
                }
                ASSERT_EQ(width, 700);
                ASSERT_EQ(height, 600);
                for (int k = 2; k < 4; ++k) {
                    SCOPED_TRACE("resized, frame " + std::to_string(k));
                    expectShown(*frame, reader, id, 700, 600, scene(k));
                }
                // A window of another program over ours while a frame is shown: the server
                // leaves out what is covered, and what the cover leaves behind when it goes is
                // drawn again by the next frame, shown whole as the host asks when uncovered.
                Window cover = XCreateSimpleWindow(reader, DefaultRootWindow(reader), 100, 100, 300,
                                                   300, 0, 0, 0xffffff);
                XMapRaised(reader, cover);
                XSync(reader, False);
                drawInto(*frame, scene(4));
                frame->finishShowing();
                XDestroyWindow(reader, cover);
                XSync(reader, False);
                frame->showWholeNextFrame();
                {
                    SCOPED_TRACE("uncovered");
                    expectShown(*frame, reader, id, 700, 600, scene(5));
                }
                EXPECT_EQ(frame->showsThroughX11(), c.throughX11) << "the path held";
            }
            SDL_DestroyWindow(window);
        }
        XCloseDisplay(reader);
    }
}

}  // namespace
}  // namespace desktop
