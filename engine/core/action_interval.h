// Actions spread over time: moves, jumps, scales, rotations, fades, tints,
// delays and progress. Durations are in seconds, positions in the parent's points,
// angles in degrees clockwise, opacity 0..255, percentages 0..100.
#pragma once

#include <cstdint>

#include "engine/core/action.h"
#include "engine/core/types.h"

namespace engine {

// Moves the node by `delta`. Moves by that run together on one node add up.
class MoveBy : public IntervalAction {
  public:
    static MoveBy* create(float duration, Vec2 delta);
    bool init(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

  protected:
    Vec2 delta_, start_, previous_;
    bool stacks_ = true;
};

// Moves the node to `position`, arriving there exactly.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, Vec2 position);
    bool init(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    // A move to a point has no reverse: null.
    MoveTo* reverse() const override;

  private:
    Vec2 end_;
};

// Moves the node by `delta` while hopping `jumps` times to `height` points above the straight path.
class JumpBy : public IntervalAction {
  public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    bool init(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

  protected:
    Vec2 delta_, start_, previous_;
    float height_ = 0.f;
    int jumps_ = 1;
    bool stacks_ = true;
};

// Jumps to `position`, arriving there exactly.
class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    bool init(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    // Null: a jump to a point has no reverse.
    JumpTo* reverse() const override;

  private:
    Vec2 end_;
};

// Scales the node to the given x and y scales.
class ScaleTo : public IntervalAction {
  public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    // Null: a scale to a value has no reverse.
    ScaleTo* reverse() const override;

  protected:
    float endX_ = 1.f, endY_ = 1.f, startX_ = 1.f, startY_ = 1.f;
};

// Multiplies the node's x and y scales by the given factors.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float factor) {
        return create(duration, factor, factor);
    }
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

  private:
    float factorX_ = 1.f, factorY_ = 1.f;
};

// Turns the node to `degrees` (clockwise) the short way round.
class RotateTo : public IntervalAction {
  public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    // Null: a rotation to an angle has no reverse.
    RotateTo* reverse() const override;

  private:
    float end_ = 0.f, start_ = 0.f, delta_ = 0.f;
};

// Turns the node by `degrees` (clockwise; negative turns anticlockwise).
class RotateBy : public IntervalAction {
  public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

  private:
    float delta_ = 0.f, start_ = 0.f;
};

// Changes the node's opacity from its current value to `opacity`.
class FadeTo : public IntervalAction {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    // Null: a fade to a value has no reverse.
    FadeTo* reverse() const override;

  protected:
    uint8_t from_ = 255, to_ = 255;
};

// Fades from fully transparent to fully opaque (whatever the opacity was before).
class FadeIn : public IntervalAction {
  public:
    static FadeIn* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float t) override;
    FadeIn* clone() const override;
    IntervalAction* reverse() const override;  // a FadeOut
};

// Fades from fully opaque to fully transparent (whatever the opacity was before).
class FadeOut : public IntervalAction {
  public:
    static FadeOut* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float t) override;
    FadeOut* clone() const override;
    IntervalAction* reverse() const override;  // a FadeIn
};

// Changes the node's tint to `color`.
class TintTo : public IntervalAction {
  public:
    static TintTo* create(float duration, Color3B color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, Color3B{r, g, b});
    }
    bool init(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    // Null: a tint to a colour has no reverse.
    TintTo* reverse() const override;

  private:
    Color3B from_, to_;
};

// Adds the signed amounts to the node's tint channels (results kept within 0..255).
class TintBy : public IntervalAction {
  public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    bool init(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

  private:
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B from_;
};

// Waits.
class DelayTime : public IntervalAction {
  public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Moves a progress target's percentage from its current value to `percent`.
// On a node that is not a ProgressTarget it logs once at start and does nothing.
class ProgressTo : public IntervalAction {
  public:
    static ProgressTo* create(float duration, float percent);
    bool init(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;
    // Null: a progress to a value has no reverse.
    ProgressTo* reverse() const override;

  protected:
    float from_ = 0.f, to_ = 0.f;
    ProgressTarget* bar_ = nullptr;
};

// Moves a progress target's percentage from `from` to `to`.
class ProgressFromTo : public ProgressTo {
  public:
    static ProgressFromTo* create(float duration, float from, float to);
    bool init(float duration, float from, float to);
    void startWithTarget(Node* target) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

  private:
    float fixedFrom_ = 0.f;
};

}  // namespace engine

#include "engine/core/action_composite.h"
