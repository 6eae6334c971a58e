// How the window turns real time into whole 1/60 s frames: no frame is lost on
// a still screen, and a slow machine drops time instead of falling behind.
#include <gtest/gtest.h>

#include "desktop/frame_clock.h"

namespace desktop {
namespace {

constexpr double kFrame = FrameClock::kFrameSeconds;

TEST(FrameClock, CountsWholeFramesAndCarriesTheRest) {
    FrameClock clock;
    EXPECT_EQ(clock.advance(0.010, false), 0);
    EXPECT_NEAR(clock.secondsToNextFrame(), kFrame - 0.010, 1e-9);
    EXPECT_EQ(clock.advance(0.007, false), 1);  // 17 ms in all: one frame, 0.33 ms owed
    EXPECT_NEAR(clock.owedSeconds(), 0.017 - kFrame, 1e-9);
    EXPECT_EQ(clock.advance(2 * kFrame, false), 2);
    // Sixty frames of exactly 1/60 s measured one by one are sixty frames.
    FrameClock exact;
    int frames = 0;
    for (int k = 0; k < 60; ++k) frames += exact.advance(kFrame, false);
    EXPECT_EQ(frames, 60);
}

TEST(FrameClock, ABusyScreenCatchesUpAFewFramesAndDropsTheRest) {
    FrameClock clock;
    EXPECT_EQ(clock.advance(0.5, false), FrameClock::kMaxCatchUpFrames);
    EXPECT_LT(clock.owedSeconds(), kFrame) << "the dropped time must not come back later";
    EXPECT_EQ(clock.advance(0.0, false), 0);
}

TEST(FrameClock, AfterSleepingEveryFrameSleptThroughRuns) {
    FrameClock clock;
    // A still screen slept 2.5 s until its next timer: all 150 frames run, so the timer fires.
    EXPECT_EQ(clock.advance(2.5, true), 150);
    // Absurd gaps (a suspended machine) are cut to an hour.
    EXPECT_EQ(clock.advance(100000.0, true), FrameClock::kMaxIdleFrames);
}

TEST(FrameClock, ResetForgetsTimeSpentAway) {
    FrameClock clock;
    clock.advance(0.015, false);
    clock.reset();
    EXPECT_EQ(clock.owedSeconds(), 0.0);
    EXPECT_EQ(clock.advance(0.005, false), 0);
}

}  // namespace
}  // namespace desktop
