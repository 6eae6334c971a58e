// An accelerating fall: the node starts slowly and gathers speed like a dropped
// candy, arriving exactly at its end at the end of the duration.
#pragma once

#include "engine/core/action.h"
#include "engine/core/types.h"

namespace temko {

class GravityBy : public engine::IntervalAction {
  public:
    // Falls by `displacement` points over `duration` seconds; autoreleased.
    static GravityBy* create(float duration, engine::Vec2 displacement);
    bool init(float duration, engine::Vec2 displacement);

    void startWithTarget(engine::Node* target) override;
    // Places the node at start + displacement * t^2.
    void update(float t) override;
    GravityBy* clone() const override;
    // A plain linear move back by the displacement over the same duration.
    engine::IntervalAction* reverse() const override;

  protected:
    engine::Vec2 displacement_;
    engine::Vec2 start_;
};

class GravityTo : public GravityBy {
  public:
    // Falls to `position` (parent's points) over `duration` seconds; autoreleased.
    static GravityTo* create(float duration, engine::Vec2 position);
    bool initWithEnd(float duration, engine::Vec2 position);

    // The displacement is measured from wherever the node is when the fall starts.
    void startWithTarget(engine::Node* target) override;
    GravityTo* clone() const override;
    // Null: a fall to a point has no reverse.
    engine::IntervalAction* reverse() const override;

  private:
    engine::Vec2 end_;
};

}  // namespace temko
