#include "desktop/game_input.h"

#include "ScreenLayer.h"
#include "desktop/pay_relay.h"
#include "desktop/recorder.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"
#include "engine/platform/application.h"

namespace desktop {
namespace {

constexpr int kFinger = 0;

engine::TouchDispatcher& touches() { return engine::Director::getInstance()->touchDispatcher(); }

}  // namespace

void GameInput::touchBegan(engine::Vec2 point) {
    // A device sends nothing to a game that is not on screen.
    if (background_) return;
    if (down_) touchEnded(point);  // a press the window never saw released
    down_ = true;
    moved_ = false;
    lastPoint_ = point;
    if (recorder_) recorder_->touchBegan(point);
    touches().dispatchBegan(kFinger, point);
}

void GameInput::touchMoved(engine::Vec2 point) {
    if (!down_ || background_) return;
    moved_ = true;
    lastPoint_ = point;
    if (recorder_) recorder_->touchMoved(point);
    touches().dispatchMoved(kFinger, point);
}

void GameInput::touchEnded(engine::Vec2 point) {
    if (!down_ || background_) return;
    down_ = false;
    if (recorder_) recorder_->touchEnded(point);
    touches().dispatchEnded(kFinger, point);
}

void GameInput::backKey() {
    if (background_ || down_) return;
    if (recorder_) recorder_->backKey();
    // The confirmation stands for the phone's payment dialog, which takes the back key
    // itself; the panel under it must stay to receive the answer.
    if (cancelPayConfirmation()) return;
    temko::handleBackKey();
}

void GameInput::enterBackground() {
    if (background_) return;
    // A device takes the finger away (a cancel: no button it is on fires). A press that has
    // moved may have been acted on, so the recording keeps it, ending in the background.
    const bool movedPress = down_ && moved_;
    if (down_) {
        down_ = false;
        touches().cancelAll();
    }
    background_ = true;
    if (recorder_ && movedPress) {
        recorder_->backgroundDuringDrag(lastPoint_);
    } else if (recorder_) {
        recorder_->touchCancelled();
        recorder_->enterBackground();
    }
    if (engine::Application* app = engine::Application::getInstance()) {
        app->applicationDidEnterBackground();
    }
}

void GameInput::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (recorder_) recorder_->enterForeground();
    if (engine::Application* app = engine::Application::getInstance()) {
        app->applicationWillEnterForeground();
    }
}

void GameInput::windowChanged(WindowChange change, const std::function<void()>& beforeReturn) {
    switch (change) {
        case WindowChange::Shown:
            hidden_ = false;
            break;
        case WindowChange::Hidden:
            hidden_ = true;
            break;
        case WindowChange::Minimized:
            minimized_ = true;
            break;
        case WindowChange::Restored:
            minimized_ = false;
            break;
        case WindowChange::FocusGained:
            unfocused_ = false;
            break;
        case WindowChange::FocusLost:
            unfocused_ = true;
            break;
    }
    const bool away = hidden_ || minimized_ || unfocused_;
    if (away && !background_) {
        enterBackground();
    } else if (!away && background_) {
        if (beforeReturn) beforeReturn();
        enterForeground();
    }
}

void GameInput::clockMoved(double seconds) {
    if (recorder_) recorder_->clockAdvanced(seconds);
}

void GameInput::frame() {
    if (recorder_) recorder_->frame();
}

}  // namespace desktop
