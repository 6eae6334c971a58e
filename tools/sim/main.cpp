// candy-sim: the game's headless tool. `--inspect FILE.tmx` is handled here;
// every other command line goes to the playing options (simulate.cpp).
#include <cstdio>
#include <cstring>
#include <iostream>

#include "tools/sim/map_report.h"
#include "tools/sim/simulate.h"

namespace {

constexpr const char* kUsage =
    "usage: candy-sim --inspect FILE.tmx\n"
    "       candy-sim --level N [--level-file FILE.tmx] [--resources DIR] [--data DIR]\n"
    "                 [--seed S] [--size WxH] [--swap X1,Y1,X2,Y2 | --wait SECONDS]...\n"
    "                 [--autoplay] [--trace] [--screenshot FILE.png]\n"
    "Prints one JSON object a line: the map, or the board's states and the level's end.\n"
    "--swap and --wait run in the order given, each followed by a state line once the\n"
    "board is still. --wait lets SECONDS of game time pass (a timed level's clock runs, a\n"
    "board without a move shows its notice and is re-rolled); --autoplay then plays on.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--inspect") == 0) {
        if (argc != 3) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        return sim::inspectMap(argv[2], std::cout, std::cerr);
    }
    return sim::runSimulation(argc, argv);
}
