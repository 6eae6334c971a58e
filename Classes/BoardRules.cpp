#include "BoardRules.h"

namespace temko::board {

tagCandyTileType candyTileType(int gid, int firstGid) {
    int offset = gid - firstGid;
    if (offset < 0 || offset >= kCandyGidCount) return kCandyTileTypeAllBomb;
    return static_cast<tagCandyTileType>(offset / kCandyColours);
}

int candySingleGid(int gid, int firstGid) {
    int offset = gid - firstGid;
    if (offset < kCandyColours || offset >= kCandyGidCount) return gid;
    return gid - (offset / kCandyColours) * kCandyColours;
}

bool isPlainCandy(int gid, int firstGid) {
    return gid >= firstGid && gid < firstGid + kCandyColours;
}

bool isCandyGid(int gid, int firstGid) {
    return gid == kColourBombGid || (gid >= firstGid && gid < firstGid + kCandyGidCount);
}

bool tileIsNotNull(const BoardGrid& mask, const BoardGrid& ids, TilePostion p) {
    return isInMap(p) && mask.at(p) != 0 && ids.at(p) != kEmptyCellGid;
}

bool tilesAreEqual(const BoardGrid& mask, const BoardGrid& ids, TilePostion a, TilePostion b,
                   TilePostion c) {
    if (!tileIsNotNull(mask, ids, a) || !tileIsNotNull(mask, ids, b) ||
        !tileIsNotNull(mask, ids, c)) {
        return false;
    }
    return sameColour(ids.at(a), ids.at(b)) && sameColour(ids.at(a), ids.at(c));
}

namespace {

inline bool extendsRun(int id, int colour) {
    return id != kNoCellGid && id != kEmptyCellGid && id % kCandyColours == colour;
}

}  // namespace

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
    return findSameContinuousTileInX(cell, ids).count > 2 ||
           findSameContinuousTileInY(cell, ids).count > 2;
}

}  // namespace temko::board
