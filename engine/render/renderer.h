// The drawing back-end interface. Nodes emit textured quads in drawing order;
// back-ends batch consecutive quads that share a texture and blend mode.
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
};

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
