/*
 * Examines a level's grid: whether it already holds a line, whether a move can make one, and
 * whether the shape of the board leaves room for play and for centred drawing. Cells are addressed
 * column first, as ids[x][y], and a candy's colour is its id modulo 6, with id 0 never matching.
 * The searches stop at their first hit and fill their output argument only then. Walks along a row
 * or column run past the edge of the grid, so they rely on isCell refusing such coordinates.
 */
#include "board.h"

#include <algorithm>

namespace levelgen {
namespace {

// A cell holding a candy that can take part in a line (not a hole, not random fill).
bool hasCandy(const Board& b, int x, int y) { return b.isCell(x, y) && b.ids[x][y] != 0; }

// Ids 3, 9 and 15 all count as one colour, since each leaves 3 modulo 6. The candy test comes
// first, because id 0 would otherwise match ids 6 and 12.
bool sameColour(const Board& b, Cell p, Cell q, Cell r) {
    if (!hasCandy(b, p.x, p.y) || !hasCandy(b, q.x, q.y) || !hasCandy(b, r.x, r.y)) return false;
    int c = b.ids[p.x][p.y] % 6;
    return b.ids[q.x][q.y] % 6 == c && b.ids[r.x][r.y] % 6 == c;
}

// One rule of a pattern window: a board cell at `target` and three candies of one colour.
struct Rule {
    Cell target, a, b, c;
};
struct Window {
    int width, height;  // cells covered, anchors keep the window inside the grid
    const Rule* rules;
    // Must equal the length of the array behind `rules`, since findMove reads that many entries.
    int count;
};

// The game's windows, offsets (column, row) from the anchor, tried in this order.
const Rule kW1[] = {{{2, 0}, {0, 0}, {1, 0}, {2, 1}}, {{2, 1}, {0, 1}, {1, 1}, {2, 0}},
                    {{0, 0}, {0, 1}, {1, 0}, {2, 0}}, {{0, 1}, {0, 0}, {1, 1}, {2, 1}},
                    {{1, 0}, {0, 0}, {1, 1}, {2, 0}}, {{1, 1}, {0, 1}, {1, 0}, {2, 1}}};
// The rules of kW1 with column and row exchanged, the first two pairs in swapped order. A change
// to one table needs its mirror in the other.
const Rule kW2[] = {{{1, 2}, {1, 0}, {1, 1}, {0, 2}}, {{0, 2}, {0, 0}, {0, 1}, {1, 2}},
                    {{1, 0}, {0, 0}, {1, 1}, {1, 2}}, {{0, 0}, {1, 0}, {0, 1}, {0, 2}},
                    {{0, 1}, {0, 0}, {1, 1}, {0, 2}}, {{1, 1}, {1, 0}, {0, 1}, {1, 2}}};
// Three candies in a straight window of four with one gap: in the first rule the candy at 3 steps
// into 2 and completes 0, 1, 2.
const Rule kW3[] = {{{2, 0}, {0, 0}, {1, 0}, {3, 0}}, {{1, 0}, {0, 0}, {2, 0}, {3, 0}}};
const Rule kW4[] = {{{0, 2}, {0, 0}, {0, 1}, {0, 3}}, {{0, 1}, {0, 0}, {0, 2}, {0, 3}}};
const Window kWindows[] = {{3, 2, kW1, 6}, {2, 3, kW2, 6}, {4, 1, kW3, 2}, {1, 4, kW4, 2}};

Cell at(int x, int y, Cell offset) { return {x + offset.x, y + offset.y}; }

bool windowFits(const Window& w, int x, int y) {
    return x + w.width <= kSize && y + w.height <= kSize;
}

}  // namespace

int Board::cellCount() const {
    int n = 0;
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) n += mask[x][y] != 0;
    return n;
}

// Overwrites two fixed cells whatever they held, without looking at the mask. Adding 12 keeps the
// colour of kFirstCandy, as 12 is a multiple of 6.
void applyForcedCandies(Board& board) {
    board.ids[2][3] = kColourBomb;
    board.ids[4][5] = kFirstCandy + 12;
}

// Counts the cell itself and its equals on both sides, so each cell of a line reports the full
// length. A hole, an id of 0 or another colour ends the run, and a start cell without a candy
// gives 0.
int runLength(const Board& b, int x, int y, bool alongRow) {
    if (!hasCandy(b, x, y)) return 0;
    int c = b.ids[x][y] % 6, dx = alongRow ? 1 : 0, dy = alongRow ? 0 : 1, n = 1;
    for (int i = 1; hasCandy(b, x - i * dx, y - i * dy) && b.ids[x - i * dx][y - i * dy] % 6 == c;
         ++i)
        ++n;
    for (int i = 1; hasCandy(b, x + i * dx, y + i * dy) && b.ids[x + i * dx][y + i * dy] % 6 == c;
         ++i)
        ++n;
    return n;
}

bool findLine(const Board& b, Cell& where) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (runLength(b, x, y, true) >= 3 || runLength(b, x, y, false) >= 3) {
                where = {x, y};
                return true;
            }
    return false;
}

// Returns the three candies of the first matching rule, not the target cell. Which move that is
// depends on the loop order, columns first, and on the order of kWindows and its rules.
bool findMove(const Board& b, std::array<Cell, 3>& cells) {
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            // The anchor must be a board cell even for rules that don't use offset (0, 0), such as
            // the first of kW2.
            if (!b.isCell(x, y)) continue;
            for (const Window& w : kWindows) {
                if (!windowFits(w, x, y)) continue;
                for (int i = 0; i < w.count; ++i) {
                    const Rule& r = w.rules[i];
                    Cell t = at(x, y, r.target);
                    if (!b.isCell(t.x, t.y)) continue;  // the game only asks for a cell here
                    Cell p = at(x, y, r.a), q = at(x, y, r.b), s = at(x, y, r.c);
                    if (sameColour(b, p, q, s)) {
                        cells = {p, q, s};
                        return true;
                    }
                }
            }
        }
    return false;
}

// Looks at the shape alone, not at the candies: some window must lie wholly on board cells. That
// is stricter than findMove, which needs only the anchor, the target and the three candies.
bool hasWindowRoom(const Board& b) {
    for (const Window& w : kWindows)
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize; ++y) {
                if (!windowFits(w, x, y)) continue;
                bool all = true;
                for (int dx = 0; dx < w.width && all; ++dx)
                    for (int dy = 0; dy < w.height && all; ++dy) all = b.isCell(x + dx, y + dy);
                if (all) return true;
            }
    return false;
}

// Compares the longest single line with the extent of all lines together, in both directions. Rows
// covering columns 0-3 and 2-5 have a widest span of 4 but an extent of 6, so the board is
// refused. Holes between a line's ends count as part of its span. `why` is written only on
// refusal.
bool centresLikeItsExtent(const Board& b, std::string& why) {
    // span(line) = last - first + 1 over the board cells of one row (or column).
    auto measure = [&](bool rows, int& longest, int& extent) {
        int lo = kSize, hi = -1;
        longest = 0;
        for (int i = 0; i < kSize; ++i) {
            int first = kSize, last = -1;
            for (int j = 0; j < kSize; ++j)
                if (rows ? b.isCell(j, i) : b.isCell(i, j)) first = std::min(first, j), last = j;
            if (last < 0) continue;
            longest = std::max(longest, last - first + 1);
            lo = std::min(lo, first), hi = std::max(hi, last);
        }
        extent = hi - lo + 1;
    };
    int widest, width, tallest, height;
    measure(true, widest, width);
    measure(false, tallest, height);
    if (widest == width && tallest == height) return true;
    why = "its widest row spans " + std::to_string(widest) + " of " + std::to_string(width) +
          " columns and its tallest column " + std::to_string(tallest) + " of " +
          std::to_string(height) + " rows, so the game would draw it off-centre";
    return false;
}

// A cell is stranded when fewer than three board cells run through it both along its row and along
// its column, so no line could ever include it. In a lone 2 by 2 block both counts are 2 and its
// first cell is reported.
bool findStrandedCell(const Board& b, Cell& where) {
    auto line = [&](int x, int y, int dx, int dy) {
        int n = 1;
        for (int i = 1; b.isCell(x - i * dx, y - i * dy); ++i) ++n;
        for (int i = 1; b.isCell(x + i * dx, y + i * dy); ++i) ++n;
        return n;
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (b.isCell(x, y) && line(x, y, 1, 0) < 3 && line(x, y, 0, 1) < 3) {
                where = {x, y};
                return true;
            }
    return false;
}

}  // namespace levelgen
