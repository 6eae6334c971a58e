// Writes a session's input as a script that replays it: the touches become tap
// and drag commands and the frames between them become waits, so a replay
// with the same seed and clock sees every input on the same frame.
#pragma once

#include <ostream>
#include <string>

#include "engine/core/types.h"

namespace desktop {

class InputRecorder {
  public:
    explicit InputRecorder(std::ostream& out) : out_(out) {}

    // Writes a comment line (for example how to replay the file).
    void comment(const std::string& text);
    // One 1/60 s frame has run.
    void frame() { ++frame_; }
    void touchBegan(engine::Vec2 point);
    void touchMoved(engine::Vec2 point);
    void touchEnded(engine::Vec2 point);
    // The press was taken away unfinished before it moved: it did nothing, so it is left out.
    void touchCancelled() { pressed_ = false; }
    // The game left the screen during a press that had moved (the game may have acted on
    // the move: a board swaps on it): one line, the drag that ends in the background.
    void backgroundDuringDrag(engine::Vec2 point);
    void backKey() { bare("back"); }
    void enterBackground() { bare("background"); }
    void enterForeground() { bare("foreground"); }
    void clockAdvanced(double seconds);
    // Writes the wait up to the last frame; call once at the end of the session.
    void finish();

    long frames() const { return frame_; }

  private:
    void waitUpTo(long frame);
    void bare(const char* command);

    std::ostream& out_;
    long frame_ = 0;
    long written_ = 0;  // frames already covered by written commands
    bool pressed_ = false;
    bool moved_ = false;
    long pressFrame_ = 0;
    engine::Vec2 pressPoint_;
};

}  // namespace desktop
