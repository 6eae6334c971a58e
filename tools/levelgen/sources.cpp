/*
 * Turns the three text sources into the lookup maps and level list of one result object, stopping
 * at the first problem. A shared line reader drops comments and blank lines while counting, and
 * the parsing functions pull a header line and then its rows from it. Shapes and layouts have to
 * be read before the levels, because each level line is checked against the names stored so far.
 * Entries accepted before a failure stay in the result.
 */
#include "sources.h"

#include <fstream>
#include <sstream>

namespace levelgen {
namespace {

// Records why the input was refused.
bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

// `next` is the index of the first unread line and so also the 1-based number of the line just
// returned. After lines[0] is handed out, `next` is 1 and where() ends in ":1". At the end of the
// file it stays on the last line.
struct Reader {
    std::string file;
    std::vector<std::string> lines;
    size_t next = 0;

    bool open(const std::string& path, std::string& error) {
        // Without a '/', find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
        // kept.
        file = path.substr(path.find_last_of('/') + 1);
        std::ifstream in(path);
        if (!in) {
            error = path + ": cannot open";
            return false;
        }
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return true;
    }
    std::string where() const { return file + ":" + std::to_string(next); }
    // The next line with content, comments and blanks skipped (keepHash: '#' is data).
    bool nextLine(std::string& line, bool keepHash = false) {
        while (next < lines.size()) {
            line = lines[next++];
            // The cut comes before the blank test, so a line holding only a comment is skipped
            // too. Without a '#', find gives npos and the line stays whole.
            if (!keepHash) line = line.substr(0, line.find('#'));
            if (line.find_first_not_of(" \t\r") != std::string::npos) return true;
        }
        return false;
    }
};

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    // Stripping '\r' lets files with Windows line ends pass the exact nine-character test on shape
    // rows.
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// A layout token as a candy id or a token code; -2 when it is not a token.
int layoutToken(const std::string& t) {
    // The position of a letter is its colour number, r = 0 to p = 5, so the order must not change.
    static const std::string colours = "roygbp";
    if (t == ".") return kHoleToken;
    if (t == "?") return kFillToken;
    if (t == "@") return kColourBomb;
    size_t c = t.empty() ? std::string::npos : colours.find(t[0]);
    if (c == std::string::npos || t.size() > 2) return -2;
    if (t.size() == 1) return kFirstCandy + static_cast<int>(c);
    // Each kind of special candy is a block of six ids in colour order: "r-" is 29 + 6 + 0 = 35
    // and "p*" is 29 + 18 + 5 = 52, the last candy id.
    switch (t[1]) {
        case '-':
            return kFirstCandy + 6 + static_cast<int>(c);
        case '|':
            return kFirstCandy + 12 + static_cast<int>(c);
        case '*':
            return kFirstCandy + 18 + static_cast<int>(c);
        default:
            return -2;
    }
}

bool readShapes(const std::string& path, Sources& out, std::string& error) {
    Reader r;
    if (!r.open(path, error)) return false;
    for (std::string line; r.nextLine(line);) {
        std::istringstream head(line);
        std::string word, name;
        if (!(head >> word >> name) || word != "shape")
            return fail(error, r.where() + ": expected \"shape NAME\"");
        if (out.shapes.count(name)) return fail(error, r.where() + ": shape " + name + " twice");
        Shape s{name, {}};
        for (int y = 0; y < kSize; ++y) {
            // Here '#' means a board cell, so comment stripping is off and a comment between shape
            // rows is refused as a bad row.
            if (!r.nextLine(line, true) || (line = trim(line)).size() != kSize ||
                line.find_first_not_of("#.") != std::string::npos)
                return fail(error, r.where() + ": shape " + name + " needs 9 rows of 9 '#' or '.'");
            for (int x = 0; x < kSize; ++x) s.mask[x][y] = line[x] == '#';
        }
        out.shapes[name] = s;
    }
    return true;
}

bool readLayouts(const std::string& path, Sources& out, std::string& error) {
    Reader r;
    if (!r.open(path, error)) return false;
    for (std::string line; r.nextLine(line);) {
        std::istringstream head(line);
        std::string word, name;
        if (!(head >> word >> name) || word != "layout")
            return fail(error, r.where() + ": expected \"layout NAME\"");
        if (out.layouts.count(name)) return fail(error, r.where() + ": layout " + name + " twice");
        // `next` has already moved past the header, so it is the header's own line number.
        Layout l{name, {}, static_cast<int>(r.next)};
        for (int y = 0; y < kSize; ++y) {
            if (!r.nextLine(line))
                return fail(error, r.where() + ": layout " + name + " ends early");
            std::istringstream row(line);
            std::string t;
            int x = 0;
            for (; row >> t; ++x) {
                int v = layoutToken(t);
                // The column is tested before the store, so a tenth token never reaches cells[9];
                // a row that is too short is caught after the loop.
                if (x >= kSize || v == -2)
                    return fail(error, r.where() + ": bad token \"" + t + "\" or more than 9");
                l.cells[x][y] = v;
            }
            if (x != kSize) return fail(error, r.where() + ": a layout row needs 9 tokens");
        }
        out.layouts[name] = l;
    }
    return true;
}

bool readLevels(const std::string& path, Sources& out, std::string& error) {
    Reader r;
    if (!r.open(path, error)) return false;
    for (std::string line; r.nextLine(line);) {
        std::istringstream in(line);
        LevelEntry e;
        std::string extra;
        // The line passes only if the fourth read fails, which means exactly three fields.
        if (!(in >> e.number >> e.shape >> e.start) || (in >> extra))
            return fail(error, r.where() + ": expected \"NUMBER SHAPE START\"");
        e.line = static_cast<int>(r.next);
        // With four levels stored only number 5 is accepted, so gaps and repeats are refused and
        // index i always holds level i + 1.
        if (e.number != static_cast<int>(out.levels.size()) + 1)
            return fail(error, r.where() + ": levels must be listed 1, 2, 3 ... in order");
        if (!out.shapes.count(e.shape)) return fail(error, r.where() + ": no shape " + e.shape);
        if (e.start != "random" && !out.layouts.count(e.start))
            return fail(error, r.where() + ": no layout " + e.start);
        out.levels.push_back(e);
    }
    return true;
}

}  // namespace

bool readSources(const std::string& dir, Sources& out, std::string& error) {
    // The && chain stops at the first reader that fails, which keeps its error text from being
    // overwritten.
    return readShapes(dir + "/shapes.txt", out, error) &&
           readLayouts(dir + "/layouts.txt", out, error) &&
           readLevels(dir + "/levels.txt", out, error);
}

}  // namespace levelgen
