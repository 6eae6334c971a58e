// A picture on screen: one textured quad showing a rectangle of a texture,
// tinted by the node's colour and faded by its cascaded opacity.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite : public Node {
  public:
    // A sprite with no picture (draws nothing until given a texture).
    static Sprite* create() { return createObject<Sprite>(); }
    // The whole picture of a content file; null (logged once per file) if it cannot be read.
    static Sprite* create(const std::string& file);
    // A rectangle of a picture, in texture pixels from its top left.
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    // Centre anchor, no picture.
    bool init() override;
    // The init steps of the create functions above; false if there is no picture.
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture* texture, const Rect& rect);

    // Shows the whole of another texture (retained); the content size follows.
    void setTexture(Texture* texture);
    // Shows the whole of another picture file; false (keeping the old one) if it cannot be read.
    bool setTexture(const std::string& file);
    Texture* getTexture() const { return texture_.get(); }
    // The shown rectangle in texture pixels (origin top left); the content size becomes its size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    // Mirrors the picture left-right / top-bottom within its rectangle.
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    // Alpha blending (default) or additive light.
    void setBlendMode(BlendMode mode);
    BlendMode getBlendMode() const { return blend_; }

    // One quad of the texture rectangle over the content size, tinted and faded.
    void draw(Renderer& renderer, const AffineTransform& world, float opacity) override;
    const char* kind() const override { return "sprite"; }
    // The picture's content file name.
    std::string describe() const override;

    // The content name of a texture (its path relative to the resource root).
    static std::string contentName(const Texture* texture);

  protected:
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
    template <class T, class... Params, class... Args>
    friend T* createObject(bool (T::*init)(Params...), Args&&... args);
    Sprite() = default;
    ~Sprite() override;

    // Fills `quad` with the corners of `local` (a rectangle of the node's space) and its colour.
    void makeQuad(Quad& quad, const AffineTransform& world, const Rect& local, float opacity) const;

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
