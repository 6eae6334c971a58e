// Gives the director the services a desktop run uses: content folder, settings
// and analytics files, wall clock, random seed and audio.
#pragma once

#include <memory>
#include <string>

#include "desktop/options.h"

namespace engine {
class DataFolderLock;
class ManualClock;
}  // namespace engine

namespace desktop {

struct SessionServices {
    // Set when the run keeps its own time (scripts, recordings, --clock); owned by the director.
    engine::ManualClock* manualClock = nullptr;
    // The seed the game's random source started from.
    uint64_t seed = 0;
    // True when a real audio device should be opened once the first frame is up.
    bool wantsAudio = false;
    // Held for the whole run when the game keeps its data in a folder, so a second
    // game on the same folder is turned away; null for runs kept in memory.
    std::shared_ptr<engine::DataFolderLock> dataLock;
};

// Sets up the director's services for `options`; false with a one-line `error`
// (a missing resources folder, a data folder that cannot be made or that another
// game is using).
bool setUpServices(const HostOptions& options, SessionServices& out, std::string& error);

// Opens the audio device and hands it to the director, carrying over the music the
// game started before it existed; keeps the silent engine (after a log line) when none opens.
void startRealAudio();

// Moves a manual clock on by whole seconds as frames pass, carrying the fractions.
class FrameTimeKeeper {
  public:
    explicit FrameTimeKeeper(engine::ManualClock* clock) : clock_(clock) {}
    void frame(double seconds);

  private:
    engine::ManualClock* clock_;
    double carry_ = 0.0;
};

}  // namespace desktop
