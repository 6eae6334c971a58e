#include "engine/core/clip_node.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Passes quads on to the real renderer with the clip narrowed to this node's rectangle.
class ClippedRenderer final : public Renderer {
  public:
    ClippedRenderer(Renderer& target, const Rect& clip, const ClippedRenderer* outer)
        : target_(target), clip_(clip), outer_(outer) {}
    void beginFrame() override { target_.beginFrame(); }
    void drawQuad(const Quad& quad) override {
        Quad clipped = quad;
        narrow(clipped);
        target_.drawQuad(clipped);
    }
    void endFrame() override { target_.endFrame(); }
    Size frameSize() const override { return target_.frameSize(); }

    void narrow(Quad& quad) const {
        quad.clip = quad.clipped ? intersectRects(quad.clip, clip_) : clip_;
        quad.clipped = true;
    }
    Renderer& target() const { return target_; }
    // The clipping renderer this one's node is drawn into, or null.
    const ClippedRenderer* outer() const { return outer_; }

  private:
    Renderer& target_;
    Rect clip_;
    const ClippedRenderer* outer_;
};

// The clipping renderer of the clipping node being visited now (the innermost one), or
// null outside every clipping node. Nodes are visited on the main thread only.
const ClippedRenderer* g_visiting = nullptr;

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

void drawQuadInPlace(Renderer& renderer, Quad& quad) {
    // Each clipping level the renderer belongs to narrows the clip, innermost first, as the
    // chain of clipping renderers would.
    Renderer* to = &renderer;
    for (const ClippedRenderer* c = g_visiting; c && to == c; c = c->outer()) {
        c->narrow(quad);
        to = &c->target();
    }
    to->drawQuad(quad);
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                         float parentOpacity) {
    if (!isVisible()) return;
    const AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    // An outer clipping renderer is only known as one when it is the one being visited.
    const ClippedRenderer* outer = &renderer == g_visiting ? g_visiting : nullptr;
    ClippedRenderer clipped(renderer, boundsInWorld(getClipRect(), world), outer);
    struct Visiting {
        const ClippedRenderer* saved = g_visiting;
        explicit Visiting(const ClippedRenderer* now) { g_visiting = now; }
        ~Visiting() { g_visiting = saved; }
    } visiting(&clipped);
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
