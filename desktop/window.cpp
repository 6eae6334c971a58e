#include "desktop/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "desktop/frame_clock.h"
#include "desktop/game_input.h"
#include "desktop/launch.h"
#include "engine/core/director.h"
#include "engine/render/sdl_renderer.h"

namespace desktop {
namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "candy: %s\n", message.c_str());
    return 1;
}

// SDL's software renderer showing frames of our own pixel loop starts in a few
// milliseconds and needs no GL driver threads; SDL_RENDER_DRIVER picks an SDL
// renderer (a GPU one, say) instead.
std::unique_ptr<engine::SdlRenderer> openRenderer(SDL_Window* window) {
    const engine::Size design(kSurfaceWidth, kSurfaceHeight);
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        return engine::SdlRenderer::createForWindow(window, design);
    }
    return engine::SdlRenderer::createForWindow(window, design,
                                                engine::SdlRenderer::Backend::Software);
}

// Mouse positions arrive in the renderer's logical frame (SDL maps them through
// the window's scaling), y down; the game wants design points, y up.
engine::Vec2 toDesign(const engine::SdlRenderer& renderer, int x, int y) {
    return {static_cast<float>(x), renderer.frameSize().height - static_cast<float>(y)};
}

class WindowLoop {
public:
    WindowLoop(engine::SdlRenderer& renderer, GameInput& input, engine::ManualClock* clock)
        : renderer_(renderer), input_(input), time_(clock), manualClock_(clock != nullptr) {}

    void run();

private:
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void stepFrames(double elapsed);
    void waitForWork();
    void comeBack();

    engine::SdlRenderer& renderer_;
    GameInput& input_;
    FrameTimeKeeper time_;
    FrameClock frames_;
    bool quit_ = false;
    bool slept_ = false;
    bool manualClock_;
    Uint64 awaySince_ = 0;  // SDL ticks (ms) when the window went away
};

void WindowLoop::run() {
    engine::Director* director = engine::Director::getInstance();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit_ && !director->isEnded()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (quit_) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / frequency;
        last = now;
        if (input_.inBackground() || !director->isAnimating()) {
            // Nothing advances while the game is away; time spent there is not owed.
            frames_.reset();
            SDL_WaitEvent(nullptr);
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
    for (int k = 0; k < count && !director->isEnded(); ++k) {
        director->setRenderer(k + 1 == count ? &renderer_ : nullptr);
        director->step(static_cast<float>(FrameClock::kFrameSeconds));
        time_.frame(FrameClock::kFrameSeconds);
        input_.frame();
    }
    director->setRenderer(&renderer_);
}

// Sleeps until the next frame while the screen moves; on a still screen until the
// next event or the next due timer, so nothing is drawn and no time is spent.
void WindowLoop::waitForWork() {
    engine::Director* director = engine::Director::getInstance();
    float timer = director->secondsUntilNextTimer();
    double wait = frames_.secondsToNextFrame();
    if (!director->needsRedraw() && timer != 0.f) {
        if (timer < 0.f) {
            slept_ = true;
            SDL_WaitEvent(nullptr);
            return;
        }
        wait = std::max(wait, timer - frames_.owedSeconds());
        slept_ = true;
    }
    int ms = static_cast<int>(std::ceil(wait * 1000.0));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void WindowLoop::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input_.touchBegan(toDesign(renderer_, event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK) {
                input_.touchMoved(toDesign(renderer_, event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input_.touchEnded(toDesign(renderer_, event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                input_.backKey();
            }
            break;
        default: break;
    }
}

// A clock of our own stood still while no frames ran; the player's wall clock did
// not. It moves on by the whole seconds spent away (and a recording says so).
void WindowLoop::comeBack() {
    if (manualClock_) {
        double away = std::floor(static_cast<double>(SDL_GetTicks64() - awaySince_) / 1000.0);
        if (away > 0) {
            time_.frame(away);
            input_.clockMoved(away);
        }
    }
    input_.enterForeground();
    frames_.reset();
}

void WindowLoop::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!input_.inBackground()) awaySince_ = SDL_GetTicks64();
            input_.enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            if (input_.inBackground()) comeBack();
            engine::Director::getInstance()->markDirty();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: engine::Director::getInstance()->markDirty(); break;
        default: break;
    }
}

}  // namespace

int runWindow(const HostOptions& options, const SessionServices& services, InputRecorder* recorder) {
    // Without a window manager the first click would otherwise only focus the window.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL's software renderer draws on the window's surface; without this SDL would start
    // an OpenGL driver just to find out whether to back that surface with a texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("Temko Candy", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, kSurfaceWidth, kSurfaceHeight,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    std::unique_ptr<engine::SdlRenderer> renderer = openRenderer(window);
    if (!renderer) return fail("cannot draw in the window");

    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(renderer.get());
    std::string error;
    int code = 0;
    if (launchGame(options, error)) {
        director->drawScene();  // the first picture before anything slow (audio) starts
        if (services.wantsAudio) startRealAudio();
        GameInput input(recorder);
        WindowLoop loop(*renderer, input, services.manualClock);
        loop.run();
    } else {
        code = fail(error);
    }
    // Nodes give their textures back to the renderer, so the scene goes first.
    engine::Director::resetInstance();
    renderer.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}

}  // namespace desktop
