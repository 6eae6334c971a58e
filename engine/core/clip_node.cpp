#include "engine/core/clip_node.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Passes quads on to the real renderer with the clip narrowed to this node's rectangle.
class ClippedRenderer final : public Renderer {
  public:
    ClippedRenderer(Renderer& target, const Rect& clip) : target_(target), clip_(clip) {}
    void beginFrame() override { target_.beginFrame(); }
    void drawQuad(const Quad& quad) override {
        Quad clipped = quad;
        clipped.clip = quad.clipped ? intersectRects(quad.clip, clip_) : clip_;
        clipped.clipped = true;
        target_.drawQuad(clipped);
    }
    void endFrame() override { target_.endFrame(); }
    Size frameSize() const override { return target_.frameSize(); }

  private:
    Renderer& target_;
    Rect clip_;
};

}  // namespace

Rect boundsInWorld(const Rect& rect, const AffineTransform& toWorld) {
    const Vec2 corners[4] = {
        toWorld.apply({rect.minX(), rect.minY()}), toWorld.apply({rect.maxX(), rect.minY()}),
        toWorld.apply({rect.maxX(), rect.maxY()}), toWorld.apply({rect.minX(), rect.maxY()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

ClippingNode* ClippingNode::create(const Rect& rect) {
    ClippingNode* node = create();
    if (node) node->setClipRect(rect);
    return node;
}

void ClippingNode::setClipRect(const Rect& rect) {
    if (hasRect_ && rect == rect_) return;
    hasRect_ = true;
    rect_ = rect;
    markDirty();
}

Rect ClippingNode::getClipRect() const {
    if (hasRect_) return rect_;
    const Size size = getContentSize();
    return Rect(0.f, 0.f, size.width, size.height);
}

Rect ClippingNode::getWorldClipRect() const {
    return boundsInWorld(getClipRect(), getNodeToWorldTransform());
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                         float parentOpacity) {
    if (!isVisible()) return;
    const AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    ClippedRenderer clipped(renderer, boundsInWorld(getClipRect(), world));
    Node::visit(clipped, parentToWorld, parentOpacity);
}

std::string ClippingNode::describe() const {
    const Rect r = getClipRect();
    char text[96];
    std::snprintf(text, sizeof text, "%g,%g %gx%g", r.minX(), r.minY(), r.size.width,
                  r.size.height);
    return text;
}

}  // namespace engine
