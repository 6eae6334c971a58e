#include "desktop/host.h"

#include <cstdio>

#include "desktop/options.h"

namespace desktop {

int runCandy(const std::vector<std::string>& args) {
    OptionsResult parsed = parseOptions(args, CANDY_DEFAULT_RESOURCES);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "candy: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    std::fprintf(stderr, "candy: not ready yet\n");
    return 1;
}

}  // namespace desktop
