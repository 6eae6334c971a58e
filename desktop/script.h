// Scripts of player input: one command a line, so that any session can be
// written down, replayed and turned into a test.
//
//   tap X Y                      press and release at a point
//   drag X1 Y1 X2 Y2 [SECONDS]   press, move in a straight line, release (default 0.25 s)
//   wait SECONDS                 let time pass, frame by frame
//   back                         the device's back key
//   background / foreground      the application leaves / returns to the screen
//   clock +SECONDS               move the wall clock on without running frames
//   shot FILE.png                save the current frame
//   tree                         print the running scene's node tree as one JSON line
//   pay ok / pay error           the host's answer to the purchase waiting for one
//
// Points are in the 480x800 design frame, origin at the bottom left. Blank lines
// and lines starting with # are ignored, as is anything after a word starting with #.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace desktop {

enum class CommandKind { Tap, Drag, Wait, Back, Background, Foreground, Clock, Shot, Tree, Pay };

struct ScriptCommand {
    CommandKind kind = CommandKind::Tree;
    engine::Vec2 from;        // tap point, drag start
    engine::Vec2 to;          // drag end
    double seconds = 0.0;     // drag length, wait, clock advance
    std::string file;         // shot
    bool ok = false;          // pay: success (true) or error
    bool background = false;  // drag: the game leaves the screen with the finger still down
    int line = 0;             // 1-based line in the script
};

// The frames a span of seconds covers at 60 frames a second, rounded to the nearest frame.
int framesFor(double seconds);

// Seconds a drag takes when the script does not say.
constexpr double kDefaultDragSeconds = 0.25;

struct LineResult {
    bool isCommand = false;  // false for blank and comment lines, and for errors
    ScriptCommand command;
    std::string error;  // why the line is not a command; empty when it is fine
};

// Reads one script line.
LineResult parseScriptLine(const std::string& line);

struct ScriptResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: reason" for the first bad line; empty when all are fine
    int errorLine = 0;
};

// Reads a whole script, stopping at the first bad line.
ScriptResult parseScript(std::istream& in);

// The command as a script line that parses back to the same command.
std::string formatCommand(const ScriptCommand& command);

}  // namespace desktop
