// Move search: small windows of the board matched against fixed patterns. Each
// rule names a target cell and three cells of one colour; the odd one of the three
// moves into the target to complete a line.
#include <cstdint>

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
    Bits board = 0;                // board cells (mask 1), the possible anchors
    Bits notNull = 0;              // board cells that hold something
    Bits colour[kCandyColours]{};  // not-null cells by id mod 6
};

BoardBits toBits(const BoardGrid& mask, const BoardGrid& ids) {
    BoardBits b;
    for (int y = 0; y < kBoardSize; ++y) {
        // Six colour lanes of 9 bits each, so the row is gathered in registers.
        uint64_t lanes = 0;
        uint32_t board = 0, notNull = 0;
        for (int x = 0; x < kBoardSize; ++x) {
            if (mask[x][y] == 0) continue;
            board |= 1u << x;
            int id = ids[x][y];
            if (id < 0) continue;
            notNull |= 1u << x;
            lanes |= uint64_t(1) << (kBoardSize * (id % kCandyColours) + x);
        }
        int shift = kStride * y;
        b.board |= Bits(board) << shift;
        b.notNull |= Bits(notNull) << shift;
        for (int c = 0; c < kCandyColours; ++c) {
            b.colour[c] |= Bits((lanes >> (kBoardSize * c)) & 0x1ff) << shift;
        }
    }
    return b;
}

// Every shift a rule uses: dx 0-3 with dy 0, dx 0-2 with dy 1-2, and dy 3.
constexpr int kShifts[] = {
    0, 1, 2, 3, kStride, kStride + 1, kStride + 2, 2 * kStride, 2 * kStride + 1, 3 * kStride};
constexpr int kShiftCount = sizeof(kShifts) / sizeof(kShifts[0]);

constexpr int shiftSlot(Offset o) {
    for (int i = 0; i < kShiftCount; ++i) {
        if (kShifts[i] == shiftOf(o)) return i;
    }
    return -1;
}

struct CompiledRule {
    int target;
    int cells[3];
};

struct CompiledWindow {
    CompiledRule rules[6];
    int ruleCount;
    Bits anchors;
};

constexpr CompiledWindow compile(const WindowTable& w) {
    CompiledWindow c{};
    c.ruleCount = w.ruleCount;
    c.anchors = anchorLimitBits(w.maxAnchorX, w.maxAnchorY);
    for (int r = 0; r < w.ruleCount; ++r) {
        c.rules[r].target = shiftSlot(w.rules[r].target);
        for (int i = 0; i < 3; ++i) c.rules[r].cells[i] = shiftSlot(w.rules[r].cells[i]);
    }
    return c;
}

constexpr CompiledWindow kCompiled[4] = {compile(kWindows[0]), compile(kWindows[1]),
                                         compile(kWindows[2]), compile(kWindows[3])};

constexpr Bits kColumns[kBoardSize] = {columnBits(0), columnBits(1), columnBits(2),
                                       columnBits(3), columnBits(4), columnBits(5),
                                       columnBits(6), columnBits(7), columnBits(8)};

// Anchors (board cells) at which some rule of some window holds.
Bits allHits(const BoardBits& b) {
    Bits notNull[kShiftCount];
    Bits colour[kCandyColours][kShiftCount];
    for (int s = 0; s < kShiftCount; ++s) {
        notNull[s] = b.notNull >> kShifts[s];
        for (int c = 0; c < kCandyColours; ++c) colour[c][s] = b.colour[c] >> kShifts[s];
    }
    Bits hits = 0;
    for (const CompiledWindow& w : kCompiled) {
        Bits windowHits = 0;
        for (int r = 0; r < w.ruleCount; ++r) {
            const CompiledRule& rule = w.rules[r];
            Bits same = 0;
            for (int c = 0; c < kCandyColours; ++c) {
                same |=
                    colour[c][rule.cells[0]] & colour[c][rule.cells[1]] & colour[c][rule.cells[2]];
            }
            windowHits |= same & notNull[rule.target];
        }
        hits |= windowHits & w.anchors;
    }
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
