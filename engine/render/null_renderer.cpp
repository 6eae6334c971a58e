/*
 * Keeps each submitted quad as a copy of its values until the next beginFrame or clear, so a
 * finished frame can still be read back.
 */
#include "engine/render/null_renderer.h"

#include "engine/render/texture.h"

namespace engine {

void NullRenderer::beginFrame() {
    quads_.clear();
    ++framesBegun_;
}

void NullRenderer::drawQuad(const Quad& quad) {
    DrawnQuad drawn;
    // The name is copied, not the texture pointer, so a record stays readable after its texture is
    // gone.
    if (quad.texture) drawn.texture = quad.texture->path();
    drawn.source = quad.source;
    drawn.opacity = quad.color.a;
    drawn.color = quad.color;
    for (int i = 0; i < 4; ++i) drawn.corners[i] = quad.corners[i];
    drawn.blend = quad.blend;
    drawn.clipped = quad.clipped;
    drawn.clip = quad.clip;
    quads_.push_back(std::move(drawn));
}

std::vector<std::string> NullRenderer::textureOrder() const {
    std::vector<std::string> names;
    names.reserve(quads_.size());
    for (const DrawnQuad& q : quads_) names.push_back(q.texture);
    return names;
}

}  // namespace engine
