// The player's input as the game sees it on a device: one finger, the back key,
// and the application leaving and returning to the screen. The window and the
// script runner both go through here, so a script replays a window session.
#pragma once

#include <functional>

#include "engine/core/types.h"

namespace desktop {

class InputRecorder;

// What happened to the window the game is shown in.
enum class WindowChange { Shown, Hidden, Minimized, Restored, FocusGained, FocusLost };

class GameInput {
  public:
    // `recorder` (optional, not owned) writes every input down.
    explicit GameInput(InputRecorder* recorder = nullptr) : recorder_(recorder) {}

    // Finger 0, in design points; delivered at once.
    void touchBegan(engine::Vec2 point);
    void touchMoved(engine::Vec2 point);
    void touchEnded(engine::Vec2 point);
    // The device's back key: the desktop's purchase confirmation when it shows (as its
    // cancel), else the running screen's topmost open panel or the screen itself
    // (temko::handleBackKey). Not taken while the finger is down: a recording could not
    // write it inside the press.
    void backKey();
    // Cancels the finger (a press that has moved is kept by a recording as a drag that ends
    // in the background) and tells the application it left the screen (once).
    void enterBackground();
    // Tells the application it is back (once, and only after enterBackground).
    void enterForeground();
    // The window changed. The game is on screen only while its window is shown, not
    // minimised and has the focus: the first change that ends that sends it to the
    // background, and the one that makes it whole again brings it back, however many
    // events a window manager sends for one minimise or one click elsewhere.
    // `beforeReturn` runs just before the game is told it is back.
    void windowChanged(WindowChange change, const std::function<void()>& beforeReturn = {});
    // A frame of 1/60 s has run.
    void frame();
    // The wall clock was moved on by `seconds` (scripts only).
    void clockMoved(double seconds);

    bool inBackground() const { return background_; }
    bool fingerDown() const { return down_; }

  private:
    InputRecorder* recorder_;
    bool background_ = false;
    bool down_ = false;
    bool moved_ = false;      // the finger has moved since it came down
    engine::Vec2 lastPoint_;  // where it is
    // Why the window is away from the player (any one of them is enough).
    bool hidden_ = false, minimized_ = false, unfocused_ = false;
};

}  // namespace desktop
