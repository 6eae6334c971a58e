#include "desktop/host.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "desktop/offscreen.h"
#include "desktop/options.h"
#include "desktop/pay_relay.h"
#include "desktop/recorder.h"
#include "desktop/resource_root.h"
#include "desktop/services.h"
#include "desktop/window.h"
#include "engine/core/director.h"
#include "engine/platform/clock.h"

namespace desktop {
namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "candy: %s\n", message.c_str());
    return 1;
}

// The first lines of a recording say how to play it back to the same end.
void writeReplayHeader(InputRecorder& recorder, const HostOptions& options,
                       const SessionServices& services) {
    std::string replay =
        "replay: candy --offscreen --script FILE --seed " + std::to_string(services.seed);
    if (services.manualClock) {
        replay += " --clock " + std::to_string(services.manualClock->now());
    }
    if (options.level > 0) replay += " --level " + std::to_string(options.level);
    if (!options.screen.empty()) replay += " --screen " + options.screen;
    // The recorded taps answer the purchases as this run did: on a confirmation, or none.
    replay += " --pay " + options.pay;
    recorder.comment("candy input log, one command a line");
    recorder.comment(replay);
}

}  // namespace

int runCandy(const std::vector<std::string>& args) {
    OptionsResult parsed = parseOptions(args, defaultResources(CANDY_DEFAULT_RESOURCES));
    if (!parsed.error.empty()) return fail(parsed.error + " (see --help)");
    const HostOptions& options = parsed.options;
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    PayMode pay = PayMode::Ask;
    parsePayMode(options.pay, pay);
    installPayRelay(pay);
    SessionServices services;
    std::string error;
    // The services may have begun decoding the first screen's pictures on other threads; a
    // run refused after that stops them (the director's textures join their threads) before
    // the process ends under them.
    auto refuse = [](const std::string& message) {
        engine::Director::resetInstance();
        return fail(message);
    };
    if (!setUpServices(options, services, error)) return refuse(error);

    std::ofstream recordFile;
    std::unique_ptr<InputRecorder> recorder;
    if (!options.record.empty()) {
        recordFile.open(options.record, std::ios::trunc);
        if (!recordFile) return refuse("cannot write the recording " + options.record);
        recorder = std::make_unique<InputRecorder>(recordFile);
        writeReplayHeader(*recorder, options, services);
    }
    int code = options.offscreen ? runOffscreen(options, services, recorder.get())
                                 : runWindow(options, services, recorder.get());
    if (recorder) recorder->finish();
    return code;
}

}  // namespace desktop
