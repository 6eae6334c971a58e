// candy-sim: the game's headless tool. `--inspect FILE.tmx` is handled here;
// every other command line goes to the playing options (simulate.cpp).
#include <cstdio>
#include <cstring>
#include <iostream>

#include "tools/sim/inspect.h"
#include "tools/sim/simulate.h"

namespace sim {

// Stands in until the playing options are built into the tool; their own
// definition replaces this one at link time.
__attribute__((weak)) int runSimulation(int, char**) {
    std::fprintf(stderr,
                 "candy-sim: playing options are not available yet\n"
                 "usage: candy-sim --inspect FILE.tmx\n");
    return 2;
}

}  // namespace sim

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--inspect") == 0) {
        if (argc != 3) {
            std::fprintf(stderr, "usage: candy-sim --inspect FILE.tmx\n");
            return 2;
        }
        return sim::inspectMap(argv[2], std::cout, std::cerr);
    }
    return sim::runSimulation(argc, argv);
}
