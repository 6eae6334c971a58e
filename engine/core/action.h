// Actions: changes of a node over time (moves, fades, ...) and the instant steps
// and call-backs chained between them.
//
// Time contract: `step(dt)` advances an action by dt seconds and returns the part
// of dt it did not use because it finished earlier. Sequences and repeats hand that
// leftover to what comes next, so one long step runs a whole chain, call-backs
// included, exactly as many short steps would.
//
// Every `create` returns an autoreleased action (or null after a log line).
// Running an action on a node retains it until it finishes or is stopped.
#pragma once

#include "engine/core/ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    // Tag of an action that has none.
    static constexpr int kInvalidTag = -1;

    // Binds the action to a node and resets it to its beginning.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the seconds left unused after finishing (0 while running).
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Unbinds the action; a stopped action does nothing more until started again.
    virtual void stop();
    // A fresh, unstarted copy (autoreleased).
    virtual Action* clone() const = 0;
    // The action that undoes this one (autoreleased), or null when there is none.
    virtual Action* reverse() const = 0;
    // Length in seconds; 0 for instant actions, negative for actions that never end.
    virtual float getDuration() const { return 0.f; }

    // The node the action runs on while started, else null.
    Node* getTarget() const { return target_; }
    // The node the action was last started on (kept after it stops).
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a fixed length (possibly 0).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const override { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

  protected:
    float duration_ = 0.f;
};

// An action spread over `duration` seconds. Subclasses implement `update(t)` for the
// normalised time t from 0 (start) to 1 (end); the game derives its own actions from it.
class IntervalAction : public FiniteTimeAction {
  public:
    // Sets the length in seconds (negative counts as 0); returns true.
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    // Applies the action at normalised time t in [0, 1].
    virtual void update(float t) = 0;
    // Seconds run since the start.
    float getElapsed() const { return elapsed_; }
    IntervalAction* clone() const override = 0;
    IntervalAction* reverse() const override = 0;

  protected:
    float elapsed_ = 0.f;
    bool done_ = false;
};

// An action that happens at once: `execute` runs on its first step, which uses no time.
class InstantAction : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    // Does the action's work on the target.
    virtual void execute() = 0;
    InstantAction* clone() const override = 0;
    InstantAction* reverse() const override = 0;

  protected:
    bool done_ = false;
};

// Implemented by nodes that show a percentage (progress bars); ProgressTo drives it.
class ProgressTarget {
  public:
    virtual ~ProgressTarget() = default;
    // The shown part, 0..100.
    virtual void setPercentage(float percent) = 0;
    virtual float getPercentage() const = 0;
};

}  // namespace engine

#include "engine/core/action_instant.h"
#include "engine/core/action_interval.h"
