// The playing options of candy-sim (everything but --inspect): levels played
// headless through the game's own board code.
#pragma once

namespace sim {

// Runs candy-sim with its full command line (argv[0] included); returns the exit status.
int runSimulation(int argc, char** argv);

}  // namespace sim
