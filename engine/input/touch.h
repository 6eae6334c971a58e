// Touch input: fingers (the desktop mouse is finger 0) delivered to targeted handlers.
//
// A handler is registered with a priority (lower numbers are asked first; menus use
// -128) and a swallow flag, and belongs to a node: it is only asked while that node is
// in the running scene and it and its ancestors are visible. When a finger goes down,
// handlers are asked in priority order (equal priorities: the node drawn on top first,
// then the later registration first); each that returns true from `onTouchBegan`
// claims the touch and receives its moves and its end. A claiming handler that
// swallows stops the touch from being offered further.
//
// Hosts either dispatch events at once or queue them for the director's next step.
// Queued events of a frame stop at a scene change: the rest of that frame's events
// never reach the old scene (nor the new one, which the player had not yet seen).
// Points are world (design-frame) points.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/types.h"

namespace engine {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;          // where the finger is now
    Vec2 previousLocation;  // where it was at the previous event
    Vec2 startLocation;     // where it went down

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    // Movement since the previous event.
    Vec2 getDelta() const { return location - previousLocation; }
};

class TouchHandler {
  public:
    virtual ~TouchHandler();
    // A finger went down; return true to claim its moves and its end.
    virtual bool onTouchBegan(const Touch& touch) = 0;
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    // The touch was taken away (the application went to the background).
    virtual void onTouchCancelled(const Touch&) {}
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
  public:
    // The priority menus use.
    static constexpr int kMenuPriority = -128;

    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registers `handler` for `node` (neither owned). Registering again updates priority and
    // swallowing.
    void addHandler(TouchHandler* handler, Node* node, int priority, bool swallows);
    void removeHandler(const TouchHandler* handler);
    // Removes every handler that belongs to the node.
    void removeHandlersOf(const Node* node);
    bool hasHandler(const TouchHandler* handler) const;
    void setPriority(const TouchHandler* handler, int priority);

    // Delivers one event now.
    void dispatchBegan(int id, Vec2 point) { dispatch(TouchPhase::Began, id, point); }
    void dispatchMoved(int id, Vec2 point) { dispatch(TouchPhase::Moved, id, point); }
    void dispatchEnded(int id, Vec2 point) { dispatch(TouchPhase::Ended, id, point); }
    void dispatchCancelled(int id, Vec2 point) { dispatch(TouchPhase::Cancelled, id, point); }
    void dispatch(TouchPhase phase, int id, Vec2 point);

    // Keeps an event for the director's next step.
    void queue(TouchPhase phase, int id, Vec2 point);
    // Delivers the queued events in order, dropping the rest once the running scene changes.
    void dispatchQueued();
    std::size_t queuedCount() const { return queued_.size(); }
    // Cancels every finger that is down (for example when the application is paused).
    void cancelAll();
    // Forgets every finger and queued event without telling any handler.
    void reset() {
        active_.clear();
        queued_.clear();
    }
    // Fingers currently down.
    std::size_t activeTouchCount() const { return active_.size(); }
    // Whether the finger `id` is down.
    bool isDown(int id) const;

  private:
    struct Entry {
        TouchHandler* handler = nullptr;  // null once removed
        Node* node = nullptr;
        int priority = 0;
        bool swallows = true;
        uint64_t serial = 0;
    };
    struct Active {
        Touch touch;
        std::vector<uint64_t> claimers;  // serials of the claiming handlers
        unsigned generation = 0;
    };
    struct Queued {
        TouchPhase phase;
        int id;
        Vec2 point;
    };

    void began(int id, Vec2 point);
    void followUp(TouchPhase phase, int id, Vec2 point);
    std::vector<uint64_t> candidates() const;
    const Entry* bySerial(uint64_t serial) const;
    bool reachable(const Entry& entry) const;
    void compact();

    std::vector<Entry> handlers_;
    std::vector<Active> active_;
    std::vector<Queued> queued_;
    uint64_t nextSerial_ = 1;
    int dispatching_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
