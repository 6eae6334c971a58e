// The exit question over the board: the score against the one-star score, continue
// restoring the board exactly, end opening the failed panel in its place.
#include "ExitGameLayer.h"
#include "GamePassErrorLayer.h"
#include "HelpLayer.h"
#include "LevelTables.h"
#include "RewardCoinLayer.h"
#include "engine/ui/label.h"
#include "engine/ui/menu_item.h"
#include "left_menu_harness.h"

namespace temko::testing {
namespace {

// Drives the exit question as a player reaches it, from the menu button through the side menu's
// exit item, and then answers it or lets it wait. The board's touch flag is the thread through the
// tests: off while the question is up, on again after continue, and still off when end brings the
// failed panel. On a timed level the clock runs on under the panels, so the level can also end
// while the question waits.
class ExitGameTest : public FrontEndTest {
  protected:
    // Null when the side menu did not open or the question is not over the board, so the tests
    // assert the result before use.
    ExitGameLayer* askOver(GameLayer* board) {
        pressMenuButton(board);
        LeftMenuLayer* column = sideMenu(board);
        if (!column) return nullptr;
        tap(column->exitItem());
        step(kSettle);
        return panelOver<ExitGameLayer>(board, ExitGameLayer::kTag);
    }
};

TEST_F(ExitGameTest, ShowsTheStoredScoreAgainstTheOneStarScore) {
    const int target = level_tables::starScores(3)[0];
    // 5200 is only stored, not scored on the board, so the label can have it from the store alone.
    gm().setLevelScore(3, 5200);
    GameLayer* board = runStartedBoard(3);
    ASSERT_NE(board, nullptr);
    // The question is built for the stored score (the menu stores the board's own first).
    engine::Node* container = ExitGameLayer::scene(board, 3);
    auto* question = dynamic_cast<ExitGameLayer*>(ModalPanel::panelIn(container));
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->scoreLabel(), nullptr);
    EXPECT_EQ(question->scoreLabel()->getString(), "5200/" + std::to_string(target));
    // The container is built here but not opened over the board, so building the question is
    // enough to turn the touches off.
    EXPECT_FALSE(board->isTouchEnabled()) << "the board takes no swaps under the question";
}

TEST_F(ExitGameTest, ContinueRestoresTheBoardExactly) {
    GameLayer* board = runStartedBoard(3);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->isTouchEnabled());
    ExitGameLayer* question = askOver(board);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(
        question->scoreLabel()->getString(),
        std::to_string(board->getCurScore()) + "/" + std::to_string(level_tables::starScores(3)[0]))
        << "the in-level menu stored the running score";
    ASSERT_NE(question->limitLabel(), nullptr);
    // On a timed level getLastCanMoveCount gives the seconds left, which is why the label ends in
    // 秒.
    EXPECT_EQ(question->limitLabel()->getString(),
              "剩余时间 " + std::to_string(board->getLastCanMoveCount()) + "秒")
        << "level 3 is timed";
    EXPECT_NEAR(question->getParent()->getPositionY(), -530.f, 0.01f);
    EXPECT_FALSE(board->isTouchEnabled());
    EXPECT_FALSE(menuEnabled(board));

    // Counted just before the tap, so sounds from opening the menu and the question do not matter.
    const int clicks = playedEffects("sounds/normal.mp3");
    tap(question->continueItem());
    EXPECT_EQ(playedEffects("sounds/normal.mp3"), clicks) << "continue makes no sound";
    EXPECT_EQ(board->getChildByTag(ExitGameLayer::kTag), nullptr);
    EXPECT_TRUE(board->isTouchEnabled());
    EXPECT_TRUE(menuEnabled(board));
    EXPECT_FALSE(board->isGameOver());

    // The menu can open the side menu again.
    pressMenuButton(board);
    EXPECT_NE(sideMenu(board), nullptr);
}

// Asked during the start notice, the question still holds the board when play begins.
TEST_F(ExitGameTest, AQuestionAskedDuringTheStartNoticeHoldsTheBoardWhenPlayStarts) {
    GameLayer* board = runBoard(3);
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->isStarted());
    ExitGameLayer* question = askOver(board);
    ASSERT_NE(question, nullptr);
    // At most 600 frames, so a start that never comes fails the next assertion instead of looping
    // for ever.
    for (int i = 0; !board->isStarted() && i < 600; ++i) step(kFrame);
    ASSERT_TRUE(board->isStarted());
    EXPECT_FALSE(board->isTouchEnabled()) << "no swaps under the question";
    tap(question->continueItem());
    EXPECT_TRUE(board->isTouchEnabled());
}

// End gives the level up without leaving the screen: the question goes, the failed panel stands
// over the same board with one failure sound, and the game counts as over.
TEST_F(ExitGameTest, EndOpensTheFailedPanelForTheLevelInItsPlace) {
    GameLayer* board = runStartedBoard(3);
    ASSERT_NE(board, nullptr);
    ExitGameLayer* question = askOver(board);
    ASSERT_NE(question, nullptr);
    const int failedSounds = playedEffects("sounds/chuangguan_shibai.mp3");
    tap(question->endItem());
    step(kSettle);
    EXPECT_EQ(playedEffects("sounds/chuangguan_shibai.mp3"), failedSounds + 1);
    EXPECT_EQ(board->getChildByTag(ExitGameLayer::kTag), nullptr);
    auto* failed = panelOver<GamePassErrorLayer>(board, GamePassErrorLayer::kTag);
    ASSERT_NE(failed, nullptr);
    EXPECT_NEAR(failed->getParent()->getPositionY(), -710.f, 0.01f);
    EXPECT_FALSE(board->isTouchEnabled()) << "the failed panel takes over";
    EXPECT_TRUE(board->isGameOver()) << "the level's clock and end check stand still";
    EXPECT_EQ(ScreenLayer::running(), board);
}

}  // namespace
}  // namespace temko::testing

namespace temko::testing {
namespace {

// Running out of time must clear whatever the player had open. Each round starts a fresh board,
// opens one of the three and lets the time pass.
TEST_F(ExitGameTest, ATimedLevelRunningOutUnderTheFrontEndEndsAsUsual) {
    // Level 3 is timed; its clock runs on under the side menu, the help and the question.
    enum class Open { kSideMenu, kHelp, kQuestion };
    for (Open open : {Open::kSideMenu, Open::kHelp, Open::kQuestion}) {
        SCOPED_TRACE(static_cast<int>(open));
        GameLayer* board = runStartedBoard(3);
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->getLevelKind(), kLevelKindTime);
        pressMenuButton(board);
        if (open == Open::kHelp) tap(sideMenu(board)->helpItem());
        if (open == Open::kQuestion) tap(sideMenu(board)->exitItem());
        step(kSettle);
        ASSERT_FALSE(ModalPanel::openPanels(board).empty());

        // The seconds left plus 4 more for the ending to play out: with 30 left, the game is
        // stepped by 34.
        step(static_cast<float>(board->getLastCanMoveCount()) + 4.f);
        EXPECT_TRUE(board->isGameOver());
        EXPECT_EQ(sideMenu(board), nullptr);
        EXPECT_EQ(cornerMenu(board), nullptr);
        EXPECT_EQ(board->getChildByTag(HelpLayer::kTag), nullptr);
        EXPECT_EQ(board->getChildByTag(ExitGameLayer::kTag), nullptr);
        // The day's first loss brings the reward offer, which then opens the failed panel.
        const std::vector<PanelLayer*> shown = ModalPanel::openPanels(board);
        // An assertion rather than an expectation, because shown[0] is read next and an empty list
        // has no such element.
        ASSERT_EQ(shown.size(), 1u) << "the outcome, alone over the board";
        EXPECT_TRUE(shown[0]->getPanelTag() == GamePassErrorLayer::kTag ||
                    shown[0]->getPanelTag() == RewardCoinLayer::kTag)
            << shown[0]->getPanelTag();
        EXPECT_FALSE(menuEnabled(board)) << "the in-level menu stays off under the outcome";
    }
}

}  // namespace
}  // namespace temko::testing
