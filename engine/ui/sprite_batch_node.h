// A node that holds a texture for the sprites made from it (digit strips, candy
// sheets). Its children draw as usual; consecutive sprites of one texture are
// batched by the renderer anyway, so the node itself draws nothing.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteBatchNode : public Node {
  public:
    // A holder of a picture file's texture; null (logged once per file) if it cannot be read.
    // `capacity` is accepted for callers that size their batches; it changes nothing.
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture* texture);

    // Holds `texture` (retained); false without one.
    bool initWithTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // Holds another texture (null is ignored).
    void setTexture(Texture* texture);

    const char* kind() const override { return "batch"; }
    // The picture's content file name.
    std::string describe() const override;

  protected:
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
    template <class T, class... Params, class... Args>
    friend T* createObject(bool (T::*init)(Params...), Args&&... args);
    SpriteBatchNode() = default;
    ~SpriteBatchNode() override;

  private:
    RefPtr<Texture> texture_;
};

}  // namespace engine
