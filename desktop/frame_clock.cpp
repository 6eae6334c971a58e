#include "desktop/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace desktop {

int FrameClock::advance(double elapsedSeconds, bool slept) {
    if (elapsedSeconds > 0) owed_ += elapsedSeconds;
    // A hair of tolerance so 1/60 s measured as 0.016666 still counts as a frame.
    int frames = static_cast<int>(std::floor(owed_ / kFrameSeconds + 1e-6));
    const int limit = slept ? kMaxIdleFrames : kMaxCatchUpFrames;
    if (frames > limit) {
        owed_ = std::fmod(owed_, kFrameSeconds) + limit * kFrameSeconds;
        frames = limit;
    }
    owed_ = std::max(0.0, owed_ - frames * kFrameSeconds);
    return frames;
}

double FrameClock::secondsToNextFrame() const {
    double left = kFrameSeconds - owed_;
    return left > 0 ? left : 0.0;
}

}  // namespace desktop
