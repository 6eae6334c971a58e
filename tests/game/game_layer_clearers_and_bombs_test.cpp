/*
 * Sets off row clearers, bombs and colour bombs by swaps and checks which cells go, when, and with
 * what score or sound. In the rows, a to f are plain colours, A and B row clearers of a and b, J
 * and K bombs of d and e, * a colour bomb and a dot a hole. Cleared cells are logged as timed
 * events, so clearedAt can tell a bomb's line from its two later blasts. The last two tests call
 * the clearing and creating methods directly, with input that must leave the grid unchanged.
 */
#include <algorithm>
#include <set>
#include <utility>

#include "game/game_layer_harness.h"

namespace temko::testing {
namespace {

using Kind = GameLayer::BoardEvent::Kind;
using Cells = std::set<std::pair<int, int>>;

class GameLayerSpecialsTest : public GameLayerTest {
  protected:
    // Cleared cells whose time lies within a frame of `at`.
    Cells clearedAt(float at) const {
        // Being a set, this lists a cell once even if it was cleared twice within the window, and
        // it compares equal whatever the order of the events.
        Cells cells;
        for (const auto& e : eventsOf(Kind::kCleared)) {
            if (e.time > at - 0.02f && e.time < at + 0.02f) cells.insert({e.event.x, e.event.y});
        }
        return cells;
    }
};

TEST_F(GameLayerSpecialsTest, BombCaughtInALineBlastsAroundItselfThenTwoRowsBelow) {
    auto rows = stillRows();
    rows[2] = "abcdJfabc";  // a bomb of colour d at (4, 2)
    rows[3] = "defabddef";
    ASSERT_TRUE(openStarted(25, rows));

    // Row 2 becomes abcdJdabc: the bomb counts as a d and completes the line in columns 3 to 5.
    drag({5, 3}, {5, 2});
    stepUntil([&] { return !eventsOf(Kind::kCleared).empty(); }, 1.f);
    // The wait ended on the first frame with a clear, so this is the line's own time, and both
    // blasts are measured from it.
    float lineTime = time_;
    EXPECT_EQ(clearedAt(lineTime), (Cells{{3, 2}, {4, 2}, {5, 2}}));
    size_t effectsBefore = effectFiles().size();

    step(0.25f);
    Cells first = clearedAt(lineTime + 0.22f);
    // The 3 by 3 block around (4, 2) without row 2, whose three cells the line has already
    // emptied.
    for (auto c : Cells{{3, 1}, {4, 1}, {5, 1}, {3, 3}, {4, 3}, {5, 3}}) {
        EXPECT_TRUE(first.count(c)) << c.first << "," << c.second;
    }
    for (auto c : first) {
        EXPECT_LE(std::abs(c.first - 4), 1);
        EXPECT_LE(std::abs(c.second - 2), 1);
    }
    // The search starts after the sounds of the line itself, so an earlier use of the same file
    // cannot satisfy it. Comparing these iterators relies on effectFiles() returning a reference
    // to one list.
    EXPECT_NE(std::find(effectFiles().begin() + static_cast<long>(effectsBefore),
                        effectFiles().end(), "sounds/cleantile_ye.mp3"),
              effectFiles().end());

    step(0.90f);
    // The second block is centred on (4, 4), two rows below the first, and takes all nine cells
    // because candies have refilled row 3 by then.
    Cells second = clearedAt(lineTime + 1.10f);
    EXPECT_EQ(second,
              (Cells{{3, 3}, {4, 3}, {5, 3}, {3, 4}, {4, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}}));
    stepUntil([&] { return layer_->isBoardSettled(); }, 20.f);
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) EXPECT_GT(gid(x, y), 0) << "refilled " << x << "," << y;
    }
}

TEST_F(GameLayerSpecialsTest, ColourBombSwappedWithARowClearerClearsItsColourAndNoRow) {
    auto rows = stillRows();
    rows[4] = "*Bcdefabc";  // colour bomb at (0, 4), row clearer of colour b at (1, 4)
    ASSERT_TRUE(openStarted(25, rows));
    int ofColourB = 0;
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            // getCandySingleGid maps a special to the plain candy of its colour, so the row
            // clearer is counted among the b candies.
            if (layer_->getCandySingleGid(gid(x, y)) == kTestFirstGid + 1) ++ofColourB;
        }
    }

    drag({0, 4}, {1, 4});
    stepUntil([&] { return !eventsOf(Kind::kCleared).empty(); }, 1.f);
    auto cleared = eventsOf(Kind::kCleared);
    EXPECT_EQ(static_cast<int>(cleared.size()), ofColourB + 1);
    int bombs = 0;
    for (const auto& e : cleared) {
        if (e.event.id == kColourBombGid) {
            ++bombs;
            // The swap has already carried the colour bomb from (0, 4) to (1, 4), and it goes off
            // there.
            EXPECT_EQ((TilePostion{e.event.x, e.event.y}), (TilePostion{1, 4}));
        } else {
            EXPECT_EQ(layer_->getCandySingleGid(e.event.id), kTestFirstGid + 1);
        }
    }
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(effectFiles().back(), "sounds/cleantile_bomb.mp3");
    EXPECT_EQ(gid(4, 4), kTestFirstGid + 4) << "the row was not cleared";
}

TEST_F(GameLayerSpecialsTest, TwoColourBombsSwappedClearOnlyColourBombs) {
    auto rows = stillRows();
    rows[4] = "abcd**abc";
    ASSERT_TRUE(openStarted(25, rows));
    drag({4, 4}, {5, 4});
    stepUntil([&] { return !eventsOf(Kind::kCleared).empty(); }, 1.f);
    auto cleared = eventsOf(Kind::kCleared);
    ASSERT_EQ(cleared.size(), 2u);
    for (const auto& e : cleared) EXPECT_EQ(e.event.id, kColourBombGid);
}

TEST_F(GameLayerSpecialsTest, RowClearerInALineClearsTheLineThenItsRowSkippingHoles) {
    auto rows = stillRows();
    rows[6] = "aAcdefa.c";  // row clearer of colour a at (1, 6), a hole at (7, 6)
    rows[7] = "deaabcdef";
    ASSERT_TRUE(openStarted(25, rows));
    drag({2, 7}, {2, 6});
    stepUntil([&] { return !eventsOf(Kind::kCleared).empty(); }, 1.f);
    EXPECT_EQ(clearedAt(time_),
              (Cells{{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {8, 6}}));
    // The line takes columns 0 to 2 and the clearer columns 3 to 6 and 8. The cells of the line
    // are not scored again by the row, so 8 * 60 = 480.
    EXPECT_EQ(layer_->getCurScore(), 8 * 60);
    EXPECT_EQ(gid(7, 6), 0);
    EXPECT_EQ(effectFiles().back(), "sounds/cleantile_ye.mp3");
}

TEST_F(GameLayerSpecialsTest, BombOnTheBottomRowSkipsCellsOffTheBoard) {
    auto rows = stillRows();
    rows[8] = "abceKfebc";  // a bomb of colour e at (4, 8)
    ASSERT_TRUE(openStarted(25, rows));
    // Row 8 becomes abceKefbc, a line in columns 3 to 5 with the bomb at its centre.
    drag({6, 8}, {5, 8});
    stepUntil([&] { return !eventsOf(Kind::kCleared).empty(); }, 1.f);
    float lineTime = time_;
    step(1.2f);
    for (auto c : clearedAt(lineTime + 0.22f)) {
        EXPECT_GE(c.second, 7);
        EXPECT_LE(std::abs(c.first - 4), 1);
    }
    // Two rows below row 8 the block would cover rows 9 to 11, and the board ends at row 8.
    EXPECT_TRUE(clearedAt(lineTime + 1.10f).empty()) << "the second block lies below the board";
    stepUntil([&] { return layer_->isBoardSettled(); }, 20.f);
}

TEST_F(GameLayerSpecialsTest, ClearingFromAnEmptyCellAHoleOrOffTheBoardChangesNothing) {
    auto rows = stillRows();
    rows[4] = ".bcdefabc";
    ASSERT_TRUE(openStarted(23, rows));
    BoardGrid before = layer_->getCandyGrid();
    // A hole first, then one column beyond the left edge and one beyond the right.
    layer_->cleanCandyByIndex(0, 4);
    layer_->cleanCandyByIndex(-1, 3);
    layer_->cleanCandyByIndex(9, 0);
    layer_->cleanOneSingle(0, 4, kCandyTileTypeNormal);
    layer_->cleanSpecialTile_kCandyTileTypeSingleBomb({4, 9});
    EXPECT_EQ(layer_->getCandyGrid(), before);
    EXPECT_EQ(layer_->getCurScore(), 0);
}

TEST_F(GameLayerSpecialsTest, RandomSpecialNeedsAPlainCandy) {
    std::array<std::string, 9> rows;
    rows.fill("*********");
    rows[0] = "ABABABAB*";  // specials and colour bombs only: no place for another special
    // open is enough: the call comes during the start notice, before the board clears any lines.
    // With no plain candy present, drawing random cells until one turned up would never end.
    ASSERT_TRUE(open(23, rows));
    BoardGrid before = layer_->getCandyGrid();
    layer_->randomCreateSpecialTile(kCandyTileTypeXLine);
    EXPECT_EQ(layer_->getCandyGrid(), before);
    EXPECT_TRUE(eventsOf(Kind::kMade).empty());
}

}  // namespace
}  // namespace temko::testing
