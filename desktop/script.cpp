#include "desktop/script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "desktop/options.h"

namespace desktop {
namespace {

// Limits that keep a typo from turning into hours of frames or points far off any screen.
constexpr double kMaxWaitSeconds = 3600.0;
constexpr double kMaxDragSeconds = 60.0;
constexpr double kMaxClockSeconds = 10.0 * 366 * 24 * 3600;
constexpr double kMaxCoordinate = 100000.0;
constexpr std::size_t kMaxFileNameBytes = 4096;

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        if (word[0] == '#') break;
        words.push_back(word);
    }
    return words;
}

bool parseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const char* begin = text.data();
    if (begin != end && *begin == '+') ++begin;  // from_chars does not take a leading plus
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && begin != end && std::isfinite(out);
}

std::string parsePoint(const std::string& x, const std::string& y, engine::Vec2& out) {
    double px = 0, py = 0;
    if (!parseNumber(x, px) || !parseNumber(y, py))
        return "'" + shownValue(x) + " " + shownValue(y) + "' is not a point";
    if (std::fabs(px) > kMaxCoordinate || std::fabs(py) > kMaxCoordinate) {
        return "point " + shownValue(x) + " " + shownValue(y) + " is far outside the screen";
    }
    out = engine::Vec2(static_cast<float>(px), static_cast<float>(py));
    return {};
}

std::string parseSeconds(const std::string& text, double maximum, double& out) {
    if (!parseNumber(text, out) || out < 0)
        return "'" + shownValue(text) + "' is not a number of seconds";
    if (out > maximum)
        return shownValue(text) + " seconds is more than the limit of " +
               std::to_string(int(maximum));
    return {};
}

std::string expectWords(const std::vector<std::string>& words, std::size_t least, std::size_t most,
                        const char* usage) {
    if (words.size() < least || words.size() > most) return std::string("usage: ") + usage;
    return {};
}

// Fills `c` from the words of a line; returns why they are not a command, or "".
std::string parseWords(const std::vector<std::string>& w, ScriptCommand& c) {
    const std::string& verb = w[0];
    std::string error;
    if (verb == "tap") {
        c.kind = CommandKind::Tap;
        if (!(error = expectWords(w, 3, 3, "tap X Y")).empty()) return error;
        return parsePoint(w[1], w[2], c.from);
    }
    if (verb == "drag") {
        c.kind = CommandKind::Drag;
        if (!(error = expectWords(w, 5, 7, "drag X1 Y1 X2 Y2 [SECONDS] [background]")).empty())
            return error;
        if (!(error = parsePoint(w[1], w[2], c.from)).empty()) return error;
        if (!(error = parsePoint(w[3], w[4], c.to)).empty()) return error;
        c.background = w.back() == "background";
        const std::size_t words = w.size() - (c.background ? 1 : 0);
        if (words == 7) return "usage: drag X1 Y1 X2 Y2 [SECONDS] [background]";
        c.seconds = kDefaultDragSeconds;
        return words == 6 ? parseSeconds(w[5], kMaxDragSeconds, c.seconds) : "";
    }
    if (verb == "wait") {
        c.kind = CommandKind::Wait;
        if (!(error = expectWords(w, 2, 2, "wait SECONDS")).empty()) return error;
        return parseSeconds(w[1], kMaxWaitSeconds, c.seconds);
    }
    if (verb == "clock") {
        c.kind = CommandKind::Clock;
        if (!(error = expectWords(w, 2, 2, "clock +SECONDS")).empty()) return error;
        if (w[1][0] != '+') return "usage: clock +SECONDS (the clock only moves on)";
        return parseSeconds(w[1], kMaxClockSeconds, c.seconds);
    }
    if (verb == "shot") {
        c.kind = CommandKind::Shot;
        if (!(error = expectWords(w, 2, 2, "shot FILE.png")).empty()) return error;
        c.file = w[1];
        if (c.file.size() > kMaxFileNameBytes) return "shot: the file name is too long";
        bool png = c.file.size() > 4 && c.file.compare(c.file.size() - 4, 4, ".png") == 0;
        return png ? "" : "shot saves PNG pictures: the file name must end in .png";
    }
    if (verb == "pay") {
        c.kind = CommandKind::Pay;
        if (!(error = expectWords(w, 2, 2, "pay ok|error")).empty()) return error;
        if (w[1] != "ok" && w[1] != "error") return "usage: pay ok|error";
        c.ok = w[1] == "ok";
        return "";
    }
    static const std::pair<const char*, CommandKind> kBare[] = {
        {"back", CommandKind::Back},
        {"background", CommandKind::Background},
        {"foreground", CommandKind::Foreground},
        {"tree", CommandKind::Tree}};
    for (const auto& [name, kind] : kBare) {
        if (verb == name) {
            c.kind = kind;
            return expectWords(w, 1, 1, name);
        }
    }
    return "unknown command '" + shownValue(verb) + "'";
}

std::string formatNumber(double value) {
    char text[64];
    auto [ptr, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, ptr) : std::string("0");
}

std::string formatPoint(engine::Vec2 p) {
    // Floats print in their shortest form, which reads back to the same float.
    char text[64];
    std::string out;
    for (float v : {p.x, p.y}) {
        auto [ptr, ec] = std::to_chars(text, text + sizeof text, v);
        out += ' ';
        out += ec == std::errc() ? std::string(text, ptr) : std::string("0");
    }
    return out;
}

}  // namespace

int framesFor(double seconds) {
    // A count past what an int holds saturates rather than wrapping to a negative one.
    const double frames = std::round(seconds * 60.0);
    if (frames >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return frames <= 0 ? 0 : static_cast<int>(frames);
}

LineResult parseScriptLine(const std::string& line) {
    LineResult result;
    std::vector<std::string> words = splitWords(line);
    if (words.empty()) return result;
    result.error = parseWords(words, result.command);
    result.isCommand = result.error.empty();
    return result;
}

ScriptResult parseScript(std::istream& in) {
    ScriptResult result;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        LineResult parsed = parseScriptLine(line);
        if (!parsed.error.empty()) {
            result.error = "line " + std::to_string(number) + ": " + parsed.error;
            result.errorLine = number;
            return result;
        }
        if (!parsed.isCommand) continue;
        parsed.command.line = number;
        result.commands.push_back(parsed.command);
    }
    return result;
}

std::string formatCommand(const ScriptCommand& c) {
    switch (c.kind) {
        case CommandKind::Tap:
            return "tap" + formatPoint(c.from);
        case CommandKind::Drag:
            return "drag" + formatPoint(c.from) + formatPoint(c.to) + " " +
                   formatNumber(c.seconds) + (c.background ? " background" : "");
        case CommandKind::Wait:
            return "wait " + formatNumber(c.seconds);
        case CommandKind::Back:
            return "back";
        case CommandKind::Background:
            return "background";
        case CommandKind::Foreground:
            return "foreground";
        case CommandKind::Clock:
            return "clock +" + formatNumber(c.seconds);
        case CommandKind::Shot:
            return "shot " + c.file;
        case CommandKind::Pay:
            return c.ok ? "pay ok" : "pay error";
        case CommandKind::Tree:
            return "tree";
    }
    return "tree";
}

}  // namespace desktop
