/*
 * Steps the actions of every node and lets those actions start or stop others while the stepping
 * is under way. index_ maps a node to the position of its element in elements_, and the element
 * holds the node's slots in the order they were added. Removing an action only empties its slot;
 * compact() later squeezes out the holes and rewrites the positions, and the callers run it only
 * when updating_ is back to zero. Calls on an action may add elements and so move the vector's
 * storage, so code that carries on after such a call goes through positions, not references.
 */
#include "engine/core/action_manager.h"

#include <algorithm>

#include "engine/core/action.h"
#include "engine/core/node.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// Defers compaction while element indices are in use further up the stack.
struct Busy {
    int& depth;
    explicit Busy(int& d) : depth(d) { ++depth; }
    ~Busy() { --depth; }
};

}  // namespace

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::element(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &elements_[it->second];
}

const ActionManager::Element* ActionManager::element(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &elements_[it->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("engine/core/action_manager: addAction needs an action and a target");
        return;
    }
    if (action->getTarget()) {
        // One action object drives one node at a time; a second node needs a clone.
        log("engine/core/action_manager: action is already running; run a clone instead");
        return;
    }
    Element* e = element(target);
    // The paused argument counts only for a node without an element. A node that has one keeps its
    // own paused state, even if its slots were all emptied earlier in the same update.
    if (!e) {
        index_[target] = elements_.size();
        elements_.push_back(Element{target, {}, 0, paused});
        e = &elements_.back();
    }
    action->retain();
    // The epoch stamp makes stepElement skip a slot added during an update until the next update
    // raises epoch_. The 0 used otherwise never matches, because epoch_ is already 1 when the
    // first update steps anything.
    e->slots.push_back(Slot{action, updating_ ? epoch_ : 0});
    ++e->live;
    action->startWithTarget(target);
}

void ActionManager::drop(Element& e, std::size_t slot) {
    Action* a = e.slots[slot].action;
    if (!a) return;
    // The slot is emptied and uncounted before stop() and release(), so a call-back from either
    // finds the action already gone and cannot drop it twice. e is not touched after them, since
    // elements_ may have moved by then.
    e.slots[slot].action = nullptr;
    --e.live;
    needsCompact_ = true;
    a->stop();
    a->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    auto it = index_.find(target);
    if (it == index_.end()) return;
    {
        Busy busy(updating_);
        Element& e = elements_[it->second];
        for (std::size_t i = 0; i < e.slots.size(); ++i) {
            if (e.slots[i].action == action) {
                drop(e, i);
                break;
            }
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto it = index_.find(target);
    if (it == index_.end()) return;
    {
        Busy busy(updating_);
        Element& e = elements_[it->second];
        for (std::size_t i = 0; i < e.slots.size(); ++i) {
            Action* a = e.slots[i].action;
            if (a && a->getTag() == tag) {
                drop(e, i);
                break;
            }
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = index_.find(target);
    if (it == index_.end()) return;
    std::size_t index = it->second;
    {
        // Index by position each time: a stopped action's release may add elements.
        Busy busy(updating_);
        for (std::size_t i = 0; i < elements_[index].slots.size(); ++i) drop(elements_[index], i);
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    {
        Busy busy(updating_);
        // Both sizes are read again on each pass, so elements appended by a release during the
        // loop are cleared too.
        for (std::size_t e = 0; e < elements_.size(); ++e) {
            for (std::size_t i = 0; i < elements_[e].slots.size(); ++i) drop(elements_[e], i);
        }
    }
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* e = element(target);
    if (!e) return nullptr;
    for (const Slot& s : e->slots) {
        if (s.action && s.action->getTag() == tag) return s.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = element(target);
    return e ? e->live : 0;
}

std::size_t ActionManager::actionCount() const {
    std::size_t count = 0;
    for (const Element& e : elements_) count += e.live;
    return count;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = element(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = element(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* e = element(target);
    return e && e->paused;
}

void ActionManager::stepElement(std::size_t index, float dt) {
    Node* target = elements_[index].target;
    // Actions and their call-backs may remove the node: keep it alive for this element.
    target->retain();
    // Fixed before the loop, so slots appended while stepping are not reached. The slots cannot
    // shrink meanwhile, because compact() waits for updating_ to reach zero.
    std::size_t count = elements_[index].slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        Element& e = elements_[index];  // re-read: call-backs may grow elements_
        // Checked before each action, so one that pauses its own node holds back the rest of the
        // list.
        if (e.paused) break;
        Slot slot = e.slots[i];
        if (!slot.action || slot.epoch == epoch_) continue;
        Action* a = slot.action;
        // Keeps the action alive if its own step removes it, since isDone() is still asked
        // afterwards.
        a->retain();
        a->step(dt);
        Element& after = elements_[index];
        if (a->isDone() && i < after.slots.size() && after.slots[i].action == a) drop(after, i);
        a->release();
    }
    target->release();
}

void ActionManager::update(float dt) {
    ++epoch_;
    ++updating_;
    std::size_t count = elements_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Element& e = elements_[i];
        if (e.paused || e.live == 0) continue;
        stepElement(i, dt);
    }
    --updating_;
    if (!updating_) compact();
}

bool ActionManager::hasRunningActions() const {
    for (const Element& e : elements_) {
        if (!e.paused && e.live > 0) return true;
    }
    return false;
}

void ActionManager::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::size_t out = 0;
    // First position whose element goes away; those before it keep their index. If the middle one
    // of three elements is empty, this becomes 1, the third moves from 2 to 1, and only that entry
    // is rewritten.
    std::size_t firstMoved = elements_.size();
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        Element& e = elements_[i];
        if (e.live == 0) {
            index_.erase(e.target);
            firstMoved = std::min(firstMoved, i);
            continue;
        }
        // Fewer live actions than slots means holes: three slots with the middle one null have
        // live 2 and shrink to two, in the same order.
        if (e.live != e.slots.size()) {
            e.slots.erase(std::remove_if(e.slots.begin(), e.slots.end(),
                                         [](const Slot& s) { return s.action == nullptr; }),
                          e.slots.end());
        }
        if (out != i) elements_[out] = std::move(e);
        ++out;
    }
    elements_.resize(out);
    for (std::size_t i = firstMoved; i < elements_.size(); ++i) index_[elements_[i].target] = i;
}

}  // namespace engine
