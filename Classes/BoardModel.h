// The board as a plain value and a whole move played on it with no engine: a bot or a
// level designer's tool copies the board, plays a swap through every clear, special,
// fall and refill to the still board, and reads what the move earned.
//
// The rules are those of BoardRules; the timing is the board's own. A move's clears and
// falls overlap in time (a bomb's second blast comes while the refill of its first one is
// still falling), so playMove steps the same delays the animated board runs, in the same
// 1/60 s frames the simulator and the tests use, and draws new candies from `random` in
// exactly the order the game does. The same random stream therefore gives the same
// board and points as the game.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "BoardRules.h"
#include "LevelFile.h"

namespace temko {

// Plain value, copyable.
struct BoardState {
    BoardGrid mask;
    BoardGrid candies;
    BoardGrid ice;
    int firstGid = 29;
};

struct MoveOutcome {
    bool legal = false;
    int points = 0;
    // Candies cleared, specials included.
    int cleared = 0;
    // Specials left by long or crossing lines.
    int specialsMade = 0;
    // Row and column clearers and bombs set off by a line, and a colour bomb set off by the swap.
    int specialsFired = 0;
    // Clearing passes after the first fall that found something to clear.
    int cascades = 0;
    int iceCracked = 0;
};

// Returns the next lrand48-style value (non-negative).
using BoardRandom = std::function<long()>;

// Plays the swap of neighbours a and b on `state` and resolves every clear, special, fall and
// refill until the board is still, drawing new candies from `random` (returns the next
// lrand48-style value). An illegal swap (no line, not neighbours, not board cells) leaves
// `state` as it was and returns legal=false. A swap with a colour bomb is always legal.
MoveOutcome playMove(BoardState& state, TilePostion a, TilePostion b, const BoardRandom& random);

// All legal swaps of a still board (each pair once): columns left to right, each from the top,
// the swap with the right neighbour before the one with the cell below.
std::vector<std::pair<TilePostion, TilePostion>> legalMoves(const BoardState& state);

// Whether the board takes the swap of a and b.
bool isLegalSwap(const BoardState& state, TilePostion a, TilePostion b);

// The board a level starts with, before its first lines clear: the file's candies, a random
// plain candy on every board cell the file leaves empty (drawn rows outer), and on the teaching
// levels 1-19 a colour bomb at (2, 3) and a column clearer of the first colour at (4, 5) where
// those are board cells. Pre-level boosters are not placed.
BoardState startingBoard(const LevelFile& file, int level, int firstGid, const BoardRandom& random);

// Clears the lines already on a board (a level's first board, a re-rolled one) through all
// their cascades, as the board does when a level starts. legal is true.
MoveOutcome settleBoard(BoardState& state, const BoardRandom& random);

// The re-roll of a board without a move: every board cell (rows outer) gets a new plain
// candy, then as many row clearers, column clearers, bombs and colour bombs as the board held
// are placed on random plain candies, in that order. Lines it makes are left for settleBoard.
void rerollBoard(BoardState& state, const BoardRandom& random);

// Places a special of `kind` on a random plain candy: ten tries at random cells, then the
// first plain candy rows outer; nothing when the board has none.
void placeRandomSpecial(BoardState& state, tagCandyTileType kind, const BoardRandom& random);

}  // namespace temko
