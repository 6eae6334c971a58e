#include "desktop/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "desktop/frame_clock.h"
#include "desktop/game_input.h"
#include "desktop/launch.h"
#include "desktop/window_events.h"
#include "desktop/window_frame.h"
#include "desktop/x11_wait.h"
#include "engine/core/director.h"
#include "engine/platform/letterbox.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sdl_renderer.h"

namespace desktop {
namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "candy: %s\n", message.c_str());
    return 1;
}

// What draws into the window. By default our pixel loop draws straight into the
// window's own pixels: no GL driver to start, and no second copy of each frame.
// SDL_RENDER_DRIVER (or a window surface of another format) picks an SDL renderer.
struct WindowOutput {
    std::unique_ptr<WindowFrame> frame;
    std::unique_ptr<engine::SdlRenderer> sdl;

    engine::Renderer& renderer() const {
        if (frame) return *frame;
        return *sdl;
    }
    // The next frame is drawn and shown whole.
    void refresh() const {
        if (frame) frame->showWholeNextFrame();
        engine::Director::getInstance()->markDirty();
    }
    // Where a mouse position lands in the frame, as the window is now.
    engine::Letterbox letterbox(SDL_Window* window) const {
        const engine::Size design(kSurfaceWidth, kSurfaceHeight);
        // SDL has already mapped the position into the renderer's logical frame (y down).
        if (!frame) return engine::Letterbox::fit(kSurfaceWidth, kSurfaceHeight, design);
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        return engine::Letterbox::fit(width, height, design);
    }
};

bool openOutput(SDL_Window* window, WindowOutput& out) {
    const engine::Size design(kSurfaceWidth, kSurfaceHeight);
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        out.sdl = engine::SdlRenderer::createForWindow(window, design);
        return out.sdl != nullptr;
    }
    out.frame = WindowFrame::create(window, design);
    if (out.frame) return true;
    out.sdl = engine::SdlRenderer::createForWindow(window, design,
                                                   engine::SdlRenderer::Backend::Software);
    return out.sdl != nullptr;
}

class WindowLoop {
  public:
    // `frameLimit` > 0 closes the window after that many frames (smoke tests, start-up checks).
    WindowLoop(SDL_Window* window, const WindowOutput& output, GameInput& input,
               engine::ManualClock* clock, int frameLimit)
        : window_(window),
          output_(output),
          input_(input),
          time_(clock),
          manualClock_(clock != nullptr),
          frameLimit_(frameLimit),
          xWait_(X11Wait::forWindow(window)) {}

    void run();

  private:
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void stepFrames(double elapsed);
    void waitForWork();
    // Sleeps until input comes or `ms` milliseconds pass (-1: until input comes).
    void waitForInput(int ms);
    void catchUpClock();

    SDL_Window* window_;
    const WindowOutput& output_;
    GameInput& input_;
    FrameTimeKeeper time_;
    FrameClock frames_;
    bool quit_ = false;
    bool slept_ = false;
    bool touched_ = false;  // input reached the game since the last frame ran
    bool manualClock_;
    int frameLimit_;
    long framesRun_ = 0;
    Uint64 awaySince_ = 0;            // SDL ticks (ms) when the window went away
    std::unique_ptr<X11Wait> xWait_;  // null: SDL's own wait
};

void WindowLoop::run() {
    engine::Director* director = engine::Director::getInstance();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    auto sinceLast = [&] {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = static_cast<double>(now - last) / frequency;
        last = now;
        return seconds;
    };
    while (!quit_ && !director->isEnded()) {
        if (slept_ && !input_.inBackground() && director->isAnimating()) {
            // A still screen runs the frames it slept through before it reads what woke it,
            // so a tap starts its animation now, not where the sleep began (where the
            // frames caught up at once would skip it).
            stepFrames(sinceLast());
        }
        // One look at the window system a frame: SDL_PollEvent would look again for every
        // event it hands out, and once more to find there are none left.
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            handle(event);
        }
        if (quit_) break;
        double elapsed = sinceLast();
        if (input_.inBackground() || !director->isAnimating()) {
            // Nothing advances while the game is away; time spent there is not owed.
            frames_.reset();
            // A window uncovered or resized while away shows the still picture again.
            if (director->needsRedraw()) director->drawScene();
            if (frameLimit_ > 0) {
                // A run of a set number of frames ends on its own even while away.
                SDL_WaitEventTimeout(nullptr, 16);
                if (++framesRun_ >= frameLimit_) quit_ = true;
            } else {
                SDL_WaitEvent(nullptr);
            }
            last = SDL_GetPerformanceCounter();
            continue;
        }
        stepFrames(elapsed);
        waitForWork();
    }
}

// Runs the frames owed; only the last one draws, so catching up costs one picture.
void WindowLoop::stepFrames(double elapsed) {
    engine::Director* director = engine::Director::getInstance();
    int count = frames_.advance(elapsed, slept_);
    slept_ = false;
    if (count > 0) touched_ = false;
    for (int k = 0; k < count && !director->isEnded(); ++k) {
        director->setRenderer(k + 1 == count ? &output_.renderer() : nullptr);
        director->step(static_cast<float>(FrameClock::kFrameSeconds));
        time_.frame(FrameClock::kFrameSeconds);
        input_.frame();
        if (frameLimit_ > 0 && ++framesRun_ >= frameLimit_) quit_ = true;
    }
    director->setRenderer(&output_.renderer());
}

// Sleeps until the next frame while the screen moves; on a still screen until the
// next event or the next due timer, so nothing is drawn and no time is spent.
void WindowLoop::waitForWork() {
    engine::Director* director = engine::Director::getInstance();
    float timer = director->secondsUntilNextTimer();
    double wait = frames_.secondsToNextFrame();
    // With a frame limit the run must end on its own, so it never sleeps past a frame.
    // Input is always followed by a frame, which brings the labels that follow the game's
    // state (refresh functions, which do not wake a still screen) in line with it.
    bool still = !director->needsRedraw() && !director->hasRunningActions() && !touched_;
    if (still && timer != 0.f && frameLimit_ == 0) {
        slept_ = true;
        if (timer < 0.f) {
            waitForInput(-1);
            return;
        }
        wait = std::max(wait, timer - frames_.owedSeconds());
        const int ms = static_cast<int>(std::ceil(wait * 1000.0));
        if (ms > 0) waitForInput(ms);
        return;
    }
    // A moving screen draws on the frame's beat whatever comes in meanwhile: input is read
    // when the next frame starts, so waking for it sooner would bring no sooner picture, only
    // another look at the window system (a drag brings one a frame).
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void WindowLoop::waitForInput(int ms) {
    if (xWait_) {
        xWait_->wait(ms);
    } else if (ms < 0) {
        SDL_WaitEvent(nullptr);
    } else {
        SDL_WaitEventTimeout(nullptr, ms);
    }
}

void WindowLoop::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_KEYDOWN:
            touched_ = true;
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK) touched_ = true;
            break;
        default:
            break;
    }
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        // A press in the bars around the frame touches nothing; a finger that went down
        // in the frame and slides into them stays on its edge.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                auto point = output_.letterbox(window_).toDesign(event.button.x, event.button.y);
                if (point) input_.touchBegan(*point);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK) {
                input_.touchMoved(
                    output_.letterbox(window_).toDesignClamped(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input_.touchEnded(
                    output_.letterbox(window_).toDesignClamped(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        default:
            break;
    }
}

void WindowLoop::handleKey(const SDL_KeyboardEvent& event) {
    switch (hostKeyOf(event)) {
        case HostKey::Back:
            input_.backKey();
            break;
        case HostKey::ToggleFullscreen:
            toggleFullscreen(window_);
            output_.refresh();
            break;
        case HostKey::None:
            break;
    }
}

// A clock of our own stood still while no frames ran; the player's wall clock did
// not. It moves on by the whole seconds spent away (and a recording says so).
void WindowLoop::catchUpClock() {
    if (!manualClock_) return;
    double away = std::floor(static_cast<double>(SDL_GetTicks64() - awaySince_) / 1000.0);
    if (away > 0) {
        time_.frame(away);
        input_.clockMoved(away);
    }
}

void WindowLoop::handleWindow(const SDL_WindowEvent& event) {
    if (std::optional<WindowChange> change = windowChangeOf(event)) {
        const bool wasAway = input_.inBackground();
        input_.windowChanged(*change, [this] { catchUpClock(); });
        if (!wasAway && input_.inBackground()) awaySince_ = SDL_GetTicks64();
        if (wasAway && !input_.inBackground()) {
            frames_.reset();
            output_.refresh();
        }
    }
    switch (event.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            output_.refresh();
            break;
        default:
            break;
    }
}

}  // namespace

int runWindow(const HostOptions& options, const SessionServices& services,
              InputRecorder* recorder) {
    // Without a window manager the first click would otherwise only focus the window.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Frames are drawn on the window's surface; without this SDL would start an OpenGL
    // driver just to find out whether to back that surface with a texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    // What needs no window is done beside SDL opening the display and the window: the
    // settings (set up to be opened there), Xlib's locale, and, once the window is there,
    // the game's first scene. The start thread is joined before the first frame is drawn,
    // and before any failure is told, so messages keep their order.
    std::shared_ptr<StartThread> beside =
        services.startThread ? services.startThread : std::make_shared<StartThread>();
    auto failAfterStart = [&beside](const std::string& message) {
        beside->finish();
        return fail(message);
    };
    // SDL_Init sets the process's locale for a moment, and Xlib reads the locale's name while
    // it describes it: a description begun on the start thread is finished first. Without one
    // (a recorded run), SDL_Init makes it itself.
    if (services.displayLocale.valid()) services.displayLocale.wait();

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return failAfterStart(std::string("no display: ") + SDL_GetError());
    }
    SDL_Window* window =
        SDL_CreateWindow("Temko Candy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kSurfaceWidth, kSurfaceHeight, SDL_WINDOW_RESIZABLE);
    if (!window) return failAfterStart(std::string("cannot open a window: ") + SDL_GetError());

    // The game is built while the window's frame is set up; it draws nothing before that
    // frame is its renderer. It starts only now: without a window nothing of it runs, and
    // SDL_Init, which switches the process's locale for a moment (for its input method),
    // is over, so the game never reads a number under another locale's decimal sign.
    engine::Director* director = engine::Director::getInstance();
    engine::NullRenderer building(engine::Size(kSurfaceWidth, kSurfaceHeight));
    director->setRenderer(&building);
    std::string error;
    bool launched = false;
    beside->post([&] { launched = launchGame(options, error); });

    SDL_SetWindowMinimumSize(window, kSurfaceWidth / 4, kSurfaceHeight / 4);
    WindowOutput output;
    const bool drawable = openOutput(window, output);
    beside->finish();
    int code = 0;
    if (!drawable) {
        code = fail("cannot draw in the window");
    } else if (launched) {
        director->setRenderer(&output.renderer());
        director->drawScene();  // the first picture before anything slow (audio) starts
        if (services.wantsAudio) startRealAudio();
        GameInput input(recorder);
        WindowLoop loop(window, output, input, services.manualClock, options.frames);
        loop.run();
    } else {
        code = fail(error);
    }
    // Nodes give their textures back to the renderer, so the scene goes first.
    engine::Director::resetInstance();
    output = WindowOutput();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}

}  // namespace desktop
