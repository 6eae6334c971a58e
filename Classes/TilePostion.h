// A board cell and the kinds of candy a cell can hold.
#pragma once

#include <cstdint>

namespace temko {

// Column x (0-8, left to right) and row y (0-8, row 0 at the top, as in the level file).
struct TilePostion {
    int32_t x = 0;
    int32_t y = 0;

    constexpr TilePostion() = default;
    constexpr TilePostion(int32_t column, int32_t row) : x(column), y(row) {}
    // Touch points arrive as floats; cells are their truncated values.
    constexpr TilePostion(float column, float row)
        : x(static_cast<int32_t>(column)), y(static_cast<int32_t>(row)) {}

    constexpr bool operator==(const TilePostion&) const = default;
};

enum tagCandyTileType {
    kCandyTileTypeNormal = 0,
    kCandyTileTypeXLine = 1,
    kCandyTileTypeYLine = 2,
    kCandyTileTypeSingleBomb = 3,
    kCandyTileTypeAllBomb = 4,
};

}  // namespace temko
