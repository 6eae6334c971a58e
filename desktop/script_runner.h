// Plays a parsed script against a host: input commands become the touches and
// key presses a player would make, and time passes only in whole 1/60 s frames.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "desktop/script.h"
#include "engine/core/types.h"

namespace desktop {

// What a script can do to the running game.
class ScriptTarget {
  public:
    virtual ~ScriptTarget() = default;
    // Runs one frame of 1/60 s.
    virtual void stepFrame() = 0;
    // Touches of the one finger, in design points.
    virtual void touchBegan(engine::Vec2 point) = 0;
    virtual void touchMoved(engine::Vec2 point) = 0;
    virtual void touchEnded(engine::Vec2 point) = 0;
    virtual void backKey() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Moves the wall clock on by `seconds`.
    virtual void advanceClock(double seconds) = 0;
    // Saves the current frame as a PNG; false with `error` set when it cannot.
    virtual bool saveShot(const std::string& file, std::string& error) = 0;
    // The running scene's node tree as one JSON line.
    virtual std::string tree() = 0;
    // Answers the purchase waiting for the host's answer, as the host's call-back would;
    // false with `error` set when none is waiting.
    virtual bool answerPurchase(bool ok, std::string& error) {
        error = "pay: this host takes no purchases";
        (void)ok;
        return false;
    }
    // True once the game has ended itself (the back key on the start screen, the side
    // menu's exit): a device closes the application then, so a script stops there.
    virtual bool gameEnded() { return false; }
};

// Runs `commands` in order, writing each tree line to `out`. Stops at the first
// command that fails and returns false with `error` naming its line. When the game
// ends itself the run stops there as a success, logging how many lines were skipped.
bool runScript(const std::vector<ScriptCommand>& commands, ScriptTarget& target, std::ostream& out,
               std::string& error);

}  // namespace desktop
