// The desktop host's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace desktop {

struct HostOptions {
    std::string resources;         // content folder
    std::string dataDir;           // settings and analytics files; empty: the default data folder
    int level = 0;                 // start on this level's board; 0: the normal first screen
    std::string screen;            // start on this screen ("map"); empty: the normal first screen
    bool offscreen = false;        // no window: draw into memory
    int frames = 0;                // frames to run (1/60 s each); in a window, then it closes
    std::string screenshot;        // with --offscreen --frames: where the last frame goes
    std::string script;            // with --offscreen: the commands to run
    std::string record;            // where to write the input log of this session
    std::optional<uint64_t> seed;  // seed of the game's random source
    std::optional<int64_t> clockEpoch;  // start of a manual wall clock, seconds since 1970
    std::string pay = "ask";            // how purchases are answered: "ok", "error" or "ask"
    bool mute = false;
    bool help = false;
};

struct OptionsResult {
    HostOptions options;
    std::string error;  // one line; empty when the command line is sound
};

// Parses the arguments after the program name. `defaultResources` is used when
// --resources is not given. Checks the options against each other but not the file system.
OptionsResult parseOptions(const std::vector<std::string>& args,
                           const std::string& defaultResources);

// How an error line shows a value (whole when short, else cut with its length).
using engine::shownValue;

// The --help text.
std::string usageText();

}  // namespace desktop
