// The world map's arithmetic: stored progress within the 100 levels, the scroll that
// centres a level and its clamps, and the token's path.
#include <gtest/gtest.h>

#include "MapProgress.h"

namespace temko {
namespace {

using namespace map_progress;

// A finished level runs from 0, nothing passed yet, to 100, while a current level starts at 1. So
// a stored 0 is kept as finished but becomes 1 as current, with changed set. The flag must stay
// false for a value already in range, such as 57.
TEST(MapProgress, StoredLevelsOutsideTheMapAreBroughtIn) {
    struct Case {
        int stored;
        Clamped finished, current;
    };
    const Case cases[] = {
        {-3, {0, true}, {1, true}},
        {0, {0, false}, {1, true}},
        {1, {1, false}, {1, false}},
        {57, {57, false}, {57, false}},
        {100, {100, false}, {100, false}},
        {101, {100, true}, {100, true}},
        {2000000000, {100, true}, {100, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(finishedLevel(c.stored).value, c.finished.value) << c.stored;
        EXPECT_EQ(finishedLevel(c.stored).changed, c.finished.changed) << c.stored;
        EXPECT_EQ(currentLevel(c.stored).value, c.current.value) << c.stored;
        EXPECT_EQ(currentLevel(c.stored).changed, c.current.changed) << c.stored;
    }
}

TEST(MapProgress, FocusScrollCentresTheLevelOrStopsExactlyAtTheClamps) {
    struct Case {
        int level;
        float sx, sy;
        float x0, y0;
    };
    // At scale 1 the view is 480 by 800, so centring means 240 - x and 400 - y. Level 24 at (1037,
    // 864) gives -797, which stops at -720, and -464, which stands.
    const Case cases[] = {
        {1, 1.f, 1.f, 0.f, 0.f},             // (215, 207): bottom-left corner
        {24, 1.f, 1.f, -720.f, -464.f},      // (1037, 864): right edge, centred in y
        {12, 1.f, 1.f, -211.f, -157.f},      // (451, 557): centred both ways
        {95, 1.f, 1.f, -720.f, -3166.f},     // (1073, 3566)
        {98, 1.f, 1.f, -384.f, -3200.f},     // (624, 3726): top edge
        {100, 1.f, 1.f, -148.f, -3200.f},    // (388, 3681)
        {100, 1.5f, 1.5f, -222.f, -4800.f},  // a larger screen keeps the clamp at -3200 sy
        {24, 0.75f, 0.75f, -540.f, -348.f},
    };
    for (const Case& c : cases) {
        // The view grows with the map's scale, so each result is the scale 1 result times the
        // scale: level 100 goes from (-148, -3200) to (-222, -4800) at 1.5.
        Origin o = originCentring(nodeOf(c.level), c.sx, c.sy, 480.f * c.sx, 800.f * c.sy);
        EXPECT_FLOAT_EQ(o.x, c.x0) << "level " << c.level << " at " << c.sx;
        EXPECT_FLOAT_EQ(o.y, c.y0) << "level " << c.level << " at " << c.sx;
        // Clamping a centred origin again must change nothing, or the map would shift on the first
        // drag.
        EXPECT_FLOAT_EQ(clampX(o.x, c.sx), o.x);
        EXPECT_FLOAT_EQ(clampY(o.y, c.sy), o.y);
    }
}

TEST(MapProgress, ScrollClamps) {
    // The limits scale too: -720 becomes -1440 at scale 2, and -3200 becomes -1600 at 0.5.
    EXPECT_FLOAT_EQ(clampX(50.f, 1.f), 0.f);
    EXPECT_FLOAT_EQ(clampX(-5000.f, 1.f), -720.f);
    EXPECT_FLOAT_EQ(clampX(-5000.f, 2.f), -1440.f);
    EXPECT_FLOAT_EQ(clampX(-300.f, 1.f), -300.f);
    EXPECT_FLOAT_EQ(clampY(10.f, 1.f), 0.f);
    EXPECT_FLOAT_EQ(clampY(-99999.f, 1.f), -3200.f);
    EXPECT_FLOAT_EQ(clampY(-99999.f, 0.5f), -1600.f);
}

TEST(MapProgress, WalkPathHopsNodeByNode) {
    // The path leaves out the node it sets off from and includes its goal, so from 0, the start
    // point, to 1 there is a single hop.
    std::vector<MapPoint> fresh = walkPath(0, 1);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].x, 215);
    EXPECT_EQ(fresh[0].y, 207);
    EXPECT_EQ(nodeOf(0).x, kStartPoint.x);

    std::vector<MapPoint> three = walkPath(9, 12);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].x, 689);  // level 10
    EXPECT_EQ(three[2].x, 451);  // level 12
    // A goal at or behind the start gives an empty path, never a walk backwards.
    EXPECT_TRUE(walkPath(5, 5).empty());
    EXPECT_TRUE(walkPath(7, 3).empty());
    EXPECT_EQ(walkPath(99, 250).size(), 1u) << "no node past level 100";
}

}  // namespace
}  // namespace temko
