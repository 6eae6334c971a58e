// A tap on a still screen whose press and release reach the window together, after the game
// slept: the frames slept through run before the tap is read, so what the tap starts is seen
// moving. Read first, the tap would start it back where the sleep began, and the frames
// caught up at once would carry it to its end unseen (the start panel would appear whole).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "private_x_server.h"
#include "windowed_candy.h"

namespace hosttest {
namespace {

// Level 1's button on a fresh map, in window pixels.
constexpr int kLevelOneX = 214, kLevelOneY = 590;

// A pointer moved onto (x, y), pressed and released there, sent in one go.
void tapTogether(Display* display, Window window, int x, int y) {
    auto send = [&](int type, long mask) {
        XEvent e{};
        // Motion, press and release events keep these fields in the same places.
        XButtonEvent& b = e.xbutton;
        b.type = type;
        b.window = window;
        b.root = DefaultRootWindow(display);
        b.x = x;
        b.y = y;
        b.same_screen = True;
        if (type != MotionNotify) b.button = Button1;
        if (type == ButtonRelease) b.state = Button1Mask;
        XSendEvent(display, window, True, mask, &e);
    };
    send(MotionNotify, PointerMotionMask);
    send(ButtonPress, ButtonPressMask);
    send(ButtonRelease, ButtonReleaseMask);
    XSync(display, False);
}

// The window's middle column as the server holds it (quick to read, and the start panel
// drops through it).
std::vector<uint32_t> middleColumn(Display* display, Window window) {
    std::vector<uint32_t> column;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return column;
    XImage* image = XGetImage(display, window, a.width / 2, 0, 1, static_cast<unsigned>(a.height),
                              AllPlanes, ZPixmap);
    if (!image) return column;
    for (int y = 0; y < a.height; ++y) {
        column.push_back(static_cast<uint32_t>(XGetPixel(image, 0, y)) & 0xffffff);
    }
    XDestroyImage(image);
    return column;
}

TEST(HostWindowTap, ATapReadTogetherAfterASleepIsSeenMoving) {
    if (!testx::haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    testx::PrivateXServer server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    Display* x = XOpenDisplay(server.name().c_str());
    ASSERT_NE(x, nullptr) << server.name();
    const std::string dir = freshDir("window-tap");
    {
        WindowedCandy candy(server.name(), dir, {"--screen", "map"});
        ASSERT_TRUE(candy.started());
        const Window game = waitForGameWindow(x);
        ASSERT_NE(game, 0u) << "no game window; " << candy.errors();
        XSetInputFocus(x, game, RevertToPointerRoot, CurrentTime);
        XSync(x, False);
        // The map at rest: the same picture for a second on end (the start tip has stopped
        // bobbing), and the game asleep for a second and a half after that.
        const Picture rest = stillPicture(x, game, 10, 200);
        ASSERT_FALSE(rest.rgb.empty()) << "the map never came to rest";
        pause(1500);
        const std::vector<uint32_t> before = middleColumn(x, game);
        ASSERT_FALSE(before.empty());

        tapTogether(x, game, kLevelOneX, kLevelOneY);
        // Every column the window shows until it has held still for half a second.
        std::vector<std::vector<uint32_t>> seen;
        for (int held = 0, tries = 0; held < 50 && tries < 1000; ++tries) {
            std::vector<uint32_t> now = middleColumn(x, game);
            if (!seen.empty() && now == seen.back()) {
                ++held;
                pause(10);
                continue;
            }
            held = 0;
            if (now != before) seen.push_back(std::move(now));
        }
        ASSERT_FALSE(seen.empty()) << "the tap opened nothing; " << candy.errors();
        // Each picture between the map at rest and the panel at rest is the panel on its way.
        EXPECT_GE(seen.size(), 2u) << "the start panel appeared whole, in one frame";
        EXPECT_EQ(candy.close(), 0) << candy.errors();
    }
    XCloseDisplay(x);
}

}  // namespace
}  // namespace hosttest
