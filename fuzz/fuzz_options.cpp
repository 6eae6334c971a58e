// The command lines of both programs: the input is a list of arguments (NUL-separated). Each
// parser accepts them or gives one short line; a `candy` command line it accepts is one whose
// options fit together.
#include <cstdlib>

#include "desktop/options.h"
#include "fuzz_support.h"
#include "tools/sim/sim_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzing::Fields fields(data, size);
    std::vector<std::string> args = fields.parts();

    desktop::OptionsResult candy = desktop::parseOptions(args, "/resources");
    if (!candy.error.empty()) {
        if (candy.error.find('\n') != std::string::npos || candy.error.size() > 300) std::abort();
    } else if (!candy.options.help) {
        const desktop::HostOptions& o = candy.options;
        if (o.frames < 0 || o.level < 0) std::abort();
        if (!o.script.empty() && !o.offscreen) std::abort();
        if (o.offscreen && o.frames == 0 && o.script.empty()) std::abort();
    }

    std::vector<char*> argv;
    std::string program = "candy-sim";
    argv.push_back(program.data());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    sim::Options options;
    std::string error;
    if (!sim::parseOptions(static_cast<int>(args.size()) + 1, argv.data(), &options, &error)) {
        if (error.empty() || error.find('\n') != std::string::npos || error.size() > 300)
            std::abort();
    } else if (options.level < 1 || options.level > 100) {
        std::abort();
    }
    return 0;
}
