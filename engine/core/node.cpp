/*
 * Keeps a tree of nodes, each with a position, a look and children, and walks it to draw a frame.
 * Each setter stores its value and marks the director dirty, so a new frame is drawn. A parent
 * holds one reference on each child, while the child's pointer back to its parent holds none.
 * Entering and leaving the running scene passes down the tree and resumes or pauses each node's
 * actions and scheduled functions, which live in the director's managers. Drawing passes the world
 * transform and opacity from parent to child.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/action.h"
#include "engine/core/action_manager.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// Shares the key space of schedule(), so scheduling or unscheduling this key elsewhere on the same
// node affects its update().
constexpr const char* kUpdateKey = "engine.update";

// Compares z alone: with upper_bound, a node being inserted lands after its equals, which is its
// place as the latest arrival.
bool drawsBefore(const Node* a, const Node* b) { return a->getZOrder() < b->getZOrder(); }

std::size_t liveNodes = 0;

// A node's fields, and a sprite's after them, span about four cache lines.
constexpr std::size_t kNodeBytes = 256;

// Between two frames the caches lose the scene, and its nodes lie all over the heap: a walk
// that waits for each one in turn spends most of its time waiting. Asking for the children
// a few places ahead of the one being walked keeps several of them coming at once.
inline void prefetchNode(const Node* node) {
    const char* p = reinterpret_cast<const char*>(node);
    // Asks for offsets 0, 64, 128 and 192. A prefetch is only a hint and does not fault, so a node
    // shorter than this does no harm.
    for (std::size_t at = 0; at < kNodeBytes; at += 64) __builtin_prefetch(p + at);
}

constexpr std::size_t kNodesAhead = 4;

}  // namespace

Node::Node() { ++liveNodes; }

std::size_t Node::liveCount() { return liveNodes; }

Node::~Node() {
    --liveNodes;
    for (Node* child : children_) {
        // Someone else may still hold the child, so its parent pointer is cleared before the
        // release and never refers to this freed node.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
    // Nothing may keep calling into a destroyed node.
    if (Director* d = Director::existingInstance()) {
        // The scheduler keeps plain pointers to its targets and retains a node only while its
        // function runs, so entries left behind would dangle. With no director there is nothing to
        // remove from.
        d->actionManager().removeAllActionsFromTarget(this);
        d->scheduler().unscheduleAllForTarget(this);
        d->touchDispatcher().removeHandlersOf(this);
    }
}

void Node::markDirty() { Director::getInstance()->markDirty(); }

// --- transform ---

void Node::setPosition(Vec2 position) {
    // Setting an unchanged value returns early here and in the setters below, so code that repeats
    // it every frame does not force redraws.
    if (position == position_) return;
    position_ = position;
    transformChanged();
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    transformChanged();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchor_) return;
    ignoreAnchor_ = ignore;
    transformChanged();
}

// The size affects the transform through the anchor: at 100 x 50 with anchor (0.5, 0.5), the pivot
// is at (50, 25).
void Node::setContentSize(Size size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    transformChanged();
}

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX == scaleX_ && scaleY == scaleY_) return;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformChanged();
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    transformChanged();
}

// --- look ---

void Node::setOpacity(uint8_t opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    markDirty();
}

void Node::setColor(Color3B color) {
    if (color == color_) return;
    color_ = color;
    markDirty();
}

void Node::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    markDirty();
}

void Node::setUserObject(Ref* object) {
    if (object == userObject_) return;
    // The new object is retained before the old one is released, because the old one may hold the
    // last other reference to it.
    if (object) object->retain();
    Ref* old = userObject_;
    userObject_ = object;
    if (old) old->release();
}

// --- hierarchy ---

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("engine/core/node: addChild of a null node");
        return;
    }
    // A node has at most one parent; to move it, remove it from the old one first, holding a
    // reference meanwhile.
    if (child->parent_ || child == this) {
        log("engine/core/node: addChild of a node that already has a parent");
        return;
    }
    // This is the parent's reference, dropped in detachChild or in the parent's destructor.
    child->retain();
    child->parent_ = this;
    child->tag_ = tag;
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextArrival_++;
    // The binary search below needs a sorted list. With siblings at z 0, 0, 5, a newcomer at z 0
    // goes in at index 2.
    sortChildren();
    // Equal z keeps arrival order: the newcomer goes after every sibling with its z.
    auto at = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(at, child);
    markDirty();
    // Under a parent that is not running the child just waits: the parent's onEnter will enter it.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Even an unchanged z moves the node: with A, B, C all at z 0, calling A's setZOrder(0) gives B,
// C, A. The parent's reference stays as it is, since the node only changes place.
void Node::setZOrder(int zOrder) {
    if (!parent_) {
        zOrder_ = zOrder;
        return;
    }
    // Re-inserted as the latest arrival among its new z-order peers.
    Node* parent = parent_;
    auto& siblings = parent->children_;
    // Relies on the rule that a node with a parent is in that parent's list. It must come out
    // before its z changes, or the list would be out of order for the search.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    zOrder_ = zOrder;
    orderOfArrival_ = parent->nextArrival_++;
    parent->sortChildren();
    siblings.insert(std::upper_bound(siblings.begin(), siblings.end(), this, drawsBefore), this);
    markDirty();
}

// Returns the live list, not a copy, so adding, removing or reordering children invalidates a loop
// over it.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

// Arrival numbers break ties, which gives the same order as the insertions in addChild and
// setZOrder. It is const because the list and its flag are mutable.
void Node::sortChildrenNow() const {
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSorted_ = true;
}

// Where several children share a tag, the one drawn first wins, so the lowest z comes before the
// earliest arrival.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

// onExit and cleanup run while the child still has its parent, so overrides can reach it. Without
// cleanup, the actions and functions of a child that was running stay paused and resume if it is
// added again, provided someone else keeps it alive.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may already have taken the child out (an override removing itself).
    auto it = std::find(children_.begin(), children_.end(), child);
    // That nested removal has already dropped the parent's reference, so it must not be released
    // again here.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    markDirty();
    // Comes last, since it may delete the child.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Removes one child per call, even if others have the same tag.
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("engine/core/node: removeChildByTag found no child with tag %d", tag);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // Iterates over a copy, because detachChild erases from children_.
    std::vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) detachChild(child, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // This may drop the last reference, so nothing may touch the node after the call.
    if (parent_) parent_->removeChild(this, cleanup);
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Gives null when the topmost ancestor is not a scene. A scene returns itself, and it need not
    // be the running one.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- lifecycle ---

void Node::onEnter() {
    // Set before the children enter, so a child added meanwhile is entered by addChild at once;
    // the check of running_ in the loop then keeps it from entering twice.
    running_ = true;
    resumeSchedulerAndActions();
    // A copy: a child's onEnter may add or remove siblings.
    std::vector<Node*> children = children_;
    // All are retained up front, as an earlier child's onEnter may remove a later one before its
    // turn.
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
            child->onEnterTransitionDidFinish();
        }
        child->release();
    }
}

void Node::onExit() {
    // Cleared first, so functions scheduled while the children leave start out paused.
    running_ = false;
    pauseSchedulerAndActions();
    std::vector<Node*> children = children_;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
        child->release();
    }
}

// Drops what onExit would only pause, so a later onEnter finds nothing to resume. It changes
// neither the tree nor running_.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = children_;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        child->cleanup();
        child->release();
    }
}

// A pause made by hand lasts only until the next onEnter, which resumes the node.
void Node::pauseSchedulerAndActions() {
    Director* d = Director::getInstance();
    d->scheduler().pauseTarget(this);
    d->actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director* d = Director::getInstance();
    // Timers lose no time to a pause: one due at 12 s, paused at 10 s and resumed at 15 s, becomes
    // due at 17 s.
    d->scheduler().resumeTarget(this);
    d->actionManager().resumeTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        log("engine/core/node: runAction of a null action");
        return nullptr;
    }
    Director::getInstance()->actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action started on another node is left alone.
    if (action && action->getOriginalTarget() == this) {
        Director::getInstance()->actionManager().removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->actionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->actionManager().getNumberOfRunningActionsInTarget(this);
}

// --- scheduling ---

void Node::scheduleUpdate() {
    // Interval 0 means every frame. The captured pointer is not retained, but the destructor
    // unschedules it. Calling this twice replaces the entry rather than running update() twice.
    schedule([this](float dt) { update(dt); }, kUpdateKey, 0.f);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    // Off the running scene the entry starts paused and onEnter resumes it. With interval 0.5,
    // repeat 2 and no delay, it fires at 0.5, 1.0 and 1.5 s. If the key is already scheduled, the
    // function, interval and repeat are replaced, and the delay and paused flag are ignored.
    Director::getInstance()->scheduler().schedule(this, key, std::move(fn), interval, repeat, delay,
                                                  !running_);
}

void Node::scheduleRefresh(std::function<void(float)> fn, const std::string& key) {
    // These run after the per-frame and timed functions of the step, so they see the results.
    Director::getInstance()->scheduler().scheduleRefresh(this, key, std::move(fn), !running_);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    Director::getInstance()->scheduler().scheduleOnce(this, key, std::move(fn), delay, !running_);
}

void Node::unschedule(const std::string& key) {
    // A function may unschedule itself: during a step the entry is only marked dead, and it is
    // destroyed once the step ends.
    Director::getInstance()->scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->scheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    // Already false while a function makes its last call, so it can schedule its own key anew.
    return Director::getInstance()->scheduler().isScheduled(this, key);
}

// --- transforms ---

AffineTransform Node::computeTransform() const {
    // Scale, then rotate clockwise about the anchor, then move the anchor to the position.
    float radians = rotation_ * 3.14159265358979f / 180.f;
    float cs = rotation_ == 0.f ? 1.f : std::cos(radians);
    float sn = rotation_ == 0.f ? 0.f : std::sin(radians);
    AffineTransform t;
    // A point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty. At 90 degrees (1, 0) goes to
    // (0, -1), which is clockwise with y up.
    t.a = scaleX_ * cs;
    t.b = -scaleX_ * sn;
    t.c = scaleY_ * sn;
    t.d = scaleY_ * cs;
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 at = ignoreAnchor_ ? position_ + anchor : position_;
    // Chosen so that the anchor lands exactly on `at`. With the anchor at (50, 25), position (200,
    // 100) and scale 2, the translation is (100, 50); when the anchor is ignored for position, it
    // is (150, 75).
    t.tx = at.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = at.y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // World transforms are not cached, so moving a parent needs no flag on its descendants. The
    // order matters: the node's own transform applies first, then each ancestor's up to the root.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    // Each call walks to the root and inverts the result; to convert many points, fetch the
    // transform once.
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    AffineTransform t = getNodeToParentTransform();
    // All four corners are needed, since rotation can make any of them the extreme one. A 100 x 50
    // node turned 90 degrees about a corner at (0, 0) gives about (0, -100, 50, 100). Children are
    // not counted.
    Vec2 corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                       t.apply({contentSize_.width, contentSize_.height}),
                       t.apply({0, contentSize_.height})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    // Hides the whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    // Opacity multiplies down the tree: 128 inside 128 gives about 0.25.
    float opacity = parentOpacity * (opacity_ / 255.f);
    sortChildren();
    // The count is read once and the list is indexed directly, so draw and visit overrides must
    // not add or remove children.
    const std::size_t n = children_.size();
    for (std::size_t k = 0; k < std::min(n, kNodesAhead); ++k) prefetchNode(children_[k]);
    auto visitChild = [&](std::size_t i) {
        // With ten children, 0 to 3 are requested up front, visiting 0 requests 4, and visiting 5
        // requests 9, the last.
        if (i + kNodesAhead < n) prefetchNode(children_[i + kNodesAhead]);
        children_[i]->visit(renderer, world, opacity);
    };
    std::size_t i = 0;
    // Both loops share i. The list is sorted, so negative z forms a prefix: children at -1, 0 and
    // 3 draw as -1, the node itself, 0, 3.
    for (; i < n && children_[i]->zOrder_ < 0; ++i) visitChild(i);
    draw(renderer, world, opacity);
    for (; i < n; ++i) visitChild(i);
}

// --- scene and layer ---

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    setAnchorPoint({0.5f, 0.5f});
    // At position (0, 0), unscaled and unrotated, this makes the transform an identity, while
    // scaling still works about the centre.
    ignoreAnchorPointForPosition(true);
    return true;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    setAnchorPoint({0.5f, 0.5f});
    ignoreAnchorPointForPosition(true);
    return true;
}

void Layer::registerTouches() {
    // Passed twice because a layer is both the node and the touch handler; the Node destructor
    // removes handlers by node.
    Director::getInstance()->touchDispatcher().addHandler(this, this, touchPriority_,
                                                          swallowsTouches_);
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // Off the running scene only the flag is kept, and onEnter registers the layer later.
    if (!isRunning()) return;
    if (enabled) {
        registerTouches();
    } else {
        Director::getInstance()->touchDispatcher().removeHandler(this);
    }
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    // Registers again to pass on the new priority; otherwise the stored value waits for the next
    // registration.
    if (touchEnabled_ && isRunning()) registerTouches();
}

void Layer::setSwallowsTouches(bool swallows) {
    swallowsTouches_ = swallows;
    if (touchEnabled_ && isRunning()) registerTouches();
}

void Layer::onEnter() {
    // The base goes first, so child layers register their touches before this one.
    Node::onEnter();
    if (touchEnabled_) registerTouches();
}

void Layer::onExit() {
    // Unregisters before the children leave. touchEnabled_ keeps its value, so entering again
    // restores the registration.
    Director::getInstance()->touchDispatcher().removeHandler(this);
    Node::onExit();
}

}  // namespace engine
