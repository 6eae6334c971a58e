// Gives the director the services a desktop run uses: content folder, settings
// and analytics files, wall clock, random seed and audio.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "desktop/options.h"

namespace engine {
class DataFolderLock;
class ManualClock;
}  // namespace engine

namespace desktop {

// Runs jobs one after another, in the order they were posted, on a thread of its own beside
// the caller's. A window run starts the game on it while the main thread has SDL open the
// display and the window. Whoever posts must not touch what the jobs touch until finish().
class StartThread {
  public:
    StartThread();
    // Waits for the jobs posted, like finish().
    ~StartThread();
    StartThread(const StartThread&) = delete;
    StartThread& operator=(const StartThread&) = delete;

    // Runs `job` after the jobs posted before it; at once on the caller's thread when no thread
    // could be started or finish() has been called.
    void post(std::function<void()> job);
    // As post(); the future is ready once `job` has run.
    std::shared_future<void> postTracked(std::function<void()> job);
    // Waits until every job posted has run; what they did is then seen by the caller.
    void finish();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool closing_ = false;
    std::thread thread_;
};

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
    // In a window run, the thread that opens the settings and starts the game beside the
    // window's set-up (null in offscreen runs, which do it all in turn); the window joins it
    // before the first frame.
    std::shared_ptr<StartThread> startThread;
    // On a display, Xlib's description of the locale being made on startThread (see
    // display_locale.h); SDL_Init waits for it.
    std::shared_future<void> displayLocale;
};

// Sets up the director's services for `options`; false with a one-line `error`
// (a missing resources folder, a data folder that cannot be made or that another
// game is using). In a window run the settings and analytics files are opened on
// `out.startThread`, after the data folder has been taken.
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
