/*
 * Moves a node along a straight line with the distance growing as the square of time. GravityBy
 * keeps the start point and the displacement; GravityTo keeps an end point and works out the
 * displacement when it starts, then lets GravityBy do the moving.
 */
#include "Gravity.h"

#include "engine/core/node.h"

namespace temko {

GravityBy* GravityBy::create(float duration, engine::Vec2 displacement) {
    return engine::createObject<GravityBy>(duration, displacement);
}

bool GravityBy::init(float duration, engine::Vec2 displacement) {
    displacement_ = displacement;
    return initWithDuration(duration);
}

void GravityBy::startWithTarget(engine::Node* target) {
    engine::IntervalAction::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void GravityBy::update(float t) {
    // With a displacement of -100 the node is at -25 when t is 0.5 and at -100 when t is 1. Each
    // step counts from start_, so rounding errors don't add up.
    if (target_) target_->setPosition(start_ + displacement_ * (t * t));
}

GravityBy* GravityBy::clone() const { return create(getDuration(), displacement_); }

engine::IntervalAction* GravityBy::reverse() const {
    return engine::MoveBy::create(getDuration(), displacement_ * -1.f);
}

GravityTo* GravityTo::create(float duration, engine::Vec2 position) {
    // Built by hand because the set-up goes through initWithEnd, which also stores the end point.
    GravityTo* action = new GravityTo();
    if (!action->initWithEnd(duration, position)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool GravityTo::initWithEnd(float duration, engine::Vec2 position) {
    end_ = position;
    // The zero displacement is a placeholder until startWithTarget measures the real one.
    return init(duration, engine::Vec2());
}

void GravityTo::startWithTarget(engine::Node* target) {
    if (target) displacement_ = end_ - target->getPosition();
    GravityBy::startWithTarget(target);
}

// Copies the end point, not the measured displacement, so the copy can start from anywhere.
GravityTo* GravityTo::clone() const { return create(getDuration(), end_); }

engine::IntervalAction* GravityTo::reverse() const { return nullptr; }

}  // namespace temko
