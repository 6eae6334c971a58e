#include "BoardModel.h"

#include <algorithm>
#include <utility>

namespace temko {

namespace {

// The board's delays, as the animated board computes them.
constexpr float kBaseDuration = 0.22f;
constexpr float kFallDuration = 0.33f;
constexpr float kBounceDuration = 0.2f;
// The frame the simulator and the tests step by.
constexpr float kFrame = 1.f / 60.f;
// Within this margin a delay counts as run out, as the engine's interval actions do.
constexpr float kSlack = 1e-6f;
// A move that has not come to rest after this many frames is abandoned (it cannot happen:
// every pass either clears candies, which are finite per pass, or ends the chain).
constexpr int kMaxFrames = 60 * 60 * 60;

bool areNeighbours(TilePostion a, TilePostion b) {
    int dx = a.x - b.x, dy = a.y - b.y;
    return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
}

bool holdsCandy(const BoardState& s, TilePostion p) {
    if (!board::isInMap(p) || s.mask.at(p) == 0) return false;
    int id = s.candies.at(p);
    return id != kNoCellGid && id != kEmptyCellGid;
}

// Timed steps run the way the engine runs a node's action sequences: each sequence of
// delays and calls advances by one frame per update, in the order the sequences were
// started; a sequence started during an update first advances in the next one; what a
// finished delay leaves of the frame goes on to the rest of its sequence.
class Timeline {
  public:
    struct Part {
        float delay = 0.f;  // a wait, when `call` is empty
        std::function<void()> call;
    };

    void run(std::vector<Part> parts) {
        sequences_.push_back(Sequence{std::move(parts), 0, 0.f, updating_ ? epoch_ : 0});
    }
    bool empty() const { return sequences_.empty(); }

    void update(float dt) {
        ++epoch_;
        updating_ = true;
        std::size_t count = sequences_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (sequences_[i].epoch == epoch_) continue;
            step(i, dt);
        }
        updating_ = false;
        // Finished sequences leave; the others keep their order.
        sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                        [](const Sequence& s) { return s.done(); }),
                         sequences_.end());
    }

  private:
    struct Sequence {
        std::vector<Part> parts;
        std::size_t current = 0;
        float elapsed = 0.f;
        uint64_t epoch = 0;
        bool done() const { return current >= parts.size(); }
    };

    void step(std::size_t index, float dt) {
        float left = dt;
        while (!sequences_[index].done()) {
            // Re-read each time: a call may start sequences, which may move the storage.
            Sequence& s = sequences_[index];
            Part& part = s.parts[s.current];
            if (part.call) {
                // A part runs once, so its call can be taken rather than copied.
                std::function<void()> call = std::move(part.call);
                ++s.current;
                s.elapsed = 0.f;
                call();
                continue;
            }
            s.elapsed += left;
            if (s.elapsed < part.delay - kSlack) return;
            left = s.elapsed > part.delay ? s.elapsed - part.delay : 0.f;
            ++s.current;
            s.elapsed = 0.f;
        }
    }

    std::vector<Sequence> sequences_;
    uint64_t epoch_ = 0;
    bool updating_ = false;
};

// One move's clears, specials and falls on a board, in the board's own order and timing.
class Resolver {
  public:
    Resolver(BoardState& s, const BoardRandom& random) : s_(s), random_(random) {}

    int draw() { return static_cast<int>(random_()); }

    // The swap of a and b, already made in the grid.
    void startSwap(TilePostion a, TilePostion b) {
        passes_ = 1;  // every pass after the swap's own clear is a cascade
        int ga = s_.candies.at(a), gb = s_.candies.at(b);
        if (ga == kColourBombGid || gb == kColourBombGid) {
            TilePostion bomb = ga == kColourBombGid ? a : b;
            TilePostion other = ga == kColourBombGid ? b : a;
            int colour = board::candySingleGid(s_.candies.at(other), s_.firstGid);
            timeline_.run({{kBaseDuration, {}},
                           {0.f, [this, colour, bomb] { fireColourBomb(colour, bomb); }},
                           {kBaseDuration * 2, {}},
                           {0.f, [this] { fall(); }}});
            return;
        }
        timeline_.run({{kBaseDuration, {}},
                       {0.f, [this, a] { clearLinesThrough(a.x, a.y); }},
                       {0.f, [this, b] { clearLinesThrough(b.x, b.y); }},
                       {kBaseDuration, {}},
                       {0.f, [this] { fall(); }}});
    }

    void startSettle() {
        timeline_.run({{kBaseDuration, {}}, {0.f, [this] { clearPass(); }}});
    }

    void finish() {
        for (int frames = 0; !timeline_.empty() && frames < kMaxFrames; ++frames) {
            timeline_.update(kFrame);
        }
    }

    MoveOutcome outcome;

  private:
    void clearOne(int x, int y) {
        int gid = s_.candies[x][y];
        if (gid == kEmptyCellGid || gid == kNoCellGid) return;
        outcome.points += kPointsPerCandy;
        ++outcome.cleared;
        draw();  // the board picks one of its four score pictures
        s_.candies[x][y] = kEmptyCellGid;
        colours_[x][y] = -1;
        int ice = board::crackedIce(s_.ice[x][y]);
        if (ice != s_.ice[x][y]) ++outcome.iceCracked;
        s_.ice[x][y] = ice;
    }

    void clearCells(const std::vector<TilePostion>& cells) {
        for (TilePostion c : cells) clearOne(c.x, c.y);
    }

    // Every line through one cell, the specials caught in them, and the special it leaves.
    void clearLinesThrough(int x, int y) {
        const board::LineClear clear =
            board::linesThrough({x, y}, s_.mask, s_.candies, s_.firstGid);
        clearCells(clear.cleared);
        for (TilePostion c : clear.rowClearers) fireLine(c, true);
        for (TilePostion c : clear.columnClearers) fireLine(c, false);
        for (TilePostion c : clear.bombs) fireBomb(c);
        if (clear.made != 0) {
            s_.candies[x][y] = clear.made;
            colours_[x][y] = clear.made % kCandyColours;
            if (board::candyTileType(clear.made, s_.firstGid) != kCandyTileTypeNormal) {
                ++outcome.specialsMade;
            }
        }
    }

    void fireLine(TilePostion c, bool row) {
        ++outcome.specialsFired;
        draw();  // the picture of the sweep
        clearCells(row ? board::rowClearerCells(c, s_.mask, s_.candies)
                       : board::columnClearerCells(c, s_.mask, s_.candies));
    }

    void fireBomb(TilePostion c) {
        ++outcome.specialsFired;
        timeline_.run(
            {{kBaseDuration, {}},
             {0.f, [this, c] { clearCells(board::bombFirstBlastCells(c, s_.mask, s_.candies)); }},
             {kBaseDuration * 2, {}},
             {0.f, [this] { fall(); }},
             {kBaseDuration * 2, {}},
             {0.f,
              [this, c] { clearCells(board::bombSecondBlastCells(c, s_.mask, s_.candies)); }}});
    }

    void fireColourBomb(int colour, TilePostion bomb) {
        ++outcome.specialsFired;
        clearCells(board::colourBombTargets(colour, bomb, s_.mask, s_.candies, s_.firstGid));
    }

    void fall() {
        board::applyGravity(s_.candies, s_.mask, s_.firstGid, [this] { return random_(); });
        timeline_.run({{kFallDuration + kBounceDuration, {}}, {0.f, [this] { clearPass(); }}});
    }

    // The colour of every cell as the line search compares them (the id's colour), or -1 for
    // a hole or an empty cell, which no run crosses. Read at the start of a clearing pass and
    // kept up to date by the pass's own clears and the specials it leaves.
    void readColours() {
        for (int x = 0; x < kBoardSize; ++x) {
            for (int y = 0; y < kBoardSize; ++y) {
                int id = s_.candies[x][y];
                colours_[x][y] = id == kNoCellGid || id == kEmptyCellGid ? -1 : id % kCandyColours;
            }
        }
    }

    // Whether a line of three runs through a cell holding a candy, by the line search's own
    // rule, read from colours_; without one the cell's clear takes and leaves nothing.
    bool hasLineThrough(int x, int y) const {
        const int colour = colours_[x][y];
        int run = 1;
        for (int i = x - 1; i >= 0 && colours_[i][y] == colour; --i) ++run;
        for (int i = x + 1; i < kBoardSize && colours_[i][y] == colour; ++i) ++run;
        if (run > 2) return true;
        run = 1;
        for (int j = y - 1; j >= 0 && colours_[x][j] == colour; --j) ++run;
        for (int j = y + 1; j < kBoardSize && colours_[x][j] == colour; ++j) ++run;
        return run > 2;
    }

    // One pass over the whole board; anything cleared falls and is searched again.
    void clearPass() {
        int before = outcome.cleared;
        readColours();
        for (int x = 0; x < kBoardSize; ++x) {
            for (int y = 0; y < kBoardSize; ++y) {
                int gid = s_.candies[x][y];
                if (s_.mask[x][y] == 1 && gid != kEmptyCellGid && gid != kNoCellGid &&
                    hasLineThrough(x, y)) {
                    clearLinesThrough(x, y);
                }
            }
        }
        if (outcome.cleared > before && passes_ > 0) ++outcome.cascades;  // not a start's lines
        ++passes_;
        for (int x = 0; x < kBoardSize; ++x) {
            for (int y = 0; y < kBoardSize; ++y) {
                if (s_.mask[x][y] == 1 && s_.candies[x][y] == kEmptyCellGid) {
                    draw();  // the praise sound
                    draw();  // the praise picture
                    fall();
                    return;
                }
            }
        }
    }

    BoardState& s_;
    const BoardRandom& random_;
    Timeline timeline_;
    int passes_ = 0;
    int colours_[kBoardSize][kBoardSize] = {};
};

}  // namespace

bool isLegalSwap(const BoardState& state, TilePostion a, TilePostion b) {
    if (!areNeighbours(a, b) || !holdsCandy(state, a) || !holdsCandy(state, b)) return false;
    int ga = state.candies.at(a), gb = state.candies.at(b);
    if (ga == kColourBombGid || gb == kColourBombGid) return true;
    return board::swapMakesLine(a, b, state.candies);
}

MoveOutcome playMove(BoardState& state, TilePostion a, TilePostion b, const BoardRandom& random) {
    if (!isLegalSwap(state, a, b)) return {};
    std::swap(state.candies[a.x][a.y], state.candies[b.x][b.y]);
    Resolver resolver(state, random);
    resolver.startSwap(a, b);
    resolver.finish();
    resolver.outcome.legal = true;
    return resolver.outcome;
}

std::vector<std::pair<TilePostion, TilePostion>> legalMoves(const BoardState& state) {
    // The rule of isLegalSwap, with each swap tried on one working grid and undone.
    std::vector<std::pair<TilePostion, TilePostion>> moves;
    BoardGrid work = state.candies;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            TilePostion c{x, y};
            if (!holdsCandy(state, c)) continue;
            for (TilePostion n : {TilePostion{x + 1, y}, TilePostion{x, y + 1}}) {
                if (!holdsCandy(state, n)) continue;
                int gc = work[c.x][c.y], gn = work[n.x][n.y];
                bool legal = gc == kColourBombGid || gn == kColourBombGid;
                if (!legal) {
                    std::swap(work[c.x][c.y], work[n.x][n.y]);
                    legal = board::checkIsCanMove(c, work) || board::checkIsCanMove(n, work);
                    std::swap(work[c.x][c.y], work[n.x][n.y]);
                }
                if (legal) moves.emplace_back(c, n);
            }
        }
    }
    return moves;
}

BoardState startingBoard(const LevelFile& file, int level, int firstGid,
                         const BoardRandom& random) {
    BoardState s;
    s.firstGid = firstGid;
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
            s.mask[x][y] = file.mask[x][y];
            if (s.mask[x][y] == 0) {
                s.candies[x][y] = kNoCellGid;
            } else {
                int gid = file.candies[x][y];
                s.candies[x][y] =
                    gid != 0 ? gid : firstGid + static_cast<int>(random()) % kCandyColours;
            }
        }
    }
    // The first levels teach the special candies; a hole at either cell gets none.
    if (level >= 1 && level <= 19) {
        if (s.mask[2][3] != 0) s.candies[2][3] = kColourBombGid;
        if (s.mask[4][5] != 0) s.candies[4][5] = firstGid + kYLineOffset;
    }
    return s;
}

MoveOutcome settleBoard(BoardState& state, const BoardRandom& random) {
    Resolver resolver(state, random);
    resolver.startSettle();
    resolver.finish();
    resolver.outcome.legal = true;
    return resolver.outcome;
}

void placeRandomSpecial(BoardState& state, tagCandyTileType kind, const BoardRandom& random) {
    auto fits = [&](int x, int y) {
        return state.mask[x][y] == 1 && board::isPlainCandy(state.candies[x][y], state.firstGid);
    };
    auto place = [&](int x, int y) {
        state.candies[x][y] = board::specialGid(state.candies[x][y], kind);
    };
    for (int i = 0; i < 10; ++i) {
        int a = static_cast<int>(random()), b = static_cast<int>(random());
        if (fits(a % kBoardSize, b % kBoardSize)) {
            place(a % kBoardSize, b % kBoardSize);
            return;
        }
    }
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
            if (fits(x, y)) {
                place(x, y);
                return;
            }
        }
    }
}

void rerollBoard(BoardState& state, const BoardRandom& random) {
    int counts[4] = {0, 0, 0, 0};
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
            if (state.mask[x][y] != 1) continue;
            tagCandyTileType kind = board::candyTileType(state.candies[x][y], state.firstGid);
            if (kind != kCandyTileTypeNormal) ++counts[kind - 1];
            state.candies[x][y] = state.firstGid + static_cast<int>(random()) % kCandyColours;
        }
    }
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < counts[k]; ++i) {
            placeRandomSpecial(state, static_cast<tagCandyTileType>(k + 1), random);
        }
    }
}

}  // namespace temko
