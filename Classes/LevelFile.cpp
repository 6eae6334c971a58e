/*
 * Loads a TMX level and turns its "title" and "candy" layers into the two grids the board is built
 * from. The checks run from the file as a whole down to single cells, and the first one that fails
 * sets the reason and ends the read.
 */
#include "LevelFile.h"

#include <memory>

#include "engine/assets/tmx_map.h"

namespace temko {

std::string levelFilePath(int level) { return "map/" + std::to_string(level) + ".tmx"; }

namespace {

// A layer may be larger than the board as long as the extra cells are empty.
bool hasTileOutsideBoard(const engine::TmxLayer& layer) {
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            if ((x >= kBoardSize || y >= kBoardSize) && layer.gidAt(x, y) != 0) return true;
        }
    }
    return false;
}

}  // namespace

bool readLevelFile(const std::string& path, int firstGid, LevelFile* out, std::string* reason) {
    std::string error;
    std::unique_ptr<engine::TmxMap> map = engine::TmxMap::load(path, &error);
    if (!map) {
        *reason = error.empty() ? "cannot be read" : error;
        return false;
    }
    const engine::TmxLayer* title = map->layer("title");
    if (!title) {
        *reason = "has no \"title\" layer";
        return false;
    }
    if (hasTileOutsideBoard(*title)) {
        *reason = "has a board tile outside the 9 x 9 board";
        return false;
    }
    const engine::TmxLayer* candy = map->layer("candy");
    // Filled locally and copied out at the end, so a refused file leaves *out untouched.
    LevelFile level;
    int cells = 0;
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
            // A candy on a cell without a title tile is ignored, not refused.
            if (title->gidAt(x, y) == 0) continue;
            level.mask[x][y] = 1;
            ++cells;
            // Without a candy layer every cell gets 0, a random candy.
            int gid = candy ? static_cast<int>(candy->gidAt(x, y)) : 0;
            if (gid != 0 && !board::isCandyGid(gid, firstGid)) {
                *reason = "holds candy id " + std::to_string(gid) + " at (" + std::to_string(x) +
                          ", " + std::to_string(y) + ")";
                return false;
            }
            level.candies[x][y] = gid;
        }
    }
    if (cells == 0) {
        *reason = "has no board cell";
        return false;
    }
    if (!board::hasPatternPlace(level.mask)) {
        *reason = "has no place for a move on its board";
        return false;
    }
    *out = level;
    return true;
}

}  // namespace temko
