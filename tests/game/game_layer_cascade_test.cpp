/*
 * Plays boards given as rows of letters and checks what happens between moves: falling and
 * refilling, the hint, the re-roll of a board without moves, and lines present at the start. Tests
 * begin from stillRows(), replace rows where a line or a special is wanted, then step the clock to
 * the moment of interest. stepUntil stops on the first frame where a state holds, so grid and
 * sprites can be compared while candies are still in flight. Cells are (column, row) with row 0 at
 * the top, while sprite positions grow upwards.
 */
#include "GameManager.h"
#include "game/game_layer_harness.h"

namespace temko::testing {
namespace {

using Kind = GameLayer::BoardEvent::Kind;

class GameLayerCascadeTest : public GameLayerTest {
  protected:
    // The mask rules out holes first, so a hole's gid of 0 is never asked for its type.
    int countOfKind(tagCandyTileType kind) const {
        int n = 0;
        for (int x = 0; x < 9; ++x) {
            for (int y = 0; y < 9; ++y) {
                if (layer_->getCellMask()[x][y] && layer_->getCandyTileType(gid(x, y)) == kind) ++n;
            }
        }
        return n;
    }
};

TEST_F(GameLayerCascadeTest, CandiesFallPastAHoleIntoTheEmptiedCell) {
    auto rows = stillRows();
    rows[4] = ".bcdefabc";  // a hole at (0, 4)
    rows[5] = "aafabcdef";
    rows[6] = "abadefabc";
    ASSERT_TRUE(openStarted(25, rows));
    engine::Sprite* above = layer_->getCandySprite(0, 3);
    int aboveGid = gid(0, 3);

    // Lifts the a at (2, 6) into row 5, which then reads aaaabcdef, so (0, 5) is emptied below the
    // hole.
    drag({2, 6}, {2, 5});
    stepUntil([&] { return layer_->getBusyState() == GameLayer::kFalling; }, 1.f);
    // On the first falling frame the grid already holds the outcome while the sprites are still on
    // their way. The candy from (0, 3) is entered two rows lower, and its sprite object moves with
    // it rather than being replaced.
    EXPECT_EQ(gid(0, 5), aboveGid);
    EXPECT_EQ(layer_->getCandySprite(0, 5), above);
    EXPECT_EQ(gid(0, 4), 0);
    EXPECT_EQ(layer_->getCandySprite(0, 4), nullptr);
    // New candies start one cell above row 0 and fall; nothing lands in the hole.
    engine::Sprite* topNew = layer_->getCandySprite(0, 0);
    ASSERT_NE(topNew, nullptr);
    EXPECT_GT(topNew->getPositionY(), layer_->getTilePoint(0, 0).y);
    step(0.54f);
    EXPECT_EQ(above->getPosition(), layer_->getTilePoint(0, 5));
    EXPECT_EQ(topNew->getPosition(), layer_->getTilePoint(0, 0));
}

TEST_F(GameLayerCascadeTest, GravityAcceleratesAndLandsExactly) {
    auto rows = stillRows();
    rows[5] = "aafabcdef";
    rows[6] = "abadefabc";
    ASSERT_TRUE(openStarted(25, rows));
    engine::Sprite* falling = layer_->getCandySprite(1, 4);
    drag({2, 6}, {2, 5});
    stepUntil([&] { return layer_->getBusyState() == GameLayer::kFalling; }, 1.f);
    float start = falling->getPositionY();
    float end = layer_->getTilePoint(1, 5).y;
    step(0.165f);  // half the fall: a quarter of the way down
    float halfway = (start - falling->getPositionY()) / (start - end);
    // Distance grows with the square of time: 0.165 s of a 0.33 s drop gives 0.5 * 0.5 = 0.25.
    // Constant speed would give 0.5, far outside the tolerance.
    EXPECT_NEAR(halfway, 0.25f, 0.08f);
    step(0.4f);
    EXPECT_EQ(falling->getPosition(), layer_->getTilePoint(1, 5));
}

TEST_F(GameLayerCascadeTest, HintBlinksOnTheFirstMoveAfterTenQuietSeconds) {
    auto rows = stillRows();
    rows[3] = "defcbcdef";
    rows[4] = "caadafabc";
    rows[6] = "abcaefabc";
    rows[7] = "defcbcdef";
    ASSERT_TRUE(openStarted(25, rows));
    std::vector<TilePostion> move = layer_->checkAllTileCanMove();
    ASSERT_EQ(move.size(), 3u);

    // The board settled a little after the level started, which is when the 10 s began.
    step(9.5f);
    EXPECT_EQ(layer_->getHintSprite(0), nullptr);
    step(0.6f);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(layer_->getHintSprite(i), nullptr);
        EXPECT_EQ(layer_->getHintSprite(i)->getPosition(),
                  layer_->getTilePoint(move[i].x, move[i].y));
    }
    drag({0, 0}, {1, 0});  // refused: the hint stays
    step(0.7f);
    EXPECT_NE(layer_->getHintSprite(0), nullptr);
    // Moving this a left turns row 4 into caaadfabc, a line in columns 1 to 3. The swap is
    // accepted, and the hint goes as the swap starts, not when the line clears.
    drag({4, 4}, {3, 4});
    EXPECT_EQ(layer_->getBusyState(), GameLayer::kSwapping);
    EXPECT_EQ(layer_->getHintSprite(0), nullptr);
}

// The scissors move candies as a swap does: the hint waits for the board after the fall
// instead of pointing at candies that move away.
TEST_F(GameLayerCascadeTest, ScissorsPutTheHintOffUntilTheBoardHasFallen) {
    GameManager::getInstance()->setItemNum(1003, 1);
    auto rows = stillRows();
    rows[3] = "defcbcdef";
    rows[4] = "caadafabc";
    ASSERT_TRUE(openStarted(25, rows));
    step(9.5f);
    layer_->menuMenu_jiandao_Callback(nullptr);
    engine::Director::getInstance()->touchDispatcher().dispatchBegan(0, centreOf({4, 8}));
    ASSERT_NE(layer_->getBusyState(), GameLayer::kIdle);
    // Brings the wait to 10.1 s, past the moment when a quiet board would blink.
    step(0.6f);
    EXPECT_EQ(layer_->getHintSprite(0), nullptr);
    stepUntil([&] { return layer_->isBoardSettled(); }, 5.f);
    stepUntil([&] { return layer_->getHintSprite(0) != nullptr; }, 11.f);
}

TEST_F(GameLayerCascadeTest, BoardWithoutMovesIsRerolledKeepingItsSpecials) {
    auto rows = stillRows();
    rows[0] = "AhIde*abc";  // row clearer, column clearer, bomb and colour bomb; still no move
    rows[8] = "abcdEfabc";  // a second row clearer
    ASSERT_TRUE(openStarted(25, rows));
    // The list is empty although a colour bomb is on the board, so swapping one does not count as
    // a move here.
    ASSERT_TRUE(layer_->checkAllTileCanMove().empty());

    step(1.05f);
    ASSERT_NE(layer_->getNoMoveSprite(), nullptr);
    EXPECT_NE(layer_->getBusyState(), GameLayer::kIdle);
    stepUntil([&] { return layer_->getNoMoveSprite() == nullptr; }, 3.f);
    // Counted on the frame the notice goes, before a cascade on the new board can use up a
    // special.
    EXPECT_EQ(countOfKind(kCandyTileTypeXLine), 2);
    EXPECT_EQ(countOfKind(kCandyTileTypeYLine), 1);
    EXPECT_EQ(countOfKind(kCandyTileTypeSingleBomb), 1);
    EXPECT_EQ(countOfKind(kCandyTileTypeAllBomb), 1);
    auto made = eventsOf(Kind::kMade);
    ASSERT_EQ(made.size(), 5u);
    // The specials are made grouped by kind, not by place: both row clearers, one of them from row
    // 8, come before the column clearer and the bomb from row 0.
    EXPECT_EQ(layer_->getCandyTileType(made[0].event.id), kCandyTileTypeXLine);
    EXPECT_EQ(layer_->getCandyTileType(made[2].event.id), kCandyTileTypeYLine);
    EXPECT_EQ(layer_->getCandyTileType(made[3].event.id), kCandyTileTypeSingleBomb);
    EXPECT_EQ(made[4].event.id, kColourBombGid);
    stepUntil([&] { return layer_->isBoardSettled(); }, 30.f);
}

TEST_F(GameLayerCascadeTest, CascadeEndingDuringTheNoMoveNoticeKeepsTheBoardBusyUntilTheReroll) {
    GameManager::getInstance()->setItemNum(1003, 1);
    ASSERT_TRUE(openStarted(23, stillRows()));
    // The scissors start a cascade; the no-move check comes while it still runs.
    layer_->menuMenu_jiandao_Callback(nullptr);
    engine::Director::getInstance()->touchDispatcher().dispatchBegan(0, centreOf({4, 4}));
    ASSERT_NE(layer_->getBusyState(), GameLayer::kIdle);
    // Calling the check directly puts the notice up in mid-cascade. The cascade then ends
    // underneath it, and that end must not make the board idle.
    layer_->checkAllTileCanMoveAndDoEffect(0.f);
    ASSERT_NE(layer_->getNoMoveSprite(), nullptr);

    while (layer_->getNoMoveSprite() != nullptr) {
        ASSERT_NE(layer_->getBusyState(), GameLayer::kIdle)
            << "a swap could start under the re-roll";
        ASSERT_LT(time_, 10.f);
        step(kFrame);
    }
    stepUntil([&] { return layer_->isBoardSettled(); }, 30.f);
}

TEST_F(GameLayerCascadeTest, LinesOnTheBoardAtTheStartAreClearedAndScored) {
    auto rows = stillRows();
    rows[8] = "aaadefabc";
    // open leaves the start notice running, so the line in row 8 is still uncleared when the wait
    // begins.
    ASSERT_TRUE(open(23, rows));
    step(2.0f);
    EXPECT_EQ(layer_->getCurScore(), 0) << "nothing clears during the start notice";
    stepUntil([&] { return layer_->isStarted() && layer_->isBoardSettled(); }, 20.f);
    // Three candies at 60 each make 180. It is a lower bound because the candies that fall in may
    // form more lines.
    EXPECT_GE(layer_->getCurScore(), 180);
    EXPECT_EQ(layer_->getLastCanMoveCount(), 50) << "no move used";
}

}  // namespace
}  // namespace temko::testing
