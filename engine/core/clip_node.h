// A node whose subtree is drawn only inside a rectangle, so pieces that move past
// an edge (a candy falling in from above, a beam across the board) never show
// over what lies around it.
//
// The rectangle is in the node's own space, like its children's positions: it
// moves and scales with the node. In the world it is the axis-aligned bounds of
// the rectangle under the node's transform (a turned clipping node clips to the
// box around its turned rectangle). Clips nest: below an outer clipping node a
// quad shows only where both rectangles overlap.
//
// Every quad drawn below the node carries the clip to the renderer (Quad::clip),
// so each back-end honours it in its own way; equal clips keep a batch together.
// The node hands its children a renderer that sets the clip on the quads passing
// through; drawQuadInPlace spares those that can take it in place a copy.
#pragma once

#include "engine/core/node.h"
#include "engine/render/renderer.h"

namespace engine {

class ClippingNode : public Node {
  public:
    // Clips to the node's own rectangle (0, 0, content size) until a rectangle is set.
    static ClippingNode* create() { return createObject<ClippingNode>(); }
    // Clips to `rect` in the node's own space.
    static ClippingNode* create(const Rect& rect);

    // The rectangle to clip to, in the node's own space.
    void setClipRect(const Rect& rect);
    Rect getClipRect() const;
    // The clip in world space (design points, y up) as drawn, before any outer clip.
    Rect getWorldClipRect() const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               float parentOpacity) override;
    const char* kind() const override { return "clip"; }
    std::string describe() const override;

  protected:
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
    ClippingNode() = default;

  private:
    bool hasRect_ = false;
    Rect rect_;
};

// The world-space bounds of `rect` (a rectangle of some node's space) under `toWorld`.
Rect boundsInWorld(const Rect& rect, const AffineTransform& toWorld);

// Draws `quad` as renderer.drawQuad(quad) would, for draw functions that build a quad for
// this call alone: below a clipping node the clip is written into `quad` itself and the quad
// goes straight to the renderer underneath, instead of each clipping level copying it.
// `quad` may come back with its clip set.
void drawQuadInPlace(Renderer& renderer, Quad& quad);

}  // namespace engine
