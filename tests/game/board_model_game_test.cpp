// The board model against the animated board: the same board, swap and random stream give
// the same candies, points and draws from the random source.
#include "BoardModel.h"
#include "game/game_layer_harness.h"

namespace temko::testing {
namespace {

// Plays the same moves on the model and on the real board layer and compares candies, points and
// random draws.
class BoardModelAgainstGameTest : public GameLayerTest {
  protected:
    // Puts the layer's board into the model's form. It is read anew before each move, so both
    // sides start a move from the same cells.
    BoardState stateOfLayer() const {
        BoardState s;
        s.mask = layer_->getCellMask();
        s.candies = layer_->getCandyGrid();
        s.firstGid = layer_->getCandyFirstGid();
        return s;
    }

    // Plays `moves` swaps, each the n-th legal one the model finds, on both boards.
    // Returns how many moves were played; adds what they did to `total_`.
    int playBoth(int moves, int pick) {
        engine::Random48& random = engine::Director::getInstance()->random();
        int m = 0;
        for (; m < moves && !layer_->isGameOver(); ++m) {
            BoardState state = stateOfLayer();
            auto legal = legalMoves(state);
            // Leaving early returns a smaller count, which the callers compare with the number
            // they asked for. It also keeps the remainder below from dividing by zero.
            if (legal.empty()) break;
            // Spreads the choice over the legal moves. With pick 7 and 20 legal moves, the first
            // three are numbers 7, 14 and 1.
            auto [a, b] = legal[(pick * (m + 1)) % legal.size()];
            // Copied before the drag, so the model and the game draw the same numbers from the
            // same point without disturbing each other.
            engine::Random48 copy = random;
            // The move is played on state in place, so state holds the model's finished board when
            // it is compared below.
            MoveOutcome out = playMove(state, a, b, [&copy] { return copy.lrand48(); });
            EXPECT_TRUE(out.legal);
            total_.points += out.points;
            total_.specialsMade += out.specialsMade;
            total_.specialsFired += out.specialsFired;
            total_.cascades += out.cascades;

            // The layer's score runs on through the level, so the points of one move are the
            // difference across it.
            int scoreBefore = layer_->getCurScore();
            drag(a, b);
            stepUntil([&] { return layer_->isBoardSettled() || layer_->isGameOver(); }, 30.f);
            SCOPED_TRACE("move " + std::to_string(m) + " (" + std::to_string(a.x) + "," +
                         std::to_string(a.y) + ")-(" + std::to_string(b.x) + "," +
                         std::to_string(b.y) + ")");
            EXPECT_EQ(printBoard(state.candies), printBoard(layer_->getCandyGrid()));
            EXPECT_EQ(out.points, layer_->getCurScore() - scoreBefore);
            // Equal generator states mean equally many draws. This catches a difference that has
            // not yet shown on the board but would spoil the next move.
            EXPECT_EQ(copy.state(), random.state()) << "a different number of draws";
            // Stops at the first difference, since later moves would only repeat it. The move is
            // not counted, so the caller's check of the count fails too.
            if (::testing::Test::HasFailure()) break;
        }
        return m;
    }

    // Sums over all seeds of a test: the set-up calls inside the loops do not clear it.
    MoveOutcome total_;
};

TEST_F(BoardModelAgainstGameTest, StartingBoardAndItsFirstClearAreTheGames) {
    // Random cells around a line already on the board, on a teaching level and a later one.
    std::array<std::string, 9> rows = {"_________", "_aaa_____", "_________",
                                       "_____.___", "_________", "___.__bbb",
                                       "_________", "_________", "________."};
    // One level on each side of 20, below which the board gets its teaching candies.
    for (int level : {7, 23}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Each round needs a new board and random source, but the framework sets up once per test,
        // so the loop does it by hand.
        TearDown();
        SetUp();
        // Must be copied before the layer opens, because filling the random cells already draws
        // from the source.
        engine::Random48 copy = engine::Director::getInstance()->random();
        LevelFile file;
        std::string reason;
        board_ = parseBoard(rows);
        ASSERT_TRUE(readLevelFile(writeLevel(board_, "start.tmx"), kTestFirstGid, &file, &reason))
            << reason;
        BoardState start =
            startingBoard(file, level, kTestFirstGid, [&] { return copy.lrand48(); });
        ASSERT_TRUE(open(level, rows));
        EXPECT_EQ(printBoard(start.candies), printBoard(layer_->getCandyGrid()));
        EXPECT_EQ(start.mask, layer_->getCellMask());

        // Goes on with the same copy that filled the board, so the state check at the end covers
        // both the filling and the first clears.
        MoveOutcome out = settleBoard(start, [&] { return copy.lrand48(); });
        stepUntil([&] { return layer_->isStarted() && layer_->isBoardSettled(); }, 10.f);
        EXPECT_EQ(printBoard(start.candies), printBoard(layer_->getCandyGrid()));
        EXPECT_EQ(out.points, layer_->getCurScore());
        // The lines aaa and bbb are on the board from the start, so at least 3 + 3 candies go.
        EXPECT_GE(out.cleared, 6);
        EXPECT_EQ(copy.state(), engine::Director::getInstance()->random().state());
    }
}

TEST_F(BoardModelAgainstGameTest, RandomBoardsWithHolesPlayTheSameOnSeveralSeeds) {
    std::array<std::string, 9> rows = {"..______.", ".________", "_________",
                                       "____.____", "_________", "_________",
                                       "_________", "________.", "._______."};
    for (long seed : {1L, 7L, 42L, 2024L}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TearDown();
        SetUp();
        // Seeded before the board opens, so the seed settles the starting candies as well as the
        // refills.
        engine::Director::getInstance()->random().srand48(seed);
        ASSERT_TRUE(openStarted(23, rows));
        EXPECT_EQ(playBoth(6, static_cast<int>(seed)), 6);
        // The later seeds would only bury the first difference under more output.
        if (HasFailure()) return;
    }
    // Shows that the runs really had chain reactions; without any, the comparison would say
    // nothing about them.
    EXPECT_GT(total_.cascades, 0);
}

TEST_F(BoardModelAgainstGameTest, TeachingLevelsWithAColourBombAndAClearerPlayTheSame) {
    // Levels below 20 put a colour bomb at (2, 3) and a column clearer at (4, 5).
    std::array<std::string, 9> rows;
    rows.fill("_________");
    for (long seed : {3L, 11L, 99L}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TearDown();
        SetUp();
        engine::Director::getInstance()->random().srand48(seed);
        ASSERT_TRUE(openStarted(10, rows));
        // The seed plus 5 picks the moves, so seed 3 starts with pick 8 and seed 11 with pick 16.
        EXPECT_EQ(playBoth(8, static_cast<int>(seed) + 5), 8);
        if (HasFailure()) return;
    }
    EXPECT_GT(total_.specialsFired, 0);
}

TEST_F(BoardModelAgainstGameTest, BoardsFullOfSpecialsPlayTheSame) {
    // Random candies around rows of clearers, bombs and colour bombs.
    std::array<std::string, 9> rows = {"_________", "_A_g_H_*_", "_________",
                                       "__I_B_h__", "_________", "_*_J_C_i_",
                                       "_________", "_K_____L_", "_________"};
    for (long seed : {5L, 17L, 123L}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TearDown();
        SetUp();
        engine::Director::getInstance()->random().srand48(seed);
        // Level 23 is past the teaching levels, so the specials at the start come from the rows
        // above.
        ASSERT_TRUE(openStarted(23, rows));
        EXPECT_EQ(playBoth(10, static_cast<int>(seed)), 10);
        if (HasFailure()) return;
    }
    // Counted over the 30 moves of all three seeds, so a single quiet seed does not fail the test.
    EXPECT_GT(total_.specialsFired, 5);
    EXPECT_GT(total_.specialsMade, 0);
}

}  // namespace
}  // namespace temko::testing
