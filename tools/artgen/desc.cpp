/*
 * Turns two line-based text formats into structs. readDescriptions cuts each line up with
 * splitWords and lets parseProps fill the key=value map; a line starting in the first column opens
 * a picture, and an indented one adds an element to the latest picture. Both readers stop at the
 * first bad line with a file and line message, leaving the entries read so far in out. Values stay
 * text until num converts them.
 */
#include "desc.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace artgen {

std::string Props::str(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

double Props::num(const std::string& key, double fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // Text that does not start with a number gives 0, not the fallback; 12px gives 12.
    return std::strtod(it->second.c_str(), nullptr);
}

namespace {

// A folder opens as a stream too; only its first read fails.
bool cannotRead(const std::string& file, std::string& error) {
    // The result is false in every case, so callers can hand it back as their own.
    error = file + ": cannot read the file";
    return false;
}

}  // namespace

bool readRequiredList(const std::string& file, std::vector<Required>& out, std::string& error) {
    std::ifstream in(file);
    if (!in) return cannotRead(file, error);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Required r;
        if (!(words >> r.path >> r.width >> r.height) || r.width <= 0 || r.height <= 0) {
            error = file + ":" + std::to_string(n) + ": expected 'path width height'";
            return false;
        }
        out.push_back(r);
    }
    // The loop also ends on a read error. Plain end of file does not set bad, so only a real
    // failure is reported here.
    return !in.bad() || cannotRead(file, error);
}

namespace {

// Splits a line into words; a word may hold a double-quoted value with spaces (key="a b").
// Inside quotes, \n stands for a line break and \" for a quote.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    std::string cur;
    bool quoted = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // Other escaped characters stand for themselves, so two backslashes give one.
            if (c == '\\' && i + 1 < line.size()) {
                char e = line[++i];
                cur += (e == 'n') ? '\n' : e;
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            // Setting any here lets an empty pair of quotes count as a word.
            quoted = any = true;
        } else if (c == ' ' || c == '\t') {
            // After a blank any is false, so repeated spaces make no empty words.
            if (any) words.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (quoted) return false;
    if (any) words.push_back(cur);
    return true;
}

bool parseProps(const std::vector<std::string>& words, size_t from, Props& props,
                std::string& bad) {
    for (size_t i = from; i < words.size(); ++i) {
        // Splits at the first equals sign, so a=b=c gives key a with value b=c. An empty value is
        // allowed, and a repeated key keeps its last value.
        auto eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0) {
            bad = words[i];
            return false;
        }
        props.values[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return true;
}

}  // namespace

bool readDescriptions(const std::string& file, std::vector<Description>& out, std::string& error) {
    std::ifstream in(file);
    if (!in) return cannotRead(file, error);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        auto where = file + ":" + std::to_string(n) + ": ";
        // first does two jobs: it finds blank and comment lines, indented or not, and later a
        // value of 0 marks a picture line.
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::vector<std::string> words;
        if (!splitWords(line, words)) {
            error = where + "unterminated quote";
            return false;
        }
        if (words.size() < (first == 0 ? 2u : 1u)) {
            error = where + "expected a name and a style";
            return false;
        }
        std::string bad;
        if (first == 0) {
            Description d;
            d.path = words[0];
            d.style = words[1];
            d.line = n;
            if (!parseProps(words, 2, d.props, bad)) {
                error = where + "expected key=value, got '" + bad + "'";
                return false;
            }
            out.push_back(d);
        } else {
            if (out.empty()) {
                error = where + "element before any picture";
                return false;
            }
            Element e;
            e.kind = words[0];
            e.line = n;
            if (!parseProps(words, 1, e.props, bad)) {
                error = where + "expected key=value, got '" + bad + "'";
                return false;
            }
            out.back().elements.push_back(e);
        }
    }
    return !in.bad() || cannotRead(file, error);
}

}  // namespace artgen
