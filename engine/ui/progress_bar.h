// A bar that shows part of a sprite's picture: at 0 % nothing, at 100 % all of
// it. The midpoint and change rate choose the direction; midpoint (0, y) with
// change rate (1, 0) fills from the left edge to the right. ProgressTo drives it.
#pragma once

#include "engine/core/action.h"
#include "engine/core/node.h"
#include "engine/ui/sprite.h"

namespace engine {

class ProgressBar : public Node, public ProgressTarget {
  public:
    // Only bars are drawn; the kind is kept for callers that set it.
    enum class Type { Bar };

    // A bar showing `sprite`'s picture (retained, not added as a child); null without one.
    static ProgressBar* create(Sprite* sprite);
    // Takes the sprite's content size; false without a sprite.
    bool initWithSprite(Sprite* sprite);

    // The kind of bar (only bars exist).
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Where the shown part grows from, as fractions of the bar (0..1 each).
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    // How much each axis takes part in the growth: (1, 0) horizontal, (0, 1) vertical.
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return rate_; }
    // The shown part in percent, clamped to 0..100.
    void setPercentage(float percent) override;
    float getPercentage() const override { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }
    // Shows another sprite's picture (null is ignored).
    void setSprite(Sprite* sprite);

    // The shown part as fractions of the bar: x and y from the bottom-left corner.
    Rect shownFraction() const;

    // The shown part of the sprite's texture rectangle as one quad.
    void draw(Renderer& renderer, const AffineTransform& world, float opacity) override;
    const char* kind() const override { return "progress"; }
    // "picture percent%", for example "images/jdt1.png 40%".
    std::string describe() const override;

  protected:
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
    template <class T, class... Params, class... Args>
    friend T* createObject(bool (T::*init)(Params...), Args&&... args);
    ProgressBar() = default;

  private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.f, 1.f};
    float percentage_ = 0.f;
};

}  // namespace engine
