// The side menu over the title, the map and the board: what each screen hands it, the
// switches (shown as stored, stored when pressed and obeyed at once), the corner button
// and exit, which differs by screen.
#include "BuyCoinLayer.h"
#include "ExitGameLayer.h"
#include "HelpLayer.h"
#include "MusicHelper.h"
#include "engine/ui/menu_item.h"
#include "left_menu_harness.h"

namespace temko::testing {
namespace {

// Adds to the shared front end fixture just the way these tests read a switch: by the text
// describing the picture it shows.
class LeftMenuTest : public FrontEndTest {
  protected:
    // A null toggle gives an empty text, in which no picture name is found, so the check fails
    // with a message instead of crashing.
    static std::string shownPicture(engine::MenuItemToggle* toggle) {
        return toggle ? toggle->describe() : "";
    }
};

// One row per screen: where the side menu is opened and the four values it must then carry. Four
// of the tests loop over these rows.
struct ScreenCase {
    SideMenuScreen where;
    int exitAction;
    int musicId;
    int helpMode;
    // The board's row must hold the same level the tests pass to runScreen, 3; the title and the
    // map have no level and expect -1.
    int level;
};
const ScreenCase kScreens[] = {
    {kSideMenuTitle, LeftMenuLayer::kExitQuit, 1, 0, -1},
    {kSideMenuMap, LeftMenuLayer::kExitToTitle, 2, 1, -1},
    {kSideMenuBoard, LeftMenuLayer::kExitConfirm, 3, 0, 3},
};

// Opens the side menu on each screen in turn, compares it with the screen's row, then closes it
// with the corner button and checks that the menus come back.
TEST_F(LeftMenuTest, EachScreenHandsTheMenuItsExitMusicHelpModeAndLevel) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.where);
        ScreenLayer* screen = runScreen(c.where, 3);
        ASSERT_NE(screen, nullptr);
        pressMenuButton(screen);
        LeftMenuLayer* column = sideMenu(screen);
        ASSERT_NE(column, nullptr);
        ASSERT_NE(cornerMenu(screen), nullptr);
        EXPECT_EQ(cornerMenu(screen)->getScreen(), c.where);
        EXPECT_EQ(column->getExitAction(), c.exitAction);
        EXPECT_EQ(column->getMusicId(), c.musicId);
        EXPECT_EQ(column->getHelpMode(), c.helpMode);
        EXPECT_EQ(column->getLevel(), c.level);
        // The slide moves the panel's parent node, not the panel itself. pressMenuButton has
        // already stepped kSettle (0.5 s), so the position read here is the resting one.
        EXPECT_NEAR(column->getParent()->getPositionX(), 140.f, 0.01f) << "slid in by 140";
        EXPECT_FALSE(menuEnabled(screen)) << "the screen's menu is off under the side menu";
        // The map has a second menu, the level nodes, which must go off and come back together
        // with the bar's menu.
        if (c.where == kSideMenuMap) {
            EXPECT_FALSE(worldMap()->getLevelMenu()->isEnabled());
        }

        // No frame is stepped after this press, so both panels must be gone and the menu enabled
        // again by the time activate() returns.
        cornerMenu(screen)->menuItem()->activate();
        EXPECT_EQ(sideMenu(screen), nullptr);
        EXPECT_EQ(cornerMenu(screen), nullptr);
        EXPECT_TRUE(menuEnabled(screen)) << "the corner button gives the menu back";
        if (c.where == kSideMenuMap) {
            EXPECT_TRUE(worldMap()->getLevelMenu()->isEnabled());
        }
    }
}

TEST_F(LeftMenuTest, SwitchesShowTheStoredStateAndReturnTheScreensMenu) {
    MusicHelper* sound = MusicHelper::getInstance();
    struct Case {
        bool music, effects, calm;
        const char* musicPicture;
        const char* effectPicture;
        const char* calmPicture;
    };
    // The second case is the first with every switch reversed, so each switch is seen both on and
    // off. The "images/" prefix matters in the search: a bare "an_ye.png" would also be found
    // inside "2an_ye.png", and the wrong picture would pass.
    for (Case c :
         {Case{true, true, false, "images/an_ye.png", "images/an_yx.png", "images/2an_hy.png"},
          Case{false, false, true, "images/2an_ye.png", "images/2an_yx.png", "images/an_hy.png"}}) {
        // The states are set before the title is built and the menu opened, so the pictures
        // checked below come from these values and not from a press.
        sound->updateIsPlayMusic(c.music);
        sound->updateIsPlayEffect(c.effects);
        gm().setReducedFlashing(c.calm);
        FengMianLayer* title = runTitle();
        pressMenuButton(title);
        LeftMenuLayer* column = sideMenu(title);
        ASSERT_NE(column, nullptr);
        EXPECT_NE(shownPicture(column->musicToggle()).find(c.musicPicture), std::string::npos)
            << shownPicture(column->musicToggle());
        EXPECT_NE(shownPicture(column->effectToggle()).find(c.effectPicture), std::string::npos)
            << shownPicture(column->effectToggle());
        EXPECT_NE(shownPicture(column->calmToggle()).find(c.calmPicture), std::string::npos)
            << shownPicture(column->calmToggle());
    }

    // Any switch gives the screen's menu back while the side menu stays open.
    using Toggle = engine::MenuItemToggle* (LeftMenuLayer::*)() const;
    for (Toggle toggle :
         {&LeftMenuLayer::musicToggle, &LeftMenuLayer::effectToggle, &LeftMenuLayer::calmToggle}) {
        // Each switch gets a fresh title, because once one of them has enabled the menu, a second
        // press on the same screen would prove nothing.
        FengMianLayer* title = runTitle();
        pressMenuButton(title);
        LeftMenuLayer* column = sideMenu(title);
        ASSERT_NE(column, nullptr);
        ASSERT_FALSE(menuEnabled(title));
        tap((column->*toggle)());
        EXPECT_TRUE(menuEnabled(title));
        EXPECT_NE(sideMenu(title), nullptr);
    }
}

// With the map's bar given back by a switch, its coin panel (tag 100, as the side menu) would
// open over the side menu, and the one close for the tag would find the wrong panel: one panel
// of a tag at a time, so the bar's button opens nothing until the side menu has gone.
TEST_F(LeftMenuTest, ThePanelsOfOneTagOpenOneAtATime) {
    MapLayer* map = openLoadedMap();
    finishWalk();
    pressMenuButton(map);
    LeftMenuLayer* column = sideMenu(map);
    ASSERT_NE(column, nullptr);
    tap(column->musicToggle());
    ASSERT_TRUE(menuEnabled(map));
    // Counts by type over the map's children, because a lookup by tag returns a single node and
    // could neither show two panels nor tell this one from the side menu.
    auto coinPanels = [&] {
        int n = 0;
        for (engine::Node* child : map->getChildren())
            n += dynamic_cast<BuyCoinLayer*>(ModalPanel::panelIn(child)) != nullptr;
        return n;
    };
    // The callback is called directly, so the refusal has to come from the map's own code and not
    // from a disabled button.
    map->menuGbdbCallback(nullptr);
    step(kSettle);
    EXPECT_EQ(coinPanels(), 0);
    EXPECT_EQ(sideMenu(map), column);
    LeftMenuLayer::closeOver(map);
    // No frame passes after closeOver, so the tag must be free at once. The second call then finds
    // it taken by the first, which leaves one panel, not two.
    map->menuGbdbCallback(nullptr);
    map->menuGbdbCallback(nullptr);  // a double tap
    step(kSettle);
    EXPECT_EQ(coinPanels(), 1);
}

TEST_F(LeftMenuTest, MusicSwitchStopsAtOnceAndRestartsTheScreensMusic) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.where);
        // Music must be on at the start of each round, since the first tap below is expected to
        // turn it off.
        MusicHelper::getInstance()->updateIsPlayMusic(true);
        ScreenLayer* screen = runScreen(c.where, 3);
        MusicHelper::getInstance()->playBackgroundMusic(c.musicId);
        pressMenuButton(screen);
        LeftMenuLayer* column = sideMenu(screen);
        ASSERT_NE(column, nullptr);
        ASSERT_TRUE(audio_->isBackgroundMusicPlaying());

        const int clicksBefore = playedEffects("sounds/normal.mp3");
        tap(column->musicToggle());
        EXPECT_EQ(playedEffects("sounds/normal.mp3"), clicksBefore);
        EXPECT_FALSE(MusicHelper::getInstance()->getIsPlayMusic());
        // The default passed here is true, so a missing key would read as on; false proves that
        // the press really wrote the setting.
        EXPECT_FALSE(director()->settings().getBoolForKey("isplaymusic", true));
        EXPECT_FALSE(audio_->isBackgroundMusicPlaying()) << "off stops the music at once";
        EXPECT_EQ(column->musicToggle()->getSelectedIndex(), 1u);

        const auto before = audio_->calls().size();
        // Counted afresh because a failed EXPECT above doesn't end the test, and an extra click
        // there shouldn't fail this second check too.
        const int clicks = playedEffects("sounds/normal.mp3");
        tap(column->musicToggle());
        EXPECT_TRUE(MusicHelper::getInstance()->getIsPlayMusic());
        EXPECT_TRUE(audio_->isBackgroundMusicPlaying()) << "on starts the screen's music";
        EXPECT_GT(audio_->calls().size(), before);
        EXPECT_EQ(playedEffects("sounds/normal.mp3"), clicks)
            << "the switches make no sound of their own";
    }
}

// Each switch is pressed twice, and the effect is checked after both presses, so a switch that
// works in one direction only would fail.
TEST_F(LeftMenuTest, EffectAndCalmSwitchesAreStoredAndObeyedAtOnce) {
    FengMianLayer* title = runTitle();
    pressMenuButton(title);
    LeftMenuLayer* column = sideMenu(title);
    ASSERT_NE(column, nullptr);
    tap(column->effectToggle());
    EXPECT_FALSE(director()->settings().getBoolForKey("isplayeffect", true));
    // Asks for a sound straight after the press: kNoEffect means that none was started.
    EXPECT_EQ(MusicHelper::getInstance()->playEffect(kEffectClick), MusicHelper::kNoEffect)
        << "effects are off from the next sound on";
    tap(column->effectToggle());
    EXPECT_NE(MusicHelper::getInstance()->playEffect(kEffectClick), MusicHelper::kNoEffect);

    EXPECT_FALSE(director()->settings().getBoolForKey("calmEffects", false)) << "off by default";
    tap(column->calmToggle());
    EXPECT_TRUE(director()->settings().getBoolForKey("calmEffects", false));
    EXPECT_TRUE(gm().getReducedFlashing());
    tap(column->calmToggle());
    EXPECT_FALSE(gm().getReducedFlashing());
}

// Three blocks, one for each screen's exit. Their pointers end with the block, so none outlives
// the director or screen it came from.
TEST_F(LeftMenuTest, ExitQuitsOnTheTitleShowsTheTitleFromTheMapAndAsksOnTheBoard) {
    {
        FengMianLayer* title = runTitle();
        pressMenuButton(title);
        tap(sideMenu(title)->exitItem());
        EXPECT_TRUE(director()->isEnded()) << "exit on the title quits";
    }
    // The title's exit has ended this director, so it is dropped and SetUp is run again by hand;
    // otherwise the map's check that isEnded() is false would fail.
    engine::Director::resetInstance();
    SetUp();
    {
        MapLayer* map = openLoadedMap();
        pressMenuButton(map);
        tap(sideMenu(map)->exitItem());
        EXPECT_NE(FengMianLayer::running(), nullptr) << "exit on the map shows the title";
        EXPECT_FALSE(director()->isEnded());
    }
    {
        GameLayer* board = runStartedBoard(3);
        ASSERT_NE(board, nullptr);
        pressMenuButton(board);
        tap(sideMenu(board)->exitItem());
        step(kSettle);
        EXPECT_EQ(ScreenLayer::running(), board) << "the board never quits directly";
        EXPECT_EQ(sideMenu(board), nullptr);
        EXPECT_EQ(cornerMenu(board), nullptr);
        auto* question = panelOver<ExitGameLayer>(board, ExitGameLayer::kTag);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->getLevel(), 3);
        // Closing the side menu by its corner button gives the menu back, but here the question
        // takes over, so the menu must end up disabled.
        EXPECT_FALSE(menuEnabled(board)) << "the question holds the in-level menu";
    }
}

// On every screen, help must close both side panels, take the help mode from the screen's row and
// keep the screen's menu off.
TEST_F(LeftMenuTest, HelpComesInPlaceOfTheSideMenu) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.where);
        ScreenLayer* screen = runScreen(c.where, 3);
        pressMenuButton(screen);
        tap(sideMenu(screen)->helpItem());
        step(kSettle);
        EXPECT_EQ(sideMenu(screen), nullptr);
        EXPECT_EQ(cornerMenu(screen), nullptr);
        auto* help = panelOver<HelpLayer>(screen, HelpLayer::kTag);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->getHelpMode(), c.helpMode);
        EXPECT_NEAR(help->getParent()->getPositionY(), 330.f, 0.01f);
        EXPECT_FALSE(menuEnabled(screen));
        // pressMenuButton calls the screen's callback even though its menu is disabled, so the
        // callback itself must refuse to open a side menu while help is up.
        pressMenuButton(screen);
        EXPECT_EQ(sideMenu(screen), nullptr) << "no side menu over the help";
    }
}

}  // namespace
}  // namespace temko::testing
