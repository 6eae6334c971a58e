// candy-sim: the game's headless tool. `--inspect FILE.tmx` is handled here;
// every other command line goes to the playing options (simulate.cpp).
#include <cstdio>
#include <cstring>
#include <iostream>

#include "tools/sim/map_report.h"
#include "tools/sim/simulate.h"

namespace {

// Goes to stdout when help is asked for and to stderr when --inspect is misused. It is printed
// with fputs, so a percent sign would need no escaping.
constexpr const char* kUsage =
    "usage: candy-sim --inspect FILE.tmx\n"
    "       candy-sim --level N [--level-file FILE.tmx] [--resources DIR] [--data DIR]\n"
    "                 [--seed S] [--size WxH]\n"
    "                 [--swap X1,Y1,X2,Y2 | --wait SECONDS | --tap X,Y | --autoplay]...\n"
    "                 [--trace] [--screenshot FILE.png]\n"
    "Prints one JSON object a line: the map, or the board's states and the level's end.\n"
    "--swap, --wait, --tap and --autoplay run in the order given. --swap and --wait are\n"
    "each followed by a state line once the board is still. --wait lets SECONDS of game\n"
    "time pass (a timed level's clock runs, a board without a move shows its notice and\n"
    "is re-rolled). --autoplay plays on with the game's hint until the level ends and\n"
    "prints its end line. --tap touches the point X,Y of the 480 x 800 frame (origin at\n"
    "the bottom left) once the screen is still: an outcome panel that is coming in is\n"
    "first let come to rest, so a tap presses its buttons (continue, replay, next, close,\n"
    "skip); a state line follows once the screen is still again. While a panel is open\n"
    "over the board its state line ends with \"panel\": \"passed\", \"failed\", \"reward\"\n"
    "(the day's reward offer, before the passed or failed panel), \"skip\", \"tip\",\n"
    "\"lottery\" (after a three-star win) or \"buy\" (the quick-buy panel of continue with\n"
    "no item 1001 left). A\n"
    "replay is followed onto the new board; off the board (the map after next or close)\n"
    "the state line is {\"event\":\"state\",\"screen\":\"map\"}. A --seed holds for the whole\n"
    "run; --screenshot is taken once the screen is still.\n";

}  // namespace

// The first argument alone picks the route, and the result of that route becomes the exit status.
int main(int argc, char** argv) {
    // argc is tested first because argv[1] is null when no argument is given. Help counts only in
    // first place: "--level 3 --help" goes on to runSimulation.
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--inspect") == 0) {
        // The program name counts too, so --inspect with exactly one file makes 3. A missing path
        // or an extra argument ends with status 2, apart from the 1 that inspectMap returns for an
        // unreadable map.
        if (argc != 3) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        return sim::inspectMap(argv[2], std::cout, std::cerr);
    }
    // The command line is passed on whole, program name included, even when it holds no options at
    // all.
    return sim::runSimulation(argc, argv);
}
