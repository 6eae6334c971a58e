/*
 * Routes finger events to registered handlers and remembers which of them claimed each finger. A
 * press asks the reachable handlers in sorted order and stores the claimers; later events for that
 * finger go to those claimers alone. Handlers may add or remove handlers, or change the scene,
 * while being called, so the loops hold serials instead of pointers and look each entry up again
 * before its call. Removed entries are blanked first and erased once no dispatch is running, and a
 * changed scene generation stops delivery.
 */
#include "engine/input/touch.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/director.h"
#include "engine/core/node.h"

namespace engine {
namespace {

// Numbers nodes in the order they are drawn (negative z below the parent, the rest above).
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    // Relies on the children being sorted by z. For childless children with z -1, 0 and 2, the
    // first gets 0, the parent 1 and the others 2 and 3, so a higher number means drawn later.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], order, next);
    }
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}

// Counts nesting rather than setting a flag, because a handler may itself dispatch an event; only
// the outermost dispatch brings the depth back to zero.
struct Busy {
    int& depth;
    explicit Busy(int& d) : depth(d) { ++depth; }
    ~Busy() { --depth; }
};

// Keeps the node alive while its handler runs, even if the handler removes it.
struct Hold {
    // The release may be the last one, so the node must not be used after this object's scope
    // ends.
    Node* node;
    explicit Hold(Node* n) : node(n) { node->retain(); }
    ~Hold() { node->release(); }
};

}  // namespace

TouchHandler::~TouchHandler() {
    // Does nothing when no director exists, since there is then no dispatcher to unregister from.
    if (Director* d = Director::existingInstance()) d->touchDispatcher().removeHandler(this);
}

void TouchDispatcher::addHandler(TouchHandler* handler, Node* node, int priority, bool swallows) {
    if (!handler || !node) return;
    for (Entry& e : handlers_) {
        if (e.handler == handler) {
            // The serial is kept, so a handler that registers again keeps its place among ties and
            // the touches it has claimed. After a removal it would get a new serial and lose both.
            e.node = node;
            e.priority = priority;
            e.swallows = swallows;
            return;
        }
    }
    handlers_.push_back(Entry{handler, node, priority, swallows, nextSerial_++});
}

void TouchDispatcher::removeHandler(const TouchHandler* handler) {
    // Removed entries hold a null handler, so a null argument would match them.
    if (!handler) return;
    for (Entry& e : handlers_) {
        if (e.handler == handler) {
            // From here on bySerial returns null for this entry, which makes a dispatch already in
            // progress skip it.
            e.handler = nullptr;
            e.node = nullptr;
            needsCompact_ = true;
        }
    }
    if (!dispatching_) compact();
}

void TouchDispatcher::removeHandlersOf(const Node* node) {
    if (!node) return;
    // Does not stop at the first match, as several handlers may share one node.
    for (Entry& e : handlers_) {
        if (e.node == node) {
            e.handler = nullptr;
            e.node = nullptr;
            needsCompact_ = true;
        }
    }
    if (!dispatching_) compact();
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const {
    return handler && std::any_of(handlers_.begin(), handlers_.end(),
                                  [&](const Entry& e) { return e.handler == handler; });
}

void TouchDispatcher::setPriority(const TouchHandler* handler, int priority) {
    for (Entry& e : handlers_) {
        if (e.handler == handler) e.priority = priority;
    }
}

const TouchDispatcher::Entry* TouchDispatcher::bySerial(uint64_t serial) const {
    for (const Entry& e : handlers_) {
        // The pointer refers into handlers_ and becomes stale when an entry is added or compacted,
        // so callers copy what they need before calling a handler.
        if (e.serial == serial) return e.handler ? &e : nullptr;
    }
    return nullptr;
}

bool TouchDispatcher::reachable(const Entry& entry) const {
    // The handler is tested first because a removed entry has a null node as well.
    if (!entry.handler || !entry.node->isRunning()) return false;
    for (const Node* n = entry.node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

std::vector<uint64_t> TouchDispatcher::candidates() const {
    std::unordered_map<const Node*, int> order;
    int next = 0;
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        numberInDrawOrder(scene, order, next);
    }
    std::vector<const Entry*> list;
    for (const Entry& e : handlers_) {
        // A node that is not in the scene's tree has no draw number and is left out; with no
        // running scene the result is empty.
        if (reachable(e) && order.count(e.node)) list.push_back(&e);
    }
    std::sort(list.begin(), list.end(), [&](const Entry* a, const Entry* b) {
        // Priority -128 comes before 0 whatever the drawing order; at equal priority, draw number
        // 5 is asked before 2.
        if (a->priority != b->priority) return a->priority < b->priority;
        int oa = order[a->node], ob = order[b->node];
        if (oa != ob) return oa > ob;  // drawn on top first
        return a->serial > b->serial;  // registered later first
    });
    std::vector<uint64_t> serials;
    serials.reserve(list.size());
    for (const Entry* e : list) serials.push_back(e->serial);
    return serials;
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, Vec2 point) {
    {
        // The inner scope ends this count before the check below, so the outermost dispatch sees
        // zero and can compact.
        Busy busy(dispatching_);
        if (phase == TouchPhase::Began) {
            began(id, point);
        } else {
            followUp(phase, id, point);
        }
    }
    if (!dispatching_) compact();
}

void TouchDispatcher::began(int id, Vec2 point) {
    // A finger that goes down again without having come up: its old touch is over.
    auto old = std::find_if(active_.begin(), active_.end(),
                            [&](const Active& a) { return a.touch.id == id; });
    if (old != active_.end()) followUp(TouchPhase::Cancelled, id, old->touch.location);

    Director* director = Director::getInstance();
    Active active;
    active.touch = Touch{id, point, point, point};
    // Read after the old touch was cancelled, since that handler may have changed the scene.
    active.generation = director->sceneGeneration();
    // The list is made once, before any handler is asked, so a handler registered during this
    // press is not offered it.
    for (uint64_t serial : candidates()) {
        if (director->sceneGeneration() != active.generation) break;
        const Entry* e = bySerial(serial);
        // Checked again because a handler asked earlier may have removed this one or hidden its
        // node.
        if (!e || !reachable(*e)) continue;
        TouchHandler* handler = e->handler;
        // Copied before the call, which may register handlers and so move the storage that e
        // points into.
        bool swallows = e->swallows;
        bool claimed;
        {
            Hold hold(e->node);
            claimed = handler->onTouchBegan(active.touch);
        }
        if (!claimed) continue;
        active.claimers.push_back(serial);
        if (swallows) break;
    }
    // A touch nobody claimed is not stored, so its later moves and end find nothing and are
    // ignored.
    if (!active.claimers.empty() && director->sceneGeneration() == active.generation) {
        active_.push_back(std::move(active));
    }
}

void TouchDispatcher::followUp(TouchPhase phase, int id, Vec2 point) {
    auto it = std::find_if(active_.begin(), active_.end(),
                           [&](const Active& a) { return a.touch.id == id; });
    if (it == active_.end()) return;
    Active& a = *it;
    a.touch.previousLocation = a.touch.location;
    a.touch.location = point;
    // Copies are taken because a handler may dispatch or cancel touches itself, which can
    // invalidate the reference into active_.
    Touch touch = a.touch;
    std::vector<uint64_t> claimers = a.claimers;
    unsigned generation = a.generation;
    if (phase != TouchPhase::Moved) active_.erase(it);  // over, whatever the handlers do

    Director* director = Director::getInstance();
    for (uint64_t serial : claimers) {
        if (director->sceneGeneration() != generation) break;
        const Entry* e = bySerial(serial);
        // Visibility is not tested here, unlike for a press: a claimer hidden in mid-touch still
        // receives the moves and the end.
        if (!e || !e->node->isRunning()) continue;
        TouchHandler* handler = e->handler;
        Hold hold(e->node);
        switch (phase) {
            case TouchPhase::Moved:
                handler->onTouchMoved(touch);
                break;
            case TouchPhase::Ended:
                handler->onTouchEnded(touch);
                break;
            case TouchPhase::Cancelled:
                handler->onTouchCancelled(touch);
                break;
            case TouchPhase::Began:
                break;
        }
    }
    // Matters mainly for a move, whose entry is still stored; an ended or cancelled touch was
    // erased before its handlers ran.
    if (director->sceneGeneration() != generation) {
        // The scene that claimed this touch is gone.
        active_.erase(std::remove_if(active_.begin(), active_.end(),
                                     [&](const Active& x) { return x.touch.id == id; }),
                      active_.end());
    }
}

void TouchDispatcher::queue(TouchPhase phase, int id, Vec2 point) {
    queued_.push_back(Queued{phase, id, point});
}

void TouchDispatcher::dispatchQueued() {
    if (queued_.empty()) return;
    std::vector<Queued> batch;
    // Swapping leaves queued_ empty, so events queued by handlers during delivery wait for the
    // next call instead of growing the list being walked.
    batch.swap(queued_);
    Director* director = Director::getInstance();
    unsigned generation = director->sceneGeneration();
    for (const Queued& q : batch) {
        dispatch(q.phase, q.id, q.point);
        if (director->sceneGeneration() != generation) break;
    }
}

bool TouchDispatcher::isDown(int id) const {
    // Sees claimed touches only, and is already false while the handlers of an ended touch run.
    return std::any_of(active_.begin(), active_.end(),
                       [id](const Active& a) { return a.touch.id == id; });
}

void TouchDispatcher::cancelAll() {
    // Takes the front afresh each time because handlers may change the list; followUp erases the
    // touch before calling them, so the loop advances.
    while (!active_.empty()) {
        Touch t = active_.front().touch;
        followUp(TouchPhase::Cancelled, t.id, t.location);
    }
}

void TouchDispatcher::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    // Keeps the remaining entries in order with their serials, so stored claims still find their
    // handlers.
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [](const Entry& e) { return e.handler == nullptr; }),
                    handlers_.end());
}

}  // namespace engine
