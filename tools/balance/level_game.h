// One level played to its end on the real animated board, headless: the board's own
// touches, actions and timers, stepped by 1/60 s frames as fast as the processor allows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "TilePostion.h"

namespace temko {
class GameLayer;
}

namespace balance {

using Move = std::pair<temko::TilePostion, temko::TilePostion>;
// Picks the next swap on a still board; nothing when it sees no move.
using MoveChooser = std::function<std::optional<Move>(const temko::GameLayer&)>;

struct GameSetup {
    int level = 1;
    long seed = 1;
    std::string resources;  // the built resources folder
    std::string levelFile;  // a level file played with the level's tables instead of map/N.tmx
    // Seconds between the board becoming still and the next swap, on timed levels only.
    float thinkSeconds = 2.f;
};

struct GameResult {
    bool played = false;  // false: the level could not be loaded or never ended
    std::string error;
    int score = 0;
    int stars = 0;
    int moves = 0;          // swaps carried out
    float gameSeconds = 0;  // game time from the board's creation to the end
};

// Plays the level from a clean engine state and returns how it ended.
GameResult playLevel(const GameSetup& setup, const MoveChooser& choose);

}  // namespace balance
