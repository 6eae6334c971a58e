/*
 * Places the picture once in `fit`; the mapping methods then subtract its corner, divide by the
 * scale and flip y to get design points.
 */
#include "engine/platform/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fit(int windowWidth, int windowHeight, Size design) {
    Letterbox box;
    box.design = design;
    // The box returned here has zero width and height, so it contains no pixel.
    if (windowWidth <= 0 || windowHeight <= 0 || design.width <= 0 || design.height <= 0) {
        return box;
    }
    // The tighter side decides. A 320 x 480 design in a 1000 x 500 window takes min(3.125, 1.04) =
    // 1.04, giving a 333 x 500 picture at x = 333, y = 0.
    box.scale = std::min(windowWidth / design.width, windowHeight / design.height);
    box.width = std::clamp(static_cast<int>(std::lround(design.width * box.scale)), 1, windowWidth);
    box.height =
        std::clamp(static_cast<int>(std::lround(design.height * box.scale)), 1, windowHeight);
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

std::optional<Vec2> Letterbox::toDesign(int px, int py) const {
    if (!contains(px, py)) return std::nullopt;
    return toDesignClamped(px, py);
}

Vec2 Letterbox::toDesignClamped(int px, int py) const {
    float designX = static_cast<float>(px - x) / scale;
    float designY = static_cast<float>(py - y) / scale;
    designX = std::clamp(designX, 0.f, design.width);
    designY = std::clamp(designY, 0.f, design.height);
    return {designX, design.height - designY};
}

}  // namespace engine
