// The drawing back-end interface. Nodes emit textured quads in drawing order;
// back-ends batch consecutive quads that share a texture, blend mode and clip.
#pragma once

#include "engine/core/types.h"

namespace engine {

class Texture;

enum class BlendMode { Alpha, Additive };

struct Quad {
    // Null draws a solid colour.
    const Texture* texture = nullptr;
    // Source rectangle in texture pixels, origin at the picture's top left.
    Rect source;
    // World-space corners in design points: bottom-left, bottom-right, top-right, top-left.
    Vec2 corners[4];
    // Tint and opacity; 255s draw the picture as it is.
    Color4B color;
    BlendMode blend = BlendMode::Alpha;
    // When set, only the part of the quad inside `clip` (world design points, y up) is drawn;
    // a clipping node sets it for everything below it (see engine/core/clip_node.h).
    bool clipped = false;
    Rect clip;
};

// The overlap of two rectangles; an empty rectangle (zero size) at the first's origin when
// they do not meet.
constexpr Rect intersectRects(const Rect& a, const Rect& b) {
    const float x0 = a.minX() > b.minX() ? a.minX() : b.minX();
    const float y0 = a.minY() > b.minY() ? a.minY() : b.minY();
    const float x1 = a.maxX() < b.maxX() ? a.maxX() : b.maxX();
    const float y1 = a.maxY() < b.maxY() ? a.maxY() : b.maxY();
    if (!(x1 > x0 && y1 > y0)) return Rect(a.origin.x, a.origin.y, 0.f, 0.f);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Clears the frame to the background colour.
    virtual void beginFrame() = 0;
    virtual void drawQuad(const Quad& quad) = 0;
    // Flushes batched quads and presents the frame.
    virtual void endFrame() = 0;
    // Size of the drawing surface in design points.
    virtual Size frameSize() const = 0;
};

}  // namespace engine
