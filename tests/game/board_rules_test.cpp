/*
 * Checks the board rules one layer at a time: candy ids, run search, move search, geometry, and
 * the level tables. Boards are written as text and parsed into a mask and an id grid, which the
 * tests pass to the rule functions and sometimes edit directly. The move search is tied to the run
 * search: a pattern counts as a move only if swapping its candies gives a run of three. A
 * brute-force search and a cell-by-cell search serve as references for the fast one on random
 * boards. Results are mostly compared as ordered lists, so the search order is part of what is
 * fixed here.
 */
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "BoardRules.h"
#include "LevelTables.h"
#include "game/board_text.h"

namespace temko {
namespace {

using testing::kTestFirstGid;
using testing::parseBoard;
using testing::TextBoard;

// The rules take ids relative to a level's first id, so expected values are written as offsets
// from this one.
constexpr int F = kTestFirstGid;

std::vector<TilePostion> cells(std::initializer_list<std::pair<int, int>> list) {
    std::vector<TilePostion> out;
    for (auto [x, y] : list) out.push_back({x, y});
    return out;
}

// --- ids ---

TEST(CandyIds, KindAndPlainIdOfEveryRange) {
    // From the first id upwards the kinds lie in bands of six: plain, row clearer, column clearer,
    // bomb. The place inside a band is the colour, so F + 11 is 6 + 5, the row clearer of the
    // sixth colour, and its plain id is F + 5.
    struct Case {
        int gid;
        tagCandyTileType kind;
        int single;
    };
    // Everything outside the four bands is reported as kCandyTileTypeAllBomb and is its own plain
    // id. That includes -1 for an empty cell and 0 for a hole, so the kind alone does not prove
    // that a cell holds a colour bomb.
    const Case cases[] = {
        {F, kCandyTileTypeNormal, F},
        {F + 5, kCandyTileTypeNormal, F + 5},
        {F + 6, kCandyTileTypeXLine, F},
        {F + 11, kCandyTileTypeXLine, F + 5},
        {F + 12, kCandyTileTypeYLine, F},
        {F + 17, kCandyTileTypeYLine, F + 5},
        {F + 18, kCandyTileTypeSingleBomb, F},
        {F + 23, kCandyTileTypeSingleBomb, F + 5},
        {F + 24, kCandyTileTypeAllBomb, F + 24},
        {28, kCandyTileTypeAllBomb, 28},
        {-1, kCandyTileTypeAllBomb, -1},
        {0, kCandyTileTypeAllBomb, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board::candyTileType(c.gid, F), c.kind) << c.gid;
        EXPECT_EQ(board::candySingleGid(c.gid, F), c.single) << c.gid;
    }
}

// The colour test gets no first id, and 28 matches the sixth colour in each of its forms. This is
// why a colour bomb can lengthen a run of that colour. As a valid candy id 28 stands alone: 27
// below it and F + 24 above the bands are both refused.
TEST(CandyIds, ColourBombSharesTheSixthColour) {
    EXPECT_TRUE(board::sameColour(28, F + 5));
    EXPECT_TRUE(board::sameColour(28, F + 23));
    EXPECT_FALSE(board::sameColour(28, F));
    EXPECT_TRUE(board::isCandyGid(28, F));
    EXPECT_TRUE(board::isCandyGid(F + 23, F));
    EXPECT_FALSE(board::isCandyGid(F + 24, F));
    EXPECT_FALSE(board::isCandyGid(27, F));
    EXPECT_FALSE(board::isCandyGid(-1, F));
}

// --- run search ---

struct RunCase {
    const char* name;
    std::string row;  // row 4 of the board
    int startX;
    // In the order the search returns them, starting with the cell asked about.
    std::vector<TilePostion> expected;
};

// From x = 2 in "aaaaab..." the result is 2, then 1 and 0, then 3 and 4, where the b ends it. An
// empty start cell gives a run of one even with candies on both sides, so the count is never 0 in
// these cases.
TEST(RunSearch, HorizontalRunOrderAndStops) {
    const RunCase cases[] = {
        {"cell, left nearest first, then right", "aaaaab...", 2,
         cells({{2, 4}, {1, 4}, {0, 4}, {3, 4}, {4, 4}})},
        {"stops at a hole", "aa.aaa...", 4, cells({{4, 4}, {3, 4}, {5, 4}})},
        {"stops at an empty cell", "aaa_a....", 4, cells({{4, 4}})},
        {"specials keep their colour", "aAgGb....", 0, cells({{0, 4}, {1, 4}, {2, 4}, {3, 4}})},
        {"colour bomb lengthens the sixth colour", "ff*ff....", 0,
         cells({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}})},
        {"empty start cell stands alone", "aa_aa....", 2, cells({{2, 4}})},
        {"right edge", "bbbbbbaaa", 8, cells({{8, 4}, {7, 4}, {6, 4}})},
    };
    for (const RunCase& c : cases) {
        std::array<std::string, 9> rows;
        // The filler goes in before row 4 is set, since fill overwrites the whole array.
        rows.fill("bcbcbcbcb");
        rows[4] = c.row;
        TextBoard b = parseBoard(rows);
        EXPECT_EQ(board::findSameContinuousTileInX({c.startX, 4}, b.ids).toVector(), c.expected)
            << c.name;
    }
}

// The two starts lie on either side of the b at row 3, and neither run crosses it. From row 5 the
// search goes up to 4, then down to 6 and to the row clearer at 7, and stops at the empty cell.
TEST(RunSearch, VerticalRunGoesUpThenDown) {
    TextBoard b = parseBoard({"a........", "a........", "a........", "b........", "a........",
                              "a........", "a........", "A........", "_........"});
    EXPECT_EQ(board::findSameContinuousTileInY({0, 5}, b.ids).toVector(),
              cells({{0, 5}, {0, 4}, {0, 6}, {0, 7}}));
    EXPECT_EQ(board::findSameContinuousTileInY({0, 1}, b.ids).toVector(),
              cells({{0, 1}, {0, 0}, {0, 2}}));
}

TEST(RunSearch, CheckIsCanMoveNeedsThreeInOneDirection) {
    TextBoard b = parseBoard({"aab......", "a........", "b........", "cc.c.....", "........."});
    // The two directions are not added up: two across and two down share the corner but make no
    // line.
    EXPECT_FALSE(board::checkIsCanMove({0, 0}, b.ids));  // two across, two down
    EXPECT_FALSE(board::checkIsCanMove({0, 3}, b.ids));  // a hole breaks the run
    b.ids[0][2] = F;
    EXPECT_TRUE(board::checkIsCanMove({0, 0}, b.ids));
    // This fills the hole in the id grid only. It is enough, because the run search is not given
    // the mask, and row 3 now reads c-c-c-c.
    b.ids[2][3] = F + 2;
    EXPECT_TRUE(board::checkIsCanMove({3, 3}, b.ids));
}

// --- move search ---

// No cell of this colouring can complete a line with one swap.
TextBoard stillBoard() {
    std::array<std::string, 9> rows;
    for (int y = 0; y < 9; ++y) {
        // Neighbours in a row differ by 1 and neighbours in a column by 3, so row 0 is abcdefabc
        // and row 1 defabcdef. A column alternates, such as a, d, a, but the cells beside that d
        // are c and e, so no swap can bring in the missing a.
        for (int x = 0; x < 9; ++x) rows[y] += static_cast<char>('a' + (x + 3 * y) % 6);
    }
    return parseBoard(rows);
}

// Every swap of two neighbouring candies tried; colour-bomb swaps are not counted as moves.
bool bruteForceHasMove(const TextBoard& b) {
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            // Right and down are enough, as a swap to the left or up is the same pair seen from
            // the other cell.
            const int dirs[2][2] = {{1, 0}, {0, 1}};
            for (auto& d : dirs) {
                TilePostion p{x, y}, q{x + d[0], y + d[1]};
                if (!board::isInMap(q)) continue;
                // Both cells must hold a candy; a candy cannot be moved into a hole or an empty
                // cell.
                if (!board::tileIsNotNull(b.mask, b.ids, p) ||
                    !board::tileIsNotNull(b.mask, b.ids, q)) {
                    continue;
                }
                // The swap is made on a copy, so the next pair starts from the unchanged board.
                BoardGrid copy = b.ids;
                std::swap(copy[p.x][p.y], copy[q.x][q.y]);
                // Either candy may be the one that completes a line, so both ends of the swap are
                // tested.
                if (board::checkIsCanMove(p, copy) || board::checkIsCanMove(q, copy)) return true;
            }
        }
    }
    return false;
}

TEST(MoveSearch, StillBoardHasNoMove) {
    TextBoard b = stillBoard();
    EXPECT_FALSE(bruteForceHasMove(b));
    EXPECT_EQ(board::checkAllTileCanMove(b.mask, b.ids).count, 0);
}

// Each rule names a target cell and three cells of one colour. The test puts just these four
// candies on an empty board, so a match can come from nothing else, and then proves by a swap that
// the rule describes a real move.
TEST(MoveSearch, EveryRuleIsARealMoveAndIsFoundAtItsAnchor) {
    const board::PatternWindow windows[] = {board::PatternWindow::kW1, board::PatternWindow::kW2,
                                            board::PatternWindow::kW3, board::PatternWindow::kW4};
    int ruleCounts[4] = {};
    for (int w = 0; w < 4; ++w) {
        board::PatternRules rules = board::windowRules(windows[w]);
        ruleCounts[w] = rules.count;
        for (int r = 0; r < rules.count; ++r) {
            const board::PatternRule& rule = rules.rules[r];
            TextBoard b =
                parseBoard({"_________", "_________", "_________", "_________", "_________",
                            "_________", "_________", "_________", "_________"});
            // The anchor is the window's upper left cell. From (2,2) the longest windows, four
            // cells long, reach only to 5, so each offset stays on the board.
            const int ax = 2, ay = 2;
            // The target needs a candy of another colour: left empty, there would be nothing to
            // swap with.
            b.ids[ax + rule.target.dx][ay + rule.target.dy] = F + 1;
            for (const auto& c : rule.cells) b.ids[ax + c.dx][ay + c.dy] = F;
            SCOPED_TRACE("window " + std::to_string(w + 1) + " rule " + std::to_string(r + 1));

            TileTriple found = board::comparePattern(windows[w], ax, ay, b.mask, b.ids);
            // This one stops the test on failure, since the loop below reads three cells.
            ASSERT_EQ(found.count, 3);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(found.cells[i],
                          (TilePostion{ax + rule.cells[i].dx, ay + rule.cells[i].dy}));
            }
            // The odd candy is a neighbour of the target and swapping them makes a line.
            bool completes = false;
            TilePostion target{ax + rule.target.dx, ay + rule.target.dy};
            for (const TilePostion& c : found.cells) {
                // Only a cell at distance 1 from the target can be swapped with it; the other
                // cells of the rule already lie in the line.
                if (std::abs(c.x - target.x) + std::abs(c.y - target.y) != 1) continue;
                BoardGrid copy = b.ids;
                std::swap(copy[c.x][c.y], copy[target.x][target.y]);
                completes = completes || board::checkIsCanMove(target, copy);
            }
            EXPECT_TRUE(completes);
            // Without the swap there is no line at the target, so it is the swap that makes it.
            EXPECT_FALSE(board::checkIsCanMove(target, b.ids));
        }
    }
    EXPECT_EQ(ruleCounts[0], 6);
    EXPECT_EQ(ruleCounts[1], 6);
    EXPECT_EQ(ruleCounts[2], 2);
    EXPECT_EQ(ruleCounts[3], 2);
}

// The limits follow from the window sizes: 3 by 2, 2 by 3, 4 by 1 and 1 by 4, width first. The
// first one fits at column 6 because it covers 6 to 8, and at column 7 it would need column 9.
TEST(MoveSearch, AnchorLimitsOfTheWindows) {
    using board::PatternWindow;
    EXPECT_TRUE(board::windowFitsAt(PatternWindow::kW1, 6, 7));
    EXPECT_FALSE(board::windowFitsAt(PatternWindow::kW1, 7, 0));
    EXPECT_FALSE(board::windowFitsAt(PatternWindow::kW1, 0, 8));
    EXPECT_TRUE(board::windowFitsAt(PatternWindow::kW2, 7, 6));
    EXPECT_FALSE(board::windowFitsAt(PatternWindow::kW2, 0, 7));
    EXPECT_TRUE(board::windowFitsAt(PatternWindow::kW3, 5, 8));
    EXPECT_FALSE(board::windowFitsAt(PatternWindow::kW3, 6, 0));
    EXPECT_TRUE(board::windowFitsAt(PatternWindow::kW4, 8, 5));
    EXPECT_FALSE(board::windowFitsAt(PatternWindow::kW4, 0, 6));
}

struct FoundCase {
    const char* name;
    std::array<std::string, 9> rows;
    // The three candies of the move in the order of the matching rule, or nothing when there is no
    // move.
    std::vector<TilePostion> expected;
};

// Anchors are tried column by column, top to bottom. In the "leftmost column" case the move
// anchored at (0,6) is found before the one at (5,0), although its row is lower. In the last case
// the colour bomb stands where the still colouring has an f, whose colour it shares, so there is
// still no line to make.
TEST(MoveSearch, FirstMoveInColumnMajorOrder) {
    const FoundCase cases[] = {
        {"two of a colour and nothing more",
         {"_________", "_________", "_________", "_________", "_________", "_________", "_________",
          "______aab", "_________"},
         {}},
        {"W1 on row 7",
         {"_________", "_________", "_________", "_________", "_________", "_________", "_________",
          "______aab", "________a"},
         cells({{6, 7}, {7, 7}, {8, 8}})},
        {"W2 on column 7",
         {"_________", "_________", "_________", "_________", "_________", "_________", "_______a_",
          "_______a_", "_______ba"},
         cells({{7, 6}, {7, 7}, {8, 8}})},
        {"leftmost column wins over an earlier row",
         {"_____aaba", "_________", "_________", "_________", "_________", "_________", "dc_______",
          "c________", "c________"},
         cells({{1, 6}, {0, 7}, {0, 8}})},
        {"same column: the upper anchor wins",
         {"_________", "ca_______", "a________", "a________", "_________", "b________", "b________",
          "db_______", "_________"},
         cells({{1, 1}, {0, 2}, {0, 3}})},
        {"a line across a hole cannot be completed",
         {".........", ".........", ".........", ".........", "aa.a.....", ".........", ".........",
          ".........", "........."},
         {}},
        {"only a colour bomb swap: no move",
         {"abcde*abc", "defabcdef", "abcdefabc", "defabcdef", "abcdefabc", "defabcdef", "abcdefabc",
          "defabcdef", "abcdefabc"},
         {}},
    };
    for (const FoundCase& c : cases) {
        TextBoard b = parseBoard(c.rows);
        EXPECT_EQ(board::checkAllTileCanMove(b.mask, b.ids).toVector(), c.expected) << c.name;
    }
}

TEST(MoveSearch, AnchorOnAHoleIsNotExamined) {
    // The only window holding this move is W3 anchored at the hole (0, 0).
    TextBoard b = parseBoard({".aba_____", "_________", "_________", "_________", "_________",
                              "_________", "_________", "_________", "_________"});
    // These four writes leave a, a, b, a in columns 1 to 4 of row 0. Swapping the b with the last
    // a completes the line, and the window that matches is anchored at (1,0).
    b.ids[1][0] = F;
    b.ids[2][0] = F;
    b.ids[3][0] = F + 1;
    b.ids[4][0] = F;
    EXPECT_EQ(board::checkAllTileCanMove(b.mask, b.ids).toVector(),
              cells({{1, 0}, {2, 0}, {4, 0}}));
    // Mask and id are cleared together to turn (1,0) into a proper hole. Two a's remain, too few
    // for a line.
    b.mask[1][0] = 0;
    b.ids[1][0] = 0;
    EXPECT_EQ(board::checkAllTileCanMove(b.mask, b.ids).count, 0);
}

// The whole-board search must give what anchoring each board cell in turn gives,
// and a board it finds nothing on must have no line-making swap at all.
TEST(MoveSearch, WholeBoardSearchAgreesWithCellByCellAndBruteForce) {
    // The fixed seed lets a failing round be run again.
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        // Half the boards are random, half are a still board with a few cells changed,
        // so both boards with moves and boards without any are common.
        TextBoard b = stillBoard();
        // Runs through 3, 4, 5 and 6 colours. Fewer colours make lines and moves more common.
        int colours = 3 + round % 4;
        // The lambda captures colours by reference, so the change to 6 further down applies to the
        // cells drawn after it.
        auto randomCell = [&](int x, int y) {
            int r = static_cast<int>(rng() % 40);
            // The last term adds 0, 6, 12 or 18, so plain candies and the three coloured specials
            // are equally likely.
            int candy = F + static_cast<int>(rng() % colours) + 6 * static_cast<int>(rng() % 4);
            b.mask[x][y] = r == 0 ? 0 : 1;
            b.ids[x][y] = r == 0 ? 0 : r == 1 ? -1 : r == 2 ? 28 : candy;
        };
        if (round % 2 == 0) {
            for (int x = 0; x < 9; ++x) {
                for (int y = 0; y < 9; ++y) randomCell(x, y);
            }
        } else {
            colours = 6;
            // Counting down to 0 inclusive changes one to five cells, or fewer if a cell is picked
            // twice.
            for (int i = static_cast<int>(rng() % 5); i >= 0; --i) {
                randomCell(static_cast<int>(rng() % 9), static_cast<int>(rng() % 9));
            }
        }
        TileTriple reference;
        // Both loops stop at the first hit and run in the same column-first order as the fast
        // search, so the two must return the same move and not merely agree that there is one.
        for (int x = 0; x < 9 && reference.count == 0; ++x) {
            for (int y = 0; y < 9 && reference.count == 0; ++y) {
                // Only holes are passed over; an empty cell may still be the anchor of a window
                // whose candies lie beside it.
                if (b.mask[x][y] != 0) reference = board::checkTileCanMove({x, y}, b.mask, b.ids);
            }
        }
        TileTriple fast = board::checkAllTileCanMove(b.mask, b.ids);
        ASSERT_EQ(fast.toVector(), reference.toVector()) << "round " << round;

        // A board that already has a line is kept out of the brute-force check. Swapping two equal
        // candies inside that line leaves it standing, and the brute force would report that as a
        // move.
        bool hasLine = false;
        for (int x = 0; x < 9; ++x) {
            for (int y = 0; y < 9; ++y) {
                // The test for ids above 0 skips holes, which are 0, and empty cells, which are
                // -1.
                if (b.ids[x][y] > 0) hasLine = hasLine || board::checkIsCanMove({x, y}, b.ids);
            }
        }
        if (!hasLine && fast.count == 0) {
            ASSERT_FALSE(bruteForceHasMove(b)) << "round " << round;
        }
    }
}

// Only the mask counts here, not the candies. A place needs three cells in line and a fourth
// touching one of them, from which the last candy is swapped in. Three in a row lack the fourth
// cell, two by two lacks the line, and on the chequered board no two cells share a side.
TEST(MoveSearch, PlaceForAPatternWindow) {
    struct Case {
        const char* name;
        std::array<std::string, 9> rows;
        bool expected;
    };
    const Case cases[] = {
        {"three in a row",
         {"aaa......", ".........", ".........", ".........", ".........", ".........", ".........",
          ".........", "........."},
         false},
        {"four in a row",
         {"aaaa.....", ".........", ".........", ".........", ".........", ".........", ".........",
          ".........", "........."},
         true},
        {"two by two",
         {"aa.......", "aa.......", ".........", ".........", ".........", ".........", ".........",
          ".........", "........."},
         false},
        {"three by two",
         {"aaa......", "aaa......", ".........", ".........", ".........", ".........", ".........",
          ".........", "........."},
         true},
        {"L of four",
         {"a........", "a........", "aa.......", ".........", ".........", ".........", ".........",
          ".........", "........."},
         true},
        {"chequered",
         {"a.a.a.a.a", ".a.a.a.a.", "a.a.a.a.a", ".a.a.a.a.", "a.a.a.a.a", ".a.a.a.a.", "a.a.a.a.a",
          ".a.a.a.a.", "a.a.a.a.a"},
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board::hasPatternPlace(parseBoard(c.rows).mask), c.expected) << c.name;
    }
}

// --- geometry ---

TEST(BoardGeometry, MeasuresUsedRowsAndColumns) {
    struct Case {
        const char* name;
        std::array<std::string, 9> rows;
        // Width is measured from the first to the last used cell, gaps included: columns 1 and 7
        // alone give 7. The empty bottom rows are those below the lowest used cell, so a board
        // using rows 1 and 2 has 6.
        int widest, tallest, firstColumn, emptyBottom;
        // Cells are 50 units wide, and each missing column or row moves the origin by half a cell
        // to keep the board centred. Nine columns start at 15, so five start at 15 + 4 * 25 = 115;
        // nine rows start at 175, so five start at 275.
        float originX, originY;
    };
    const Case cases[] = {
        {"full board",
         {"aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa",
          "aaaaaaaaa", "aaaaaaaaa"},
         9,
         9,
         0,
         0,
         15.f,
         175.f},
        {"5 x 5 block in the top middle",
         {"..aaaaa..", "..aaaaa..", "..aaaaa..", "..aaaaa..", "..aaaaa..", ".........", ".........",
          ".........", "........."},
         5,
         5,
         2,
         4,
         115.f,
         275.f},
        {"a gap inside a row counts as width",
         {".........", ".a.....a.", ".a.....a.", ".........", ".........", ".........", ".........",
          ".........", "........."},
         7,
         2,
         1,
         6,
         65.f,
         350.f},
    };
    for (const Case& c : cases) {
        board::Geometry g = board::measureBoard(parseBoard(c.rows).ids);
        EXPECT_EQ(g.widestRow, c.widest) << c.name;
        EXPECT_EQ(g.tallestColumn, c.tallest) << c.name;
        EXPECT_EQ(g.firstUsedColumn, c.firstColumn) << c.name;
        EXPECT_EQ(g.emptyBottomRows, c.emptyBottom) << c.name;
        EXPECT_FLOAT_EQ(g.originX, c.originX) << c.name;
        EXPECT_FLOAT_EQ(g.originY, c.originY) << c.name;
    }
}

TEST(BoardGeometry, EveryCellIsOnTheBoardWhenNoColumnSpansAllRows) {
    // The tallest column has 8 cells, but the used rows run from 0 to 8.
    TextBoard b = parseBoard({".aaa.aaa.", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa", "aaaaaaaaa",
                              ".aaaaaaa.", "..aaaaa..", "...aaa...", "....a...."});
    board::Geometry g = board::measureBoard(b.ids);
    EXPECT_EQ(g.tallestColumn, 8);
    // The origin follows the tallest column, but the board's extent must follow the row span. From
    // 200, eight rows would end at 600, exactly where row 0 begins, and points in that row would
    // be taken as off the board.
    EXPECT_EQ(g.rowSpan, 9);
    EXPECT_FLOAT_EQ(g.originY, 200.f);
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            // Holes are skipped, as only real cells have to be reachable by a point.
            if (b.mask[x][y] == 0) continue;
            board::Point corner = board::tilePoint(g, 1.f, 1.f, x, y);
            board::Point centre{corner.x + 25.f, corner.y + 25.f};
            EXPECT_TRUE(board::pointOnBoard(g, 1.f, 1.f, centre)) << x << "," << y;
            EXPECT_EQ(board::tilePostion(g, 1.f, 1.f, centre), (TilePostion{x, y}));
        }
    }
}

TEST(BoardGeometry, TilePointAndBack) {
    TextBoard b = parseBoard({"..aaaaa..", "..aaaaa..", "..aaaaa..", "..aaaaa..", "..aaaaa..",
                              ".........", ".........", ".........", "........."});
    board::Geometry g = board::measureBoard(b.ids);
    // Rows count downwards but y grows upwards, so row 4, the lowest used one, sits at the origin
    // and row 0 lies 4 * 50 = 200 above it.
    board::Point p = board::tilePoint(g, 1.f, 1.f, 2, 4);
    EXPECT_FLOAT_EQ(p.x, 115.f);
    EXPECT_FLOAT_EQ(p.y, 275.f);
    // The scale applies to the whole position, origin included, and each axis has its own factor.
    p = board::tilePoint(g, 0.75f, 1.5f, 6, 0);
    EXPECT_FLOAT_EQ(p.x, (115.f + 200.f) * 0.75f);
    EXPECT_FLOAT_EQ(p.y, (275.f + 200.f) * 1.5f);

    const std::pair<float, float> scales[] = {{1.f, 1.f}, {0.75f, 1.5f}, {1.5f, 1.08f}};
    for (auto [sx, sy] : scales) {
        for (int x = 2; x <= 6; ++x) {
            for (int y = 0; y <= 4; ++y) {
                board::Point corner = board::tilePoint(g, sx, sy, x, y);
                // The centre is used because it is far from the cell's edges, where rounding could
                // tip the result into a neighbour.
                board::Point centre{corner.x + 25.f * sx, corner.y + 25.f * sy};
                EXPECT_EQ(board::tilePostion(g, sx, sy, centre), (TilePostion{x, y}));
                EXPECT_TRUE(board::pointOnBoard(g, sx, sy, centre));
            }
        }
        // The lower left corner itself belongs to the board. The two points after it each leave by
        // one coordinate only: half a unit left of the edge, and half a unit above the top at 275
        // + 5 * 50 = 525.
        EXPECT_TRUE(board::pointOnBoard(g, sx, sy, {115.f * sx, 275.f * sy}));
        EXPECT_FALSE(board::pointOnBoard(g, sx, sy, {115.f * sx - 0.5f, 300.f * sy}));
        EXPECT_FALSE(board::pointOnBoard(g, sx, sy, {200.f * sx, 525.f * sy + 0.5f}));
    }
}

// --- level tables ---

TEST(LevelTables, SpotValuesAcrossTheTables) {
    // The stars here are the scores as first tabled, compared with originalStarScores; what play
    // uses comes from starScores and may be lower.
    struct Case {
        int level;
        int kind;
        int limit;
        std::array<int, 3> stars;
    };
    const Case cases[] = {
        {1, kLevelKindMoves, 20, {8000, 10000, 12000}},
        {2, kLevelKindTime, 40, {9000, 10000, 12000}},
        {10, kLevelKindMoves, 55, {28000, 32000, 35000}},
        {19, kLevelKindTime, 60, {15000, 18000, 21000}},
        {32, kLevelKindMoves, 12, {4000, 14000, 15750}},
        {49, kLevelKindTime, 55, {15000, 18000, 21000}},
        {50, kLevelKindMoves, 40, {20000, 25000, 30000}},
        {59, kLevelKindMoves, 90, {47500, 70000, 90000}},
        {70, kLevelKindMoves, 45, {160000, 240000, 300000}},
        {93, kLevelKindMoves, 15, {650000, 750000, 850000}},
        {100, kLevelKindMoves, 10, {4500000, 7500000, 10500000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(level_tables::firstGid(c.level), 29) << c.level;
        EXPECT_EQ(level_tables::kind(c.level), c.kind) << c.level;
        EXPECT_EQ(level_tables::limit(c.level), c.limit) << c.level;
        EXPECT_EQ(level_tables::originalStarScores(c.level), c.stars) << c.level;
        // Star scores no play could reach are lowered, never raised.
        auto played = level_tables::starScores(c.level);
        for (int i = 0; i < 3; ++i) EXPECT_LE(played[i], c.stars[i]) << c.level;
    }
    // Level 1 keeps its scores, while level 100 drops from millions to 6500, 11000 and 15500.
    EXPECT_EQ(level_tables::starScores(1), (std::array<int, 3>{8000, 10000, 12000}));
    EXPECT_EQ(level_tables::starScores(100), (std::array<int, 3>{6500, 11000, 15500}));
}

TEST(LevelTables, EighteenTimedLevelsAndAscendingStars) {
    int timed = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        if (level_tables::kind(level) == kLevelKindTime) ++timed;
        auto s = level_tables::starScores(level);
        // The scores must rise strictly, or two stars would be earned at the same score and one of
        // the ratings could never be given.
        EXPECT_LT(s[0], s[1]) << level;
        EXPECT_LT(s[1], s[2]) << level;
        EXPECT_GT(level_tables::limit(level), 0) << level;
    }
    EXPECT_EQ(timed, 18);
    EXPECT_FALSE(level_tables::isKnownLevel(0));
    EXPECT_FALSE(level_tables::isKnownLevel(101));
    // An unknown level gives a limit of 0, which no known level has, as the loop above shows.
    EXPECT_EQ(level_tables::limit(101), 0);
}

}  // namespace
}  // namespace temko
