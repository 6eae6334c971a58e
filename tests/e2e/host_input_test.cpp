// The host's input path: the mouse finger reaches the game's touch handlers,
// nothing reaches a game that is in the background, and the back key goes to the
// running screen.
#include <gtest/gtest.h>

#include <sstream>

#include "ScreenLayer.h"
#include "desktop/game_input.h"
#include "desktop/recorder.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"

namespace desktop {
namespace {

class Trace : public engine::TouchHandler {
  public:
    std::vector<std::string> calls;
    bool onTouchBegan(const engine::Touch& t) override { return note("began", t), true; }
    void onTouchMoved(const engine::Touch& t) override { note("moved", t); }
    void onTouchEnded(const engine::Touch& t) override { note("ended", t); }
    void onTouchCancelled(const engine::Touch& t) override { note("cancelled", t); }

  private:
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
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"began 10,20", "moved 15,20", "ended 30,20"}));
}

TEST_F(HostInputTest, TheBackgroundTakesTheFingerAwayAndHearsNothing) {
    std::ostringstream log;
    InputRecorder recorder(log);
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
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"began 10,20", "cancelled 10,20",
                                                     "began 60,60", "ended 60,60"}));
    recorder.finish();
    // The cut-off press is left out of the recording, so a replay never sees half of it.
    EXPECT_EQ(log.str(), "background\nforeground\ntap 60 60\n");
}

// A screen that counts the back keys it is given.
class CountingScreen : public temko::ScreenLayer {
  public:
    int backs = 0;
    void onBackKey() override { ++backs; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    CountingScreen() = default;
};

TEST_F(HostInputTest, BackKeyGoesToTheRunningScreenOnlyWhileOnScreen) {
    auto* screen = engine::createObject<CountingScreen>();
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
}

}  // namespace
}  // namespace desktop
