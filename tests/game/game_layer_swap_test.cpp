#include "game/game_layer_harness.h"

namespace temko::testing {
namespace {

using Kind = GameLayer::BoardEvent::Kind;

class GameLayerSwapTest : public GameLayerTest {};

TEST_F(GameLayerSwapTest, RefusedSwapSlidesBackAfter066sAndCostsNoMove) {
    ASSERT_TRUE(openStarted(23, stillRows()));
    BoardGrid before = layer_->getCandyGrid();
    int limit = layer_->getLastCanMoveCount();
    engine::Sprite* first = layer_->getCandySprite(0, 0);

    drag({0, 0}, {1, 0});
    EXPECT_EQ(layer_->getBusyState(), GameLayer::kIdle);
    EXPECT_EQ(effectFiles().back(), "sounds/change_shibai.mp3");
    step(0.40f);
    EXPECT_GT(first->getPositionX(), layer_->getTilePoint(0, 0).x) << "the candy slides over";
    step(0.30f);
    EXPECT_EQ(layer_->getCandyGrid(), before);
    EXPECT_EQ(layer_->getCandySprite(0, 0), first);
    EXPECT_EQ(first->getPosition(), layer_->getTilePoint(0, 0));
    EXPECT_EQ(layer_->getLastCanMoveCount(), limit);
    EXPECT_TRUE(eventsOf(Kind::kCleared).empty());
}

TEST_F(GameLayerSwapTest, LineOfFourLeavesRowClearerAtTheSearchStartCell) {
    auto rows = stillRows();
    rows[0] = "aacaefabc";
    rows[1] = "deaabcdef";
    ASSERT_TRUE(openStarted(23, rows));
    int limit = layer_->getLastCanMoveCount();

    drag({2, 1}, {2, 0});
    EXPECT_EQ(layer_->getBusyState(), GameLayer::kSwapping);
    EXPECT_EQ(layer_->getLastCanMoveCount(), limit - 1);
    stepUntil([&] { return !eventsOf(Kind::kMade).empty(); }, 1.f);

    auto cleared = eventsOf(Kind::kCleared);
    ASSERT_EQ(cleared.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cleared[i].event.y, 0);
        EXPECT_EQ(cleared[i].event.id, kTestFirstGid);
    }
    EXPECT_EQ(layer_->getCurScore(), 240);
    auto made = eventsOf(Kind::kMade).front().event;
    EXPECT_EQ(made.x, 2);
    EXPECT_EQ(made.y, 0);
    EXPECT_EQ(made.id, kTestFirstGid + 6);
    EXPECT_EQ(gid(2, 0), kTestFirstGid + 6);
    EXPECT_NE(layer_->getCandySprite(2, 0), nullptr);
}

// Play starts with the opening clear queued on an idle board: a swap in that window would
// change the candies under it before their sprites move, leaving cells with two sprites or
// none (and a freed sprite on the grid). It waits until the clear has run.
TEST_F(GameLayerSwapTest, NoSwapBeforeTheOpeningClearHasRun) {
    auto rows = stillRows();
    rows[0] = "aacaefabc";
    rows[1] = "deaabcdef";
    ASSERT_TRUE(open(23, rows));
    stepUntil([&] { return layer_->isStarted(); }, 10.f);
    const int limit = layer_->getLastCanMoveCount();
    drag({2, 1}, {2, 0});
    EXPECT_EQ(layer_->getBusyState(), GameLayer::kIdle);
    EXPECT_EQ(layer_->getLastCanMoveCount(), limit) << "no move used";
    stepUntil([&] { return layer_->isBoardSettled(); }, 5.f);
    drag({2, 1}, {2, 0});
    EXPECT_EQ(layer_->getBusyState(), GameLayer::kSwapping);
    EXPECT_EQ(layer_->getLastCanMoveCount(), limit - 1);
}

TEST_F(GameLayerSwapTest, LShapeLeavesABombAtTheCorner) {
    auto rows = stillRows();
    rows[3] = "defcbcdef";
    rows[4] = "caadafabc";
    rows[6] = "abcaefabc";
    rows[7] = "defcbcdef";
    ASSERT_TRUE(openStarted(23, rows));

    drag({4, 4}, {3, 4});
    stepUntil([&] { return !eventsOf(Kind::kMade).empty(); }, 1.f);
    EXPECT_EQ(eventsOf(Kind::kCleared).size(), 5u);
    auto made = eventsOf(Kind::kMade).front().event;
    EXPECT_EQ((TilePostion{made.x, made.y}), (TilePostion{3, 4}));
    EXPECT_EQ(made.id, kTestFirstGid + 18);
}

TEST_F(GameLayerSwapTest, TouchBegunWhileBusyIsIgnoredEvenOnceIdle) {
    auto rows = stillRows();
    rows[0] = "aacaefabc";
    rows[1] = "deaabcdef";
    ASSERT_TRUE(openStarted(23, rows));
    drag({2, 1}, {2, 0});
    ASSERT_NE(layer_->getBusyState(), GameLayer::kIdle);
    auto& touches = engine::Director::getInstance()->touchDispatcher();
    touches.dispatchBegan(1, centreOf({5, 5}));
    stepUntil([&] { return layer_->isBoardSettled(); }, 10.f);
    int limit = layer_->getLastCanMoveCount();
    touches.dispatchMoved(1, centreOf({6, 5}));
    touches.dispatchEnded(1, centreOf({6, 5}));
    EXPECT_EQ(layer_->getLastCanMoveCount(), limit);
    EXPECT_EQ(layer_->getBusyState(), GameLayer::kIdle);
}

// One finger plays at a time. A second finger neither swaps nor changes the first one's
// swap: the first finger's drag swaps from where it went down, a tap of the second finger
// off the board leaves it able to swap, and a swap begun another way while it is down
// (the board busy under it) takes no swap from it.
TEST_F(GameLayerSwapTest, ASecondFingerNeitherSwapsNorChangesTheFirstOnesSwap) {
    auto rows = stillRows();
    rows[0] = "aacaefabc";
    rows[1] = "deaabcdef";
    auto& touches = engine::Director::getInstance()->touchDispatcher();

    ASSERT_TRUE(openStarted(23, rows));
    const int limit = layer_->getLastCanMoveCount();
    touches.dispatchBegan(0, centreOf({6, 6}));
    touches.dispatchBegan(1, centreOf({2, 1}));
    touches.dispatchMoved(0, centreOf({2, 0}));  // a neighbour of the second finger's cell
    touches.dispatchMoved(1, centreOf({2, 0}));
    touches.dispatchEnded(0, centreOf({2, 0}));
    touches.dispatchEnded(1, centreOf({2, 0}));
    EXPECT_EQ(layer_->getBusyState(), GameLayer::kIdle);
    EXPECT_EQ(layer_->getLastCanMoveCount(), limit);

    touches.dispatchBegan(0, centreOf({2, 1}));
    touches.dispatchBegan(1, {240.f * scaleX(), 780.f * scaleY()});  // the top bar
    touches.dispatchEnded(1, {240.f * scaleX(), 780.f * scaleY()});
    touches.dispatchMoved(0, centreOf({2, 0}));
    touches.dispatchEnded(0, centreOf({2, 0}));
    EXPECT_EQ(layer_->getBusyState(), GameLayer::kSwapping);
    EXPECT_EQ(layer_->getLastCanMoveCount(), limit - 1);

    ASSERT_TRUE(openStarted(23, rows));
    touches.dispatchBegan(0, centreOf({2, 1}));
    layer_->moveTileBefore({2, 1}, {2, 0});
    ASSERT_EQ(layer_->getBusyState(), GameLayer::kSwapping);
    touches.dispatchMoved(0, centreOf({2, 0}));
    touches.dispatchEnded(0, centreOf({2, 0}));
    EXPECT_EQ(layer_->getLastCanMoveCount(), limit - 1) << "one swap, not two";
    stepUntil([&] { return layer_->isBoardSettled(); }, 10.f);
    EXPECT_EQ(layer_->getBusyState(), GameLayer::kIdle);
}

// The board's touch switched off while a finger is down (the exit question, a panel) drops
// the board's hold on that finger, so its lift never reaches the board: once it is up, any
// finger may swap again, another one or the same id.
TEST_F(GameLayerSwapTest, AFingerLiftedWhileTheBoardsTouchWasOffHoldsNothing) {
    auto rows = stillRows();
    rows[0] = "aacaefabc";
    rows[1] = "deaabcdef";
    auto& touches = engine::Director::getInstance()->touchDispatcher();
    for (int next : {1, 0}) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(openStarted(23, rows));
        const int limit = layer_->getLastCanMoveCount();
        touches.dispatchBegan(0, centreOf({6, 6}));
        layer_->setTouchEnabled(false);
        touches.dispatchEnded(0, centreOf({6, 6}));
        layer_->setTouchEnabled(true);
        touches.dispatchBegan(next, centreOf({2, 1}));
        touches.dispatchMoved(next, centreOf({2, 0}));
        touches.dispatchEnded(next, centreOf({2, 0}));
        EXPECT_EQ(layer_->getLastCanMoveCount(), limit - 1);
    }
}

TEST_F(GameLayerSwapTest, DragOntoAHoleDoesNothingAndTheFingerMaySwapOnwards) {
    auto rows = stillRows();
    rows[0] = "aacaefabc";
    rows[1] = "de.abcdef";
    ASSERT_TRUE(openStarted(23, rows));
    auto& touches = engine::Director::getInstance()->touchDispatcher();
    touches.dispatchBegan(0, centreOf({2, 0}));
    touches.dispatchMoved(0, centreOf({2, 1}));  // the hole below
    EXPECT_EQ(layer_->getBusyState(), GameLayer::kIdle);
    EXPECT_EQ(gid(2, 1), 0);
    touches.dispatchMoved(0, centreOf({2, 0}));
    touches.dispatchMoved(0, centreOf({3, 0}));
    touches.dispatchEnded(0, centreOf({3, 0}));
    EXPECT_EQ(gid(2, 0), kTestFirstGid) << "a then c: (2,0) now holds the a";
    EXPECT_NE(layer_->getBusyState(), GameLayer::kIdle);
}

}  // namespace
}  // namespace temko::testing
