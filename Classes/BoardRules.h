// The board's rules as plain functions over 9 x 9 grids: candy ids, colours and
// kinds, line search, the move-search pattern windows and the cell geometry.
// Nothing here touches the engine, so the rules run (and are tested) on their own.
#pragma once

#include <array>
#include <vector>

#include "TilePostion.h"

namespace temko {

constexpr int kBoardSize = 9;
// Ids a cell can hold besides candies.
constexpr int kNoCellGid = 0;
constexpr int kEmptyCellGid = -1;
constexpr int kColourBombGid = 28;
// Candies per kind (colours) and kinds with a sheet row each.
constexpr int kCandyColours = 6;
constexpr int kCandyGidCount = 24;
// One cell, in design units.
constexpr int kTileSize = 50;

// A 9 x 9 grid of ints indexed [x][y]; used for candy ids and for the cell mask.
struct BoardGrid {
    int cells[kBoardSize][kBoardSize] = {};

    int* operator[](int x) { return cells[x]; }
    const int* operator[](int x) const { return cells[x]; }
    int at(TilePostion p) const { return cells[p.x][p.y]; }
    bool operator==(const BoardGrid&) const = default;
};

// A run of cells through one cell; never longer than a row.
struct TileRun {
    std::array<TilePostion, kBoardSize> cells{};
    int count = 0;

    void push(TilePostion p) { cells[count++] = p; }
    std::vector<TilePostion> toVector() const {
        return std::vector<TilePostion>(cells.begin(), cells.begin() + count);
    }
};

// Three cells of a found move (the odd candy and its two partners); empty when count is 0.
struct TileTriple {
    std::array<TilePostion, 3> cells{};
    int count = 0;

    std::vector<TilePostion> toVector() const {
        return std::vector<TilePostion>(cells.begin(), cells.begin() + count);
    }
};

namespace board {

// --- ids ---
tagCandyTileType candyTileType(int gid, int firstGid);
// The plain candy of the same colour; ids outside the special ranges come back unchanged.
int candySingleGid(int gid, int firstGid);
bool isPlainCandy(int gid, int firstGid);
// A candy id the level files and the board may hold: 28 or firstGid..firstGid+23.
bool isCandyGid(int gid, int firstGid);
inline bool sameColour(int a, int b) { return a % kCandyColours == b % kCandyColours; }

// --- cells ---
inline bool isInMap(int x, int y) { return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize; }
inline bool isInMap(TilePostion p) { return isInMap(p.x, p.y); }
// In the map, a board cell, and not waiting for a refill.
bool tileIsNotNull(const BoardGrid& mask, const BoardGrid& ids, TilePostion p);
// All three not null and of one colour.
bool tilesAreEqual(const BoardGrid& mask, const BoardGrid& ids, TilePostion a, TilePostion b,
                   TilePostion c);

// --- lines ---
// The cell itself, then its same-coloured neighbours to the left nearest first, then to the right.
TileRun findSameContinuousTileInX(TilePostion cell, const BoardGrid& ids);
// The cell itself, then upwards nearest first, then downwards.
TileRun findSameContinuousTileInY(TilePostion cell, const BoardGrid& ids);
// A line of three or more runs through the cell.
bool checkIsCanMove(TilePostion cell, const BoardGrid& ids);

// --- move search ---
// The four pattern windows, in the order they are tried.
enum class PatternWindow { kW1, kW2, kW3, kW4 };
struct PatternOffset {
    int dx;
    int dy;
};
// One rule: when the target is not null and the three cells share a colour, the
// odd one of the three can move into the target to complete a line.
struct PatternRule {
    PatternOffset target;
    PatternOffset cells[3];
};
struct PatternRules {
    const PatternRule* rules;
    int count;
};
// The rules of a window, in the order they are tried.
PatternRules windowRules(PatternWindow window);
// Whether a window may be anchored at a cell.
bool windowFitsAt(PatternWindow window, int x, int y);
// The first rule of one window anchored at (x, y) that holds.
TileTriple comparePattern(PatternWindow window, int x, int y, const BoardGrid& mask,
                          const BoardGrid& ids);
// The first of the four windows anchored at the cell that finds a move.
TileTriple checkTileCanMove(TilePostion cell, const BoardGrid& mask, const BoardGrid& ids);
// The first move over board cells, columns left to right, each column top to bottom.
TileTriple checkAllTileCanMove(const BoardGrid& mask, const BoardGrid& ids);
// Whether any window rule has all four of its cells on the board, so a move can ever exist.
bool hasPatternPlace(const BoardGrid& mask);

// --- geometry ---
struct Geometry {
    int widestRow = 0;
    int tallestColumn = 0;
    // Columns from the first to the last used one over the whole board, and the same
    // for rows; at least the widest row and the tallest column.
    int columnSpan = 0;
    int rowSpan = 0;
    int firstUsedColumn = 0;
    int emptyBottomRows = 0;
    float originX = 0.f;
    float originY = 0.f;
};
// Measures the used cells (ids other than 0) of a freshly loaded grid.
Geometry measureBoard(const BoardGrid& ids);

struct Point {
    float x = 0.f;
    float y = 0.f;
};
// Bottom-left corner of a cell on screen.
Point tilePoint(const Geometry& g, float scaleX, float scaleY, int x, int y);
// The cell under a screen point (truncating toward zero; may lie off the grid).
TilePostion tilePostion(const Geometry& g, float scaleX, float scaleY, Point p);
// Whether a screen point lies on the board's rectangle (edges included). The rectangle
// covers every used cell, also on boards where no single row or column spans the
// whole board (there the widest row alone would leave edge cells out of reach).
bool pointOnBoard(const Geometry& g, float scaleX, float scaleY, Point p);

}  // namespace board
}  // namespace temko
