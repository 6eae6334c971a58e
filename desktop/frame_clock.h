// Turns real elapsed time into whole 1/60 s frames for the window's main loop.
// Every frame steps the director by exactly 1/60 s, so a window session runs
// the same frames a script would, and its input can be recorded frame by frame.
#pragma once

namespace desktop {

class FrameClock {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // Frames a busy screen may catch up at once; beyond that time is dropped
    // rather than letting a slow machine fall further and further behind.
    static constexpr int kMaxCatchUpFrames = 6;
    // After a still screen slept, every frame it slept through is run (they draw
    // nothing), so due timers fire on time; only absurd gaps are dropped.
    static constexpr int kMaxIdleFrames = 3600 * 60;

    // Adds `elapsedSeconds` of real time; returns how many frames to run now.
    // `slept` says whether the loop waited on a still screen since the last call.
    int advance(double elapsedSeconds, bool slept);
    // Seconds until the next frame is due (0 when one is due already).
    double secondsToNextFrame() const;
    // Real time already passed towards the next frame, in seconds.
    double owedSeconds() const { return owed_; }
    // Forgets owed time (after the game comes back from the background).
    void reset() { owed_ = 0.0; }

  private:
    double owed_ = 0.0;
};

}  // namespace desktop
