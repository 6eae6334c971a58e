// Instant actions: steps that happen at once inside a sequence (call-backs,
// showing, hiding, placing and removing the node). Each uses no time, so what
// follows it runs in the same step.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/action.h"
#include "engine/core/types.h"

namespace engine {

// Calls a function.
class CallFunc : public InstantAction {
  public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    void execute() override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }

  private:
    std::function<void()> fn_;
};

// Calls a function with the node the action runs on.
class CallFuncN : public InstantAction {
  public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn);
    void execute() override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }

  private:
    std::function<void(Node*)> fn_;
};

// Calls a function with the node and a data value: a plain pointer or number (not owned),
// or, through `createWithObject`, a reference-counted object kept alive by the action.
class CallFuncND : public InstantAction {
  public:
    static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data);
    // `data` is retained until the action is destroyed.
    static CallFuncND* createWithObject(std::function<void(Node*, Ref*)> fn, Ref* data);
    bool init(std::function<void(Node*, void*)> fn, void* data, Ref* object);
    void execute() override;
    CallFuncND* clone() const override;
    CallFuncND* reverse() const override { return clone(); }
    ~CallFuncND() override;

  private:
    std::function<void(Node*, void*)> fn_;
    void* data_ = nullptr;
    Ref* object_ = nullptr;
};

// Makes the node visible.
class Show : public InstantAction {
  public:
    static Show* create();
    bool init() { return true; }
    void execute() override;
    Show* clone() const override { return create(); }
    InstantAction* reverse() const override;  // a Hide
};

// Makes the node invisible.
class Hide : public InstantAction {
  public:
    static Hide* create();
    bool init() { return true; }
    void execute() override;
    Hide* clone() const override { return create(); }
    InstantAction* reverse() const override;  // a Show
};

// Puts the node at a position.
class Place : public InstantAction {
  public:
    static Place* create(Vec2 position);
    bool init(Vec2 position) {
        position_ = position;
        return true;
    }
    void execute() override;
    Place* clone() const override { return create(position_); }
    // Null: placing has no reverse.
    Place* reverse() const override;

  private:
    Vec2 position_;
};

// Removes the node from its parent, with cleanup (its actions stop, this one included).
class RemoveSelf : public InstantAction {
  public:
    static RemoveSelf* create();
    bool init() { return true; }
    void execute() override;
    RemoveSelf* clone() const override { return create(); }
    // Null: removal has no reverse.
    RemoveSelf* reverse() const override;
};

}  // namespace engine
