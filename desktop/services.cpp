#include "desktop/services.h"

#include <SDL.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <system_error>

#include "FengMianLayer.h"
#include "desktop/display_locale.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/director.h"
#include "engine/platform/analytics.h"
#include "engine/platform/audio.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_read.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/render/texture.h"

namespace desktop {
namespace {

bool isDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The title's background: drawn into every resources folder, and a folder without it holds
// no game (every picture and screen would be missing, the title a black frame).
bool holdsTheGame(const std::string& resources) {
    std::string reason;
    return engine::isRegularFile(resources + "/" + temko::FengMianLayer::pictures().front(),
                                 reason);
}

// Settings and analytics on disk; offscreen runs without --data keep them in memory,
// so the same script gives the same run however often it is played. A folder is
// used by one game at a time: two would each keep their own copy of the values and
// overwrite the other's.
bool setUpData(const HostOptions& options, SessionServices& out, std::string& error) {
    if (options.offscreen && options.dataDir.empty()) return true;
    std::string dir = options.dataDir.empty() ? engine::defaultDataDirectory() : options.dataDir;
    if (dir.empty() || !engine::makeDirectories(dir)) {
        error = "cannot use the data folder " + (dir.empty() ? std::string("(no HOME)") : dir);
        return false;
    }
    std::string reason;
    bool held = false;
    out.dataLock = engine::DataFolderLock::acquire(dir, &reason, &held);
    if (held) {
        error = "the data folder " + dir + " is " + reason +
                " (another candy); one game per data folder";
        return false;
    }
    if (!out.dataLock) engine::logAt(engine::LogLevel::Warning, "desktop: %s", reason.c_str());
    // Opening (on a first start, making) the settings database is the slow part; a window
    // run does it while SDL opens the display. Nothing reads the settings before the game
    // starts, which the same thread does after it.
    auto openStores = [dir] {
        engine::Director* director = engine::Director::getInstance();
        if (auto store = engine::SqliteSettingsStore::open(engine::settingsPathIn(dir))) {
            director->setSettings(std::move(store));
        } else {
            // The stand-in in memory never writes to the file, whatever kept the store shut.
            engine::logAt(engine::LogLevel::Error,
                          "desktop: settings kept in memory only; progress made in this session "
                          "will not be saved");
        }
        auto analytics = std::make_unique<engine::Analytics>(dir + "/analytics.log");
        analytics->setTimeSource([] { return engine::Director::getInstance()->clock().now(); });
        director->setAnalytics(std::move(analytics));
    };
    if (out.startThread) {
        out.startThread->post(std::move(openStores));
    } else {
        openStores();
    }
    return true;
}

int64_t systemNow() { return engine::SystemClock().now(); }

}  // namespace

bool setUpServices(const HostOptions& options, SessionServices& out, std::string& error) {
    if (!isDirectory(options.resources)) {
        error = "resources folder not found: " + options.resources;
        return false;
    }
    if (!holdsTheGame(options.resources)) {
        error = "the folder " + options.resources + " does not hold the game's resources";
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setResourceRoot(options.resources);
    // The title is the first screen unless a level or the map is asked for: its pictures
    // decode on threads of their own while the settings open and the window comes up.
    if (options.level <= 0 && options.screen.empty()) {
        director->textureCache().prefetch(temko::FengMianLayer::pictures());
    }
    // A window run opens its files beside SDL's start. A recorded one opens them in turn: the
    // host may still turn it away when the recording cannot be written, and what the settings
    // had to say must come before that line.
    if (!options.offscreen && options.record.empty()) {
        out.startThread = std::make_shared<StartThread>();
        if (SDL_getenv("DISPLAY"))
            out.displayLocale = out.startThread->postTracked(holdDisplayLocale);
    }
    if (!setUpData(options, out, error)) {
        if (out.startThread) out.startThread->finish();
        return false;
    }

    // Scripts and recordings keep their own time, so frames and not the machine move it.
    if (options.clockEpoch || options.offscreen || !options.record.empty()) {
        auto clock =
            std::make_unique<engine::ManualClock>(options.clockEpoch.value_or(systemNow()));
        out.manualClock = clock.get();
        director->setClock(std::move(clock));
    }
    if (options.seed) {
        out.seed = *options.seed;
    } else if (!options.offscreen) {
        out.seed = static_cast<uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count() ^ systemNow());
        out.seed &= 0x7fffffff;  // only the low 32 bits count; keep it short to write down
    }
    // An asked-for seed holds for the whole run, boards included, and so does a recording's
    // (its replay line names it, and the replay pins it); otherwise each board seeds
    // itself from the clock as the game does on a device.
    if (options.seed || !options.record.empty()) {
        director->random().pin(static_cast<long>(out.seed));
    } else {
        director->random().srand48(static_cast<long>(out.seed));
    }

    director->setAudio(std::make_unique<engine::SilentAudioEngine>());
    out.wantsAudio = !options.offscreen && !options.mute;
    return true;
}

void startRealAudio() {
    engine::Director* director = engine::Director::getInstance();
    auto real = engine::SdlAudioEngine::create();
    if (!real) {
        engine::log("desktop: no sound (see the audio line above); playing silently");
        return;
    }
    // The title music may already have been asked for while the silent engine stood in.
    auto* silent = dynamic_cast<engine::SilentAudioEngine*>(&director->audio());
    // Effects the game preloaded are loaded for real now, after the first frame is up.
    if (silent) {
        for (const engine::AudioCall& call : silent->calls()) {
            if (call.op == "preloadEffect") real->preloadEffect(call.path);
        }
    }
    if (silent && !silent->musicPath().empty()) {
        bool loop = true;
        for (const engine::AudioCall& call : silent->calls()) {
            if (call.op == "playBackgroundMusic") loop = call.flag;
        }
        bool paused = !silent->isBackgroundMusicPlaying();
        real->playBackgroundMusic(silent->musicPath(), loop);
        if (paused) real->pauseBackgroundMusic();
    }
    director->setAudio(std::move(real));
}

StartThread::StartThread() {
    // The start thread builds the game while this one opens SDL's display.
    engine::Texture::prepareForThreads();
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        // No thread to spare: every job runs on the caller's thread as it is posted.
        engine::logAt(engine::LogLevel::Warning, "desktop: starting in turn, no thread for it (%s)",
                      e.what());
    }
}

StartThread::~StartThread() { finish(); }

void StartThread::post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (thread_.joinable() && !closing_) {
            jobs_.push_back(std::move(job));
            wake_.notify_one();
            return;
        }
    }
    job();
}

std::shared_future<void> StartThread::postTracked(std::function<void()> job) {
    auto ran = std::make_shared<std::promise<void>>();
    std::shared_future<void> done = ran->get_future().share();
    post([job = std::move(job), ran] {
        job();
        ran->set_value();
    });
    return done;
}

void StartThread::finish() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
        wake_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
}

void StartThread::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
            if (jobs_.empty()) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
    SDL_TLSCleanup();  // an SDL call that failed left its error text for this thread
}

void FrameTimeKeeper::frame(double seconds) {
    if (!clock_) return;
    carry_ += seconds;
    double whole = std::floor(carry_ + 1e-9);
    if (whole >= 1.0) {
        clock_->advance(static_cast<int64_t>(whole));
        carry_ -= whole;
    }
}

}  // namespace desktop
