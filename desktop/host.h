// The desktop host: reads the command line, sets up the engine's services and
// runs the game in a window, offscreen for a number of frames, or from a script.
#pragma once

#include <string>
#include <vector>

namespace desktop {

// Runs candy with the arguments after the program name; returns the process exit code.
int runCandy(const std::vector<std::string>& args);

}  // namespace desktop
