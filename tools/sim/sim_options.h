// The command line of candy-sim's playing options.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sim {

struct Swap {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;  // as given, for messages
};

// One entry of the script of play, in command-line order: a swap, game time let pass, a
// tap at a point of the 480 x 800 design frame, or the hint player playing to the level's end.
struct Step {
    enum class Kind { kSwap, kWait, kTap, kAutoplay };
    Kind kind = Kind::kSwap;
    Swap swap;
    float seconds = 0.f;
    float x = 0.f, y = 0.f;  // the tap's design point
    std::string text;        // the tap as given, for messages
};

// The longest --wait, one game hour.
constexpr float kMaxWaitSeconds = 3600.f;

struct Options {
    int level = 0;
    std::string levelFile;
    std::string resources;
    std::string dataDir;
    std::optional<long> seed;
    int width = 480;
    int height = 800;
    std::vector<Step> steps;
    bool autoplay = false;
    bool trace = false;
    std::string screenshot;
};

// Reads argv[1..]; false with a one-line reason for anything it cannot use.
bool parseOptions(int argc, char** argv, Options* out, std::string* error);

}  // namespace sim
