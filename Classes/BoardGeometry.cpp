// Where cells sit on screen: the board is centred on its widest row and tallest
// column in the 480 x 800 design frame, then stretched by the screen's scale.
#include <algorithm>

#include "BoardRules.h"
#include "DesignFrame.h"

namespace temko::board {
namespace {

// Whole points, so the board's origin lands on a whole point as well.
constexpr int kFrameWidth = static_cast<int>(kDesignWidth);
constexpr int kFrameHeight = static_cast<int>(kDesignHeight);

// Cells from the first to the last used one of a line; negative when the line has none.
int usedSpan(const BoardGrid& ids, bool alongRow, int line) {
    auto used = [&](int i) { return alongRow ? ids[i][line] != 0 : ids[line][i] != 0; };
    int before = 0;
    while (before < kBoardSize && !used(before)) ++before;
    int after = 0;
    while (after < kBoardSize && !used(kBoardSize - 1 - after)) ++after;
    return kBoardSize - before - after;
}

}  // namespace

Geometry measureBoard(const BoardGrid& ids) {
    Geometry g;
    g.widestRow = usedSpan(ids, true, 0);
    g.tallestColumn = usedSpan(ids, false, 0);
    for (int i = 1; i < kBoardSize; ++i) {
        if (usedSpan(ids, true, i) > g.widestRow) g.widestRow = usedSpan(ids, true, i);
        if (usedSpan(ids, false, i) > g.tallestColumn) g.tallestColumn = usedSpan(ids, false, i);
    }
    g.originX = static_cast<float>((kFrameWidth - g.widestRow * kTileSize) / 2);
    g.originY = static_cast<float>((kFrameHeight - g.tallestColumn * kTileSize) / 2);

    g.firstUsedColumn = 0;
    while (g.firstUsedColumn < kBoardSize - 1 && usedSpan(ids, false, g.firstUsedColumn) <= 0) {
        ++g.firstUsedColumn;
    }
    int lastUsedColumn = kBoardSize - 1;
    while (lastUsedColumn > 0 && usedSpan(ids, false, lastUsedColumn) <= 0) --lastUsedColumn;
    int firstUsedRow = 0;
    while (firstUsedRow < kBoardSize - 1 && usedSpan(ids, true, firstUsedRow) <= 0) ++firstUsedRow;
    int lastUsedRow = kBoardSize - 1;
    while (lastUsedRow > 0 && usedSpan(ids, true, lastUsedRow) <= 0) --lastUsedRow;
    g.emptyBottomRows = kBoardSize - 1 - lastUsedRow;
    g.columnSpan = std::max(g.widestRow, lastUsedColumn - g.firstUsedColumn + 1);
    g.rowSpan = std::max(g.tallestColumn, lastUsedRow - firstUsedRow + 1);
    return g;
}

Point tilePoint(const Geometry& g, float scaleX, float scaleY, int x, int y) {
    return {(g.originX + static_cast<float>((x - g.firstUsedColumn) * kTileSize)) * scaleX,
            (g.originY + static_cast<float>((kBoardSize - 1 - y - g.emptyBottomRows) * kTileSize)) *
                scaleY};
}

TilePostion tilePostion(const Geometry& g, float scaleX, float scaleY, Point p) {
    int column = static_cast<int>((p.x - g.originX * scaleX) / (scaleX * kTileSize));
    int row = static_cast<int>((p.y - g.originY * scaleY) / (scaleY * kTileSize));
    return {column + g.firstUsedColumn, kBoardSize - 1 - (row + g.emptyBottomRows)};
}

bool pointOnBoard(const Geometry& g, float scaleX, float scaleY, Point p) {
    float left = g.originX * scaleX;
    float right = (g.originX + static_cast<float>(g.columnSpan * kTileSize)) * scaleX;
    float bottom = g.originY * scaleY;
    float top = (g.originY + static_cast<float>(g.rowSpan * kTileSize)) * scaleY;
    return !(p.x < left || p.x > right || p.y < bottom || p.y > top);
}

}  // namespace temko::board
