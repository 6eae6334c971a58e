/*
 * Follows touches from the dispatcher to the layers that claim them. Each Pad writes what it
 * receives to a log, so a test sets up pads with priorities, sends events and compares the whole
 * sequence. A pad that claims a began event gets the rest of that finger's events, and a
 * swallowing claim hides the finger from handlers asked later. Events are either dispatched at
 * once or queued until the next step, which matters when the scene changes in between.
 */
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/input/touch.h"

using namespace engine;

namespace coretest {
namespace {

using Log = std::vector<std::string>;

// A layer that claims (or not) and writes what it receives to a shared log.
class Pad : public Layer {
  public:
    // The pad only borrows the log, which must outlive every touch the pad can receive.
    static Pad* create(std::string name, Log* log, bool claims = true) {
        Pad* p = createObject<Pad>();
        p->name = std::move(name);
        p->log = log;
        p->claims = claims;
        return p;
    }
    // The entry is written before the hook runs, and claims is read after it. A hook that removes
    // the pad therefore needs the node to stay alive until this returns.
    bool onTouchBegan(const Touch& t) override {
        log->push_back(name + " began " + std::to_string(t.id));
        if (onBegan) onBegan();
        return claims;
    }
    void onTouchMoved(const Touch& t) override {
        // Only the horizontal part is logged, cut to a whole number.
        log->push_back(name + " moved " + std::to_string(int(t.getDelta().x)));
    }
    void onTouchEnded(const Touch& t) override {
        log->push_back(name + " ended " + std::to_string(int(t.getLocation().x)));
        if (onEnded) onEnded();
    }
    void onTouchCancelled(const Touch&) override { log->push_back(name + " cancelled"); }

    std::string name;
    Log* log = nullptr;
    bool claims = true;
    std::function<void()> onBegan, onEnded;
};

class TouchTest : public CoreTest {
  protected:
    Pad* pad(const std::string& name, int priority, bool swallows, bool claims = true,
             Node* parent = nullptr, int z = 0) {
        Pad* p = Pad::create(name, &log, claims);
        p->setTouchPriority(priority);
        p->setSwallowsTouches(swallows);
        p->setTouchEnabled(true);
        (parent ? parent : scene)->addChild(p, z);
        return p;
    }
    // The finger goes down at x and is lifted at x + 5, so a claimed tap at 10 logs "moved 5" and
    // "ended 15".
    void tap(int id, float x) {
        auto& d = director->touchDispatcher();
        d.dispatchBegan(id, {x, 0});
        d.dispatchMoved(id, {x + 5, 0});
        d.dispatchEnded(id, {x + 5, 0});
    }
    Log log;
};

// Smaller priority numbers are asked first, so the menu comes before the layer although it was
// added later. The layer refuses the touch and hears no more of it.
TEST_F(TouchTest, TheClaimingHandlerGetsTheMovesAndTheEnd) {
    pad("layer", 0, true, /*claims=*/false);
    pad("menu", TouchDispatcher::kMenuPriority, false);
    tap(0, 10);
    EXPECT_EQ(log, (Log{"menu began 0", "layer began 0", "menu moved 5", "menu ended 15"}));
}

TEST_F(TouchTest, ASwallowingClaimHidesTheTouchFromLaterHandlers) {
    // This pad would claim the touch as well; its absence from the log shows that it was never
    // asked.
    pad("layer", 0, true);
    pad("menu", TouchDispatcher::kMenuPriority, true);
    tap(0, 10);
    EXPECT_EQ(log, (Log{"menu began 0", "menu moved 5", "menu ended 15"}));
}

TEST_F(TouchTest, NonSwallowingClaimantsAllReceiveTheirTouch) {
    pad("low", 5, false);
    pad("high", -5, false);
    tap(0, 10);
    EXPECT_EQ(log, (Log{"high began 0", "low began 0", "high moved 5", "low moved 5",
                        "high ended 15", "low ended 15"}));
}

TEST_F(TouchTest, EqualPrioritiesAskTheNodeDrawnOnTopFirst) {
    Node* back = addNode();
    Node* front = addNode();
    pad("front", 0, false, false, front);
    // The z of 3 counts only among the children of back, which as a whole lies under front. The
    // panel sits directly in the scene at z 10 and is asked before them all.
    pad("back-top", 0, false, false, back, 3);  // high z, but inside the back node
    pad("back", 0, false, false, back);
    pad("panel", 0, false, false, nullptr, 10);
    director->touchDispatcher().dispatchBegan(1, {0, 0});
    EXPECT_EQ(log, (Log{"panel began 1", "front began 1", "back-top began 1", "back began 1"}));
}

TEST_F(TouchTest, HiddenDisabledOrDetachedHandlersAreNotAsked) {
    // The pad inside is visible itself; its hidden parent is enough to keep touches from it.
    Node* hidden = addNode();
    hidden->setVisible(false);
    pad("hidden", 0, false, true, hidden);
    Pad* off = pad("off", 0, false);
    off->setTouchEnabled(false);
    Pad* gone = pad("gone", 0, false);
    gone->removeFromParentAndCleanup(false);
    pad("live", 0, false);
    tap(0, 0);
    EXPECT_EQ(log, (Log{"live began 0", "live moved 5", "live ended 5"}));
}

TEST_F(TouchTest, FingersAreTrackedSeparately) {
    Pad* a = pad("a", 0, true);
    a->claims = true;
    auto& d = director->touchDispatcher();
    d.dispatchBegan(0, {1, 0});
    // Claims are settled when a finger goes down, so finger 0 stays with this pad although it now
    // refuses new ones.
    a->claims = false;
    d.dispatchBegan(1, {2, 0});
    d.dispatchEnded(1, {3, 0});  // finger 1 was never claimed
    d.dispatchEnded(0, {4, 0});
    EXPECT_EQ(log, (Log{"a began 0", "a began 1", "a ended 4"}));
    EXPECT_EQ(d.activeTouchCount(), 0u);
}

TEST_F(TouchTest, QueuedEventsAfterASceneChangeReachNeitherScene) {
    Log otherLog;
    Scene* next = Scene::create();
    Pad* nextPad = Pad::create("next", &otherLog);
    nextPad->setTouchEnabled(true);
    next->addChild(nextPad);
    Pad* button = pad("button", TouchDispatcher::kMenuPriority, true);
    // The first tap's end replaces the scene while the second tap is still queued. Those events
    // are dropped, so the old button does not fire twice and the new scene is not tapped by
    // accident.
    button->onEnded = [&] { director->replaceScene(next); };
    auto& d = director->touchDispatcher();
    for (int i = 0; i < 2; ++i) {  // a double tap inside one frame
        d.queue(TouchPhase::Began, 0, {10, 0});
        d.queue(TouchPhase::Ended, 0, {10, 0});
    }
    step(0.016f);
    EXPECT_EQ(log, (Log{"button began 0", "button ended 10"}));
    EXPECT_TRUE(otherLog.empty());
    EXPECT_EQ(d.queuedCount(), 0u);
    // Input queued after the change reaches the new scene normally.
    d.queue(TouchPhase::Began, 0, {10, 0});
    step(0.016f);
    EXPECT_EQ(otherLog, (Log{"next began 0"}));
}

TEST_F(TouchTest, ATouchClaimedInAReplacedSceneEndsNowhere) {
    Pad* old = pad("old", 0, true);
    auto& d = director->touchDispatcher();
    d.dispatchBegan(0, {0, 0});
    Scene* next = Scene::create();
    Log otherLog;
    Pad* fresh = Pad::create("fresh", &otherLog);
    fresh->setTouchEnabled(true);
    next->addChild(fresh);
    // The old pad loses its claim with its scene, and the fresh one never saw the finger go down,
    // so the move and the end go to nobody.
    director->replaceScene(next);
    d.dispatchMoved(0, {5, 0});
    d.dispatchEnded(0, {5, 0});
    EXPECT_EQ(log, (Log{"old began 0"}));
    EXPECT_TRUE(otherLog.empty());
    (void)old;
}

TEST_F(TouchTest, AHandlerMayRemoveItsOwnNodeWhileHandlingATouch) {
    Pad* p = pad("p", 0, true);
    p->onEnded = [&] { p->removeFromParent(); };
    // Asked first because of its priority of -1, q removes itself while the handlers are still
    // being asked; p must get its turn all the same.
    Pad* q = pad("q", -1, false, false);
    q->onBegan = [&] { q->removeFromParent(); };
    step(0.f);  // drop the creation references: only the scene keeps them
    tap(0, 0);
    // Both pads are gone by now, so the second tap adds nothing to the log.
    tap(0, 0);
    EXPECT_EQ(log, (Log{"q began 0", "p began 0", "p moved 5", "p ended 5"}));
}

TEST_F(TouchTest, CancelAllEndsEveryFingerWithACancel) {
    pad("p", 0, true);
    auto& d = director->touchDispatcher();
    d.dispatchBegan(0, {0, 0});
    d.dispatchBegan(1, {0, 0});
    d.cancelAll();
    // One pad holds both fingers and gets a cancel for each, with no ended event.
    EXPECT_EQ(log, (Log{"p began 0", "p began 1", "p cancelled", "p cancelled"}));
    EXPECT_EQ(d.activeTouchCount(), 0u);
}

}  // namespace
}  // namespace coretest
