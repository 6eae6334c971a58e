// A level board as the game reads it, and the game's own rules for lines and moves,
// so that the generator refuses boards the game could not play.
#pragma once

#include <array>
#include <string>

namespace levelgen {

constexpr int kSize = 9;         // the board is at most 9 x 9 cells
constexpr int kColourBomb = 28;  // candy id of the colour bomb
constexpr int kFirstCandy = 29;  // first candy id (plain colour 0); 24 ids follow
constexpr int kLastCandy = kFirstCandy + 23;
// Levels 1-19 get a colour bomb at (2, 3) and a column clearer of colour 0 at (4, 5),
// whatever the file holds there.
constexpr int kForcedLevels = 19;

struct Cell {
    int x = 0, y = 0;  // column 0..8 from the left, row 0..8 from the top
};

struct Board {
    std::array<std::array<int, kSize>, kSize> mask{};  // [x][y], 1 = board cell
    std::array<std::array<int, kSize>, kSize> ids{};   // [x][y], 0 = random (or hole)

    bool isCell(int x, int y) const {
        return x >= 0 && y >= 0 && x < kSize && y < kSize && mask[x][y] != 0;
    }
    int cellCount() const;
};

// The special candies the game places on levels 1-19 (ids written into `board`).
void applyForcedCandies(Board& board);

// Length of the straight run of one colour through (x, y) (colours match modulo 6,
// so the colour bomb counts as colour 5), along the row or the column.
int runLength(const Board& board, int x, int y, bool alongRow);
// The first cell that already sits in a line of three, if any.
bool findLine(const Board& board, Cell& where);
// The first possible move by the game's four pattern windows, searched in its order
// (columns left to right, rows top to bottom). `cells` receives the three candies.
bool findMove(const Board& board, std::array<Cell, 3>& cells);
// True when at least one of the four pattern windows fits wholly on board cells.
bool hasWindowRoom(const Board& board);
// The game centres a board by its widest row and tallest column (each counted from its
// first to its last cell); a shape whose rows or columns are all shorter than its extent
// would be drawn off-centre. False, with the measures, for such a shape.
bool centresLikeItsExtent(const Board& board, std::string& why);
// A cell that lies on no straight line of three board cells (it could never be matched).
bool findStrandedCell(const Board& board, Cell& where);

}  // namespace levelgen
