// Actions made of actions: sequences, parallel groups, repeats and whole-point moves. They pass the
// time left over by a finished part straight on, so a long step never loses time
// between parts and call-backs at the end fire within the same step.
#pragma once

#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/types.h"

namespace engine {

// Runs actions one after another.
class Sequence : public IntervalAction {
  public:
    // Sequence::create(a, b, c): trailing nulls are ignored; a null before a real action
    // (a failed create) makes the whole sequence fail with a log line.
    template <class... Actions>
    static Sequence* create(Actions... actions) {
        static_assert((std::is_convertible_v<Actions, FiniteTimeAction*> && ...),
                      "Sequence parts must be finite-time actions");
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) {
        return createWithVector(actions);
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    // Runs the parts up to normalised time t (for wrappers that drive actions by time).
    void update(float t) override;
    Sequence* clone() const override;
    // The reversed parts in reverse order; null if a part has no reverse.
    Sequence* reverse() const override;

  private:
    std::vector<FiniteTimeAction*> actions_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions side by side; it ends when the longest ends.
class Spawn : public IntervalAction {
  public:
    template <class... Actions>
    static Spawn* create(Actions... actions) {
        static_assert((std::is_convertible_v<Actions, FiniteTimeAction*> && ...),
                      "Spawn parts must be finite-time actions");
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) {
        return createWithVector(actions);
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

  private:
    std::vector<FiniteTimeAction*> actions_;
};

// Runs an action `times` times in a row.
class Repeat : public IntervalAction {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

  private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1;
    unsigned count_ = 0;
};

// Runs an action again and again until stopped. An inner action of no length runs once per step.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    float getDuration() const override { return -1.f; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

  private:
    FiniteTimeAction* inner_ = nullptr;
};

// Runs an action that moves its node, showing the node only at whole points on the way: at
// one design point a pixel, a picture moved by whole pixels is drawn by moving the pixels it
// drew (a panel sliding in). The action itself moves the node as it would alone, and at the
// end the node stands exactly where the action leaves it. Moves made by others while it runs
// are kept (only the rounding comes and goes in between).
class WholePoints : public IntervalAction {
  public:
    static WholePoints* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    ~WholePoints() override;

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    void update(float t) override;
    WholePoints* clone() const override;
    WholePoints* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

  private:
    FiniteTimeAction* inner_ = nullptr;
    Vec2 exact_, shown_;  // where the action put the node, and where it is shown
};

}  // namespace engine
