/*
 * Decides what the candies on the board do, working on an id grid and a mask that share the same
 * [x][y] indexing. The id helpers turn a gid into a kind, or back into its plain colour. The run
 * searches compare colours by remainder, and linesThrough joins a row run and a column run into
 * the cells to clear, the specials that go off and the special left behind. The blast functions
 * then list the cells each special takes. The grids passed in are left unchanged, so the caller
 * has to apply the results.
 */
#include "BoardRules.h"

#include <utility>

namespace temko::board {

// Integer division by six gives the kind, so the enum's values must follow the order of the id
// offsets. With firstGid 1, gid 15 has offset 14 and 14 / 6 = 2, a column clearer. Ids outside the
// 24 candies, the colour bomb's 28 among them, come back as all-bomb.
tagCandyTileType candyTileType(int gid, int firstGid) {
    int offset = gid - firstGid;
    if (offset < 0 || offset >= kCandyGidCount) return kCandyTileTypeAllBomb;
    return static_cast<tagCandyTileType>(offset / kCandyColours);
}

// Takes off whole groups of six. With firstGid 1, gid 15 becomes 15 - 2 * 6 = 3. The colour bomb
// has no plain colour and keeps its id as long as 28 lies past the candy range.
int candySingleGid(int gid, int firstGid) {
    int offset = gid - firstGid;
    if (offset < kCandyColours || offset >= kCandyGidCount) return gid;
    return gid - (offset / kCandyColours) * kCandyColours;
}

int specialOffset(tagCandyTileType kind) {
    switch (kind) {
        case kCandyTileTypeXLine:
            return kXLineOffset;
        case kCandyTileTypeYLine:
            return kYLineOffset;
        case kCandyTileTypeSingleBomb:
            return kSingleBombOffset;
        default:
            return 0;
    }
}

// Expects a plain id, because the offset is added without checking: plain 3 as a bomb is 3 + 18 =
// 21. The colour bomb drops the colour altogether.
int specialGid(int plainGid, tagCandyTileType kind) {
    return kind == kCandyTileTypeAllBomb ? kColourBombGid : plainGid + specialOffset(kind);
}

bool isPlainCandy(int gid, int firstGid) {
    return gid >= firstGid && gid < firstGid + kCandyColours;
}

bool isCandyGid(int gid, int firstGid) {
    return gid == kColourBombGid || (gid >= firstGid && gid < firstGid + kCandyGidCount);
}

// The bounds test has to come first, as at() indexes the array unchecked.
bool tileIsNotNull(const BoardGrid& mask, const BoardGrid& ids, TilePostion p) {
    return isInMap(p) && mask.at(p) != 0 && ids.at(p) != kEmptyCellGid;
}

bool tilesAreEqual(const BoardGrid& mask, const BoardGrid& ids, TilePostion a, TilePostion b,
                   TilePostion c) {
    // Null cells are ruled out before colours are compared, because sameColour looks at remainders
    // alone and would match a hole's 0 with a candy 6.
    if (!tileIsNotNull(mask, ids, a) || !tileIsNotNull(mask, ids, b) ||
        !tileIsNotNull(mask, ids, c)) {
        return false;
    }
    return sameColour(ids.at(a), ids.at(b)) && sameColour(ids.at(a), ids.at(c));
}

namespace {

// `colour` is a remainder, not a gid, so 3, 9, 15 and 21 extend one run and specials line up with
// plain candies. The hole id 0 needs its own test, since its remainder equals that of 6 or 12.
inline bool extendsRun(int id, int colour) {
    return id != kNoCellGid && id != kEmptyCellGid && id % kCandyColours == colour;
}

}  // namespace

// Walks outwards from the cell and stops at the first id that doesn't match. The start counts
// once, so a run holds at most the nine cells of a row, which is exactly what TileRun has room
// for. A cell off the grid gives a run of one, too short to clear.
TileRun findSameContinuousTileInX(TilePostion cell, const BoardGrid& ids) {
    TileRun run;
    run.push(cell);
    if (!isInMap(cell)) return run;
    int colour = ids.at(cell) % kCandyColours;
    for (int x = cell.x - 1; x >= 0 && extendsRun(ids[x][cell.y], colour); --x) {
        run.push({x, cell.y});
    }
    for (int x = cell.x + 1; x < kBoardSize && extendsRun(ids[x][cell.y], colour); ++x) {
        run.push({x, cell.y});
    }
    return run;
}

TileRun findSameContinuousTileInY(TilePostion cell, const BoardGrid& ids) {
    TileRun run;
    run.push(cell);
    if (!isInMap(cell)) return run;
    int colour = ids.at(cell) % kCandyColours;
    for (int y = cell.y - 1; y >= 0 && extendsRun(ids[cell.x][y], colour); --y) {
        run.push({cell.x, y});
    }
    for (int y = cell.y + 1; y < kBoardSize && extendsRun(ids[cell.x][y], colour); ++y) {
        run.push({cell.x, y});
    }
    return run;
}

bool checkIsCanMove(TilePostion cell, const BoardGrid& ids) {
    // The lengths of the two runs, counted without listing their cells.
    if (!isInMap(cell)) return false;
    // An empty cell's -1 leaves remainder -1 in C++, which no candy id has, so its run stays at
    // one.
    const int colour = ids.at(cell) % kCandyColours;
    int run = 1;
    for (int x = cell.x - 1; x >= 0 && extendsRun(ids[x][cell.y], colour); --x) ++run;
    for (int x = cell.x + 1; x < kBoardSize && extendsRun(ids[x][cell.y], colour); ++x) ++run;
    if (run > 2) return true;
    // The count starts again for the column, so two to the side and two above don't add up to a
    // line.
    run = 1;
    for (int y = cell.y - 1; y >= 0 && extendsRun(ids[cell.x][y], colour); --y) ++run;
    for (int y = cell.y + 1; y < kBoardSize && extendsRun(ids[cell.x][y], colour); ++y) ++run;
    return run > 2;
}

bool swapMakesLine(TilePostion a, TilePostion b, const BoardGrid& ids) {
    // The swap is tried on a copy, so a refused move needs no undoing. Both ends are checked
    // because either candy may complete a line where it lands.
    BoardGrid copy = ids;
    std::swap(copy[a.x][a.y], copy[b.x][b.y]);
    return checkIsCanMove(a, copy) || checkIsCanMove(b, copy);
}

int specialMadeBy(int hCount, int vCount, int g0, int firstGid) {
    int plain = candySingleGid(g0, firstGid);
    // The order of these tests sets the priority: a row of five crossed by a column of three makes
    // a bomb, not a colour bomb. The plain id is taken first so that a special in the start cell
    // doesn't have its offset added twice.
    if (hCount >= 3 && vCount >= 3) return plain + kSingleBombOffset;
    if (hCount >= 5 || vCount >= 5) return kColourBombGid;
    if (hCount == 4) return plain + kXLineOffset;
    if (vCount == 4) return plain + kYLineOffset;
    return 0;
}

LineClear linesThrough(TilePostion cell, const BoardGrid& mask, const BoardGrid& ids,
                       int firstGid) {
    LineClear clear;
    if (!isInMap(cell) || mask.at(cell) == 0) return clear;
    const int g0 = ids.at(cell);
    // Holes and empty cells are turned away here because the run searches don't check what the
    // start cell holds.
    if (g0 == kEmptyCellGid || g0 == kNoCellGid) return clear;
    const TileRun h = findSameContinuousTileInX(cell, ids);
    const TileRun v = findSameContinuousTileInY(cell, ids);
    // The start cell is in both runs; this marks it so that a crossing doesn't clear it or set it
    // off twice.
    bool taken[kBoardSize][kBoardSize] = {};
    auto take = [&](const TileRun& run) {
        for (int i = 0; i < run.count; ++i) {
            const TilePostion c = run.cells[i];
            const int id = ids.at(c);
            // A colour bomb can be part of a run, as 28 % 6 is 4 and extendsRun lets it through.
            // It counts towards the length but is not cleared.
            if (taken[c.x][c.y] || id == kEmptyCellGid || id == kColourBombGid) continue;
            taken[c.x][c.y] = true;
            switch (candyTileType(id, firstGid)) {
                case kCandyTileTypeXLine:
                    clear.rowClearers.push_back(c);
                    break;
                case kCandyTileTypeYLine:
                    clear.columnClearers.push_back(c);
                    break;
                case kCandyTileTypeSingleBomb:
                    clear.bombs.push_back(c);
                    break;
                default:
                    break;
            }
            clear.cleared.push_back(c);
        }
    };
    if (h.count > 2) take(h);
    if (v.count > 2) take(v);
    // Uses the full run lengths, not the number of cells cleared.
    clear.made = specialMadeBy(h.count, v.count, g0, firstGid);
    return clear;
}

namespace {

// A cell a blast or a clearer takes: a board cell holding a candy that is not a colour bomb.
bool blastable(const BoardGrid& mask, const BoardGrid& ids, int x, int y) {
    if (!isInMap(x, y) || mask[x][y] != 1) return false;
    int id = ids[x][y];
    return id != kEmptyCellGid && id != kNoCellGid && id != kColourBombGid;
}

}  // namespace

std::vector<TilePostion> rowClearerCells(TilePostion cell, const BoardGrid& mask,
                                         const BoardGrid& ids) {
    std::vector<TilePostion> cells;
    if (!isInMap(cell)) return cells;
    for (int i = 0; i < kBoardSize; ++i) {
        if (blastable(mask, ids, i, cell.y)) cells.push_back({i, cell.y});
    }
    return cells;
}

std::vector<TilePostion> columnClearerCells(TilePostion cell, const BoardGrid& mask,
                                            const BoardGrid& ids) {
    std::vector<TilePostion> cells;
    if (!isInMap(cell)) return cells;
    for (int i = 0; i < kBoardSize; ++i) {
        if (blastable(mask, ids, cell.x, i)) cells.push_back({cell.x, i});
    }
    return cells;
}

std::vector<TilePostion> bombFirstBlastCells(TilePostion c, const BoardGrid& mask,
                                             const BoardGrid& ids) {
    std::vector<TilePostion> cells;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if ((dx != 0 || dy != 0) && blastable(mask, ids, c.x + dx, c.y + dy)) {
                cells.push_back({c.x + dx, c.y + dy});
            }
        }
    }
    return cells;
}

// The centre may lie below the board, as it does for a second blast. A bomb at y 7 centres it at
// 9, which leaves row 8 of rows 8 to 10; a bomb at y 8 gives no cells.
std::vector<TilePostion> blastBlockCells(TilePostion c, const BoardGrid& mask,
                                         const BoardGrid& ids) {
    std::vector<TilePostion> cells;
    for (int y = c.y - 1; y <= c.y + 1; ++y) {
        for (int x = c.x - 1; x <= c.x + 1; ++x) {
            if (blastable(mask, ids, x, y)) cells.push_back({x, y});
        }
    }
    return cells;
}

std::vector<TilePostion> colourBombTargets(int colour, TilePostion bombCell, const BoardGrid& mask,
                                           const BoardGrid& ids, int firstGid) {
    std::vector<TilePostion> cells;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            if (mask[x][y] != 1) continue;
            int gid = ids[x][y];
            // The bomb's id matches no plain colour, so its own cell is added by position and
            // other colour bombs stay.
            bool isThisBomb = gid == kColourBombGid && bombCell == TilePostion{x, y};
            if (candySingleGid(gid, firstGid) == colour || isThisBomb) cells.push_back({x, y});
        }
    }
    return cells;
}

// Tests the highest score first, so the thresholds must rise. Reaching one exactly earns its star:
// with 100, 200 and 300, a score of 200 gives two.
int starsForScore(int score, const std::array<int, 3>& thresholds) {
    if (score >= thresholds[2]) return 3;
    if (score >= thresholds[1]) return 2;
    if (score >= thresholds[0]) return 1;
    return 0;
}

}  // namespace temko::board
