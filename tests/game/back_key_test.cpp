// The device's back key on every screen and over every front-end panel: it does what the
// topmost panel's close or cancel control does, and with no panel open what the screen
// says (the title quits, the map shows the title, the board asks before giving up).
#include <functional>

#include "ExitGameLayer.h"
#include "GamePassErrorLayer.h"
#include "HelpLayer.h"
#include "PaiDuiLayer.h"
#include "left_menu_harness.h"

namespace temko::testing {
namespace {

class BackKeyTest : public FrontEndTest {};

// What is open when the key is pressed. The set-up reaches the failed panel by way of the exit
// question.
enum class Open { kNothing, kSideMenu, kHelp, kLottery, kExitQuestion, kFailedPanel };

// The outcomes to tell apart once the key has been handled and the screen has settled.
enum class After {
    kQuit,          // the game ended
    kTitle,         // the title screen runs
    kMap,           // the map screen runs
    kSameScreen,    // the screen stays, with nothing of the front end open
    kExitQuestion,  // the board shows the exit question
};

struct Case {
    const char* name;
    SideMenuScreen where;
    Open open;
    After after;
};

// With a panel open, back closes it and stays on the screen. The failed panel is the exception:
// the level has been given up by then, so back goes on to the map.
const Case kCases[] = {
    {"title", kSideMenuTitle, Open::kNothing, After::kQuit},
    {"title side menu", kSideMenuTitle, Open::kSideMenu, After::kSameScreen},
    {"title help", kSideMenuTitle, Open::kHelp, After::kSameScreen},
    {"title first-start lottery", kSideMenuTitle, Open::kLottery, After::kSameScreen},
    {"map", kSideMenuMap, Open::kNothing, After::kTitle},
    {"map side menu", kSideMenuMap, Open::kSideMenu, After::kSameScreen},
    {"map help", kSideMenuMap, Open::kHelp, After::kSameScreen},
    {"board", kSideMenuBoard, Open::kNothing, After::kExitQuestion},
    {"board side menu", kSideMenuBoard, Open::kSideMenu, After::kSameScreen},
    {"board help", kSideMenuBoard, Open::kHelp, After::kSameScreen},
    {"board exit question", kSideMenuBoard, Open::kExitQuestion, After::kSameScreen},
    {"board failed panel after end", kSideMenuBoard, Open::kFailedPanel, After::kMap},
};

TEST_F(BackKeyTest, EveryScreenAndPanel) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // All cases run inside one test, for which the framework calls SetUp once. Resetting the
        // Director and calling SetUp by hand gives each case a fresh start, with no screen or
        // panel left from the one before.
        engine::Director::resetInstance();
        SetUp();
        ScreenLayer* screen = runScreen(c.where, 2);
        ASSERT_NE(screen, nullptr);
        switch (c.open) {
            case Open::kNothing:
                break;
            case Open::kSideMenu:
                pressMenuButton(screen);
                ASSERT_NE(sideMenu(screen), nullptr);
                break;
            case Open::kHelp:
                // Help is opened through the side menu, as a player would. The later check for no
                // open panels therefore also shows that the side menu does not come back from
                // behind it.
                pressMenuButton(screen);
                tap(sideMenu(screen)->helpItem());
                step(kSettle);
                ASSERT_NE(screen->getChildByTag(HelpLayer::kTag), nullptr);
                break;
            case Open::kLottery:
                // The cast holds because the table pairs the lottery with the title screen only. A
                // new row that opens it elsewhere would make this line invalid.
                static_cast<FengMianLayer*>(screen)->menuStartCallback(nullptr);
                step(1.f);
                ASSERT_EQ(ModalPanel::openPanels(screen).size(), 1u);
                break;
            // The two cases share their first steps, because the failed panel is reached by
            // answering the exit question with its end item.
            case Open::kExitQuestion:
            case Open::kFailedPanel:
                pressMenuButton(screen);
                tap(sideMenu(screen)->exitItem());
                step(kSettle);
                // Stops here if the question did not open; the lines below use the panel without a
                // null check.
                ASSERT_NE(screen->getChildByTag(ExitGameLayer::kTag), nullptr);
                if (c.open == Open::kFailedPanel) {
                    auto* question = panelOver<ExitGameLayer>(screen, ExitGameLayer::kTag);
                    tap(question->endItem());
                    step(kSettle);
                    ASSERT_NE(screen->getChildByTag(GamePassErrorLayer::kTag), nullptr);
                }
                break;
        }

        // The key counts as handled in each row, even where it quits the game.
        EXPECT_TRUE(handleBackKey());
        // Gives closing panels and screen changes time to finish before the outcome is read.
        step(kSettle);

        switch (c.after) {
            case After::kQuit:
                EXPECT_TRUE(director()->isEnded());
                break;
            case After::kTitle:
                EXPECT_NE(FengMianLayer::running(), nullptr);
                // The title must be reached without ending the game, which the same key does when
                // pressed on the title.
                EXPECT_FALSE(director()->isEnded());
                break;
            case After::kMap:
                EXPECT_NE(MapLayer::running(), nullptr);
                break;
            case After::kSameScreen:
                EXPECT_FALSE(director()->isEnded());
                // Has to stop on a mismatch: if another screen runs, the pointer may no longer be
                // valid and the checks below would use it.
                ASSERT_EQ(ScreenLayer::running(), screen);
                EXPECT_TRUE(ModalPanel::openPanels(screen).empty());
                // Closing the panel must also undo what opening it blocked. On the board both the
                // swaps and the menu have to work again.
                if (c.where == kSideMenuBoard) {
                    EXPECT_TRUE(screen->isTouchEnabled()) << "the board takes swaps again";
                    EXPECT_TRUE(menuEnabled(screen));
                } else if (c.open != Open::kLottery) {
                    EXPECT_TRUE(menuEnabled(screen));
                }
                if (c.where == kSideMenuMap) {
                    // The map's level buttons are a menu of their own and must be enabled again as
                    // well.
                    EXPECT_TRUE(worldMap()->getLevelMenu()->isEnabled());
                }
                break;
            case After::kExitQuestion:
                // The board keeps running underneath; back only asks the question and gives
                // nothing up yet.
                EXPECT_EQ(ScreenLayer::running(), screen);
                EXPECT_NE(panelOver<ExitGameLayer>(screen, ExitGameLayer::kTag), nullptr);
                break;
        }
    }
}

TEST_F(BackKeyTest, ABusyOrFinishedBoardIsNotAskedToGiveUp) {
    GameLayer* board = runStartedBoard(2);
    ASSERT_NE(board, nullptr);
    // While candies fall, the key is handled but has no effect: no question opens and the board
    // keeps running.
    board->setBusyState(GameLayer::kFalling);
    EXPECT_TRUE(handleBackKey());
    EXPECT_EQ(board->getChildByTag(ExitGameLayer::kTag), nullptr) << "a moving board waits";
    EXPECT_EQ(ScreenLayer::running(), board);

    // Once the level is over with no panel up, back leaves for the map.
    board->setBusyState(GameLayer::kIdle);
    board->setGameOver(true);
    EXPECT_TRUE(handleBackKey());
    step(kFrame);
    EXPECT_NE(MapLayer::running(), nullptr);
}

}  // namespace
}  // namespace temko::testing
