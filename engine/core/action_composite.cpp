/*
 * Combines actions into one: in a row, side by side, a number of times, without end, or with the
 * node kept on whole coordinates. Each wrapper retains its parts, starts and stops them itself,
 * and passes dt down through step, using the part's leftover and isDone to decide what runs next.
 * A part's call-back may stop the wrapper during that call, so target_ is tested again after each
 * inner step before anything else is touched. The finite wrappers also accept normalised time
 * through update, which they turn back into a step.
 */
#include "engine/core/action_composite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// Copies the parts, checking that nulls only trail (a failed create in the middle is an error).
bool collectParts(const std::vector<FiniteTimeAction*>& in, std::vector<FiniteTimeAction*>& out,
                  const char* what) {
    // Trailing nulls are cut, but a null before a real part refuses the list: {A, B, null} gives
    // two parts, {A, null, B} fails at index 1. Nothing is retained until the whole list has
    // passed, so a refusal leaves nothing to release.
    std::size_t n = in.size();
    while (n > 0 && !in[n - 1]) --n;
    for (std::size_t i = 0; i < n; ++i) {
        if (!in[i]) {
            log("engine/core/action: %s part %zu is null (a failed create)", what, i);
            return false;
        }
    }
    out.assign(in.begin(), in.begin() + n);
    for (FiniteTimeAction* a : out) a->retain();
    return true;
}

void releaseParts(std::vector<FiniteTimeAction*>& parts) {
    for (FiniteTimeAction* a : parts) a->release();
    parts.clear();
}

std::vector<FiniteTimeAction*> cloneParts(const std::vector<FiniteTimeAction*>& parts) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(parts.size());
    for (FiniteTimeAction* a : parts) out.push_back(a->clone());
    return out;
}

}  // namespace

// --- Sequence ---

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!collectParts(actions, actions_, "Sequence")) return false;
    float total = 0.f;
    for (FiniteTimeAction* a : actions_) total += a->getDuration();
    return initWithDuration(total);
}

Sequence::~Sequence() { releaseParts(actions_); }

void Sequence::startWithTarget(Node* target) {
    // A restart in mid-run has to unbind the part under way first, because resetting current_
    // below loses track of it.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

float Sequence::step(float dt) {
    float left = std::max(0.f, dt);
    if (done_ || !target_) return left;
    elapsed_ += left;
    while (current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_];
        if (!currentStarted_) {
            // Parts are bound when their turn comes, not all at the beginning, so each one starts
            // from the node state its predecessor left.
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        // With parts of 0.5 s, a call-back and 1 s, step(0.75) gets 0.25 back from the first, the
        // same 0.25 from the call-back, and spends it in the third. The loop goes on even when
        // left is 0, so a call-back runs in the very step that ends the part before it.
        left = part->step(left);
        if (!target_) return 0.f;  // a call-back stopped this sequence
        if (!part->isDone()) return 0.f;
        part->stop();
        currentStarted_ = false;
        ++current_;
    }
    done_ = true;
    elapsed_ = duration_;
    return left;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    IntervalAction::stop();
}

void Sequence::update(float t) {
    float target = t * duration_;
    // Only the difference to elapsed_ is stepped: for a length of 2 with 0.6 elapsed, t = 0.5
    // steps 0.4 s. An earlier t is ignored, as parts cannot run backwards. At t = 1 a step is made
    // even without time to add, otherwise a sequence of instant actions, whose length is 0, would
    // never run.
    if (target > elapsed_ || t >= 1.f) step(target - elapsed_);
}

Sequence* Sequence::clone() const { return createWithVector(cloneParts(actions_)); }

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> parts;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        // One part without a reverse makes the whole chain irreversible; leaving it out would give
        // a chain that undoes only some of the parts.
        if (!r) return nullptr;
        parts.push_back(r);
    }
    return createWithVector(parts);
}

// --- Spawn ---

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!collectParts(actions, actions_, "Spawn")) return false;
    float longest = 0.f;
    for (FiniteTimeAction* a : actions_) longest = std::max(longest, a->getDuration());
    return initWithDuration(longest);
}

Spawn::~Spawn() { releaseParts(actions_); }

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

float Spawn::step(float dt) {
    dt = std::max(0.f, dt);
    if (done_ || !target_) return dt;
    elapsed_ += dt;
    // What is left over is what the part that ran longest in this step left.
    float left = dt;
    bool all = true;
    for (FiniteTimeAction* part : actions_) {
        if (part->isDone()) continue;
        float l = part->step(dt);
        if (!target_) return 0.f;
        if (part->isDone()) {
            part->stop();
            // If two parts need another 0.2 and 0.5 s, a step of 1 s gets back 0.8 and 0.5, and
            // the smaller value is what the group did not use.
            left = std::min(left, l);
        } else {
            all = false;
        }
    }
    if (!all) return 0.f;
    done_ = true;
    elapsed_ = duration_;
    return left;
}

void Spawn::stop() {
    for (FiniteTimeAction* a : actions_) {
        // Finished parts were already stopped in step.
        if (!a->isDone()) a->stop();
    }
    IntervalAction::stop();
}

void Spawn::update(float t) {
    float target = t * duration_;
    if (target > elapsed_ || t >= 1.f) step(target - elapsed_);
}

Spawn* Spawn::clone() const { return createWithVector(cloneParts(actions_)); }

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> parts;
    for (FiniteTimeAction* a : actions_) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        parts.push_back(r);
    }
    return createWithVector(parts);
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    // Tested before the object is made, because init retains the action and reads its duration
    // without a check.
    if (!action) {
        log("engine/core/action: Repeat of a null action");
        return nullptr;
    }
    return createObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    inner_ = action;
    inner_->retain();
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    count_ = 0;
    // With times 0 the inner action is never started, and the first step finishes at once with its
    // whole dt left over.
    if (times_ > 0) inner_->startWithTarget(target);
}

float Repeat::step(float dt) {
    float left = std::max(0.f, dt);
    if (done_ || !target_) return left;
    elapsed_ += left;
    while (count_ < times_) {
        left = inner_->step(left);
        if (!target_) return 0.f;
        if (!inner_->isDone()) return 0.f;
        inner_->stop();
        // The next round starts inside the loop and receives the leftover: three rounds of 0.4 s
        // given step(1) finish two and leave the third 0.2 s in. After the last round the inner
        // action stays stopped.
        if (++count_ < times_) inner_->startWithTarget(target_);
    }
    done_ = true;
    elapsed_ = duration_;
    return left;
}

void Repeat::stop() {
    if (count_ < times_ && !inner_->isDone()) inner_->stop();
    IntervalAction::stop();
}

void Repeat::update(float t) {
    float target = t * duration_;
    if (target > elapsed_ || t >= 1.f) step(target - elapsed_);
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log("engine/core/action: RepeatForever of a null action");
        return nullptr;
    }
    return createObject<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    inner_ = action;
    inner_->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

float RepeatForever::step(float dt) {
    float left = std::max(0.f, dt);
    if (!target_) return left;
    for (;;) {
        left = inner_->step(left);
        if (!target_) return 0.f;
        if (!inner_->isDone()) return 0.f;
        inner_->stop();
        // Restarted at once, even with no time left, so between steps the inner action is always
        // bound and stop can unbind it without asking whether it is done.
        inner_->startWithTarget(target_);
        // A round of no length would loop without end: one round per step.
        if (left <= 0.f || inner_->getDuration() <= 0.f) return 0.f;
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

// --- WholePoints ---

WholePoints* WholePoints::create(FiniteTimeAction* action) {
    if (!action) {
        log("engine/core/action: WholePoints of a null action");
        return nullptr;
    }
    return createObject<WholePoints>(action);
}

bool WholePoints::init(FiniteTimeAction* action) {
    inner_ = action;
    inner_->retain();
    return initWithDuration(action->getDuration());
}

WholePoints::~WholePoints() {
    if (inner_) inner_->release();
}

void WholePoints::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // exact_ is the unrounded position the inner action works from and shown_ the rounded one
    // given to the node; both begin at the node's own position.
    exact_ = shown_ = target->getPosition();
    inner_->startWithTarget(target);
}

float WholePoints::step(float dt) {
    float left = std::max(0.f, dt);
    if (done_ || !target_) return left;
    elapsed_ += left;
    // The action goes on from where it put the node, plus what others moved it by since.
    target_->setPosition(exact_ + (target_->getPosition() - shown_));
    left = inner_->step(left);
    if (!target_) return 0.f;
    // Keeping the fraction here is what lets slow moves advance: at 0.3 points a step, rounding
    // alone would return the node to 0 each time, while exact_ reaches 0.6 on the second step and
    // shows 1. If other code moves a node from a shown 10 to 13 while exact_ is 10.4, the next
    // step continues from 13.4.
    exact_ = target_->getPosition();
    if (inner_->isDone()) {
        done_ = true;
        elapsed_ = duration_;
        // Returns before the rounding below, so the node ends exactly where the inner action put
        // it, even between whole points.
        return left;
    }
    shown_ = Vec2(std::round(exact_.x), std::round(exact_.y));
    target_->setPosition(shown_);
    return 0.f;
}

void WholePoints::stop() {
    if (!inner_->isDone()) inner_->stop();
    // Stopped on the way: the node stays where the action had it.
    if (target_ && !done_) target_->setPosition(exact_ + (target_->getPosition() - shown_));
    // Comes last because it clears target_, which the position change above still needs.
    IntervalAction::stop();
}

void WholePoints::update(float t) {
    const float target = t * duration_;
    if (target > elapsed_ || t >= 1.f) step(target - elapsed_);
}

WholePoints* WholePoints::clone() const { return create(inner_->clone()); }

WholePoints* WholePoints::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

}  // namespace engine
