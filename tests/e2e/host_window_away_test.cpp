// The built game in a real window on a private X server, sent to the background by taking
// its focus away: while it is away nothing moves, but a window of another program that
// covered it and went, or the window unmapped and mapped again, leaves the game's still
// picture on screen, not black.
#include <gtest/gtest.h>

#include <string>

#include "private_x_server.h"
#include "windowed_candy.h"

namespace hosttest {
namespace {

TEST(HostWindowAway, StillPictureComesBackWhenUncoveredOrMappedAgainWhileAway) {
    if (!testx::haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    testx::PrivateXServer server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    Display* x = XOpenDisplay(server.name().c_str());
    ASSERT_NE(x, nullptr) << server.name();
    const std::string dir = freshDir("window-away");
    {
        WindowedCandy candy(server.name(), dir);
        ASSERT_TRUE(candy.started());
        const Window game = waitForGameWindow(x);
        ASSERT_NE(game, 0u) << "no game window; " << candy.errors();
        // The game has the focus, then loses it to the root window: it goes away.
        XSetInputFocus(x, game, RevertToPointerRoot, CurrentTime);
        XSync(x, False);
        pause(300);
        XSetInputFocus(x, PointerRoot, RevertToPointerRoot, CurrentTime);
        XSync(x, False);
        const Picture still = stillPicture(x, game);
        ASSERT_FALSE(still.rgb.empty()) << "the window never showed a still picture";
        ASSERT_GT(still.width, 300);
        ASSERT_GT(still.height, 300);

        struct Case {
            const char* name;
            void (*away)(Display*, Window game, Window& cover);  // hides the picture
            void (*back)(Display*, Window game, Window cover);   // lets it be seen again
        };
        const Case cases[] = {
            {"covered by another window and uncovered",
             [](Display* d, Window, Window& cover) {
                 cover = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1024, 1024, 0, 0, 0);
                 XMapRaised(d, cover);
             },
             [](Display* d, Window, Window cover) { XDestroyWindow(d, cover); }},
            {"unmapped and mapped", [](Display* d, Window g, Window&) { XUnmapWindow(d, g); },
             [](Display* d, Window g, Window) { XMapWindow(d, g); }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Window cover = 0;
            c.away(x, game, cover);
            XSync(x, False);
            pause(300);
            c.back(x, game, cover);
            XSync(x, False);
            const Picture shown = waitFor(x, game, still);
            ASSERT_EQ(shown.width, still.width);
            ASSERT_EQ(shown.height, still.height);
            EXPECT_EQ(shown.differentIn(still, 0, 0, still.width, still.height), 0)
                << "of " << still.width * still.height << " pixels"
                << (shown.flat() ? ", the window is one flat colour" : "");
        }
        // Closed while away, the game ends as asked and says nothing went wrong.
        EXPECT_EQ(candy.close(), 0) << candy.errors();
        EXPECT_EQ(candy.errors().find("[error]"), std::string::npos) << candy.errors();
    }
    XCloseDisplay(x);
}

}  // namespace
}  // namespace hosttest
