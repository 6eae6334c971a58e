// Writes a level as a tiled-map file the map editor opens.
#pragma once

#include <string>

#include "board.h"

namespace levelgen {

// Tile sets of every level file (gids as the game reads them):
//   "dx"    first gid 1,  dx.png 200 x 50, 4 tiles (gid 1 = the board cell of the "title" layer)
//   "bomb"  first gid 28, candy_bomb.png 50 x 50 (gid 28 = the colour bomb)
//   "candy" first gid 29, candy.png 300 x 200, 6 columns x 4 rows (gids 29..52)
// Layers "title" (1 = board cell, 0 = hole) and "candy" (0 = random, else the candy id).
std::string levelTmx(const Board& board, int level);

}  // namespace levelgen
