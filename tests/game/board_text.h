// Boards written as nine strings, one per row, row 0 first:
//   a-f plain candies of colours 0-5, A-F row clearers, g-l column clearers,
//   G-L bombs, '*' the colour bomb, '_' an empty cell, '.' no cell.
#pragma once

#include <array>
#include <string>

#include "BoardRules.h"

namespace temko::testing {

// Turns boards typed as text into grids of cell ids and back, so a board can be written and
// compared as strings. Both directions share one layout: from the first id, four runs of six
// colours follow each other, while the colour bomb, the empty cell and no cell have ids of their
// own. Grids are indexed [x][y], the strings [y][x].
constexpr int kTestFirstGid = 29;

inline int gidOfChar(char c) {
    if (c >= 'a' && c <= 'f') return kTestFirstGid + (c - 'a');
    if (c >= 'A' && c <= 'F') return kTestFirstGid + 6 + (c - 'A');
    if (c >= 'g' && c <= 'l') return kTestFirstGid + 12 + (c - 'g');
    if (c >= 'G' && c <= 'L') return kTestFirstGid + 18 + (c - 'G');
    if (c == '*') return kColourBombGid;
    if (c == '_') return kEmptyCellGid;
    return kNoCellGid;
}

inline char charOfGid(int gid) {
    if (gid == kColourBombGid) return '*';
    if (gid == kEmptyCellGid) return '_';
    // For 'C', id 37, the offset is 8: 8 % 6 gives colour 2 and 8 / 6 gives case 1.
    int offset = gid - kTestFirstGid;
    if (offset < 0 || offset >= 24) return '.';
    int colour = offset % 6;
    switch (offset / 6) {
        case 0:
            return static_cast<char>('a' + colour);
        case 1:
            return static_cast<char>('A' + colour);
        case 2:
            return static_cast<char>('g' + colour);
        default:
            return static_cast<char>('G' + colour);
    }
}

struct TextBoard {
    BoardGrid mask;
    BoardGrid ids;
};

inline TextBoard parseBoard(const std::array<std::string, 9>& rows) {
    TextBoard b;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            // A row shorter than nine is filled up with '.', so "abc" has no cells from x = 3 on.
            char c = x < static_cast<int>(rows[y].size()) ? rows[y][x] : '.';
            b.ids[x][y] = gidOfChar(c);
            b.mask[x][y] = c == '.' ? 0 : 1;
        }
    }
    return b;
}

inline std::array<std::string, 9> printBoard(const BoardGrid& ids) {
    std::array<std::string, 9> rows;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) rows[y] += charOfGid(ids[x][y]);
    }
    return rows;
}

}  // namespace temko::testing
