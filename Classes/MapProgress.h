// The world map's arithmetic, with no engine: the stored progress brought within the
// map's 100 levels, the scroll limits and the scroll that centres a level, and the
// path the player token walks from one level's node to another's.
//
// The map is 1200 x 4000 design units seen through the 480 x 800 design frame; its
// scroll origin (where its bottom-left corner sits on the screen) stays within
// [-720 sx, 0] x [-3200 sy, 0].
#pragma once

#include <vector>

#include "MapLevelPositions.h"

namespace temko::map_progress {

constexpr int kLevels = 100;
constexpr float kMapWidth = 1200.f;
constexpr float kMapHeight = 4000.f;
constexpr float kViewWidth = 480.f;
constexpr float kViewHeight = 800.f;
// Where the road begins, below level 1: the token stands here before any level is open.
constexpr MapPoint kStartPoint{100, 172};

struct Clamped {
    int value = 0;
    bool changed = false;  // the stored value was outside the range
};
// The highest level passed, within 0-100.
Clamped finishedLevel(int stored);
// The level last played, within 1-100.
Clamped currentLevel(int stored);

// A level's node (1-100), or the start point for level 0.
MapPoint nodeOf(int level);

struct Origin {
    float x = 0.f, y = 0.f;
};
float clampX(float x, float sx);
float clampY(float y, float sy);
// The scroll origin that centres the point where the map allows, for a visible area of
// width x height points (x truncated to whole design units first, as the level table is).
Origin originCentring(MapPoint point, float sx, float sy, float width, float height);

// The nodes the token passes through on its way from one level to a later one, one
// hop each, ending on `to`'s node (empty when `to` is not after `from`). Level 0 is
// the map's start point.
std::vector<MapPoint> walkPath(int from, int to);

}  // namespace temko::map_progress
