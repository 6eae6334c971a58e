// Runs the actions of every node, one list per node in the order they were started.
// Owned by the director. A paused node's actions keep their place and do not advance.
// Actions and call-backs may start, stop or remove anything during an update:
// actions started during an update first advance in the next one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts `action` on `target` (the action is retained until it finishes or is removed).
    void addAction(Action* action, Node* target, bool paused);
    // Stops and drops one action wherever it runs.
    void removeAction(Action* action);
    // Stops and drops the first action of the target with the tag.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Actions held for every target, paused ones included (for leak checks).
    std::size_t actionCount() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // Advances every action of every unpaused target by dt seconds; finished ones are dropped.
    void update(float dt);
    // True when some unpaused target has an action (the screen is changing).
    bool hasRunningActions() const;

  private:
    struct Slot {
        Action* action = nullptr;  // null once removed
        uint64_t epoch = 0;        // update during which it was added
    };
    struct Element {
        Node* target = nullptr;
        std::vector<Slot> slots;
        std::size_t live = 0;
        bool paused = false;
    };

    Element* element(const Node* target);
    const Element* element(const Node* target) const;
    void drop(Element& e, std::size_t slot);
    void stepElement(std::size_t index, float dt);
    void compact();

    std::vector<Element> elements_;
    std::unordered_map<const Node*, std::size_t> index_;
    uint64_t epoch_ = 0;
    int updating_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
