// The readable level sources: board shapes, designed starting layouts and the level list.
//
// shapes.txt   "shape NAME" then 9 rows of 9 characters: '#' board cell, '.' hole.
// layouts.txt  "layout NAME" then 9 rows of 9 tokens: '.' hole, '?' any plain candy
//              (chosen by the generator so that no line is ready-made), r o y g b p a plain
//              candy of colour 0..5, the colour letter followed by '-' a row clearer, '|' a
//              column clearer, '*' a bomb, and '@' the colour bomb.
// levels.txt   one line per level: "NUMBER SHAPE START", START = "random" or a layout name.
// '#' starts a comment everywhere except inside shape rows.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "board.h"

namespace levelgen {

struct Shape {
    std::string name;
    std::array<std::array<int, kSize>, kSize> mask{};  // [x][y]
};

// Token codes of a layout cell besides candy ids.
constexpr int kHoleToken = -1;
constexpr int kFillToken = 0;

struct Layout {
    std::string name;
    std::array<std::array<int, kSize>, kSize> cells{};  // [x][y]: candy id, or a token
    int line = 0;
};

struct LevelEntry {
    int number = 0;
    std::string shape;
    std::string start;  // "random" or a layout name
    int line = 0;
};

struct Sources {
    std::map<std::string, Shape> shapes;
    std::map<std::string, Layout> layouts;
    std::vector<LevelEntry> levels;
};

// Reads the three files from `dir`. On failure returns false with "file:line: reason".
bool readSources(const std::string& dir, Sources& out, std::string& error);

}  // namespace levelgen
