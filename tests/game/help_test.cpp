// The help pages: the two pages and their arrows, and what closing gives back over the
// title, the map and the board.
#include "HelpLayer.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"
#include "left_menu_harness.h"

namespace temko::testing {
namespace {

// Adds to FrontEndTest the route to an open help panel and a way to tell which picture an arrow
// shows. Pictures are recognised by searching the text of describe().
class HelpTest : public FrontEndTest {
  protected:
    // Opens the help over `screen` the way the side menu does.
    HelpLayer* openHelp(ScreenLayer* screen) {
        // The side menu is looked up only after its button is pressed. A null result at either
        // lookup is passed on, so each test checks the returned pointer before it uses the panel.
        pressMenuButton(screen);
        LeftMenuLayer* column = sideMenu(screen);
        if (!column) return nullptr;
        tap(column->helpItem());
        step(kSettle);
        return panelOver<HelpLayer>(screen, HelpLayer::kTag);
    }
    // Gives an empty string for a null item, and also when the item's normal image is null or not
    // a Sprite, because dynamic_cast yields null for those.
    static std::string normalPicture(engine::MenuItemImage* item) {
        auto* sprite = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
        return sprite ? sprite->describe() : "";
    }
    // The file extension in the searched name keeps the pictures apart: "help_zuojiantou.png" is
    // not found inside "help_zuojiantou2.png". An item without a picture gives empty text, which
    // matches no file name.
    static bool shows(engine::MenuItemImage* item, const std::string& picture) {
        return normalPicture(item).find(picture) != std::string::npos;
    }
};

TEST_F(HelpTest, ArrowsTurnBetweenTheTwoPagesAndDisableAtEitherEnd) {
    FengMianLayer* title = runTitle();
    HelpLayer* help = openHelp(title);
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->pageSprite(), nullptr);
    const auto pageShows = [&](const char* picture) {
        return help->pageSprite()->describe().find(picture) != std::string::npos;
    };
    // The page rests in the middle of the screen, the arrows just inside its edges.
    EXPECT_EQ(
        help->pageSprite()->convertToWorldSpace({help->pageSprite()->getContentSize().width / 2,
                                                 help->pageSprite()->getContentSize().height / 2}),
        engine::Vec2(240.f, 400.f));
    EXPECT_EQ(help->leftArrow()->getPosition(), engine::Vec2(40.f, 150.f));
    EXPECT_EQ(help->rightArrow()->getPosition(), engine::Vec2(440.f, 150.f));

    struct Step {
        void (HelpLayer::*press)(engine::Ref*);
        int page;
        bool leftOn, rightOn;
    };
    // The first row presses nothing and checks the state the help opens in. Each later row starts
    // from the page the row before left, and the last one must end on page 2, since the tap after
    // the loop needs an enabled left arrow.
    const Step steps[] = {
        {nullptr, 1, false, true},
        {&HelpLayer::menuTurnRightCallback, 2, true, false},
        {&HelpLayer::menuTurnRightCallback, 2, true, false},  // past the last page: nothing
        {&HelpLayer::menuTurnLeftCallback, 1, false, true},
        {&HelpLayer::menuTurnLeftCallback, 1, false, true},
        {&HelpLayer::menuTurnRightCallback, 2, true, false},
    };
    // Counted once the help is open, so the sounds played on the way there do not matter.
    const int clicks = playedEffects("sounds/normal.mp3");
    for (const Step& s : steps) {
        // Calling the callback directly bypasses the arrow's enabled state. The repeated turns
        // therefore check that the callback itself stops at pages 1 and 2.
        if (s.press) (help->*s.press)(nullptr);
        SCOPED_TRACE(s.page);
        EXPECT_EQ(help->getPage(), s.page);
        EXPECT_TRUE(pageShows(HelpLayer::pagePicture(s.page).c_str()))
            << help->pageSprite()->describe();
        EXPECT_EQ(help->leftArrow()->isEnabled(), s.leftOn);
        EXPECT_EQ(help->rightArrow()->isEnabled(), s.rightOn);
        EXPECT_TRUE(shows(help->leftArrow(),
                          s.leftOn ? "images/help_zuojiantou.png" : "images/help_zuojiantou2.png"));
        EXPECT_TRUE(shows(help->rightArrow(), s.rightOn ? "images/help_youjiantou.png"
                                                        : "images/help_youjiantou2.png"));
    }
    EXPECT_EQ(playedEffects("sounds/normal.mp3"), clicks) << "turning pages makes no sound";

    // A tap on the enabled arrow turns back, through the touch dispatcher.
    tap(help->leftArrow());
    EXPECT_EQ(help->getPage(), 1);
}

TEST_F(HelpTest, SinglePageHelpHasNoArrowsAndAMissingPageBuildsNothing) {
    FengMianLayer* title = runTitle();
    // The third argument is what leaves the arrows out, and the fourth picks the page, so this
    // help opens on page 2 with no way to turn.
    engine::Node* one = HelpLayer::scene(title, 0, true, 2);
    auto* help = dynamic_cast<HelpLayer*>(ModalPanel::panelIn(one));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->leftArrow(), nullptr);
    EXPECT_EQ(help->rightArrow(), nullptr);
    EXPECT_EQ(help->getPage(), 2);

    // With no resources under the root the page picture cannot load. The log is emptied first so
    // that the lines found below come from this attempt.
    director()->setResourceRoot("/nonexistent");
    logs_.clear();
    EXPECT_EQ(ModalPanel::panelIn(HelpLayer::scene(title, 0, false, 1)), nullptr);
    EXPECT_TRUE(logged("images/help_1.png")) << "the missing page is named";
    EXPECT_TRUE(logged("Classes/HelpLayer"));
}

TEST_F(HelpTest, ClosingGivesTheScreenItsMenusAndOverTheMapItsLevelNodes) {
    // Over the title and the board only the screen's own menu; over the map also the map's
    // level nodes.
    for (int where : {kSideMenuTitle, kSideMenuMap, kSideMenuBoard}) {
        SCOPED_TRACE(where);
        // The conditional operator needs one common type for its branches, so the title and the
        // map are cast to ScreenLayer* and the board converts by itself.
        ScreenLayer* screen = where == kSideMenuTitle ? static_cast<ScreenLayer*>(runTitle())
                              : where == kSideMenuMap ? static_cast<ScreenLayer*>(openLoadedMap())
                                                      : runStartedBoard(2);
        if (where == kSideMenuMap) finishWalk();
        HelpLayer* help = openHelp(screen);
        ASSERT_NE(help, nullptr);
        // Checked while the help is open, because the checks after closing would also pass if the
        // menus had never been turned off.
        EXPECT_FALSE(menuEnabled(screen));
        if (where == kSideMenuMap) {
            EXPECT_FALSE(worldMap()->getLevelMenu()->isEnabled());
        }
        // Taken after the help has opened, so the one extra sound expected below belongs to the
        // close button.
        const int clicks = playedEffects("sounds/normal.mp3");
        tap(help->closeItem());
        EXPECT_EQ(playedEffects("sounds/normal.mp3"), clicks + 1);
        // The help has left the screen's children altogether; a panel that was only hidden would
        // still be found by its tag.
        EXPECT_EQ(screen->getChildByTag(HelpLayer::kTag), nullptr);
        EXPECT_TRUE(menuEnabled(screen));
        if (where == kSideMenuMap) {
            EXPECT_TRUE(worldMap()->getLevelMenu()->isEnabled());
        }
    }
}

}  // namespace
}  // namespace temko::testing
