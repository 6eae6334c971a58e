// The board's rules and whole moves on small boards, with no engine at all.
#include <gtest/gtest.h>

#include <deque>

#include "BoardModel.h"
#include "engine/platform/random.h"
#include "game/board_text.h"

namespace temko::testing {
namespace {

// Fields not assigned here keep their defaults, so a test that wants ice sets it afterwards. The
// grids are indexed column first: s.candies[x][y] comes from character x of string y.
BoardState stateOf(const std::array<std::string, 9>& rows) {
    TextBoard b = parseBoard(rows);
    BoardState s;
    s.mask = b.mask;
    s.candies = b.ids;
    s.firstGid = kTestFirstGid;
    return s;
}

// A random source that hands out a script of values, then zeros.
struct Script {
    std::deque<long> values;
    // Counts the draws made after the script has run out as well, so a test can pin exactly how
    // many values the rules consume. One draw more or less would shift every later candy.
    int drawn = 0;
    long operator()() {
        ++drawn;
        if (values.empty()) return 0;
        long v = values.front();
        values.pop_front();
        return v;
    }
};

// The other ids are written as offsets from this one: plus 0 to 5 picks the colour, and plus 6, 12
// or 18 turns a plain candy into its row clearer, column clearer or bomb.
constexpr int A = kTestFirstGid;  // plain candy of colour 0

TEST(BoardRulesSpecials, EachRunShapeLeavesItsSpecial) {
    struct Case {
        int h, v, g0, made;
        const char* what;
    };
    // Both run lengths count the cell itself, so 1 means no equal neighbour on that axis. The
    // order of the checks matters: 5 across with 3 down gives a bomb, not a colour bomb, so the
    // crossing has to be tested before the length of five. A special in g0 is first reduced to its
    // plain colour, as A + 2 + 12 with four across gives A + 2 + 6. The colour bomb has no plain
    // form, so there the 6 is added to 28 itself.
    const Case cases[] = {
        {3, 1, A + 2, 0, "three in a row"},
        {1, 3, A + 2, 0, "three in a column"},
        {4, 1, A + 2, A + 2 + 6, "four in a row: row clearer"},
        {1, 4, A + 2, A + 2 + 12, "four in a column: column clearer"},
        {5, 1, A + 2, kColourBombGid, "five in a row: colour bomb"},
        {2, 6, A + 2, kColourBombGid, "six in a column: colour bomb"},
        {3, 3, A + 2, A + 2 + 18, "L or T: bomb"},
        {5, 3, A + 2, A + 2 + 18, "a crossing beats five"},
        {4, 1, A + 2 + 12, A + 2 + 6, "a special's line makes a special of its colour"},
        {4, 1, kColourBombGid, kColourBombGid + 6, "a search from a colour bomb adds to 28"},
        {2, 2, A, 0, "no line"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board::specialMadeBy(c.h, c.v, c.g0, kTestFirstGid), c.made) << c.what;
    }
}

// A colour bomb has one id whatever colour it was made from, so the A + 3 passed in leaves no
// trace in the result. The other kinds add their offset to the plain id, and the normal kind adds
// nothing.
TEST(BoardRulesSpecials, SpecialIdsByKind) {
    EXPECT_EQ(board::specialGid(A + 3, kCandyTileTypeXLine), A + 3 + kXLineOffset);
    EXPECT_EQ(board::specialGid(A + 3, kCandyTileTypeYLine), A + 3 + kYLineOffset);
    EXPECT_EQ(board::specialGid(A + 3, kCandyTileTypeSingleBomb), A + 3 + kSingleBombOffset);
    EXPECT_EQ(board::specialGid(A + 3, kCandyTileTypeAllBomb), kColourBombGid);
    EXPECT_EQ(board::specialGid(A + 3, kCandyTileTypeNormal), A + 3);
}

// The vectors are compared in order, so the order in which cells are cleared and specials are
// listed is part of the rule. From (2,2) the row gives three cells and the column four; the shared
// crossing is listed once, which makes six. A row of 3 with a column of 4 is a crossing, so a bomb
// is left.
TEST(BoardRulesSpecials, LinesThroughACellClearEachCellOnceAndFireTheirSpecialsAfter) {
    const TextBoard b = parseBoard({
        "bcbcbcbcb",  //
        "cbacbcbcb",  // (2,1) a
        "bAaacbcbc",  // a row clearer, the crossing (2,2), a
        "cbgbcbcbc",  // a column clearer of colour a
        "bcGcbcbcb",  // a bomb of colour a
        "cbcff*fbc",  // f f, the colour bomb (sixth colour), f
        "bcbcbcbcb",  //
        "cbcbcbcbc",  //
        "._bcbcbcb",  // a hole and an empty cell
    });
    using Cells = std::vector<TilePostion>;
    struct Case {
        TilePostion cell;
        Cells cleared, rowClearers, columnClearers, bombs;
        char made;  // '_' for none
        const char* what;
    };
    // In the second case the run from (3,5) is f, f, colour bomb, f. The colour bomb counts
    // towards the length, so four make a row clearer, but it is not in the cleared list, which
    // holds three cells.
    const Case cases[] = {
        {{2, 2},
         {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}, {2, 4}},
         {{1, 2}},
         {{2, 3}},
         {{2, 4}},
         'G',
         "the row, then the column without the crossing again; a bomb is left"},
        {{3, 5},
         {{3, 5}, {4, 5}, {6, 5}},
         {},
         {},
         {},
         'F',
         "the colour bomb stays, four leave a clearer"},
        {{4, 0}, {}, {}, {}, {}, '_', "no line"},
        {{0, 8}, {}, {}, {}, {}, '_', "a hole"},
        {{1, 8}, {}, {}, {}, {}, '_', "an empty cell"},
        {{-1, 3}, {}, {}, {}, {}, '_', "off the grid"},
    };
    for (const Case& c : cases) {
        const board::LineClear clear = board::linesThrough(c.cell, b.mask, b.ids, kTestFirstGid);
        EXPECT_EQ(clear.cleared, c.cleared) << c.what;
        EXPECT_EQ(clear.rowClearers, c.rowClearers) << c.what;
        EXPECT_EQ(clear.columnClearers, c.columnClearers) << c.what;
        EXPECT_EQ(clear.bombs, c.bombs) << c.what;
        // A result of 0 means that no special is left. The character '_' needs this translation
        // because gidOfChar would otherwise be asked for the id of an empty cell.
        EXPECT_EQ(clear.made, c.made == '_' ? 0 : gidOfChar(c.made)) << c.what;
    }
}

// The candies of columns 0-2, rows 0-4, top first.
std::array<std::string, 3> leftColumns(const BoardGrid& ids) {
    std::array<std::string, 3> columns;
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 5; ++y) columns[x] += charOfGid(ids[x][y]);
    }
    return columns;
}

// Columns 3 to 8 are all holes, so they neither move candies nor draw random values. That is why
// six draws cover the whole board.
TEST(BoardRulesGravity, CandiesFallThroughHolesKeepTheirOrderAndNewOnesFillTheTop) {
    BoardState s = stateOf({"a.b......", "b_c......", "_d_......", ".e_......", "_f_......",
                            ".........", ".........", ".........", "........."});
    // Each value picks a colour by its number, 0 for a up to 5 for f. The distinct values show the
    // fill order: column 0 takes 0 and 1, column 1 takes 2, column 2 takes 3, 4 and 5.
    Script random{{0, 1, 2, 3, 4, 5}};
    board::GravityPlan plan = board::applyGravity(s.candies, s.mask, s.firstGid, random);
    // Column 0: b falls past the hole at row 3 to row 4, a to row 2; new a then b above.
    // Column 1: the hole at row 0 feeds nothing, so its empty cell gets a new candy.
    // Column 2: c and b fall to the bottom, three new candies above, drawn bottom first.
    std::array<std::string, 3> expected = {"baa.b", ".cdef", "fedbc"};
    EXPECT_EQ(leftColumns(s.candies), expected);
    // This check must stop the test when it fails, because the loop below indexes four falls and
    // would read past the end of a shorter list.
    ASSERT_EQ(plan.falls.size(), 4u);
    // Columns go left to right, and inside a column the lowest candy comes first. Candies that
    // stay where they are, such as d, e and f in column 1, produce no fall.
    const TilePostion from[] = {{0, 1}, {0, 0}, {2, 1}, {2, 0}};
    const TilePostion to[] = {{0, 4}, {0, 2}, {2, 4}, {2, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(plan.falls[i].from, from[i]) << i;
        EXPECT_EQ(plan.falls[i].to, to[i]) << i;
    }
    const TilePostion refills[] = {{0, 1}, {0, 0}, {1, 1}, {2, 2}, {2, 1}, {2, 0}};
    ASSERT_EQ(plan.refills.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(plan.refills[i], refills[i]) << i;
    EXPECT_EQ(random.drawn, 6);
}

// Row and column clearers list their own cell, while a bomb's first blast leaves its own cell out.
// The lists run left to right and top to bottom, not outwards from the special. The second block
// is three by three, centred two rows below the bomb: from (4,6) it covers rows 7 to 9, of which
// row 9 is off the board, and from (0,8) it covers rows 9 to 11, so nothing is left.
TEST(BoardRulesBlasts, CellsAtEdgesHolesAndColourBombsAreLeftOut) {
    BoardState s = stateOf({"ab*def.bc", "bcdefabca", "cdefabcde", "defabcdef", "efabcdefa",
                            "fabcdefab", "abcdefabc", "b.defa_cd", "cdefabcde"});
    struct Case {
        const char* what;
        std::vector<TilePostion> got, expected;
    };
    const Case cases[] = {
        {"row clearer in the top row skips the colour bomb and the hole",
         board::rowClearerCells({4, 0}, s.mask, s.candies),
         {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 0}, {7, 0}, {8, 0}}},
        {"column clearer skips the hole in its column",
         board::columnClearerCells({1, 4}, s.mask, s.candies),
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 8}}},
        {"bomb in the bottom-left corner: only on-board neighbours",
         board::bombFirstBlastCells({0, 8}, s.mask, s.candies),
         {{0, 7}, {1, 8}}},
        {"bomb in the corner: its second block lies below the board",
         board::bombSecondBlastCells({0, 8}, s.mask, s.candies),
         {}},
        {"bomb beside the empty cell: the empty cell is not blasted",
         board::bombFirstBlastCells({7, 6}, s.mask, s.candies),
         {{6, 5}, {7, 5}, {8, 5}, {6, 6}, {8, 6}, {7, 7}, {8, 7}}},
        {"second block two rows below, cut by the board's bottom edge",
         board::bombSecondBlastCells({4, 6}, s.mask, s.candies),
         {{3, 7}, {4, 7}, {5, 7}, {3, 8}, {4, 8}, {5, 8}}},
        {"first blast around a cell next to the colour bomb",
         board::bombFirstBlastCells({3, 1}, s.mask, s.candies),
         {{3, 0}, {4, 0}, {2, 1}, {4, 1}, {2, 2}, {3, 2}, {4, 2}}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// The targets come column by column and include the swapped bomb at (0,1), but not the second
// colour bomb at (6,2). The clearers and the bomb of colour a count as that colour.
TEST(BoardRulesBlasts, ColourBombTakesItsColourSpecialsIncludedAndOnlyItself) {
    BoardState s = stateOf({"aAbcdefab", "*gGbcdefa", "cdefab*de", ".........", ".........",
                            ".........", ".........", ".........", "........."});
    std::vector<TilePostion> expected = {{0, 0}, {0, 1}, {1, 0}, {1, 1},
                                         {2, 1}, {4, 2}, {7, 0}, {8, 1}};
    EXPECT_EQ(board::colourBombTargets(A, {0, 1}, s.mask, s.candies, s.firstGid), expected);
    // Two colour bombs swapped together: every colour bomb goes.
    std::vector<TilePostion> bombs = {{0, 1}, {6, 2}};
    // Colour bomb ids share a colour with f in the run search, but not here: the f candies at
    // (6,0), (7,1) and (3,2) are not taken.
    EXPECT_EQ(board::colourBombTargets(kColourBombGid, {0, 1}, s.mask, s.candies, s.firstGid),
              bombs);
}

// A threshold is reached by equality: 99 points give no star and 100 give the first. Scores above
// the last threshold stay at three stars.
TEST(BoardRulesSession, StarsAtEachThreshold) {
    const std::array<int, 3> t = {100, 200, 300};
    const std::pair<int, int> cases[] = {{0, 0},   {99, 0},  {100, 1}, {199, 1},
                                         {200, 2}, {299, 2}, {300, 3}, {1000000, 3}};
    for (auto [score, stars] : cases) EXPECT_EQ(board::starsForScore(score, t), stars) << score;
}

// Only 3 and 4 change, 3 to 4 and then 4 to 0, so fresh ice takes two cracks to go. The values 0,
// 1 and 2 come back as they were.
TEST(BoardRulesIce, FreshIceCracksThenMelts) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 0}};
    for (auto [before, after] : cases) EXPECT_EQ(board::crackedIce(before), after) << before;
}

// A 3 x 3 board in the top-left corner: swapping (1, 2) and (1, 1) lines up row 2.
const std::array<std::string, 9> kTiny = {"bca......", "cab......", "aba......",
                                          ".........", ".........", ".........",
                                          ".........", ".........", "........."};

// The swap turns row 2 into a-a-a and row 1 into c-b-b. After the clear both upper rows drop by
// one, which leaves d-e-f, b-c-a, c-b-b from top to bottom. Nothing lines up, so there is no
// cascade and the six scripted values are all that is drawn.
TEST(BoardModelMove, ALineClearsFallsAndRefillsFromTheRandomSource) {
    BoardState s = stateOf(kTiny);
    s.ice[0][2] = kIceFresh;
    // Three score pictures, then the three new candies (d, e, f) of columns 0, 1, 2.
    Script random{{0, 0, 0, 3, 4, 5}};
    // The source is passed by reference because the test reads its draw count afterwards; a copy
    // would leave the count here at zero.
    MoveOutcome out = playMove(s, {1, 2}, {1, 1}, std::ref(random));
    EXPECT_TRUE(out.legal);
    EXPECT_EQ(out.points, 3 * kPointsPerCandy);
    EXPECT_EQ(out.cleared, 3);
    EXPECT_EQ(out.cascades, 0);
    EXPECT_EQ(out.iceCracked, 1);
    EXPECT_EQ(s.ice[0][2], kIceCracked);
    EXPECT_EQ(random.drawn, 6);
    auto rows = printBoard(s.candies);
    EXPECT_EQ(rows[0].substr(0, 3), "def");
    EXPECT_EQ(rows[1].substr(0, 3), "bca");
    EXPECT_EQ(rows[2].substr(0, 3), "cbb");
    auto moves = legalMoves(s);
    // The one move left swaps b at (0,1) with c at (0,2), which makes row 2 b-b-b.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(TilePostion{0, 1}, TilePostion{0, 2}));
}

TEST(BoardModelMove, NewCandiesThatLineUpCascade) {
    BoardState s = stateOf(kTiny);
    // The refill lines up three d's in row 0: they clear (three pictures, the praise sound and
    // picture) and fall in as e, f, e.
    Script random{{0, 0, 0, 3, 3, 3, 0, 0, 0, 0, 0, 4, 5, 4}};
    MoveOutcome out = playMove(s, {1, 2}, {1, 1}, std::ref(random));
    // Both rounds pay the same per candy: three a's and then three d's give six shares, with
    // nothing extra for the cascade.
    EXPECT_EQ(out.points, 6 * kPointsPerCandy);
    EXPECT_EQ(out.cascades, 1);
    // The first round draws 3 pictures and 3 candies, the second 3 pictures, 2 values for the
    // praise and 3 candies, together 14. A wrong count would hand a picture's value to a candy.
    EXPECT_EQ(random.drawn, 14);
    EXPECT_EQ(printBoard(s.candies)[0].substr(0, 3), "efe");
}

TEST(BoardModelMove, IllegalSwapsLeaveTheBoardAsItWas) {
    const BoardState before = stateOf(kTiny);
    const std::pair<TilePostion, TilePostion> swaps[] = {
        {{0, 0}, {1, 0}},  // no line
        {{0, 0}, {1, 1}},  // diagonal
        {{0, 0}, {0, 2}},  // not neighbours
        {{2, 2}, {3, 2}},  // onto a hole
        {{2, 2}, {2, 9}},  // off the board
    };
    for (auto [a, b] : swaps) {
        // Each swap starts from a fresh copy, so one that wrongly changed the board could not
        // affect the next case.
        BoardState s = before;
        Script random;
        EXPECT_FALSE(playMove(s, a, b, std::ref(random)).legal);
        EXPECT_EQ(s.candies, before.candies);
        // A refused swap must not use up random values, or trying it would change which candies
        // fall in after the next real move.
        EXPECT_EQ(random.drawn, 0);
    }
}

TEST(BoardModelMove, FourInARowLeavesARowClearerThatALaterLineFires) {
    // Row 1 "aaba" with an a above the b: four in a row, a row clearer where the b was.
    BoardState s = stateOf({"bcadb....", "aabad....", "cdbcf....", ".........", ".........",
                            ".........", ".........", ".........", "........."});
    Script random{{0, 0, 0, 0, 1, 2, 3, 4, 5, 0, 1}};
    MoveOutcome out = playMove(s, {2, 0}, {2, 1}, std::ref(random));
    ASSERT_TRUE(out.legal);
    // The swap makes row 1 a-a-a-a. All four cells count as cleared, even though (2,1) is filled
    // again at once by the new row clearer.
    EXPECT_EQ(out.cleared, 4);
    EXPECT_EQ(out.specialsMade, 1);
    EXPECT_EQ(charOfGid(s.candies[2][1]), 'A') << "the clearer stays where the search started";
}

// Each pair has its left or upper cell first, and the pairs are ordered by column and then by row.
// The swap of (2,0) and (3,0) is therefore not repeated from the colour bomb's side.
TEST(BoardModelMove, LegalMovesListsEachPairOnceColourBombSwapsIncluded) {
    BoardState s = stateOf({"bca*.....", "cab......", "aba......", ".........", ".........",
                            ".........", ".........", ".........", "........."});
    auto moves = legalMoves(s);
    std::vector<std::pair<TilePostion, TilePostion>> expected = {
        {{1, 1}, {2, 1}},  // column 2 a-a-a
        {{1, 1}, {1, 2}},  // row 2 a-a-a
        {{2, 0}, {3, 0}},  // the colour bomb with its neighbour, which makes no line
    };
    EXPECT_EQ(moves, expected);
}

TEST(BoardModelMove, ColourBombSwapClearsItsColourWithoutFiringSpecials) {
    BoardState s = stateOf({"bcaA.....", "c*b......", "dfe......", ".........", ".........",
                            ".........", ".........", ".........", "........."});
    Script random{{0, 0, 0, 3, 4, 5}};
    MoveOutcome out = playMove(s, {1, 1}, {1, 0}, std::ref(random));
    ASSERT_TRUE(out.legal);
    // The bomb (now at (1, 0)) swapped with c: both c's and the bomb go; the row clearer of
    // colour a stays.
    EXPECT_EQ(out.cleared, 3);
    // The one special counted is the colour bomb itself; the row clearer at (3,0) is of another
    // colour and is not touched.
    EXPECT_EQ(out.specialsFired, 1);
    EXPECT_EQ(charOfGid(s.candies[3][0]), 'A');
}

// Boards of few colours (so that lines and near-lines are common) with holes, empty cells,
// specials and colour bombs, from a fixed seed.
BoardState mixedBoard(long seed, int colours) {
    engine::Random48 random(seed);
    BoardState s;
    s.firstGid = kTestFirstGid;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            // Of the 40 values, 0 makes a hole, 1 an empty cell, 2 a colour bomb, 3 to 5 the
            // specials, and the rest a plain candy.
            long roll = random.lrand48() % 40;
            // A hole is recorded twice, by mask 0 here and by kNoCellGid below. The two have to
            // agree, since the rules are given both grids.
            s.mask[x][y] = roll == 0 ? 0 : 1;
            // The colour is drawn even when the cell will not use it, so each cell takes two
            // values and its place in the random sequence does not depend on the rolls before it.
            int plain = kTestFirstGid + static_cast<int>(random.lrand48() % colours);
            if (roll == 0) {
                s.candies[x][y] = kNoCellGid;
            } else if (roll == 1) {
                s.candies[x][y] = kEmptyCellGid;
            } else if (roll == 2) {
                s.candies[x][y] = kColourBombGid;
            } else if (roll <= 5) {
                // Rolls 3, 4 and 5 add 6, 12 and 18, which give the row clearer, the column
                // clearer and the bomb of the chosen colour.
                s.candies[x][y] = plain + 6 * static_cast<int>(roll - 2);  // the three specials
            } else {
                s.candies[x][y] = plain;
            }
        }
    }
    return s;
}

TEST(BoardModelMove, LegalMovesAreTheSwapsTheBoardTakesInOrder) {
    const struct {
        long seed;
        int colours;
    } cases[] = {{1, 2}, {2, 3}, {3, 3}, {4, 4}, {5, 6}, {6, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        const BoardState s = mixedBoard(c.seed, c.colours);
        std::vector<std::pair<TilePostion, TilePostion>> expected;
        for (int x = 0; x < kBoardSize; ++x) {
            for (int y = 0; y < kBoardSize; ++y) {
                // Looking only right and down visits each pair of neighbours once. At x or y equal
                // to 8 the neighbour is off the board, and isLegalSwap has to refuse it.
                for (TilePostion n : {TilePostion{x + 1, y}, TilePostion{x, y + 1}}) {
                    if (isLegalSwap(s, {x, y}, n)) expected.emplace_back(TilePostion{x, y}, n);
                }
            }
        }
        // Without this check two empty lists would agree and the test would pass without comparing
        // a single move.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(legalMoves(s), expected);
    }
}

TEST(BoardRulesLines, CanMoveIsARunOfThreeThroughTheCell) {
    for (long seed : {7, 8, 9}) {
        const BoardState s = mixedBoard(seed, 2);
        int lines = 0;
        // The loops start at -1 and end at kBoardSize, so the ring of cells just outside the board
        // is asked for too and must give an answer without a run.
        for (int x = -1; x <= kBoardSize; ++x) {
            for (int y = -1; y <= kBoardSize; ++y) {
                TilePostion c{x, y};
                // The count includes the cell itself, so more than 2 means a run of at least
                // three.
                bool run = board::findSameContinuousTileInX(c, s.candies).count > 2 ||
                           board::findSameContinuousTileInY(c, s.candies).count > 2;
                lines += run;
                EXPECT_EQ(board::checkIsCanMove(c, s.candies), run)
                    << "seed " << seed << " cell " << x << "," << y;
            }
        }
        // Shows that each seed's board really holds runs, so that both answers of checkIsCanMove
        // have been compared.
        EXPECT_GT(lines, 0);
    }
}

}  // namespace
}  // namespace temko::testing
