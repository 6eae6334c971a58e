// The two players of the balance run.
//
// The hint player plays the swap the game's own move search points at (the hint).
// The strong player tries every legal swap on a copy of the board model and looks one
// move further, valuing points, specials made and specials set off. Candies that fall in
// while it looks ahead come from its own random source, never from the game's, so it
// cannot see the future; each look is averaged over a few such samples.
#pragma once

#include <optional>

#include "BoardModel.h"
#include "engine/platform/random.h"
#include "tools/balance/level_game.h"

namespace balance {

enum class PlayerKind { kHint, kStrong };

const char* playerName(PlayerKind kind);

// The swap the game's move search finds first; nothing on a board without a move.
std::optional<Move> hintMove(const temko::GameLayer& layer);

struct StrongSettings {
    int samples = 2;  // random refills averaged for every look
    // Points a special is worth beyond the candies it clears, when made and when set off.
    int specialMadeValue = 240;
    int specialFiredValue = 120;
};

class StrongPlayer {
  public:
    StrongPlayer(long seed, StrongSettings settings = {});
    std::optional<Move> choose(const temko::GameLayer& layer);
    // The same choice on a still board of the model; `lookFurther` false values each swap by
    // itself alone (the last move of a moves level).
    std::optional<Move> choose(const temko::BoardState& now, bool lookFurther);

  private:
    StrongSettings settings_;
    engine::Random48 look_;
};

// A chooser for one game of `kind`, seeded for `seed` where it needs a source of its own.
MoveChooser makePlayer(PlayerKind kind, long seed);

}  // namespace balance
