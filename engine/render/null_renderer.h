// A renderer that draws nothing and remembers what it was asked to draw, in
// order, so logic-only runs cost nothing and tests can check what a frame shows.
#pragma once

#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class NullRenderer : public Renderer {
  public:
    // One quad as it would have been drawn.
    struct DrawnQuad {
        // The texture's file (or generated name); empty for a solid colour.
        std::string texture;
        Rect source;
        uint8_t opacity = 255;
        Color4B color;
        Vec2 corners[4];
        BlendMode blend = BlendMode::Alpha;
        // The clip the quad was drawn under (world design points), when it had one.
        bool clipped = false;
        Rect clip;
    };

    explicit NullRenderer(Size frameSize = Size(480.f, 800.f)) : frameSize_(frameSize) {}

    // Starts a new frame: the quads of the previous one are forgotten.
    void beginFrame() override;
    // Records the quad.
    void drawQuad(const Quad& quad) override;
    void endFrame() override { ++framesEnded_; }
    Size frameSize() const override { return frameSize_; }
    void setFrameSize(Size size) { frameSize_ = size; }

    // Quads of the current (or last finished) frame, in drawing order.
    const std::vector<DrawnQuad>& quads() const { return quads_; }
    // Texture names of the current frame's quads in order (empty strings for solid colours).
    std::vector<std::string> textureOrder() const;
    void clear() { quads_.clear(); }
    unsigned framesBegun() const { return framesBegun_; }
    unsigned framesEnded() const { return framesEnded_; }

  private:
    Size frameSize_;
    std::vector<DrawnQuad> quads_;
    unsigned framesBegun_ = 0;
    unsigned framesEnded_ = 0;
};

}  // namespace engine
