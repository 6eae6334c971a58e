/*
 * Gives an action its link to a node and its clock, then builds the call-backs and the one-shot
 * node changes on top. IntervalAction::step turns seconds into the normalised time that update
 * receives, while InstantAction::step runs execute once and hands back its whole dt.
 * startWithTarget has to come before step, since a step without a target changes nothing and
 * returns its time unused. Starting again clears done_, so the same object can run once more.
 */
#include "engine/core/action.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/platform/log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool IntervalAction::initWithDuration(float duration) {
    duration_ = std::max(0.f, duration);
    return true;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.f;
    done_ = false;
}

float IntervalAction::step(float dt) {
    dt = std::max(0.f, dt);
    if (done_ || !target_) return dt;
    // Float steps that add up to the duration within this margin finish the action, so a
    // one-second move ends after sixty 1/60 s steps however the rounding fell.
    constexpr float kSlack = 1e-6f;
    elapsed_ += dt;
    if (duration_ <= 0.f || elapsed_ >= duration_ - kSlack) {
        // Time past the end goes back to the caller: with a length of 1, 0.9 elapsed and a dt of
        // 0.25, about 0.15 is returned. The clamp covers a finish inside the slack, where elapsed_
        // is still just short of duration_.
        float left = duration_ <= 0.f ? dt : std::max(0.f, elapsed_ - duration_);
        elapsed_ = duration_;
        done_ = true;
        update(1.f);
        return left;
    }
    update(elapsed_ / duration_);
    return 0.f;
}

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

float InstantAction::step(float dt) {
    dt = std::max(0.f, dt);
    if (!done_ && target_) {
        // Set before execute, so a call-back that steps its own action again finds it done and the
        // work does not run twice.
        done_ = true;
        execute();
    }
    return dt;
}

// --- call-backs ---

CallFunc* CallFunc::create(std::function<void()> fn) {
    return createObject<CallFunc>(std::move(fn));
}

bool CallFunc::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
}

void CallFunc::execute() {
    if (fn_) fn_();
}

CallFunc* CallFunc::clone() const { return create(fn_); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return createObject<CallFuncN>(std::move(fn));
}

bool CallFuncN::init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return true;
}

void CallFuncN::execute() {
    if (fn_) fn_(target_);
}

CallFuncN* CallFuncN::clone() const { return create(fn_); }

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    return createObject<CallFuncND>(std::move(fn), data, nullptr);
}

CallFuncND* CallFuncND::createWithObject(std::function<void(Node*, Ref*)> fn, Ref* data) {
    std::function<void(Node*, void*)> wrapped;
    // An empty fn leaves wrapped empty too, so execute skips it; a lambda around an empty function
    // would pass that test and throw when called.
    if (fn) {
        wrapped = [fn = std::move(fn)](Node* node, void* object) {
            fn(node, static_cast<Ref*>(object));
        };
    }
    return createObject<CallFuncND>(std::move(wrapped), static_cast<void*>(data), data);
}

bool CallFuncND::init(std::function<void(Node*, void*)> fn, void* data, Ref* object) {
    fn_ = std::move(fn);
    data_ = data;
    object_ = object;
    // Plain create passes a null object, so its data stays the caller's to keep alive; here each
    // clone takes a reference of its own.
    if (object_) object_->retain();
    return true;
}

CallFuncND::~CallFuncND() {
    if (object_) object_->release();
}

void CallFuncND::execute() {
    if (fn_) fn_(target_, data_);
}

CallFuncND* CallFuncND::clone() const { return createObject<CallFuncND>(fn_, data_, object_); }

// --- node steps ---

Show* Show::create() { return createObject<Show>(); }
void Show::execute() { target_->setVisible(true); }
InstantAction* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createObject<Hide>(); }
void Hide::execute() { target_->setVisible(false); }
InstantAction* Hide::reverse() const { return Show::create(); }

Place* Place::create(Vec2 position) { return createObject<Place>(position); }
void Place::execute() { target_->setPosition(position_); }
Place* Place::reverse() const {
    // The old position is not stored, so there is nothing to go back to. The null makes the
    // reverse of a Sequence or Spawn holding this step null as well.
    log("engine/core/action: Place has no reverse");
    return nullptr;
}

RemoveSelf* RemoveSelf::create() { return createObject<RemoveSelf>(); }
void RemoveSelf::execute() { target_->removeFromParentAndCleanup(true); }
RemoveSelf* RemoveSelf::reverse() const {
    log("engine/core/action: RemoveSelf has no reverse");
    return nullptr;
}

}  // namespace engine
