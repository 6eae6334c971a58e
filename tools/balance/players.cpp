#include "tools/balance/players.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "BoardModel.h"
#include "GameLayer.h"
#include "LevelTables.h"

namespace balance {

using temko::BoardState;
using temko::GameLayer;
using temko::MoveOutcome;
using temko::TilePostion;

const char* playerName(PlayerKind kind) { return kind == PlayerKind::kHint ? "hint" : "strong"; }

std::optional<Move> hintMove(const GameLayer& layer) {
    // The search gives the three candies of the line; the swap is the one that moves one of
    // them onto a neighbour and so makes the line.
    std::vector<TilePostion> cells = layer.checkAllTileCanMove();
    const temko::BoardGrid& ids = layer.getCandyGrid();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const TilePostion& c : cells) {
        for (const auto& s : steps) {
            TilePostion n{c.x + s[0], c.y + s[1]};
            if (!layer.checkTileIsNotNull(n)) continue;
            temko::BoardGrid copy = ids;
            std::swap(copy[c.x][c.y], copy[n.x][n.y]);
            if (layer.checkIsCanMove(c, copy) || layer.checkIsCanMove(n, copy)) return Move{c, n};
        }
    }
    return std::nullopt;
}

StrongPlayer::StrongPlayer(long seed, StrongSettings settings)
    // Mixed in unsigned arithmetic, which wraps, so any seed the command line takes is fine.
    : settings_(settings),
      look_(static_cast<long>(static_cast<unsigned long>(seed) * 7919u + 104729u)) {}

std::optional<Move> StrongPlayer::choose(const GameLayer& layer) {
    BoardState now;
    now.mask = layer.getCellMask();
    now.candies = layer.getCandyGrid();
    now.firstGid = layer.getCandyFirstGid();
    // On the last move of a moves level there is nothing further to look at.
    bool lookFurther =
        !(layer.getLevelKind() == temko::kLevelKindMoves && layer.getLastCanMoveCount() <= 1);
    return choose(now, lookFurther);
}

std::optional<Move> StrongPlayer::choose(const BoardState& now, bool lookFurther) {
    std::vector<Move> moves = temko::legalMoves(now);
    if (moves.empty()) return std::nullopt;

    // One wrapper for every look, rather than one per move played.
    const temko::BoardRandom random = [this] { return look_.lrand48(); };
    auto value = [this](const MoveOutcome& o) {
        return o.points + settings_.specialMadeValue * o.specialsMade +
               settings_.specialFiredValue * o.specialsFired;
    };
    int samples = std::max(1, settings_.samples);

    const Move* best = nullptr;
    double bestValue = -1;
    BoardState after, further;
    for (const Move& m : moves) {
        double total = 0;
        for (int s = 0; s < samples; ++s) {
            after = now;
            MoveOutcome first = temko::playMove(after, m.first, m.second, random);
            total += value(first);
            if (!lookFurther) continue;
            int bestNext = 0;
            for (const Move& n : temko::legalMoves(after)) {
                further = after;
                bestNext =
                    std::max(bestNext, value(temko::playMove(further, n.first, n.second, random)));
            }
            total += bestNext;
        }
        if (total > bestValue) {
            bestValue = total;
            best = &m;
        }
    }
    return *best;
}

MoveChooser makePlayer(PlayerKind kind, long seed) {
    if (kind == PlayerKind::kHint) return hintMove;
    auto player = std::make_shared<StrongPlayer>(seed);
    return [player](const GameLayer& layer) { return player->choose(layer); };
}

}  // namespace balance
