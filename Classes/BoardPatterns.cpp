// Move search: small windows of the board matched against fixed patterns. Each
// rule names a target cell and three cells of one colour; the odd one of the three
// moves into the target to complete a line.
#include <cstdint>
#include <utility>

#include "BoardRules.h"

namespace temko::board {
namespace {

using Offset = PatternOffset;

struct WindowTable {
    const PatternRule* rules;
    int ruleCount;
    int maxAnchorX;
    int maxAnchorY;
};

// Lines along a row, over rows y and y + 1.
constexpr PatternRule kW1[] = {
    {{2, 0}, {{0, 0}, {1, 0}, {2, 1}}}, {{2, 1}, {{0, 1}, {1, 1}, {2, 0}}},
    {{0, 0}, {{0, 1}, {1, 0}, {2, 0}}}, {{0, 1}, {{0, 0}, {1, 1}, {2, 1}}},
    {{1, 0}, {{0, 0}, {1, 1}, {2, 0}}}, {{1, 1}, {{0, 1}, {1, 0}, {2, 1}}},
};
// Lines along a column, over columns x and x + 1.
constexpr PatternRule kW2[] = {
    {{1, 2}, {{1, 0}, {1, 1}, {0, 2}}}, {{0, 2}, {{0, 0}, {0, 1}, {1, 2}}},
    {{1, 0}, {{0, 0}, {1, 1}, {1, 2}}}, {{0, 0}, {{1, 0}, {0, 1}, {0, 2}}},
    {{0, 1}, {{0, 0}, {1, 1}, {0, 2}}}, {{1, 1}, {{1, 0}, {0, 1}, {1, 2}}},
};
// Four cells of one row.
constexpr PatternRule kW3[] = {
    {{2, 0}, {{0, 0}, {1, 0}, {3, 0}}},
    {{1, 0}, {{0, 0}, {2, 0}, {3, 0}}},
};
// Four cells of one column.
constexpr PatternRule kW4[] = {
    {{0, 2}, {{0, 0}, {0, 1}, {0, 3}}},
    {{0, 1}, {{0, 0}, {0, 2}, {0, 3}}},
};

constexpr WindowTable kWindows[4] = {
    {kW1, 6, 6, 7},
    {kW2, 6, 7, 6},
    {kW3, 2, 5, 8},
    {kW4, 2, 8, 5},
};

constexpr PatternWindow kWindowOrder[4] = {PatternWindow::kW1, PatternWindow::kW2,
                                           PatternWindow::kW3, PatternWindow::kW4};

const WindowTable& tableOf(PatternWindow window) { return kWindows[static_cast<int>(window)]; }

// --- bit boards for the whole-board search ---
// Bit x + 12 * y stands for cell (x, y); columns 9-11 and rows past 8 stay zero,
// so a shifted board reads "off the grid" as an empty cell.
using Bits = unsigned __int128;
constexpr int kStride = 12;

constexpr int bitIndex(int x, int y) { return x + kStride * y; }
constexpr int shiftOf(Offset o) { return o.dx + kStride * o.dy; }

constexpr Bits anchorLimitBits(int maxX, int maxY) {
    Bits bits = 0;
    for (int y = 0; y <= maxY; ++y) {
        for (int x = 0; x <= maxX; ++x) bits |= Bits(1) << bitIndex(x, y);
    }
    return bits;
}

constexpr Bits columnBits(int x) {
    Bits bits = 0;
    for (int y = 0; y < kBoardSize; ++y) bits |= Bits(1) << bitIndex(x, y);
    return bits;
}

struct BoardBits {
    Bits board = 0;    // board cells (mask 1), the possible anchors
    Bits notNull = 0;  // board cells that hold something
    // The colour (id mod 6) of the not-null cells as three bit planes: bit k of the colour.
    Bits plane[3]{};
};

// Row y of the bit boards; y is a constant, so the row goes in at a fixed shift.
template <int Y>
void addRow(const BoardGrid& mask, const BoardGrid& ids, BoardBits& b) {
    // Six colour lanes of 9 bits each, so the row is gathered in one register.
    uint64_t lanes = 0;
    uint32_t board = 0, notNull = 0;
    for (int x = 0; x < kBoardSize; ++x) {
        const int id = ids[x][Y];
        const uint32_t on = mask[x][Y] != 0;
        const uint32_t held = on & static_cast<uint32_t>(id >= 0);
        board |= on << x;
        notNull |= held << x;
        // An empty cell (held 0) adds no bit, whatever lane its id would pick.
        const unsigned lane = static_cast<unsigned>(id) % kCandyColours;
        lanes |= uint64_t(held) << (kBoardSize * lane + x);
    }
    auto lane = [lanes](int c) {
        return static_cast<uint32_t>(lanes >> (kBoardSize * c)) & 0x1ffu;
    };
    // Bit k of the colour: colours 1, 3, 5 have bit 0; 2, 3 bit 1; 4, 5 bit 2.
    const uint32_t plane[3] = {lane(1) | lane(3) | lane(5), lane(2) | lane(3), lane(4) | lane(5)};
    constexpr int shift = kStride * Y;
    b.board |= Bits(board) << shift;
    b.notNull |= Bits(notNull) << shift;
    for (int k = 0; k < 3; ++k) b.plane[k] |= Bits(plane[k]) << shift;
}

template <std::size_t... Y>
BoardBits toBits(const BoardGrid& mask, const BoardGrid& ids, std::index_sequence<Y...>) {
    BoardBits b;
    (addRow<static_cast<int>(Y)>(mask, ids, b), ...);
    return b;
}

BoardBits toBits(const BoardGrid& mask, const BoardGrid& ids) {
    return toBits(mask, ids, std::make_index_sequence<kBoardSize>());
}

// A rule compiled for the bit boards: the target's shift, the lowest of the three
// cells' shifts, and the slots of the two colour comparisons it needs.
struct CompiledRule {
    int target;
    int first;
    int pairs[2];
};

struct CompiledWindow {
    CompiledRule rules[6];
    int ruleCount;
    Bits anchors;
};

// Every difference between two cells of one rule, each once.
struct Differences {
    int value[32];
    int count;
};

constexpr Differences collectDifferences() {
    Differences d{};
    auto add = [&d](int v) {
        for (int i = 0; i < d.count; ++i) {
            if (d.value[i] == v) return;
        }
        d.value[d.count++] = v;
    };
    for (const WindowTable& w : kWindows) {
        for (int r = 0; r < w.ruleCount; ++r) {
            int cells[3] = {shiftOf(w.rules[r].cells[0]), shiftOf(w.rules[r].cells[1]),
                            shiftOf(w.rules[r].cells[2])};
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    if (cells[j] > cells[i]) add(cells[j] - cells[i]);
                }
            }
        }
    }
    return d;
}

constexpr Differences kDifferences = collectDifferences();

constexpr int differenceSlot(int v) {
    for (int i = 0; i < kDifferences.count; ++i) {
        if (kDifferences.value[i] == v) return i;
    }
    return -1;
}

constexpr CompiledWindow compile(const WindowTable& w) {
    CompiledWindow c{};
    c.ruleCount = w.ruleCount;
    c.anchors = anchorLimitBits(w.maxAnchorX, w.maxAnchorY);
    for (int r = 0; r < w.ruleCount; ++r) {
        int cells[3] = {shiftOf(w.rules[r].cells[0]), shiftOf(w.rules[r].cells[1]),
                        shiftOf(w.rules[r].cells[2])};
        // Sorted, so every difference to the lowest is positive.
        for (int i = 0; i < 3; ++i) {
            for (int j = i + 1; j < 3; ++j) {
                if (cells[j] < cells[i]) {
                    int t = cells[i];
                    cells[i] = cells[j];
                    cells[j] = t;
                }
            }
        }
        c.rules[r].target = shiftOf(w.rules[r].target);
        c.rules[r].first = cells[0];
        c.rules[r].pairs[0] = differenceSlot(cells[1] - cells[0]);
        c.rules[r].pairs[1] = differenceSlot(cells[2] - cells[0]);
    }
    return c;
}

constexpr CompiledWindow kCompiled[4] = {compile(kWindows[0]), compile(kWindows[1]),
                                         compile(kWindows[2]), compile(kWindows[3])};

constexpr Bits kColumns[kBoardSize] = {columnBits(0), columnBits(1), columnBits(2),
                                       columnBits(3), columnBits(4), columnBits(5),
                                       columnBits(6), columnBits(7), columnBits(8)};

// Bit i of the result says cells i and i + By are both not null and of one colour.
template <int By>
Bits sameColourAt(const BoardBits& b) {
    Bits differ = 0;
    for (int k = 0; k < 3; ++k) differ |= b.plane[k] ^ (b.plane[k] >> By);
    return ~differ & b.notNull & (b.notNull >> By);
}

template <std::size_t... D>
void sameColours(const BoardBits& b, Bits* same, std::index_sequence<D...>) {
    ((same[D] = sameColourAt<kDifferences.value[D]>(b)), ...);
}

// Anchors at which rule R of window W holds (before the window's anchor limits).
template <int W, int R>
Bits ruleHits(const BoardBits& b, const Bits* same) {
    constexpr CompiledRule rule = kCompiled[W].rules[R];
    return ((same[rule.pairs[0]] & same[rule.pairs[1]]) >> rule.first) & (b.notNull >> rule.target);
}

template <int W, std::size_t... R>
Bits windowHits(const BoardBits& b, const Bits* same, std::index_sequence<R...>) {
    return ((ruleHits<W, static_cast<int>(R)>(b, same) | ...)) & kCompiled[W].anchors;
}

template <int W>
Bits windowHits(const BoardBits& b, const Bits* same) {
    return windowHits<W>(b, same, std::make_index_sequence<kCompiled[W].ruleCount>());
}

// Anchors (board cells) at which some rule of some window holds. Colour is compared
// once per difference of two cells, for the whole board at once; three cells share a
// colour when the lowest one matches each of the other two. Every shift is a constant
// of the code, so none costs a variable 128-bit shift.
Bits allHits(const BoardBits& b) {
    Bits same[kDifferences.count];
    sameColours(b, same, std::make_index_sequence<kDifferences.count>());
    const Bits hits = windowHits<0>(b, same) | windowHits<1>(b, same) | windowHits<2>(b, same) |
                      windowHits<3>(b, same);
    return hits & b.board;
}

int lowestBit(Bits bits) {
    uint64_t low = static_cast<uint64_t>(bits);
    if (low != 0) return __builtin_ctzll(low);
    return 64 + __builtin_ctzll(static_cast<uint64_t>(bits >> 64));
}

}  // namespace

PatternRules windowRules(PatternWindow window) {
    const WindowTable& w = tableOf(window);
    return {w.rules, w.ruleCount};
}

bool windowFitsAt(PatternWindow window, int x, int y) {
    const WindowTable& w = tableOf(window);
    return x >= 0 && y >= 0 && x <= w.maxAnchorX && y <= w.maxAnchorY;
}

TileTriple comparePattern(PatternWindow window, int x, int y, const BoardGrid& mask,
                          const BoardGrid& ids) {
    const WindowTable& w = tableOf(window);
    for (int r = 0; r < w.ruleCount; ++r) {
        const PatternRule& rule = w.rules[r];
        TilePostion target{x + rule.target.dx, y + rule.target.dy};
        TilePostion a{x + rule.cells[0].dx, y + rule.cells[0].dy};
        TilePostion b{x + rule.cells[1].dx, y + rule.cells[1].dy};
        TilePostion c{x + rule.cells[2].dx, y + rule.cells[2].dy};
        if (tileIsNotNull(mask, ids, target) && tilesAreEqual(mask, ids, a, b, c)) {
            return TileTriple{{a, b, c}, 3};
        }
    }
    return {};
}

TileTriple checkTileCanMove(TilePostion cell, const BoardGrid& mask, const BoardGrid& ids) {
    for (PatternWindow window : kWindowOrder) {
        if (!windowFitsAt(window, cell.x, cell.y)) continue;
        TileTriple found = comparePattern(window, cell.x, cell.y, mask, ids);
        if (found.count > 0) return found;
    }
    return {};
}

TileTriple checkAllTileCanMove(const BoardGrid& mask, const BoardGrid& ids) {
    Bits hits = allHits(toBits(mask, ids));
    if (hits == 0) return {};
    for (int x = 0; x < kBoardSize; ++x) {
        Bits column = hits & kColumns[x];
        if (column == 0) continue;
        int y = lowestBit(column) / kStride;
        return checkTileCanMove({x, y}, mask, ids);
    }
    return {};
}

bool hasPatternPlace(const BoardGrid& mask) {
    auto onBoard = [&](int x, int y, Offset o) {
        return isInMap(x + o.dx, y + o.dy) && mask[x + o.dx][y + o.dy] != 0;
    };
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            if (mask[x][y] == 0) continue;
            for (PatternWindow window : kWindowOrder) {
                if (!windowFitsAt(window, x, y)) continue;
                const WindowTable& w = tableOf(window);
                for (int r = 0; r < w.ruleCount; ++r) {
                    const PatternRule& rule = w.rules[r];
                    if (onBoard(x, y, rule.target) && onBoard(x, y, rule.cells[0]) &&
                        onBoard(x, y, rule.cells[1]) && onBoard(x, y, rule.cells[2])) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

}  // namespace temko::board
