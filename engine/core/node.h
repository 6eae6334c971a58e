// The scene graph node: a transform, a look (opacity, tint, visibility), a
// z-ordered list of children, actions and scheduled functions.
//
// Coordinates are design-frame points with the origin at the bottom left and y
// up. Rotation is in degrees, clockwise. A node's position is where its anchor
// point sits in its parent's space; the anchor is a fraction of its content size.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/input/touch.h"

namespace engine {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
  public:
    // Tag of a node that has none.
    static constexpr int kNoTag = -1;
    // `repeat` value of a function that runs until unscheduled.
    static constexpr unsigned kRepeatForever = ~0u;

    static Node* create() { return createObject<Node>(); }
    virtual bool init() { return true; }

    // --- transform ---
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    // The anchor in points (anchor point times content size).
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    // When true the position places the node's bottom-left corner instead of its anchor;
    // the anchor stays the centre of scaling and rotation (layers and scenes work this way).
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The uniform scale; meaningful when x and y scales are equal.
    float getScale() const { return scaleX_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- look ---
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // --- identity ---
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    // A number the game attaches to the node (for example a prize id).
    void setUserValue(int64_t value) { userValue_ = value; }
    int64_t getUserValue() const { return userValue_; }
    // An object the game attaches to the node; retained while attached.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- hierarchy ---
    // Adds a child (retained). Children draw in z-order; equal z keeps insertion order.
    virtual void addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }
    virtual void addChild(Node* child, int zOrder) {
        addChild(child, zOrder, child ? child->tag_ : kNoTag);
    }
    virtual void addChild(Node* child, int zOrder, int tag);
    int getZOrder() const { return zOrder_; }
    void setZOrder(int zOrder);
    Node* getParent() const { return parent_; }
    // Children in drawing order.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    // First child with the tag, or null.
    Node* getChildByTag(int tag) const;
    // Removes a child; with cleanup its actions and schedules (and its subtree's) stop for good.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    // --- lifecycle ---
    // Called when the node joins / leaves the running scene; overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit();
    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }
    // Stops this node's and its subtree's actions and scheduled functions.
    virtual void cleanup();
    // Holds / releases this node's actions and scheduled functions (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- actions ---
    // Starts an action on this node (retained until it finishes); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling (seconds; runs only while the node is in the running scene) ---
    // Calls `update(dt)` every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float) {}
    // Calls `fn` every `interval` seconds (0: every frame), `repeat` extra times
    // after the first (kRepeatForever: until unscheduled), first after `delay`.
    // Scheduling a key again replaces its interval.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0.f,
                  unsigned repeat = kRepeatForever, float delay = 0.f);
    // Calls `fn` on every frame that runs without keeping a still screen awake (see
    // Scheduler::scheduleRefresh): for labels that follow the game's state.
    void scheduleRefresh(std::function<void(float)> fn, const std::string& key);
    // Calls `fn` once, `delay` seconds from now.
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- transforms between spaces ---
    // Maps a point of this node's space to its parent's.
    AffineTransform getNodeToParentTransform() const {
        return transformDirty_ ? computeTransform() : transform_;
    }
    // Maps a point of this node's space to the world (the scene's space).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The node's rectangle (0, 0, content size) in its parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // --- drawing ---
    // Draws this node and its visible children in z-order (negative z below the node).
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       float parentOpacity);
    // Draws this node alone, with its world transform and cascaded opacity (0..1).
    virtual void draw(Renderer&, const AffineTransform&, float) {}

    // A short kind name for the node tree dump ("node", "sprite", "label", ...).
    virtual const char* kind() const { return "node"; }
    // Picture file, label text or item state for the node tree dump; empty when none.
    virtual std::string describe() const { return {}; }

    // The scene this node is in, or null.
    Scene* getScene() const;
    // Nodes made and not yet deleted (for leak checks; nodes live on the main thread only).
    static std::size_t liveCount();

  protected:
    template <class T, class... Args>
    friend T* createObject(Args&&... args);

    Node();
    ~Node() override;
    // Tells the director that something on screen changed and the next frame must be drawn.
    static void markDirty();

  private:
    void sortChildren() const {
        if (!childrenSorted_) sortChildrenNow();
    }
    void sortChildrenNow() const;
    // Works the node-to-parent transform out again and keeps it.
    AffineTransform computeTransform() const;
    void detachChild(Node* child, bool cleanup);
    // The position, anchor, size, scale or rotation changed: the transform is worked out again.
    void transformChanged() {
        transformDirty_ = true;
        markDirty();
    }

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool running_ = false;
    bool ignoreAnchor_ = false;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    unsigned nextArrival_ = 0;  // arrival counter for this node's children
    std::string name_;
    int64_t userValue_ = 0;
    Ref* userObject_ = nullptr;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenSorted_ = true;
    // The node-to-parent transform as last worked out; stale while transformDirty_ is set.
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
};

// The root of a screen. The director runs one scene at a time.
class Scene : public Node {
  public:
    static Scene* create() { return createObject<Scene>(); }
    // Content size = visible size, anchor (0.5, 0.5), positioned by its bottom-left corner.
    bool init() override;
    const char* kind() const override { return "scene"; }
};

// A full-screen container; screens and panels derive from it. A layer with touch
// enabled receives touches through its TouchHandler functions while it runs.
class Layer : public Node, public TouchHandler {
  public:
    static Layer* create() { return createObject<Layer>(); }
    // Content size = visible size, anchor (0.5, 0.5), positioned by its bottom-left corner.
    bool init() override;
    const char* kind() const override { return "layer"; }

    // Registers the layer as a touch handler (from now on while it runs); false unregisters it.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Touch priority (lower numbers are asked first; default 0) and swallowing (default true).
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    // Touches are not claimed unless a subclass overrides this.
    bool onTouchBegan(const Touch&) override { return false; }
    void onEnter() override;
    void onExit() override;

  private:
    void registerTouches();

    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
    int touchPriority_ = 0;
};

}  // namespace engine
