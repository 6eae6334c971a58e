/*
 * Pins down when scheduled functions run, in what order and with what time. Most tests schedule
 * recorders made by rec on nodes, advance the director with step, and compare the log, whose
 * entries carry the scheduler's clock and the time passed to the call. Others check that leaving
 * the running scene pauses a node's functions and actions, that cleanup ends them, and that
 * secondsUntilNextTimer reports how long the host may sleep.
 */
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/core/action.h"
#include "engine/core/scheduler.h"

using namespace engine;

namespace coretest {
namespace {

class SchedulerTest : public CoreTest {
  protected:
    // Records "<name>@<scheduler time>:<dt>" for every call.
    std::function<void(float)> rec(const std::string& name) {
        // The name is copied, but director is read through the fixture at each call, so a recorder
        // reports the clock of whichever director is current.
        return [this, name](float dt) {
            char buf[64];
            // Two decimals hide the rounding error that ten steps of 0.1 gather, so logs from
            // different step sizes can be compared as text.
            std::snprintf(buf, sizeof buf, "%s@%.2f:%.2f", name.c_str(),
                          director->scheduler().now(), dt);
            log.push_back(buf);
        };
    }
    std::vector<std::string> log;
};

TEST_F(SchedulerTest, OneLargeStepFiresTheSameCallsInTheSameOrderAsManySmallOnes) {
    // Each run starts with a new director, so its clock begins at zero and no function from the
    // run before is left.
    auto run = [&](int steps, float dt) {
        Director::resetInstance();
        director = Director::getInstance();
        scene = Scene::create();
        director->runWithScene(scene);
        log.clear();
        Node* a = addNode();
        Node* b = addNode();
        a->schedule(rec("a"), "a", 0.3f);
        b->schedule(rec("b"), "b", 0.25f);
        b->scheduleOnce(rec("once"), 0.55f, "once");
        // The last two arguments are the repeat count and the first delay: it runs at 0.1, then
        // once more 0.4 later, at 0.5.
        a->schedule(rec("delayed"), "delayed", 0.4f, 1, 0.1f);
        for (int i = 0; i < steps; ++i) step(dt);
        return log;
    };
    std::vector<std::string> small = run(10, 0.1f);
    std::vector<std::string> large = run(1, 1.0f);
    EXPECT_EQ(small, large);
    EXPECT_EQ(large, (std::vector<std::string>{"delayed@0.10:0.10", "b@0.25:0.25", "a@0.30:0.30",
                                               "b@0.50:0.25", "delayed@0.50:0.40", "once@0.55:0.55",
                                               "a@0.60:0.30", "b@0.75:0.25", "a@0.90:0.30",
                                               "b@1.00:0.25"}));
}

TEST_F(SchedulerTest, PerFrameFunctionsRunOncePerStepWithTheFrameTime) {
    Node* n = addNode();
    n->schedule(rec("frame"), "frame");
    step(0.5f);
    step(2.f);
    // Per-frame functions run before the clock moves on: the first step logs 0.00 and the second
    // 0.50. Even a step of 2 s brings one call.
    EXPECT_EQ(log, (std::vector<std::string>{"frame@0.00:0.50", "frame@0.50:2.00"}));
    EXPECT_EQ(director->secondsUntilNextTimer(), 0.f);
}

TEST_F(SchedulerTest, RepeatCountsTheCallsAfterTheFirst) {
    Node* n = addNode();
    // A repeat of 2 means three calls, at 0.1, 0.2 and 0.3, after which the key is no longer
    // scheduled.
    n->schedule(rec("r"), "r", 0.1f, 2);
    step(1.f);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(n->isScheduled("r"));
}

TEST_F(SchedulerTest, NothingRunsWhileTheNodeIsOutsideTheRunningScene) {
    Node* n = Node::create();
    RefPtr<Node> keep(n);  // nothing else holds it until it joins the scene
    n->schedule(rec("t"), "t", 1.f);
    n->runAction(MoveBy::create(1.f, {10, 0}));
    step(5.f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(n->getPositionX(), 0.f);
    RefPtr<Node> parent(Node::create());  // a parent outside the scene changes nothing
    parent->addChild(n);
    step(5.f);
    EXPECT_TRUE(log.empty());
    scene->addChild(parent.get());
    // The 10 s stepped while the node was away do not count: 0.9 + 0.1 in the scene makes the
    // first second.
    step(0.9f);
    EXPECT_TRUE(log.empty());  // the timer's clock stood still while it was away
    step(0.1f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.f);

    parent->removeFromParentAndCleanup(false);  // kept: paused, not stopped
    step(3.f);
    EXPECT_EQ(log.size(), 1u);
    scene->addChild(parent.get());
    step(1.f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SchedulerTest, RemovalWithCleanupStopsSchedulesAndActionsForGood) {
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    child->schedule(rec("c"), "c", 0.5f);
    child->runAction(RepeatForever::create(RotateBy::create(1.f, 90)));
    parent->removeChild(child, true);
    EXPECT_FALSE(child->isScheduled("c"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    // Coming back does not revive what cleanup stopped, unlike the pause in the test above.
    parent->addChild(child);
    step(2.f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(child->getRotation(), 0.f);
}

TEST_F(SchedulerTest, CallBacksMayScheduleAndUnscheduleDuringTheStep) {
    Node* n = addNode();
    // At 0.3 this cancels the victim due at 0.4 and books a call 0.2 later, so one step has to
    // follow a list that changes under it.
    n->schedule(
        [&](float) {
            log.push_back("first");
            n->unschedule("victim");
            n->scheduleOnce(rec("late"), 0.2f, "late");
        },
        "first", 0.3f, 0);
    n->schedule(rec("victim"), "victim", 0.4f);
    step(1.f);  // "late" falls due at 0.5, inside this step
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late@0.50:0.20"}));
}

TEST_F(SchedulerTest, ACallBackMayRemoveItsOwnNode) {
    Node* n = addNode();
    // The node leaves at 0.1, so its other function, due at 0.2 in the same step, must not run,
    // and the scheduler must end up empty.
    n->schedule([&](float) { n->removeFromParent(); }, "kill", 0.1f);
    n->schedule(rec("after"), "after", 0.2f);
    step(1.f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(director->scheduler().size(), 0u);
}

TEST_F(SchedulerTest, RescheduleReplacesTheFunctionAndInterval) {
    Node* n = addNode();
    n->schedule(rec("old"), "k", 1.f);
    // The same key replaces the earlier entry, so nothing old fires at 1.00.
    n->schedule(rec("new"), "k", 0.5f);
    step(1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"new@0.50:0.50", "new@1.00:0.50"}));
}

TEST_F(SchedulerTest, ReportsTheTimeUntilTheNextDueCall) {
    // A negative result means that no timer is waiting; zero asks for the next frame at once.
    EXPECT_LT(director->secondsUntilNextTimer(), 0.f);
    Node* n = addNode();
    n->scheduleOnce(rec("x"), 2.f, "x");
    step(0.5f);
    EXPECT_NEAR(director->secondsUntilNextTimer(), 1.5f, 1e-5);
    n->removeFromParentAndCleanup(false);  // paused functions do not wake the host
    EXPECT_LT(director->secondsUntilNextTimer(), 0.f);
}

TEST_F(SchedulerTest, RefreshFunctionsRunLastInEveryFrameButWakeNoStillScreen) {
    Node* n = addNode();
    n->scheduleRefresh(rec("refresh"), "refresh");
    EXPECT_LT(director->secondsUntilNextTimer(), 0.f) << "a refresh alone lets the screen sleep";
    n->schedule(rec("tick"), "tick", 0.5f);
    EXPECT_NEAR(director->secondsUntilNextTimer(), 0.5f, 1e-5);
    n->schedule(rec("frame"), "frame");
    EXPECT_EQ(director->secondsUntilNextTimer(), 0.f);
    // It sees what the per-frame and the timed functions of the same frame did.
    step(0.5f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"frame@0.00:0.50", "tick@0.50:0.50", "refresh@0.50:0.50"}));
    n->unschedule("frame");
    n->unschedule("tick");
    step(0.25f);
    EXPECT_EQ(log.back(), "refresh@0.75:0.25");
    // Scheduled again the ordinary way, the same key keeps the screen awake.
    n->schedule(rec("refresh"), "refresh");
    EXPECT_EQ(director->secondsUntilNextTimer(), 0.f);
    // One key can change kind in both directions; as a refresh again, it stops keeping the screen
    // awake.
    n->scheduleRefresh(rec("refresh"), "refresh");
    EXPECT_LT(director->secondsUntilNextTimer(), 0.f);
    log.clear();
    n->removeFromParentAndCleanup(false);  // paused, it does not run
    step(1.f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SchedulerTest, UpdateIsCalledEveryFrame) {
    struct Ticker : Node {
        float total = 0;
        void update(float dt) override { total += dt; }
    };
    auto* t = createObject<Ticker>();
    scene->addChild(t);
    t->scheduleUpdate();
    step(0.25f);
    step(0.25f);
    EXPECT_FLOAT_EQ(t->total, 0.5f);
    // The later step of 1 s must leave the total at 0.25 + 0.25.
    t->unscheduleUpdate();
    step(1.f);
    EXPECT_FLOAT_EQ(t->total, 0.5f);
}

}  // namespace
}  // namespace coretest
