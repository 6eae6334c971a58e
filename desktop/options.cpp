/*
 * Turns the command-line arguments into a HostOptions, or into a one-line error for the caller to
 * print. parseOptions walks the arguments from left to right, splits off each value and hands it
 * to applyValueOption, which checks it before storing it. Rules that involve several options wait
 * for checkCombination after the last argument, so the order of the options does not matter to
 * them. The first error ends the parse. No path is opened here, so a missing file comes to light
 * later, when it is used.
 */
#include "desktop/options.h"

#include <charconv>
#include <limits>

namespace desktop {
namespace {

// The longest run --frames asks for: 10^8 frames at 60 a second.
constexpr int64_t kMaxFrames = 100000000;
// The last second --clock may start at (9999-12-31 23:59:59 UTC): the game's day stamps
// hold four-digit years.
constexpr int64_t kLastClockEpoch = 253402300799;

// Succeeds when the whole text is one number from minimum to maximum; otherwise `out` is left
// untouched. from_chars skips no spaces and takes no plus sign, and comparing ptr with end refuses
// trailing text, so "12x" fails although 12 was read. For an unsigned T a minus sign fails too,
// rather than wrapping round to a huge value.
template <class T>
bool parseInteger(const std::string& text, T minimum, T maximum, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return false;
    if (value < minimum || value > maximum) return false;
    out = value;
    return true;
}

// A whole number written in digits only. One too long for any integer is still a number,
// only too large: it reads as the largest int64.
bool parseDigits(const std::string& text, int64_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
    // With nothing but digits left, the one way to fail is overflow. So 99999999999999999999
    // becomes the largest int64, and the caller's own limit check can answer that it is too large
    // instead of calling it no number.
    if (!parseInteger(text, int64_t{0}, kLargest, out)) out = kLargest;
    return true;
}

// Applies one option with its value (already split off); returns an error line or "".
std::string applyValueOption(HostOptions& o, const std::string& name, const std::string& value) {
    // Catches both "--data=" and an empty argument following --data.
    if (value.empty()) return name + " needs a value";
    if (name == "--resources") {
        o.resources = value;
    } else if (name == "--data") {
        o.dataDir = value;
    } else if (name == "--screenshot") {
        o.screenshot = value;
    } else if (name == "--script") {
        o.script = value;
    } else if (name == "--record") {
        o.record = value;
    } else if (name == "--screen") {
        if (value != "map") return "--screen knows only map, not " + shownValue(value);
        o.screen = value;
    } else if (name == "--pay") {
        if (value != "ok" && value != "error" && value != "ask")
            return "--pay answers ok, error or ask, not " + shownValue(value);
        o.pay = value;
    } else if (name == "--level") {
        // A number in this range may still name no playable level; launchGame reports that.
        if (!parseInteger(value, 1, 100000, o.level))
            return "--level needs a level number, not " + shownValue(value);
    } else if (name == "--frames") {
        int64_t count = 0;
        if (!parseDigits(value, count) || count == 0)
            return "--frames needs a positive count, not " + shownValue(value);
        if (count > kMaxFrames)
            return "--frames is at most " + std::to_string(kMaxFrames) +
                   " (about 19 days of play), not " + shownValue(value);
        // The cast loses nothing, because the limit of 100000000 just checked fits a 32-bit int.
        o.frames = static_cast<int>(count);
    } else if (name == "--seed") {
        uint64_t seed = 0;
        // The full unsigned 64-bit range is allowed. A longer number is refused, not lowered to
        // the largest as parseDigits does, so a run never uses a seed other than the one typed.
        if (!parseInteger(value, uint64_t{0}, std::numeric_limits<uint64_t>::max(), seed))
            return "--seed needs a non-negative integer, not " + shownValue(value);
        o.seed = seed;
    } else if (name == "--clock") {
        int64_t epoch = 0;
        if (!parseDigits(value, epoch))
            return "--clock needs seconds since 1970, not " + shownValue(value);
        if (epoch > kLastClockEpoch)
            return "--clock is at most " + std::to_string(kLastClockEpoch) +
                   " (the end of year 9999), not " + shownValue(value);
        o.clockEpoch = epoch;
    }
    return {};
}

// Must name the same options as the branches of applyValueOption. One missing here is reported as
// unknown before its branch is reached; one missing there would be accepted and do nothing.
bool takesValue(const std::string& name) {
    for (const char* known : {"--resources", "--data", "--screenshot", "--script", "--record",
                              "--level", "--screen", "--frames", "--seed", "--clock", "--pay"}) {
        if (name == known) return true;
    }
    return false;
}

// The options that only make sense together.
std::string checkCombination(const HostOptions& o) {
    // A level or frame count of 0 stands for "not given", which is why the parser refuses 0 for
    // both.
    if (o.level && !o.screen.empty()) return "--level and --screen cannot be used together";
    if (!o.offscreen) {
        if (!o.screenshot.empty()) return "--screenshot needs --offscreen --frames N";
        if (!o.script.empty()) return "--script needs --offscreen";
        return {};
    }
    if (o.frames && !o.script.empty()) return "--frames and --script cannot be used together";
    if (!o.frames && o.script.empty()) return "--offscreen needs --frames N or --script FILE";
    // Reached without frames only when a script was given, so this is what refuses --offscreen
    // --script FILE --screenshot FILE.png; a script takes its pictures with its own shot command.
    if (!o.screenshot.empty() && !o.frames) return "--screenshot needs --frames N";
    return {};
}

}  // namespace

// A repeated option overwrites the earlier value, so the last one wins. On an error the options
// read so far are returned with it, incomplete and not checked against each other, so the caller
// must look at `error` first.
OptionsResult parseOptions(const std::vector<std::string>& args,
                           const std::string& defaultResources) {
    OptionsResult result;
    HostOptions& o = result.options;
    o.resources = defaultResources;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign only: "--data=/tmp/a=b" gives the name --data and the
        // value /tmp/a=b.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            inlineValue = true;
        }
        if (name == "--help" || name == "-h") {
            // Stops at once, so later arguments and the combination rules cannot hide the help
            // text; a mistake before --help is still reported instead.
            o.help = true;
            return result;
        }
        if (name == "--offscreen" || name == "--mute") {
            if (inlineValue) return {o, name + " takes no value"};
            (name == "--offscreen" ? o.offscreen : o.mute) = true;
            continue;
        }
        if (!takesValue(name)) {
            return {o, (name.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") +
                           shownValue(name)};
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) return {o, name + " needs a value"};
            // The next argument is taken whole, even if it starts with a dash or holds an equals
            // sign, and the increment keeps the loop from reading it again as an option.
            value = args[++i];
        }
        if (std::string error = applyValueOption(o, name, value); !error.empty()) return {o, error};
    }
    result.error = checkCombination(o);
    return result;
}

// The clock limit and the frame size are typed out in this text, so they must be changed by hand
// along with kLastClockEpoch and the surface constants.
std::string usageText() {
    return "usage: candy [options]\n"
           "  --resources DIR   content folder (default: the installed game's, else the build's)\n"
           "  --data DIR        folder for settings and analytics (default: "
           "~/.local/share/temko-candy;\n"
           "                    offscreen runs without it keep nothing)\n"
           "  --level N         start on level N's board\n"
           "  --screen map      start on the world map\n"
           "  --mute            no sound\n"
           "  --pay ok|error|ask  how purchases are answered: every one succeeds, every one\n"
           "                    fails, or (the default) a confirmation in the window asks\n"
           "  --record FILE     write this session's input as a script\n"
           "  --frames N        in the window: close after N frames of 1/60 s\n"
           "  --offscreen --frames N [--screenshot FILE.png]\n"
           "                    run N frames of 1/60 s with no window, save the last one\n"
           "  --offscreen --script FILE [--seed S] [--clock EPOCH]\n"
           "                    run a script of commands, one a line:\n"
           "                    tap X Y | drag X1 Y1 X2 Y2 [SECONDS] [background] |\n"
           "                    wait SECONDS | back | background | foreground | clock +SECONDS |\n"
           "                    shot FILE.png | tree |\n"
           "                    pay ok | pay error (the answer to the purchase waiting)\n"
           "                    (points of the 480x800 design frame, origin bottom left)\n"
           "  --seed S          seed of the game's random numbers\n"
           "  --clock EPOCH     start the wall clock at EPOCH seconds since 1970 (UTC), at most\n"
           "                    253402300799 (the end of year 9999)\n"
           "  --help            this text\n";
}

}  // namespace desktop
