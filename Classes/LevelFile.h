// A level file read and checked before any board is built: which cells are board
// cells and which candies the file places. A file the board cannot play is refused.
#pragma once

#include <string>

#include "BoardRules.h"

namespace temko {

struct LevelFile {
    // 1 where the "title" layer has a tile.
    BoardGrid mask;
    // The "candy" layer's gid on board cells; 0 where the board gets a random candy.
    BoardGrid candies;
};

// The content path of a level's file ("map/N.tmx").
std::string levelFilePath(int level);

// Reads and checks a level file (a file-system path). False, with the reason, when
// the file cannot be read, has no "title" layer, has a board tile outside 9 x 9,
// has no board cell, holds a candy gid other than 28 and firstGid..firstGid+23, or
// leaves no place for any move-search window (so no move could ever be found).
bool readLevelFile(const std::string& path, int firstGid, LevelFile* out, std::string* reason);

}  // namespace temko
