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
// A special candy's id is its colour's plain id plus the offset of its kind.
constexpr int kXLineOffset = 6;
constexpr int kYLineOffset = 12;
constexpr int kSingleBombOffset = 18;
// Points for every candy cleared.
constexpr int kPointsPerCandy = 60;
// Ice strengths that crack: the first hit turns 3 into 4, the second melts 4 away.
constexpr int kIceFresh = 3;
constexpr int kIceCracked = 4;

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
// What a kind adds to a plain id; 0 for plain candies and for the colour bomb (which has its own
// id).
int specialOffset(tagCandyTileType kind);
// The id a plain candy becomes as a special of `kind`, or the colour bomb's id.
int specialGid(int plainGid, tagCandyTileType kind);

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
// Whether exchanging the candies of a and b (both on the grid) lines up three through either.
bool swapMakesLine(TilePostion a, TilePostion b, const BoardGrid& ids);

// --- what clearing decides ---
// The id of the special left at the start cell of a clear whose runs are h and v (g0 the
// cell's id before the clear), or 0 when it leaves none: a crossing makes a bomb, five or
// more in a line a colour bomb, four in a row a row clearer and four in a column a column
// clearer. A search from a colour bomb adds to its id 28 as to a plain id.
int specialMadeBy(int hCount, int vCount, int g0, int firstGid);
// What clearing the lines through one cell takes and leaves.
struct LineClear {
    // The cells of its row run, then of its column run (each run only when three or more
    // long), in run order, each cell once; colour bombs stay.
    std::vector<TilePostion> cleared;
    // The row clearers, column clearers and bombs among them, in the order cleared; they go
    // off once every cell is cleared, row clearers first, then column clearers, then bombs.
    std::vector<TilePostion> rowClearers, columnClearers, bombs;
    int made = 0;  // the special left on the cell (specialMadeBy), 0 for none
};
// The clear of the lines through `cell`; nothing when the cell is off the grid, not a board
// cell, or holds no candy.
LineClear linesThrough(TilePostion cell, const BoardGrid& mask, const BoardGrid& ids, int firstGid);
// Cells a row (column) clearer at `cell` clears: the board cells of its row (column) that
// hold a candy other than a colour bomb, left to right (top to bottom).
std::vector<TilePostion> rowClearerCells(TilePostion cell, const BoardGrid& mask,
                                         const BoardGrid& ids);
std::vector<TilePostion> columnClearerCells(TilePostion cell, const BoardGrid& mask,
                                            const BoardGrid& ids);
// A bomb's first blast: its eight neighbours, top row first, that are board cells with a
// candy other than a colour bomb.
std::vector<TilePostion> bombFirstBlastCells(TilePostion bomb, const BoardGrid& mask,
                                             const BoardGrid& ids);
// The 3 x 3 block centred on `centre`, rows outer, that a blast clears, by the same rule.
std::vector<TilePostion> blastBlockCells(TilePostion centre, const BoardGrid& mask,
                                         const BoardGrid& ids);
// Where a bomb's second blast is centred: two rows below it, where the candies that fell into
// the first blast's hole have landed.
inline TilePostion bombSecondBlastCentre(TilePostion bomb) { return {bomb.x, bomb.y + 2}; }
inline std::vector<TilePostion> bombSecondBlastCells(TilePostion bomb, const BoardGrid& mask,
                                                     const BoardGrid& ids) {
    return blastBlockCells(bombSecondBlastCentre(bomb), mask, ids);
}
// What a colour bomb at `bombCell` swapped onto a candy of plain id `colour` clears: every
// board cell whose plain id is `colour`, and the bomb itself; columns outer.
std::vector<TilePostion> colourBombTargets(int colour, TilePostion bombCell, const BoardGrid& mask,
                                           const BoardGrid& ids, int firstGid);
// The strength of ice after the candy on it was cleared.
inline int crackedIce(int strength) {
    if (strength == kIceFresh) return kIceCracked;
    if (strength == kIceCracked) return 0;
    return strength;
}

// --- session ---
// Stars a score earns against the level's one-, two- and three-star scores (0 to 3).
int starsForScore(int score, const std::array<int, 3>& thresholds);

// --- gravity and refill ---
struct GravityFall {
    TilePostion from;
    TilePostion to;
};
struct GravityPlan {
    // In the order they are made: columns left to right, each from the bottom up.
    std::vector<GravityFall> falls;
    // Cells given a new candy, in the order the candies were drawn.
    std::vector<TilePostion> refills;
};
// Lets candies fall into empty cells (past holes and other empty cells) and fills what is
// left empty with new plain candies drawn from `random`, each firstGid + random() % 6.
// `ids` is changed in place; the plan tells the caller which candy went where.
template <class Random>
GravityPlan applyGravity(BoardGrid& ids, const BoardGrid& mask, int firstGid, Random&& random) {
    GravityPlan plan;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = kBoardSize - 1; y >= 1; --y) {
            if (ids[x][y] != kEmptyCellGid) continue;
            for (int j = y - 1; j >= 0; --j) {
                int gid = ids[x][j];
                if (mask[x][j] != 1 || gid == kNoCellGid || gid == kEmptyCellGid) continue;
                ids[x][y] = gid;
                ids[x][j] = kEmptyCellGid;
                plan.falls.push_back({{x, j}, {x, y}});
                break;
            }
        }
    }
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = kBoardSize - 1; y >= 0; --y) {
            if (ids[x][y] != kEmptyCellGid) continue;
            ids[x][y] = firstGid + static_cast<int>(random()) % kCandyColours;
            plan.refills.push_back({x, y});
        }
    }
    return plan;
}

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
