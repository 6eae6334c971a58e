/*
 * Implements timed changes to a node's position, scale, rotation, opacity, tint and progress
 * percentage. Starting an action captures what it needs from the node, and `update` then turns a
 * normalised time t, running from 0 to 1, into a value computed from that captured start, so a
 * skipped or uneven step leaves no error behind. Relative moves and jumps also read the node's
 * position back in each update, which lets several of them add up. Variants with a fixed goal work
 * out their change when they start, so `startWithTarget` must come before `update`. Clones and
 * reverses are built from the creation parameters, not from captured state.
 */
#include "engine/core/action_interval.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// Shared result for actions whose opposite would depend on a start value that is unknown until
// they run. The null return lets a caller building a reversed chain notice the failure.
template <class T>
T* noReverse(const char* name) {
    log("engine/core/action: %s has no reverse", name);
    return nullptr;
}

uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    // `to` is made a float before subtracting so that a falling value gives a negative difference:
    // 200 to 100 at t = 0.25 gives 175.
    float v = from + (static_cast<float>(to) - from) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Clamps before narrowing, because a byte would wrap: 200 plus 100 at t = 1 is 300 and becomes
// 255, where a bare cast would give 44. The bounds are long to match what `lround` returns, as
// `std::clamp` needs one type.
uint8_t addByte(uint8_t from, int16_t delta, float t) {
    return static_cast<uint8_t>(std::clamp(std::lround(from + delta * t), 0L, 255L));
}

}  // namespace

// --- moves ---

MoveBy* MoveBy::create(float duration, Vec2 delta) { return createObject<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // `previous_` must equal the real position here, or the first update would mistake the
    // difference for a move made by someone else.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (stacks_) {
        // Whatever else moved the node since the last update is kept.
        Vec2 now = target_->getPosition();
        // Shifts the origin by the outside movement. With start 0 and delta 100, the node is at 50
        // at t = 0.5; if another action pushes it to 60, the start becomes 10 and the move ends at
        // 110.
        start_ += now - previous_;
    }
    Vec2 p = start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, delta_ * -1.f); }

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return createObject<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, Vec2 position) {
    end_ = position;
    // Stacking is off because outside movement would shift the start and carry the node past its
    // fixed end point.
    stacks_ = false;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    // The base call must come first, since it captures the `start_` that the delta is measured
    // from.
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }
MoveTo* MoveTo::reverse() const { return noReverse<MoveTo>("MoveTo"); }

// --- jumps ---

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return createObject<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, Vec2 delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // A negative count becomes zero, which `update` treats as a plain straight move without lift.
    jumps_ = std::max(0, jumps);
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    // Each hop is a parabola peaking at `height` halfway through it.
    float hop = jumps_ > 0 && t < 1.f ? std::fmod(t * jumps_, 1.f) : 0.f;
    // The factor 4 makes the peak equal `height_`, as hop * (1 - hop) is at most 0.25. With 2
    // jumps and height 40, t = 0.25 gives hop 0.5 and lift 40, while t = 0.625 gives hop 0.25 and
    // lift 30.
    float lift = height_ * 4.f * hop * (1.f - hop);
    if (stacks_) start_ += target_->getPosition() - previous_;
    Vec2 p = start_ + Vec2(delta_.x * t, delta_.y * t + lift);
    target_->setPosition(p);
    previous_ = p;
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
// Only the travel is negated; the height keeps its sign, so the way back arcs to the same side.
JumpBy* JumpBy::reverse() const { return create(duration_, delta_ * -1.f, height_, jumps_); }

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return createObject<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, Vec2 position, float height, int jumps) {
    end_ = position;
    // The empty delta is a placeholder that `startWithTarget` replaces once the node's position is
    // known.
    JumpBy::init(duration, Vec2(), height, jumps);
    stacks_ = false;
    return true;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }
JumpTo* JumpTo::reverse() const { return noReverse<JumpTo>("JumpTo"); }

// --- scales ---

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }
ScaleTo* ScaleTo::reverse() const { return noReverse<ScaleTo>("ScaleTo"); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createObject<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
    // Reads the current scales first, then turns the factors into end values for the inherited
    // `update`: scale 2 with factor 1.5 ends at 3.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    // A zero factor on either axis loses the original scale and cannot be inverted, so the
    // division below is avoided.
    if (factorX_ == 0.f || factorY_ == 0.f) return noReverse<ScaleBy>("ScaleBy to zero");
    return create(duration_, 1.f / factorX_, 1.f / factorY_);
}

// --- rotations ---

RotateTo* RotateTo::create(float duration, float degrees) {
    return createObject<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.f);
    // Both values are reduced to within one turn, so a single correction of 360 below is enough to
    // bring the delta into -180..180. From 350 to 10 the delta is -340, which becomes 20, and the
    // node ends at 370, the same angle as 10. A difference of exactly 180 keeps its sign.
    delta_ = std::fmod(end_ - start_, 360.f);
    if (delta_ > 180.f) delta_ -= 360.f;
    if (delta_ < -180.f) delta_ += 360.f;
}

void RotateTo::update(float t) { target_->setRotation(start_ + delta_ * t); }

RotateTo* RotateTo::clone() const { return create(duration_, end_); }
RotateTo* RotateTo::reverse() const { return noReverse<RotateTo>("RotateTo"); }

RotateBy* RotateBy::create(float duration, float degrees) {
    return createObject<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // The angle is not reduced to one turn, so turns of more than 360 degrees are played in full.
    start_ = target->getRotation();
}

void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * t); }

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

// --- fades ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createObject<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) { target_->setOpacity(lerpByte(from_, to_, t)); }

FadeTo* FadeTo::clone() const { return create(duration_, to_); }
FadeTo* FadeTo::reverse() const { return noReverse<FadeTo>("FadeTo"); }

FadeIn* FadeIn::create(float duration) { return createObject<FadeIn>(duration); }
// Uses fixed ends instead of a captured opacity, so no start override is needed and the first
// update overwrites whatever opacity the node had.
void FadeIn::update(float t) { target_->setOpacity(lerpByte(0, 255, t)); }
FadeIn* FadeIn::clone() const { return create(duration_); }
IntervalAction* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) { return createObject<FadeOut>(duration); }
void FadeOut::update(float t) { target_->setOpacity(lerpByte(255, 0, t)); }
FadeOut* FadeOut::clone() const { return create(duration_); }
IntervalAction* FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- tints ---

TintTo* TintTo::create(float duration, Color3B color) {
    return createObject<TintTo>(duration, color);
}

bool TintTo::init(float duration, Color3B color) {
    to_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    target_->setColor(Color3B{lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t),
                              lerpByte(from_.b, to_.b, t)});
}

TintTo* TintTo::clone() const { return create(duration_, to_); }
TintTo* TintTo::reverse() const { return noReverse<TintTo>("TintTo"); }

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return createObject<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    // Each channel is computed from the captured colour, so clamping in one update does not affect
    // the next. A clamped result is not undone by the reverse: 200 plus 100 stops at 255, and
    // taking 100 away then gives 155.
    target_->setColor(
        Color3B{addByte(from_.r, dr_, t), addByte(from_.g, dg_, t), addByte(from_.b, db_, t)});
}

TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }

TintBy* TintBy::reverse() const {
    return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_),
                  static_cast<int16_t>(-db_));
}

// --- delay ---

DelayTime* DelayTime::create(float duration) { return createObject<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(duration_); }
// Waiting has no direction, so an equal delay keeps the timing of a reversed sequence.
DelayTime* DelayTime::reverse() const { return create(duration_); }

// --- progress ---

ProgressTo* ProgressTo::create(float duration, float percent) {
    return createObject<ProgressTo>(duration, percent);
}

bool ProgressTo::init(float duration, float percent) {
    to_ = percent;
    return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Looked up again at each start, so the result always belongs to the current node. It is null
    // for a node without a percentage, and `update` checks for that.
    bar_ = dynamic_cast<ProgressTarget*>(target);
    if (!bar_) {
        log("engine/core/action: ProgressTo started on a node that shows no percentage");
        return;
    }
    from_ = bar_->getPercentage();
}

void ProgressTo::update(float t) {
    if (bar_) bar_->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }
ProgressTo* ProgressTo::reverse() const { return noReverse<ProgressTo>("ProgressTo"); }

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    return createObject<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to) {
    fixedFrom_ = from;
    return ProgressTo::init(duration, to);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ProgressTo::startWithTarget(target);
    // Must follow the base call, which sets `from_` to the bar's current percentage. The fixed
    // value has its own field so that it survives this and is there for restarts, clones and
    // reverses.
    from_ = fixedFrom_;
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, fixedFrom_, to_); }
// Both ends are known in advance, so swapping them gives a true reverse, unlike `ProgressTo`.
ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, fixedFrom_); }

}  // namespace engine
