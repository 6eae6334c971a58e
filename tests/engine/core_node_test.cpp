/*
 * Checks the node tree through what it shows from outside: which quads are drawn and in what
 * order, when a step draws at all, where points land, and how long objects live. Each Tile puts
 * its id in a quad's red channel, and the RecordingRenderer attached in SetUp keeps the quads of
 * the latest frame. A drawing test therefore builds a small tree, calls drawScene or step, and
 * compares the recorded ids or corners. The tests on lifetime rely on the director's release pool
 * holding new objects until a step ends.
 */
#include <functional>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/core/action.h"
#include "engine/render/renderer.h"

using namespace engine;

namespace coretest {
namespace {

// Records what would be drawn: the red channel carries the drawing node's id.
class RecordingRenderer : public Renderer {
  public:
    // Clearing here keeps only the latest frame in quads, while frames goes on counting. A step
    // that draws nothing leaves the previous frame's quads in place, so a missed redraw shows up
    // as old corners.
    void beginFrame() override { quads.clear(); }
    void drawQuad(const Quad& quad) override { quads.push_back(quad); }
    void endFrame() override { ++frames; }
    Size frameSize() const override { return {480, 800}; }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const Quad& q : quads) out.push_back(q.color.r);
        return out;
    }
    std::vector<Quad> quads;
    int frames = 0;
};

// The drawn square is a fixed 10 by 10 and does not follow the content size, which here matters
// only through the anchor.
class Tile : public Node {
  public:
    static Tile* create(int id) {
        Tile* t = createObject<Tile>();
        t->id = id;
        t->setContentSize({10, 10});
        return t;
    }
    void draw(Renderer& r, const AffineTransform& world, float opacity) override {
        // Only two opposite corners are filled in, and the tests read no others.
        Quad q;
        q.corners[0] = world.apply({0, 0});
        q.corners[2] = world.apply({10, 10});
        // Both casts go to eight bits: ids must stay within 0 to 255 to be told apart, and the
        // alpha is cut, not rounded.
        q.color = Color4B{static_cast<uint8_t>(id), 0, 0, static_cast<uint8_t>(opacity * 255.f)};
        r.drawQuad(q);
    }
    int id = 0;
};

class NodeTest : public CoreTest {
  protected:
    // The base class creates the director, so the renderer can be attached only after it has run.
    void SetUp() override {
        CoreTest::SetUp();
        director->setRenderer(&renderer);
    }
    // The renderer is detached first, so that the director is reset without a pointer to this
    // fixture's member.
    void TearDown() override {
        director->setRenderer(nullptr);
        CoreTest::TearDown();
    }
    RecordingRenderer renderer;
};

// Children with a negative z are drawn before their parent, the others after it. Here 11 and 14 (z
// -1) come before the root 1, then 10 and 13 (z 0), then 12 (z 2).
TEST_F(NodeTest, ChildrenDrawInZOrderWithTiesInArrivalOrder) {
    Tile* root = Tile::create(1);
    scene->addChild(root);
    root->addChild(Tile::create(10), 0);
    root->addChild(Tile::create(11), -1);
    root->addChild(Tile::create(12), 2);
    root->addChild(Tile::create(13), 0);
    Tile* moved = Tile::create(14);
    root->addChild(moved, -1);
    Tile* grand = Tile::create(20);
    // No child was given a tag, so the lookup settles on the first one in z order: tile 11,
    // although tile 10 was added earlier.
    root->getChildByTag(Node::kNoTag)->addChild(grand, -5);  // under its parent (11)
    director->drawScene();
    EXPECT_EQ(renderer.ids(), (std::vector<int>{20, 11, 14, 1, 10, 13, 12}));

    moved->setZOrder(0);  // becomes the latest arrival among the z 0 children
    director->drawScene();
    EXPECT_EQ(renderer.ids(), (std::vector<int>{20, 11, 1, 10, 13, 14, 12}));
}

TEST_F(NodeTest, InvisibleNodesAndTheirChildrenAreSkippedAndOpacityCascades) {
    Tile* a = Tile::create(1);
    Tile* b = Tile::create(2);
    Tile* c = Tile::create(3);
    scene->addChild(a);
    a->addChild(b);
    scene->addChild(c);
    a->setOpacity(128);
    b->setOpacity(128);
    director->drawScene();
    ASSERT_EQ(renderer.ids(), (std::vector<int>{1, 2, 3}));
    // Opacities multiply down the tree: 128/255 times 128/255 is about 0.252, which gives an alpha
    // of 64.
    EXPECT_NEAR(renderer.quads[1].color.a, 64, 1);
    // Tile 2 is still visible itself and disappears only because its parent is hidden.
    a->setVisible(false);
    director->drawScene();
    EXPECT_EQ(renderer.ids(), (std::vector<int>{3}));
}

TEST_F(NodeTest, StepDrawsOnlyWhenSomethingChanged) {
    Tile* t = Tile::create(1);
    scene->addChild(t);
    step(0.016f);
    EXPECT_EQ(renderer.frames, 1);
    step(0.016f);
    t->setPosition(t->getPosition());  // no change: no frame
    step(0.016f);
    EXPECT_EQ(renderer.frames, 1);
    // Two calls before one step cost a single frame; the second sets the position the tile already
    // has.
    t->setPositionX(3);
    t->setPosition(3, 0);
    step(0.016f);
    EXPECT_EQ(renderer.frames, 2);
    // The move lasts 0.03 s, so the steps ending at 0.016 and 0.032 draw and the third does not: 2
    // + 2 = 4 frames.
    t->runAction(MoveBy::create(0.03f, {5, 0}));
    step(0.016f);
    step(0.016f);
    step(0.016f);
    EXPECT_EQ(renderer.frames, 4);  // drawn while the move ran and at its end, not after
    // Once the animation is stopped, even a real change of position draws nothing on a step.
    director->stopAnimation();
    t->setPosition(9, 9);
    step(0.016f);
    EXPECT_EQ(renderer.frames, 4);
}

TEST_F(NodeTest, PointsConvertUnderScaleAndRotation) {
    Node* parent = addNode({100, 200});
    parent->setScale(2.f, 3.f);
    Node* child = Node::create();
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90.f);  // clockwise: local +x points down the screen
    parent->addChild(child);

    struct Case {
        Vec2 local, world;
    };
    // The child's anchor (10, 5) sits at parent (10, 10) = world (120, 230).
    const Case cases[] = {
        {{10, 5}, {120, 230}},
        {{20, 5}, {120, 200}},   // 10 to the right -> 10 down in the parent -> 30 world
        {{10, 15}, {140, 230}},  // 10 up -> 10 right in the parent -> 20 world
        {{0, 0}, {110, 260}},
    };
    // Trace of the last case: (0, 0) lies (-10, -5) from the anchor, and a clockwise quarter turn
    // makes (x, y) into (y, -x), here (-5, 10). That is (5, 20) in the parent and (100 + 2 * 5,
    // 200 + 3 * 20) = (110, 260) in the world. Converting back must undo the unequal scale too.
    for (const Case& c : cases) {
        Vec2 w = child->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x, 1e-3);
        EXPECT_NEAR(w.y, c.world.y, 1e-3);
        Vec2 back = child->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
    // The box is in the parent's space, so the parent's scale of 2 by 3 does not appear in it. It
    // is centred on (10, 10).
    Rect box = child->getBoundingBox();  // rotated a quarter turn: 10 wide, 20 high
    EXPECT_NEAR(box.minX(), 5, 1e-3);
    EXPECT_NEAR(box.minY(), 0, 1e-3);
    EXPECT_NEAR(box.size.width, 10, 1e-3);
    EXPECT_NEAR(box.size.height, 20, 1e-3);
}

// A node's transform is kept between frames: every change of position, anchor, size, scale,
// rotation or anchor placement must still reach what is drawn and the point conversions.
TEST_F(NodeTest, EveryTransformChangeReachesTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(Node&)> before, change;
        Vec2 bottomLeft, topRight;  // the tile's drawn corners after the change
    };
    const auto none = [](Node&) {};
    const auto centred = [](Node& n) { n.setAnchorPoint({0.5f, 0.5f}); };
    // With a centred anchor, a size of 20 moves the corner to (-10, -10); the tile still draws 10
    // units from there, up to (0, 0).
    const auto grown = [](Node& n) { n.setContentSize({20, 20}); };
    const Case cases[] = {
        {"position", none, [](Node& n) { n.setPosition(5, 7); }, {5, 7}, {15, 17}},
        {"position x", none, [](Node& n) { n.setPositionX(4); }, {4, 0}, {14, 10}},
        {"position y", none, [](Node& n) { n.setPositionY(6); }, {0, 6}, {10, 16}},
        {"scale", none, [](Node& n) { n.setScale(2.f); }, {0, 0}, {20, 20}},
        {"scale y", none, [](Node& n) { n.setScaleY(3.f); }, {0, 0}, {10, 30}},
        {"anchor", none, centred, {-5, -5}, {5, 5}},
        {"size", centred, grown, {-10, -10}, {0, 0}},
        {"rotation", none, [](Node& n) { n.setRotation(90.f); }, {0, 0}, {10, -10}},
        {"corner placement",
         centred,
         [](Node& n) { n.ignoreAnchorPointForPosition(true); },
         {0, 0},
         {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tile* t = Tile::create(7);
        c.before(*t);
        scene->addChild(t);
        // This draw comes between before and change on purpose: without a frame already drawn,
        // there would be no kept transform for the change to make stale.
        director->drawScene();
        c.change(*t);
        step(0.016f);
        ASSERT_EQ(renderer.quads.size(), 1u);
        const Quad& q = renderer.quads[0];
        EXPECT_NEAR(q.corners[0].x, c.bottomLeft.x, 1e-4);
        EXPECT_NEAR(q.corners[0].y, c.bottomLeft.y, 1e-4);
        EXPECT_NEAR(q.corners[2].x, c.topRight.x, 1e-4);
        EXPECT_NEAR(q.corners[2].y, c.topRight.y, 1e-4);
        Vec2 w = t->convertToWorldSpace({10, 10});
        EXPECT_NEAR(w.x, c.topRight.x, 1e-4);
        EXPECT_NEAR(w.y, c.topRight.y, 1e-4);
        // The next case expects exactly one quad, so this tile has to leave the scene.
        t->removeFromParent();
    }
}

// A child's kept transform is its own: moving or replacing its parent moves it too.
TEST_F(NodeTest, ChildrenFollowTheirParentsChanges) {
    Node* first = addNode({100, 0});
    Node* second = addNode({0, 200});
    Tile* t = Tile::create(3);
    t->setPosition(1, 2);
    first->addChild(t);
    director->drawScene();
    first->setPosition(50, 0);
    step(0.016f);
    ASSERT_EQ(renderer.quads.size(), 1u);
    EXPECT_EQ(renderer.quads[0].corners[0], Vec2(51, 2));
    // The step above emptied the release pool, so the first parent holds the only reference.
    // Without this retain, the removal would destroy the tile before the second parent could take
    // it.
    t->retain();
    t->removeFromParent();
    second->addChild(t);
    t->release();
    step(0.016f);
    ASSERT_EQ(renderer.quads.size(), 1u);
    EXPECT_EQ(renderer.quads[0].corners[0], Vec2(1, 202));
    // The bounding box is relative to the parent, so changing parents leaves it at (1, 2).
    EXPECT_EQ(t->getBoundingBox().origin, Vec2(1, 2));
}

TEST_F(NodeTest, LayersArePlacedByTheirCornerAndScaleAboutTheirCentre) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), director->getVisibleSize());
    layer->setPosition(10, 20);
    Vec2 corner = layer->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, 10, 1e-3);
    EXPECT_NEAR(corner.y, 20, 1e-3);
    layer->setScale(0.5f);
    // (240, 400) is the middle of a 480 by 800 layer. Scaling must leave it where the position
    // alone puts it, at (250, 420).
    Vec2 centre = layer->convertToWorldSpace({240, 400});
    EXPECT_NEAR(centre.x, 250, 1e-3);
    EXPECT_NEAR(centre.y, 420, 1e-3);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b, 0, 7);
    EXPECT_FALSE(b->isRunning());
    scene->addChild(a);
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(b->getScene(), scene);
    EXPECT_EQ(a->getChildByTag(7), b);
    // No step has run yet, so the release pool still holds b and the checks below may read it
    // after its removal.
    a->removeChildByTag(7, true);
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(a->getChildByTag(7), nullptr);
}

// The second addChild is refused rather than moving the node: c stays with a. Adding null is
// ignored in the same way.
TEST_F(NodeTest, ANodeThatAlreadyHasAParentIsNotAddedTwice) {
    Node* a = addNode();
    Node* b = addNode();
    Node* c = Node::create();
    a->addChild(c);
    b->addChild(c);
    EXPECT_EQ(c->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    a->addChild(nullptr);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(NodeTest, UserObjectIsRetainedWhileAttached) {
    Node* n = addNode();
    Node* holder = Node::create();
    n->setUserObject(holder);
    step(0.f);  // the pool drops the creation reference
    EXPECT_EQ(holder->referenceCount(), 1u);
    // This drops the last reference to holder, which must not be used afterwards.
    n->setUserObject(nullptr);
    EXPECT_EQ(n->getUserObject(), nullptr);
}

TEST_F(NodeTest, ReleasePoolFreesUnclaimedObjectsAtTheEndOfTheFrame) {
    struct Probe : Node {
        bool* gone = nullptr;
        // The destructor writes through gone, so it must be set right after creation and point to
        // a flag that outlives the probe.
        ~Probe() override { *gone = true; }
    };
    bool keptGone = false, droppedGone = false, lateGone = false;
    auto* kept = createObject<Probe>();
    kept->gone = &keptGone;
    scene->addChild(kept);
    auto* dropped = createObject<Probe>();
    dropped->gone = &droppedGone;
    EXPECT_TRUE(director->releasePool().contains(dropped));
    step(0.016f);
    EXPECT_TRUE(droppedGone);
    EXPECT_FALSE(keptGone);
    // An object created during the frame lives until the frame's end.
    auto* late = createObject<Probe>();
    late->gone = &lateGone;
    // With no delay the check runs inside the next step, before the pool is emptied at its end.
    kept->scheduleOnce([&](float) { EXPECT_FALSE(lateGone); }, 0.f, "check");
    step(0.016f);
    EXPECT_TRUE(lateGone);
    // Only the scene still holds this probe, so removing it destroys it at once.
    kept->removeFromParent();
    EXPECT_TRUE(keptGone);
}

TEST_F(NodeTest, CreateObjectWithANamedInitPoolsWhatItAcceptsAndFreesWhatItRefuses) {
    struct Probe : Node {
        int value = 0;
        bool initWithValue(int v) {
            value = v;
            return v > 0;
        }
        bool initWithValue(int v, int more) { return initWithValue(v + more); }
    };
    struct Case {
        int value, more;
        bool made;
    };
    for (const Case& c :
         {Case{3, 0, true}, Case{0, 0, false}, Case{1, 2, true}, Case{2, -2, false}}) {
        // Counted anew for each case, because probes accepted earlier stay in the pool and are
        // still alive.
        const std::size_t live = Ref::liveCount();
        // The name initWithValue is overloaded, so the argument types are spelled out to choose
        // between the two forms.
        Probe* probe = c.more == 0
                           ? createObject<Probe, int>(&Probe::initWithValue, c.value)
                           : createObject<Probe, int, int>(&Probe::initWithValue, c.value, c.more);
        const std::string name = std::to_string(c.value) + "," + std::to_string(c.more);
        if (!c.made) {
            EXPECT_EQ(probe, nullptr) << name;
            EXPECT_EQ(Ref::liveCount(), live) << name << ": a refused object is freed";
            continue;
        }
        ASSERT_NE(probe, nullptr) << name;
        EXPECT_EQ(probe->value, c.value + c.more) << name;
        EXPECT_EQ(probe->referenceCount(), 1u) << name;
        EXPECT_TRUE(director->releasePool().contains(probe)) << name;
    }
}

}  // namespace
}  // namespace coretest
