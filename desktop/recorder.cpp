#include "desktop/recorder.h"

#include <algorithm>

#include "desktop/script.h"

namespace desktop {

void InputRecorder::comment(const std::string& text) { out_ << "# " << text << '\n'; }

void InputRecorder::waitUpTo(long frame) {
    // Long idle spans are split into waits a script accepts (an hour at most each).
    constexpr long kMaxWaitFrames = 3600L * 60;
    while (frame > written_) {
        long span = std::min(frame - written_, kMaxWaitFrames);
        ScriptCommand wait;
        wait.kind = CommandKind::Wait;
        wait.seconds = double(span) / 60.0;
        out_ << formatCommand(wait) << '\n';
        written_ += span;
    }
    written_ = frame;
}

void InputRecorder::bare(const char* command) {
    if (pressed_) return;  // a key during a drag cannot be written between its press and release
    waitUpTo(frame_);
    out_ << command << '\n' << std::flush;
}

void InputRecorder::touchBegan(engine::Vec2 point) {
    pressed_ = true;
    moved_ = false;
    pressFrame_ = frame_;
    pressPoint_ = point;
}

void InputRecorder::touchMoved(engine::Vec2) {
    if (pressed_) moved_ = true;
}

void InputRecorder::touchEnded(engine::Vec2 point) {
    if (!pressed_) return;
    pressed_ = false;
    waitUpTo(pressFrame_);
    ScriptCommand c;
    c.from = pressPoint_;
    if (!moved_ && frame_ == pressFrame_ && point == pressPoint_) {
        c.kind = CommandKind::Tap;
    } else {
        c.kind = CommandKind::Drag;
        c.to = point;
        c.seconds = double(frame_ - pressFrame_) / 60.0;
    }
    out_ << formatCommand(c) << '\n' << std::flush;
    written_ = frame_;
}

void InputRecorder::backgroundDuringDrag(engine::Vec2 point) {
    if (!pressed_) {
        bare("background");
        return;
    }
    pressed_ = false;
    waitUpTo(pressFrame_);
    ScriptCommand c;
    c.kind = CommandKind::Drag;
    c.from = pressPoint_;
    c.to = point;
    c.seconds = double(frame_ - pressFrame_) / 60.0;
    c.background = true;
    out_ << formatCommand(c) << '\n' << std::flush;
    written_ = frame_;
}

void InputRecorder::clockAdvanced(double seconds) {
    if (pressed_) return;
    waitUpTo(frame_);
    ScriptCommand c;
    c.kind = CommandKind::Clock;
    c.seconds = seconds;
    out_ << formatCommand(c) << '\n' << std::flush;
}

void InputRecorder::finish() {
    waitUpTo(frame_);
    out_ << std::flush;
}

}  // namespace desktop
