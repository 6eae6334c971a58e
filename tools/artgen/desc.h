// Reading the picture list and the picture descriptions the generator draws from.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace artgen {

// One "key=value" bag: the attributes of a picture or of one element drawn on it.
struct Props {
    std::map<std::string, std::string> values;

    bool has(const std::string& key) const { return values.count(key) > 0; }
    std::string str(const std::string& key, const std::string& fallback = "") const;
    double num(const std::string& key, double fallback = 0) const;
};

// A decoration drawn over a picture's base style, e.g. a caption at a position.
struct Element {
    std::string kind;
    Props props;
    int line = 0;
};

// How one picture looks: a base style with its attributes plus extra elements.
struct Description {
    std::string path;
    std::string style;
    Props props;
    std::vector<Element> elements;
    int line = 0;
};

// One required picture: where it goes and its exact size in pixels.
struct Required {
    std::string path;
    int width = 0;
    int height = 0;
};

// Reads "path width height" lines; returns false and fills `error` on a bad line.
bool readRequiredList(const std::string& file, std::vector<Required>& out, std::string& error);

// Reads the description file; returns false and fills `error` (with the line) on bad syntax.
bool readDescriptions(const std::string& file, std::vector<Description>& out, std::string& error);

}  // namespace artgen
