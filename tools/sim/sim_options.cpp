/*
 * Turns the command line into the Options that the simulation runs from. One pass over the
 * arguments fills a local Options, with small parsers checking sizes, waits, swaps and taps and
 * writing their outputs only once the whole text is valid. Settings such as the level or size are
 * plain fields, so a repeated option keeps its last value, while swaps, waits, taps and autoplay
 * append to one list that is later played in command-line order. The first bad argument ends the
 * pass with a message, and the caller's Options stay untouched.
 */
#include "tools/sim/sim_options.h"

#include "engine/platform/log.h"
#include "tools/common/numbers.h"

namespace sim {
namespace {

using tools::parseDouble;
using tools::parseLong;

bool parseSize(const std::string& text, int* w, int* h) {
    size_t x = text.find('x');
    long a = 0, b = 0;
    if (x == std::string::npos || !parseLong(text.substr(0, x), &a) ||
        !parseLong(text.substr(x + 1), &b) || a <= 0 || b <= 0 || a > 8192 || b > 8192) {
        return false;
    }
    *w = static_cast<int>(a);
    *h = static_cast<int>(b);
    return true;
}

bool parseSeconds(const std::string& text, float* out) {
    double value = 0.0;
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with zero and negatives.
    if (!parseDouble(text, &value) || !(value > 0.0) || value > kMaxWaitSeconds) return false;
    *out = static_cast<float>(value);
    return true;
}

bool parseSwap(const std::string& text, Swap* out) {
    long v[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        size_t comma = text.find(',', start);
        bool last = i == 3;
        // The fourth number must be the one with no comma after it, so both "1,2,3" and
        // "1,2,3,4,5" are refused here.
        if (last != (comma == std::string::npos)) return false;
        std::string part = text.substr(start, last ? std::string::npos : comma - start);
        if (!parseLong(part, &v[i]) || v[i] < 0 || v[i] > 8) return false;
        start = comma + 1;
    }
    long dx = v[2] - v[0], dy = v[3] - v[1];
    // A squared distance of 1 means one step along one axis. "3,4,3,5" gives 0 + 1 and passes; the
    // diagonal "3,4,4,5" gives 2 and a cell paired with itself gives 0, so both fail.
    if (dx * dx + dy * dy != 1) return false;
    *out = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
            static_cast<int>(v[3]), text};
    return true;
}

bool parsePoint(const std::string& text, float* x, float* y) {
    size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const std::string parts[2] = {text.substr(0, comma), text.substr(comma + 1)};
    double v[2];
    for (int i = 0; i < 2; ++i)
        if (!parseDouble(parts[i], &v[i]) || !(v[i] >= 0.0)) return false;
    // Both far edges are accepted, so "480,800" is valid. The point stays in design units whatever
    // --size says; the simulation scales it to the visible area when it taps.
    if (v[0] > 480.0 || v[1] > 800.0) return false;
    *x = static_cast<float>(v[0]);
    *y = static_cast<float>(v[1]);
    return true;
}

}  // namespace

bool parseOptions(int argc, char** argv, Options* out, std::string* error) {
    Options o;
    bool haveLevel = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. Whatever follows is taken, even text starting with dashes:
        // "--level-file --trace" names a file "--trace" and leaves tracing off.
        auto value = [&](std::string* v) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            *v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--autoplay") {
            o.autoplay = true;
            Step autoplay;
            autoplay.kind = Step::Kind::kAutoplay;
            o.steps.push_back(autoplay);
        } else if (arg == "--tap") {
            Step tap;
            tap.kind = Step::Kind::kTap;
            if (!value(&v)) return false;
            if (!parsePoint(v, &tap.x, &tap.y)) {
                *error = "--tap takes X,Y of a point of the 480 x 800 frame, not \"" +
                         engine::shownValue(v) + "\"";
                return false;
            }
            tap.text = v;
            o.steps.push_back(tap);
        } else if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--level") {
            long level = 0;
            if (!value(&v)) return false;
            if (!parseLong(v, &level) || level < 1 || level > 100) {
                *error =
                    "--level takes a level from 1 to 100, not \"" + engine::shownValue(v) + "\"";
                return false;
            }
            o.level = static_cast<int>(level);
            haveLevel = true;
        } else if (arg == "--level-file") {
            if (!value(&o.levelFile)) return false;
        } else if (arg == "--resources") {
            if (!value(&o.resources)) return false;
        } else if (arg == "--data") {
            if (!value(&o.dataDir)) return false;
        } else if (arg == "--screenshot") {
            if (!value(&o.screenshot)) return false;
        } else if (arg == "--seed") {
            long seed = 0;
            if (!value(&v)) return false;
            if (!parseLong(v, &seed)) {
                *error = "--seed takes an integer, not \"" + engine::shownValue(v) + "\"";
                return false;
            }
            // The field is optional, so a seed of 0 still counts as given; with none, the run asks
            // for a seed from the clock.
            o.seed = seed;
        } else if (arg == "--size") {
            if (!value(&v)) return false;
            if (!parseSize(v, &o.width, &o.height)) {
                *error = "--size takes WIDTHxHEIGHT, not \"" + engine::shownValue(v) + "\"";
                return false;
            }
        } else if (arg == "--swap") {
            Swap swap;
            if (!value(&v)) return false;
            if (!parseSwap(v, &swap)) {
                *error = "--swap takes X1,Y1,X2,Y2 of two neighbouring cells (0-8), not \"" +
                         engine::shownValue(v) + "\"";
                return false;
            }
            Step step;
            // The kind is left alone because a new Step is already a swap.
            step.swap = swap;
            o.steps.push_back(step);
        } else if (arg == "--wait") {
            Step wait;
            wait.kind = Step::Kind::kWait;
            if (!value(&v)) return false;
            if (!parseSeconds(v, &wait.seconds)) {
                *error = "--wait takes seconds of game time above 0 and up to 3600, not \"" +
                         engine::shownValue(v) + "\"";
                return false;
            }
            o.steps.push_back(wait);
        } else {
            *error = "unknown option \"" + engine::shownValue(arg) + "\"";
            return false;
        }
    }
    // Required even when --level-file is given. Checked after the loop, so an unknown or malformed
    // option is reported ahead of a missing level.
    if (!haveLevel) {
        *error = "--level N is required";
        return false;
    }
    *out = o;
    return true;
}

}  // namespace sim
