// Where the game's frame sits in a window or surface of any size: scaled to fit whole,
// centred, with bars on the two sides that are too long. A touch maps through it: a
// point in the bars touches nothing, a point in the picture lands on its design point.
// The desktop window and the phone's touch hooks share it.
#pragma once

#include <optional>

#include "engine/core/types.h"

namespace engine {

struct Letterbox {
    // The picture in window (or surface) pixels (origin top left, y down).
    int x = 0, y = 0, width = 0, height = 0;
    float scale = 1.f;  // window pixels per design point
    Size design;

    // The largest picture of `design`'s proportions that fits `windowWidth` x `windowHeight`.
    static Letterbox fit(int windowWidth, int windowHeight, Size design);

    bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // The design point (origin bottom left, y up) under a window pixel; null in the bars.
    std::optional<Vec2> toDesign(int px, int py) const;
    // The same, with a pixel in the bars taken to the nearest edge of the picture (a finger
    // that went down in the picture and slid off it).
    Vec2 toDesignClamped(int px, int py) const;
};

}  // namespace engine
