/*
 * Turns stored progress and map points into numbers the map screen can use: levels forced into
 * range, nodes looked up by level, and scroll origins held at the map's edges.
 */
#include "MapProgress.h"

#include <algorithm>

namespace temko::map_progress {

Clamped finishedLevel(int stored) {
    int value = std::clamp(stored, 0, kLevels);
    return {value, value != stored};
}

Clamped currentLevel(int stored) {
    int value = std::clamp(stored, 1, kLevels);
    return {value, value != stored};
}

MapPoint nodeOf(int level) {
    if (level < 1) return kStartPoint;
    // The table starts at index 0, so level 1 reads entry 0; a level above 100 shares the last
    // node.
    return kMapLevelPositions[std::min(level, kLevels) - 1];
}

float clampX(float x, float sx) { return std::clamp(x, -(kMapWidth - kViewWidth) * sx, 0.f); }

float clampY(float y, float sy) { return std::clamp(y, -(kMapHeight - kViewHeight) * sy, 0.f); }

Origin originCentring(MapPoint point, float sx, float sy, float width, float height) {
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    Origin o;
    // Near an edge the origin stops there instead of centring. With sx 1 and width 480, x 100
    // gives 0, x 1100 gives 480 - 1200 = -720, and x 600 gives 240 - 600 = -360.
    if (x * sx < width / 2) {
        o.x = 0.f;
    } else if ((kMapWidth - x) * sx < width / 2) {
        o.x = -(kMapWidth - kViewWidth) * sx;
    } else {
        o.x = (kViewWidth / 2 - x) * sx;
    }
    if (y * sy < height / 2) {
        o.y = 0.f;
    } else if ((kMapHeight - y) * sy < height / 2) {
        o.y = -(kMapHeight - kViewHeight) * sy;
    } else {
        o.y = (kViewHeight / 2 - y) * sy;
    }
    return o;
}

std::vector<MapPoint> walkPath(int from, int to) {
    from = std::clamp(from, 0, kLevels);
    to = std::clamp(to, 0, kLevels);
    std::vector<MapPoint> path;
    for (int level = from + 1; level <= to; ++level) path.push_back(nodeOf(level));
    return path;
}

}  // namespace temko::map_progress
