// The host's input path: the mouse finger reaches the game's touch handlers through
// the letterbox, nothing reaches a game that is in the background, the back key goes to
// the running screen, and the window coming and going sends the application to the
// background and back once each.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

#include "AppDelegate.h"
#include "MusicHelper.h"
#include "desktop/game_input.h"
#include "desktop/recorder.h"
#include "desktop/window_events.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"
#include "engine/platform/analytics.h"
#include "engine/platform/audio.h"
#include "engine/platform/letterbox.h"
#include "game/game_test_fixture.h"

namespace desktop {
namespace {

// Feeds fingers, window events and keys into the host's input layer and checks what the engine and
// the game make of them. The touch and back key tests drive a GameInput over a bare scene, where
// the trace writes down each touch callback as text to compare. The launch tests run a whole
// application instead, so that leaving and returning show up in the audio and analytics logs. Both
// fixtures work on the one shared Director and reset it afterwards, so no scene or handler leaks
// into the next test. The letterbox and key tables need neither fixture.
class Trace : public engine::TouchHandler {
  public:
    std::vector<std::string> calls;
    bool onTouchBegan(const engine::Touch& t) override { return note("began", t), true; }
    void onTouchMoved(const engine::Touch& t) override { note("moved", t); }
    void onTouchEnded(const engine::Touch& t) override { note("ended", t); }
    void onTouchCancelled(const engine::Touch& t) override { note("cancelled", t); }

  private:
    // Coordinates are cut to whole numbers, so 10.9 would be noted as 10. The tests press on whole
    // points, which keeps the expected strings exact.
    void note(const char* what, const engine::Touch& t) {
        calls.push_back(std::string(what) + " " + std::to_string(int(t.location.x)) + "," +
                        std::to_string(int(t.location.y)));
    }
};

class HostInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        director->touchDispatcher().addHandler(&trace, scene, 0, true);
    }
    void TearDown() override {
        // The dispatcher was given the address of a fixture member, so the handler goes before the
        // fixture does. It must also go before the reset, after which getInstance() would no
        // longer return the Director it was added to.
        engine::Director::getInstance()->touchDispatcher().removeHandler(&trace);
        engine::Director::resetInstance();
    }
    Trace trace;
};

TEST_F(HostInputTest, TheFingerReachesTheGameAtOnce) {
    GameInput input;
    input.touchBegan({10, 20});
    input.touchMoved({15, 20});
    input.touchEnded({30, 20});
    input.touchMoved({40, 20});  // the button is up: no finger
    // The whole list is compared, so a fourth entry from the move after the release would fail as
    // surely as a missing one.
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"began 10,20", "moved 15,20", "ended 30,20"}));
}

TEST_F(HostInputTest, TheBackgroundTakesTheFingerAwayAndHearsNothing) {
    std::ostringstream log;
    InputRecorder recorder(log);
    // The recorder writes to the log and the input points at the recorder, so they are declared in
    // this order: destruction runs backwards, and each outlives what uses it.
    GameInput input(&recorder);
    input.touchBegan({10, 20});
    input.enterBackground();
    input.touchMoved({15, 20});
    input.touchEnded({15, 20});
    input.touchBegan({50, 50});
    input.backKey();
    input.enterForeground();
    input.touchBegan({60, 60});
    input.touchEnded({60, 60});
    // The four calls made while away leave no entry at all. The cancel carries 10,20, the last
    // place the finger was seen before the background, not the 15,20 sent afterwards.
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"began 10,20", "cancelled 10,20",
                                                     "began 60,60", "ended 60,60"}));
    recorder.finish();
    // The cut-off press is left out of the recording, so a replay never sees half of it.
    EXPECT_EQ(log.str(), "background\nforeground\ntap 60 60\n");
}

// Leaving the screen cancels the finger, so no button it is on fires; a press that had moved
// may have been acted on (a board swaps on the move), so the recording keeps it as a drag that
// ends in the background, which replays the same way.
TEST_F(HostInputTest, AMovedPressIsCancelledAndRecordedAsADragIntoTheBackground) {
    std::ostringstream log;
    InputRecorder recorder(log);
    GameInput input(&recorder);
    input.touchBegan({10, 20});
    input.touchMoved({40, 20});
    // The press has moved by now, so the cancel is expected at 40,20 and not at its start, 10,20.
    input.enterBackground();
    input.enterForeground();
    recorder.finish();
    EXPECT_EQ(trace.calls,
              (std::vector<std::string>{"began 10,20", "moved 40,20", "cancelled 40,20"}));
    // The background is folded into the drag's own line: there is no separate "background" line
    // before "foreground", unlike the recording of a press that never moved.
    EXPECT_EQ(log.str(), "drag 10 20 40 20 0 background\nforeground\n");
}

// One counter runs through the whole test. A refused key must leave it unchanged and the next
// accepted key must add exactly one, so a key merely held back until the return would show here as
// 3 instead of 2.
TEST_F(HostInputTest, BackKeyGoesToTheRunningScreenOnlyWhileOnScreen) {
    auto* screen = engine::createObject<temko::testing::CountingScreen>();
    engine::Director::getInstance()->getRunningScene()->addChild(screen);
    GameInput input;
    input.backKey();
    EXPECT_EQ(screen->backs, 1);
    input.enterBackground();
    input.backKey();
    EXPECT_EQ(screen->backs, 1) << "a device sends no key to a game in the background";
    input.enterForeground();
    input.backKey();
    EXPECT_EQ(screen->backs, 2);
    input.touchBegan({10, 20});
    input.backKey();
    EXPECT_EQ(screen->backs, 2) << "not while the finger is down";
    input.touchEnded({10, 20});
    input.backKey();
    EXPECT_EQ(screen->backs, 3);
}

// Window rows count down from the top while design points count up from the bottom, so in a
// 480x800 window pixel row 0 is design y 800 and row 400 is design y 400.
struct LetterboxCase {
    const char* name;
    int windowWidth, windowHeight;
    int px, py;                          // window pixel, y down
    std::optional<engine::Vec2> design;  // null: the bars
};

TEST(HostLetterbox, WindowPixelsMapToDesignPointsAndTheBarsToNothing) {
    // The scale is the smaller of the two side ratios, and the space left over is split into two
    // equal bars. At 960x800 the scale is 1 and each bar is 240 wide, so the picture has columns
    // 240 to 719 and 720 is already bar. At 1200x1000 the scale is 1.25, the picture 600 wide and
    // the left bar 300, so pixel 450,250 gives x = 150 / 1.25 = 120 and y = 800 - 250 / 1.25 =
    // 600. At 1920x1080 the scale is 1.35 and the left bar 636, so column 635 just misses.
    const LetterboxCase cases[] = {
        {"design size, top left", 480, 800, 0, 0, engine::Vec2(0, 800)},
        {"design size, centre", 480, 800, 240, 400, engine::Vec2(240, 400)},
        {"wider, left bar", 960, 800, 100, 400, std::nullopt},
        {"wider, first picture column", 960, 800, 240, 0, engine::Vec2(0, 800)},
        {"wider, centre", 960, 800, 480, 400, engine::Vec2(240, 400)},
        {"wider, right bar", 960, 800, 720, 400, std::nullopt},
        {"taller, top bar", 480, 1000, 240, 50, std::nullopt},
        {"taller, first picture row", 480, 1000, 240, 100, engine::Vec2(240, 800)},
        {"taller, last picture row", 480, 1000, 240, 899, engine::Vec2(240, 1)},
        {"taller, bottom bar", 480, 1000, 240, 900, std::nullopt},
        {"wider and larger, centre", 1200, 1000, 600, 500, engine::Vec2(240, 400)},
        {"wider and larger, left bar edge", 1200, 1000, 299, 500, std::nullopt},
        {"wider and larger, quarter", 1200, 1000, 450, 250, engine::Vec2(120, 600)},
        {"taller and smaller, centre", 300, 1000, 150, 500, engine::Vec2(240, 400)},
        {"taller and smaller, top bar edge", 300, 1000, 150, 249, std::nullopt},
        {"full HD screen, centre", 1920, 1080, 960, 540, engine::Vec2(240, 400)},
        {"full HD screen, left bar edge", 1920, 1080, 635, 540, std::nullopt},
    };
    for (const LetterboxCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Letterbox box = engine::Letterbox::fit(c.windowWidth, c.windowHeight, {480, 800});
        // The picture keeps the frame's proportions and fills one side of the window.
        EXPECT_NEAR(static_cast<double>(box.width) / box.height, 480.0 / 800.0, 0.01);
        EXPECT_TRUE(box.width == c.windowWidth || box.height == c.windowHeight);
        std::optional<engine::Vec2> got = box.toDesign(c.px, c.py);
        // This must be an ASSERT: the checks below read c.design whenever a point came back, and
        // reading an empty optional is undefined.
        ASSERT_EQ(got.has_value(), c.design.has_value());
        if (got) {
            EXPECT_NEAR(got->x, c.design->x, 0.01);
            EXPECT_NEAR(got->y, c.design->y, 0.01);
        }
    }
}

// Both pixels lie in a bar, where toDesign() gives nothing. Column 10 is left of the picture's
// first column, 240, so x is held at 0; row 990 is below its last row, 899, so y is held at 0. The
// other coordinate passes through unchanged in each case.
TEST(HostLetterbox, AFingerSlidingIntoTheBarsStaysOnTheEdge) {
    engine::Letterbox wide = engine::Letterbox::fit(960, 800, {480, 800});
    engine::Vec2 left = wide.toDesignClamped(10, 400);
    EXPECT_FLOAT_EQ(left.x, 0.f);
    EXPECT_FLOAT_EQ(left.y, 400.f);
    engine::Letterbox tall = engine::Letterbox::fit(480, 1000, {480, 800});
    engine::Vec2 below = tall.toDesignClamped(120, 990);
    EXPECT_FLOAT_EQ(below.x, 120.f);
    EXPECT_FLOAT_EQ(below.y, 0.f);
}

// The application launched as the host launches it, on a first scene of its own, with
// the recording audio and analytics backends.
class HostLaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::resetInstance();
        auto audio = std::make_unique<engine::SilentAudioEngine>();
        // The plain pointer is taken before the move empties the unique_ptr. From then on the
        // Director owns the engine, so audio_ is valid only until the Director is reset.
        audio_ = audio.get();
        director()->setAudio(std::move(audio));
        // The factory has to be in place before run(), so that the launch opens an empty scene
        // instead of the game's own first screen.
        temko::AppDelegate::setFirstSceneFactory([] { return engine::Scene::create(); });
        app_ = std::make_unique<temko::AppDelegate>();
        ASSERT_EQ(app_->run(), 0);
    }
    void TearDown() override {
        // The application goes while its Director still exists. The factory is static and would
        // otherwise carry over into later tests.
        app_.reset();
        temko::AppDelegate::setFirstSceneFactory(nullptr);
        engine::Director::resetInstance();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    int audioCalls(const std::string& op) const {
        return static_cast<int>(std::count_if(audio_->calls().begin(), audio_->calls().end(),
                                              [&](const auto& call) { return call.op == op; }));
    }
    // Counts since the launch: unlike the audio log, this one is not cleared between table rows,
    // so callers compare a count taken before with one taken after.
    int analyticsEvents(const std::string& kind) const {
        const auto& events = director()->analytics().events();
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const auto& e) { return e.kind == kind; }));
    }

    engine::SilentAudioEngine* audio_ = nullptr;
    std::unique_ptr<temko::AppDelegate> app_;
};

TEST_F(HostLaunchTest, LaunchPreloadsTheThirteenEffectsInIdOrderBeforeAnySound) {
    const auto& calls = audio_->calls();
    // Guards the indexing below, since a shorter list would be read past its end. Ids start at 1
    // and the log at 0, hence id - 1.
    ASSERT_GE(calls.size(), 13u);
    for (int id = 1; id <= 13; ++id) {
        EXPECT_EQ(calls[id - 1].op, "preloadEffect") << id;
        EXPECT_EQ(calls[id - 1].path, temko::MusicHelper::effectFile(id)) << id;
    }
    // Two names are spelled out because the loop only compares the log with effectFile(), and an
    // error in that table would agree with itself.
    EXPECT_EQ(calls[0].path, "sounds/normal.mp3");
    EXPECT_EQ(calls[12].path, "sounds/huoquxingxing.mp3");
    EXPECT_EQ(audioCalls("preloadEffect"), 13) << "each effect is loaded once";
}

struct WindowStep {
    Uint8 event;      // SDL_WINDOWEVENT_*
    bool background;  // where the game is after it
};

struct WindowCase {
    const char* name;
    std::vector<WindowStep> steps;
};

TEST_F(HostLaunchTest, TheWindowComingAndGoingPausesAndResumesTheGameOnceEach) {
    // The steps of a row share one GameInput, so each expected value depends on the events before
    // it. RESTORED alone does not bring the game back; FOCUS_GAINED does, and so does MAXIMIZED.
    // Each row ends on screen, which lets the next one start there.
    const WindowCase cases[] = {
        {"minimised and restored",
         {{SDL_WINDOWEVENT_MINIMIZED, true},
          {SDL_WINDOWEVENT_HIDDEN, true},
          {SDL_WINDOWEVENT_FOCUS_LOST, true},
          {SDL_WINDOWEVENT_SHOWN, true},
          {SDL_WINDOWEVENT_EXPOSED, true},
          {SDL_WINDOWEVENT_RESTORED, true},
          {SDL_WINDOWEVENT_FOCUS_GAINED, false}}},
        {"another window takes the focus",
         {{SDL_WINDOWEVENT_FOCUS_LOST, true}, {SDL_WINDOWEVENT_FOCUS_GAINED, false}}},
        {"a focus flicker sent twice",
         {{SDL_WINDOWEVENT_FOCUS_LOST, true},
          {SDL_WINDOWEVENT_FOCUS_LOST, true},
          {SDL_WINDOWEVENT_FOCUS_GAINED, false},
          {SDL_WINDOWEVENT_FOCUS_GAINED, false}}},
        {"restored but not yet focused",
         {{SDL_WINDOWEVENT_FOCUS_LOST, true},
          {SDL_WINDOWEVENT_MINIMIZED, true},
          {SDL_WINDOWEVENT_RESTORED, true},
          {SDL_WINDOWEVENT_FOCUS_GAINED, false}}},
        {"a maximised window minimised comes back maximised",
         {{SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_MAXIMIZED, false}}},
        {"moved, resized and uncovered: still on screen",
         {{SDL_WINDOWEVENT_MOVED, false},
          {SDL_WINDOWEVENT_RESIZED, false},
          {SDL_WINDOWEVENT_SIZE_CHANGED, false},
          {SDL_WINDOWEVENT_EXPOSED, false}}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the preloads and the previous row's calls, so the audio counts below belong to
        // this row alone. The music is then started, because a pause can only be seen on music
        // that plays.
        audio_->clearCalls();
        director()->audio().playBackgroundMusic("sounds/bg.mp3", true);
        const int pausesBefore = analyticsEvents("pause");
        const int resumesBefore = analyticsEvents("resume");
        GameInput input;
        int leaves = 0, returns = 0;
        bool away = false;
        for (const WindowStep& step : c.steps) {
            SDL_WindowEvent event{};
            event.type = SDL_WINDOWEVENT;
            event.event = step.event;
            if (auto change = windowChangeOf(event)) input.windowChanged(*change);
            EXPECT_EQ(input.inBackground(), step.background) << int(step.event);
            // Away: the clock and the music stand still; back: both run again.
            EXPECT_EQ(director()->isAnimating(), !step.background) << int(step.event);
            EXPECT_EQ(audio_->isBackgroundMusicPlaying(), !step.background) << int(step.event);
            // Each sum adds 1 only when the state changes. The focus flicker goes away, away,
            // back, back, which counts one leave and one return; away is updated last because both
            // sums need the old state.
            leaves += !away && step.background;
            returns += away && !step.background;
            away = step.background;
        }
        // A second pause sent for a repeated FOCUS_LOST would leave the state right but make this
        // count 2 against 1.
        EXPECT_EQ(audioCalls("pauseBackgroundMusic"), leaves);
        EXPECT_EQ(audioCalls("resumeBackgroundMusic"), returns);
        EXPECT_EQ(analyticsEvents("pause") - pausesBefore, leaves);
        EXPECT_EQ(analyticsEvents("resume") - resumesBefore, returns);
    }
}

TEST_F(HostLaunchTest, TheClockCatchesUpJustBeforeTheGameIsBack) {
    GameInput input;
    std::vector<std::string> order;
    input.windowChanged(WindowChange::FocusLost, [&] { order.push_back("catch up"); });
    EXPECT_TRUE(order.empty()) << "only a return catches up";
    input.windowChanged(WindowChange::FocusGained, [&] {
        // Whether the Director is animating is read inside the callback, at the moment it runs,
        // which is what tells a catch-up before the resume from one after it.
        order.push_back(director()->isAnimating() ? "catch up after" : "catch up before");
    });
    EXPECT_EQ(order, std::vector<std::string>{"catch up before"});
    EXPECT_TRUE(director()->isAnimating());
}

struct KeyCase {
    SDL_Keycode key;
    Uint32 type;
    Uint8 repeat;
    HostKey expected;
};

TEST(HostKeys, EscapeIsTheBackKeyAndF11TogglesFullscreen) {
    // The three F11 rows are one key held and let go: the press toggles, while the repeat and the
    // release do nothing, so a long press does not flip the window back and forth.
    const KeyCase cases[] = {
        {SDLK_ESCAPE, SDL_KEYDOWN, 0, HostKey::Back},
        {SDLK_AC_BACK, SDL_KEYDOWN, 0, HostKey::Back},
        {SDLK_F11, SDL_KEYDOWN, 0, HostKey::ToggleFullscreen},
        {SDLK_F11, SDL_KEYDOWN, 1, HostKey::None},  // held down: once
        {SDLK_F11, SDL_KEYUP, 0, HostKey::None},
        {SDLK_F10, SDL_KEYDOWN, 0, HostKey::None},
        {SDLK_SPACE, SDL_KEYDOWN, 0, HostKey::None},
    };
    for (const KeyCase& c : cases) {
        SDL_KeyboardEvent event{};
        event.type = c.type;
        event.repeat = c.repeat;
        event.keysym.sym = c.key;
        EXPECT_EQ(hostKeyOf(event), c.expected) << SDL_GetKeyName(c.key) << " " << c.type;
    }
}

TEST(HostKeys, FullscreenTogglesOnAndOffAgain) {
    // SDL picks its video driver during initialisation, so the hint has to come first. The
    // offscreen driver lets the test run without a display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("candy", 0, 0, 480, 800, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // SDL's desktop fullscreen flag contains this bit too, so the test holds for either kind of
    // fullscreen.
    auto fullscreen = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; };
    EXPECT_FALSE(fullscreen());
    // The result is true when going in and when coming out, so it reports success and not the new
    // state.
    EXPECT_TRUE(toggleFullscreen(window));
    EXPECT_TRUE(fullscreen());
    EXPECT_TRUE(toggleFullscreen(window));
    EXPECT_FALSE(fullscreen());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace desktop
