/*
 * Runs actions on nodes under hand-driven time and checks what the nodes show after chosen steps.
 * In most tests a node is given an action, `step` advances time by a stated number of seconds, and
 * the position, opacity, scale, rotation, colour or a counter raised by a call-back is compared
 * with a value worked out by hand. The step sizes matter: some land inside an action, others
 * overshoot several at once, so that leftover time, the order of call-backs and the end state are
 * covered. Two small classes, `Fall` and `Bar`, stand in for what a game would define itself.
 */
#include <cmath>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/core/action.h"
#include "engine/core/action_manager.h"

using namespace engine;

namespace coretest {
namespace {

class ActionTest : public CoreTest {};

// Compares each axis on its own, so a failure names the axis that is off; the tolerance takes up
// float rounding in interpolated positions.
void expectNear(Vec2 got, Vec2 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

// The expected heights follow a parabola per hop, 4 * f * (1 - f) * height on top of the straight
// line, f being the part of the current hop done. One jump at 0.25 s has f = 0.25, so 0.75 * 50 =
// 37.5 above the line's 5. Two jumps at 0.25 s are halfway through the first hop, hence the full
// 50; at 0.5 s they touch the line between hops. The last case steps past the end and must stop
// there.
TEST_F(ActionTest, JumpPeaksHalfwayThroughEachHop) {
    struct Case {
        int jumps;
        float at;
        Vec2 want;
    };
    // From (0,0) by (100, 20), height 50, over 1 s.
    const Case cases[] = {
        {1, 0.5f, {50, 10 + 50}}, {1, 0.25f, {25, 5 + 37.5f}}, {2, 0.25f, {25, 5 + 50}},
        {2, 0.5f, {50, 10}},      {1, 1.0f, {100, 20}},        {3, 2.0f, {100, 20}},
    };
    for (const Case& c : cases) {
        // A fresh node for each case, so that every jump starts from (0, 0) and no earlier move
        // adds to it.
        Node* n = addNode();
        n->runAction(JumpBy::create(1.f, {100, 20}, 50, c.jumps));
        step(c.at);
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps at " << c.at);
        expectNear(n->getPosition(), c.want);
    }
}

// JumpTo takes an end point and JumpBy an offset: from (10, 10), `a` ends at (70, 30) itself, not
// at (80, 40). With a zero offset `b` only hops: halfway through its 0.2 s it is 10 up, at y = 20,
// and then it lands where it began.
TEST_F(ActionTest, JumpToArrivesAtItsEndAndJumpByInPlaceReturns) {
    Node* a = addNode({10, 10});
    Node* b = addNode({10, 10});
    a->runAction(JumpTo::create(0.4f, {70, 30}, 10, 1));
    b->runAction(JumpBy::create(0.2f, {0, 0}, 10, 1));
    step(0.1f);
    expectNear(b->getPosition(), {10, 20});
    step(1.f);
    expectNear(a->getPosition(), {70, 30});
    expectNear(b->getPosition(), {10, 10});
}

// The parts last 0.88 s in all, so the 10 s step passes every boundary at once. Each part must
// still be brought to its end in order, and the zero-length call-back at the tail must run before
// the sequence counts as done.
TEST_F(ActionTest, OneLargeStepRunsAWholeSequenceAndItsTrailingCallBack) {
    Node* n = addNode();
    std::vector<std::string> calls;
    n->runAction(Sequence::create(MoveBy::create(0.22f, {10, 0}),
                                  CallFunc::create([&] { calls.push_back("mid"); }),
                                  MoveTo::create(0.22f, {10, 30}), DelayTime::create(0.44f),
                                  CallFuncN::create([&](Node* who) {
                                      calls.push_back(who == n ? "end on node" : "wrong node");
                                  })));
    step(10.f);
    expectNear(n->getPosition(), {10, 30});
    EXPECT_EQ(calls, (std::vector<std::string>{"mid", "end on node"}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// The first step gives 1 s to the first move and 0.25 s to the second, a quarter of its 10 points.
// Dropping the leftover would leave y at 0 here and make sequences run late by a bit at each
// boundary.
TEST_F(ActionTest, SequenceHandsLeftoverTimeToTheNextPart) {
    Node* n = addNode();
    n->runAction(Sequence::create(MoveBy::create(1.f, {10, 0}), MoveBy::create(1.f, {0, 10})));
    step(1.25f);
    expectNear(n->getPosition(), {10, 2.5f});
    step(0.5f);
    expectNear(n->getPosition(), {10, 7.5f});
}

// The first two steps add up to just the delay's length, so no time is left over for the
// call-back: reaching the end must be enough to fire it. The last step shows that it does not fire
// again.
TEST_F(ActionTest, CallBackAtTheEndOfADelayFiresInTheStepThatReachesIt) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
    step(0.49f);
    EXPECT_EQ(calls, 0);
    step(0.01f);
    EXPECT_EQ(calls, 1);
    step(1.f);
    EXPECT_EQ(calls, 1);
}

// The sequence lasts 0.3 + 2 * (0.2 + 0.1) + 0.1 = 1 s, covered by ten steps or by one. `seen`
// records the x at the first call-back, a -1 for each round of the repeat, then the final opacity
// and scale.
TEST_F(ActionTest, ManySmallStepsAndOneLargeStepGiveTheSameResult) {
    auto run = [&](int steps, float dt) {
        Node* n = addNode();
        std::vector<float> seen;
        n->runAction(Sequence::create(
            MoveBy::create(0.3f, {30, 0}),
            CallFuncN::create([&](Node* m) { seen.push_back(m->getPositionX()); }),
            Repeat::create(Sequence::create(ScaleTo::create(0.2f, 2.f), ScaleTo::create(0.1f, 1.f),
                                            CallFunc::create([&] { seen.push_back(-1); })),
                           2),
            FadeOut::create(0.1f)));
        // The steps have to cover the whole sequence before the lambda returns, because the
        // call-backs hold `seen` by reference and it is a local of this run.
        for (int i = 0; i < steps; ++i) step(dt);
        seen.push_back(n->getOpacity());
        seen.push_back(n->getScaleX());
        return seen;
    };
    std::vector<float> small = run(10, 0.1f);
    std::vector<float> large = run(1, 1.0f);
    EXPECT_EQ(small, large);
    EXPECT_EQ(large, (std::vector<float>{30, -1, -1, 0, 1}));
}

// After 1.25 s two rounds of 0.5 s are complete and the third is halfway: 10 + 10 + 5 = 25. Each
// round's MoveBy must start from where the last one ended, or x would fall back.
TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    Node* n = addNode();
    int ends = 0;
    n->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++ends; })), 3));
    step(1.25f);
    expectNear(n->getPosition(), {25, 0});
    EXPECT_EQ(ends, 2);
    step(10.f);
    expectNear(n->getPosition(), {30, 0});
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// A 2 s step holds four rounds of 0.5 s, and each must make its call. A further 0.25 s is half a
// fade, about 128 of 255, which also shows that the fade starts again from 0 in each round.
TEST_F(ActionTest, RepeatForeverKeepsGoingAndCatchesUpInALargeStep) {
    Node* n = addNode();
    int rounds = 0;
    n->runAction(RepeatForever::create(
        Sequence::create(FadeIn::create(0.5f), CallFunc::create([&] { ++rounds; }))));
    step(2.f);
    EXPECT_EQ(rounds, 4);
    step(0.25f);
    EXPECT_NEAR(n->getOpacity(), 128, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

// An instant action uses up no time, so catching up by leftover time, as in the test above, would
// never finish; one round per step is the limit.
TEST_F(ActionTest, RepeatForeverOfAnInstantActionRunsOncePerStep) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    for (int i = 0; i < 3; ++i) step(1.f);
    EXPECT_EQ(calls, 3);
}

// `seq` itself never runs, so its reverse starts at (5, 5) and goes below it: first (0, -10), then
// (-10, 0), ending at (-5, -5).
TEST_F(ActionTest, ReversesUndoTheirActions) {
    Node* n = addNode({5, 5});
    auto* seq = Sequence::create(MoveBy::create(1.f, {10, 0}), MoveBy::create(1.f, {0, 10}));
    auto* back = seq->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 2.f);
    n->runAction(back);
    step(1.f);  // the reverse of the last part runs first
    expectNear(n->getPosition(), {5, -5});
    step(1.f);
    expectNear(n->getPosition(), {-5, -5});

    Node* s = addNode();
    s->setScale(2.f);
    // Factors are reversed by their inverse: 2 * 3 = 6 and 2 * 0.5 = 1 after the growth, then both
    // axes are back at 2. The 2 s step covers the remaining 0.5 s and the 1 s turn.
    auto* grow = ScaleBy::create(0.5f, 3.f, 0.5f);
    s->runAction(Sequence::create(grow, grow->reverse(), RotateBy::create(1.f, 30)->reverse()));
    step(0.5f);
    EXPECT_FLOAT_EQ(s->getScaleX(), 6.f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 1.f);
    step(2.f);
    EXPECT_FLOAT_EQ(s->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 2.f);
    EXPECT_FLOAT_EQ(s->getRotation(), -30.f);
}

// A move to a fixed value does not know at creation where it will start, so there is nothing to go
// back to, and one such part leaves a whole sequence without a reverse. FadeIn is the exception,
// since FadeOut is its fixed counterpart.
TEST_F(ActionTest, ActionsToAFixedValueHaveNoReverse) {
    EXPECT_EQ(MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 1}), FadeTo::create(1, 3))->reverse(),
              nullptr);
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
}

TEST_F(ActionTest, SpawnRunsPartsTogetherAndEndsWithTheLongest) {
    Node* n = addNode();
    n->runAction(Sequence::create(
        Spawn::create(MoveBy::create(1.f, {10, 0}), FadeTo::create(2.f, 0), nullptr),
        MoveBy::create(1.f, {0, 10})));
    step(1.f);
    expectNear(n->getPosition(), {10, 0});
    EXPECT_NEAR(n->getOpacity(), 128, 1);
    step(1.5f);  // the spawn ends at 2 s; the leftover 0.5 s goes to the move up
    EXPECT_EQ(n->getOpacity(), 0);
    expectNear(n->getPosition(), {10, 5});
}

// From 350 to 10 degrees the short way is +20, so the angle passes 360 and ends at 370; it is not
// wrapped back to 10. Halfway, the colour is the mean of both ends: 150, 50, 100.
TEST_F(ActionTest, TransformActionsReachTheirTargets) {
    Node* n = addNode();
    n->setRotation(350.f);
    n->setColor({100, 100, 100});
    n->setOpacity(0);
    n->runAction(Spawn::create(RotateTo::create(1.f, 10.f), TintTo::create(1.f, 200, 0, 100),
                               FadeTo::create(1.f, 200), ScaleTo::create(1.f, 2.f, 3.f)));
    step(0.5f);
    EXPECT_NEAR(n->getRotation(), 360.f, 1e-3);  // the short way round
    EXPECT_EQ(n->getColor(), (Color3B{150, 50, 100}));
    step(0.5f);
    EXPECT_NEAR(n->getRotation(), 370.f, 1e-3);
    EXPECT_EQ(n->getOpacity(), 200);
    EXPECT_FLOAT_EQ(n->getScaleY(), 3.f);

    Node* t = addNode();
    t->setColor({250, 10, 10});
    // The sums are 270, -10 and 15, so the first two channels leave the range at either end and a
    // plain byte conversion would wrap them.
    t->runAction(TintBy::create(1.f, 20, -20, 5));
    step(1.f);
    EXPECT_EQ(t->getColor(), (Color3B{255, 0, 15}));  // kept within 0..255
}

// Each move has to add its own share to the current position. If it wrote start plus offset
// instead, the move updated last would wipe out the other.
TEST_F(ActionTest, MoveBysOnOneNodeAddUp) {
    Node* n = addNode();
    n->runAction(MoveBy::create(1.f, {10, 0}));
    n->runAction(MoveBy::create(1.f, {0, 10}));
    step(0.5f);
    expectNear(n->getPosition(), {5, 5});
    step(0.5f);
    expectNear(n->getPosition(), {10, 10});
}

// A slide and a hop shown at whole points: on the way every position is the plain action's
// rounded, nothing drifts from step to step, the end is exact, and another move of the node
// while it runs is kept.
TEST_F(ActionTest, WholePointsShowsTheMoveRoundedAndEndsExactly) {
    Node* plain = addNode();
    Node* whole = addNode();
    Node* nudged = addNode();
    const Vec2 start{0.25f, 3.f}, end{7.3f, -683.6f};
    // Builds new actions on each call, because one running action cannot drive two nodes.
    auto slide = [&] {
        return Sequence::create(MoveTo::create(0.2f, end), JumpBy::create(0.2f, {0, 0}, 10, 1));
    };
    for (Node* n : {plain, whole, nudged}) n->setPosition(start);
    plain->runAction(slide());
    whole->runAction(WholePoints::create(slide()));
    // The second move pushes the node 20 up during the first 0.1 s, so the end is (7, -680 + 20)
    // from the start; a wrapper that only wrote its own rounded positions would lose that push.
    nudged->runAction(WholePoints::create(MoveBy::create(0.4f, {7.f, -680.f})));
    nudged->runAction(MoveBy::create(0.1f, {0, 20}));
    for (int frame = 1; frame <= 24; ++frame) {
        step(1.f / 60.f);
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        const Vec2 p = plain->getPosition(), w = whole->getPosition();
        // 24 frames of 1/60 s make up the 0.4 s, so the last frame is the end, where the exact
        // fractional point is due and not the rounded one.
        if (frame < 24) {
            EXPECT_EQ(w, Vec2(std::round(p.x), std::round(p.y)));
        }
    }
    EXPECT_EQ(whole->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(whole->getPosition(), end);
    expectNear(nudged->getPosition(), start + Vec2(7.f, -660.f));
    EXPECT_EQ(WholePoints::create(nullptr), nullptr);
}

// An accelerating fall of the kind games define on top of the interval base.
class Fall : public IntervalAction {
  public:
    static Fall* create(float d, Vec2 by) { return createObject<Fall>(d, by); }
    bool init(float d, Vec2 by) {
        by_ = by;
        return initWithDuration(d);
    }
    // The start is read when the action begins, not when it is created, so a fall later in a
    // sequence sets out from where the earlier parts left the node. The base call must stay, as
    // `update` relies on `target_`, which is not set here.
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        start_ = target->getPosition();
    }
    // `t` is the part of the duration done, and squaring it makes the fall speed up: half the time
    // gives a quarter of the way. The position is written outright, so another move of the same
    // node would be overwritten.
    void update(float t) override { target_->setPosition(start_ + by_ * (t * t)); }
    // Passes on the duration and the offset but not `start_`, which the copy reads when it is
    // started itself.
    Fall* clone() const override { return create(duration_, by_); }
    // Goes back over the same offset at an even pace; the acceleration is not mirrored.
    IntervalAction* reverse() const override { return MoveBy::create(duration_, by_ * -1.f); }

  private:
    Vec2 by_, start_;
};

TEST_F(ActionTest, GameDefinedIntervalActionsComposeWithEngineActions) {
    Node* n = addNode({0, 100});
    bool landed = false;
    auto* fall = Fall::create(0.4f, {0, -100});
    // Held by a RefPtr because the copy runs on no node until after several steps, and nothing
    // else would keep it alive that long.
    RefPtr<Fall> again(fall->clone());
    n->runAction(Sequence::create(fall, JumpBy::create(0.2f, {0, 0}, 5, 1),
                                  CallFunc::create([&] { landed = true; })));
    step(0.2f);
    expectNear(n->getPosition(), {0, 75});
    step(0.4f);
    EXPECT_TRUE(landed);
    expectNear(n->getPosition(), {0, 0});

    Node* m = addNode();
    m->runAction(again.get());
    step(0.4f);
    expectNear(m->getPosition(), {0, -100});
}

// A node that also offers the interface the progress actions write to. It starts at 20 and not at
// 0, so that a ProgressTo which ignored the current value would show: halfway to 100 is 60, not
// 50.
class Bar : public Node, public ProgressTarget {
  public:
    static Bar* create() { return createObject<Bar>(); }
    void setPercentage(float p) override { percent = p; }
    float getPercentage() const override { return percent; }
    float percent = 20.f;
};

TEST_F(ActionTest, ProgressToDrivesAProgressTarget) {
    Bar* bar = Bar::create();
    scene->addChild(bar);
    bar->runAction(ProgressTo::create(1.f, 100.f));
    step(0.5f);
    EXPECT_FLOAT_EQ(bar->percent, 60.f);
    step(0.5f);
    EXPECT_FLOAT_EQ(bar->percent, 100.f);
    // With both ends given, the current 100 must not count: halfway from 0 to 50 is 25.
    bar->runAction(ProgressFromTo::create(1.f, 0.f, 50.f));
    step(0.5f);
    EXPECT_FLOAT_EQ(bar->percent, 25.f);

    Node* plain = addNode();  // not a progress target: nothing happens, nothing breaks
    plain->runAction(ProgressTo::create(1.f, 100.f));
    step(2.f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

// The node goes away while its actions are being stepped, with another action still on it. `n` may
// be destroyed by then, so the checks after the step go through the scene and the action manager
// instead.
TEST_F(ActionTest, CallBackThatRemovesItsNodeEndsTheSequence) {
    Node* n = addNode();
    bool after = false;
    n->runAction(Sequence::create(CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                                  CallFunc::create([&] { after = true; })));
    n->runAction(MoveBy::create(1.f, {10, 0}));
    step(1.f);
    EXPECT_FALSE(after);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    step(1.f);  // the removed node is gone; the next frame must not touch it
    EXPECT_FALSE(director->actionManager().hasRunningActions());
}

// The sequence is stopped from inside its own first part, so the second must not run, which would
// make `calls` 101. The one action left is the new move, which must survive the end of the stopped
// sequence.
TEST_F(ActionTest, CallBackThatStopsAllActionsOfItsNode) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(Sequence::create(CallFuncN::create([&](Node* self) {
                                      ++calls;
                                      self->stopAllActions();
                                      self->runAction(MoveBy::create(1.f, {0, 5}));
                                  }),
                                  CallFunc::create([&] { calls += 100; })));
    step(1.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step(1.f);  // the action started inside the call-back advances from the next step
    expectNear(n->getPosition(), {0, 5});
}

TEST_F(ActionTest, CallFuncNDPassesItsDataAndKeepsAnObjectAlive) {
    Node* n = addNode();
    intptr_t colour = 0;
    n->runAction(
        CallFuncND::create([&](Node*, void* data) { colour = reinterpret_cast<intptr_t>(data); },
                           reinterpret_cast<void*>(intptr_t{4})));
    // The holder is added to no parent, so only the action's own reference can keep it until the
    // call-back reads its tag after 1 s.
    Node* holder = Node::create();
    holder->setTag(77);
    int seenTag = 0;
    n->runAction(Sequence::create(
        DelayTime::create(1.f),
        CallFuncND::createWithObject(
            [&](Node*, Ref* data) { seenTag = static_cast<Node*>(data)->getTag(); }, holder)));
    step(0.5f);  // the pool has released the holder's creation reference by now
    step(0.5f);
    EXPECT_EQ(colour, 4);
    EXPECT_EQ(seenTag, 77);
}

TEST_F(ActionTest, SequenceWithAFailedPartFails) {
    // The cast makes the null a part of the sequence, as a failed `create` would; the bare
    // `nullptr` at the end of the next call only closes the list and is accepted.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 0}), static_cast<FiniteTimeAction*>(nullptr),
                               DelayTime::create(1)),
              nullptr);
    auto* ok = Sequence::create(MoveBy::create(1, {1, 0}), DelayTime::create(1), nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_FLOAT_EQ(ok->getDuration(), 2.f);
    std::vector<FiniteTimeAction*> parts{DelayTime::create(1), DelayTime::create(3)};
    EXPECT_FLOAT_EQ(Spawn::create(parts)->getDuration(), 3.f);
    EXPECT_FLOAT_EQ(Sequence::create(parts)->getDuration(), 4.f);
}

// Stopping leaves the node where it is, without jumping to the action's end, and the untagged
// delay goes on.
TEST_F(ActionTest, TaggedActionsCanBeFoundAndStopped) {
    Node* n = addNode();
    Action* a = MoveBy::create(1.f, {10, 0});
    a->setTag(5);
    n->runAction(a);
    n->runAction(DelayTime::create(3.f));
    EXPECT_EQ(n->getActionByTag(5), a);
    n->stopActionByTag(5);
    EXPECT_EQ(n->getActionByTag(5), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step(1.f);
    expectNear(n->getPosition(), {0, 0});
}

TEST_F(ActionTest, ARunningActionIsNotSharedButMayRunAgainOnceFinished) {
    Node* a = addNode();
    Node* b = addNode();
    // The RefPtr keeps the move alive after `a` has finished with it, so that it can be started
    // again on `b`.
    RefPtr<MoveBy> move(MoveBy::create(1.f, {10, 0}));
    a->runAction(move.get());
    b->runAction(move.get());  // refused: it would drive two nodes at once
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    step(1.f);
    b->runAction(move.get());
    step(1.f);
    expectNear(a->getPosition(), {10, 0});
    expectNear(b->getPosition(), {10, 0});
}

}  // namespace
}  // namespace coretest
