// Builds the 100 level files from assets/levels/{shapes,layouts,levels}.txt.
//
//   candy-levelgen SOURCE_DIR OUT_DIR    writes OUT_DIR/1.tmx ... OUT_DIR/100.tmx
//
// Every board is checked against the game's rules before anything is written; a level
// that breaks one stops the run with the file, the level and the reason, and OUT_DIR is
// left as it was.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "board.h"
#include "sources.h"
#include "tmx.h"

namespace fs = std::filesystem;
using namespace levelgen;

namespace {

// Records why the input was refused.
bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

constexpr int kLevelCount = 100;

std::string cellName(Cell c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

// A small fixed-seed generator, so that the same sources always give the same files.
struct Lcg {
    uint32_t state;
    int next(int n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
    }
};

// Gives every '?' cell a plain colour that makes no line with what is already placed.
void fillLayout(Board& b, const std::vector<Cell>& open, uint32_t seed) {
    Lcg rng{seed};
    for (Cell c : open) b.ids[c.x][c.y] = 0;  // nothing left over from an earlier try
    for (Cell c : open) {
        int first = rng.next(6);
        for (int k = 0; k < 6; ++k) {
            b.ids[c.x][c.y] = kFirstCandy + (first + k) % 6;
            if (runLength(b, c.x, c.y, true) < 3 && runLength(b, c.x, c.y, false) < 3) break;
        }
    }
}

// The designed starting candies: explicit ones as drawn, '?' filled until the board has
// no ready-made line and at least one move.
bool designBoard(Board& b, const Layout& layout, int level, std::string& error) {
    std::vector<Cell> open;
    bool forced = level <= kForcedLevels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int v = layout.cells[x][y];
            if ((v == kHoleToken) == b.isCell(x, y))
                return fail(error, "layout " + layout.name +
                                       " does not match the shape's holes at " + cellName({x, y}));
            bool forcedCell = forced && ((x == 2 && y == 3) || (x == 4 && y == 5));
            if (forcedCell && v != kFillToken)
                return fail(error,
                            "cell " + cellName({x, y}) +
                                " is overwritten by the game on levels 1-19; write '?' there");
            if (v == kFillToken && !forcedCell) open.push_back({x, y});
            if (v > 0) b.ids[x][y] = v;
        }
    if (forced) applyForcedCandies(b);
    Cell where;
    if (findLine(b, where))
        return fail(error,
                    "layout " + layout.name + " draws a ready-made line at " + cellName(where));
    std::array<Cell, 3> move;
    for (uint32_t attempt = 0; attempt < 64; ++attempt) {
        fillLayout(b, open, static_cast<uint32_t>(level) * 7919u + attempt);
        if (!findLine(b, where) && findMove(b, move)) return true;
    }
    return fail(error, "layout " + layout.name + " gives a dead board (no move for any window)");
}

bool buildLevel(const Sources& src, const LevelEntry& e, Board& b, std::string& error) {
    const Shape& shape = src.shapes.at(e.shape);
    b.mask = shape.mask;
    Cell where;
    if (b.cellCount() == 0) return fail(error, "shape " + e.shape + " has no board cell");
    if (e.number <= kForcedLevels && (!b.isCell(2, 3) || !b.isCell(4, 5)))
        return fail(error, "levels 1-19 need board cells at (2, 3) and (4, 5); shape " + e.shape +
                               " has a hole there");
    if (!hasWindowRoom(b))
        return fail(error, "shape " + e.shape + " has no room for any move window");
    std::string why;
    if (!centresLikeItsExtent(b, why)) return fail(error, "shape " + e.shape + ": " + why);
    if (findStrandedCell(b, where))
        return fail(error, "shape " + e.shape + " has cell " + cellName(where) +
                               " on no line of three cells");
    if (e.start == "random") return true;
    if (!designBoard(b, src.layouts.at(e.start), e.number, error)) return false;
    if (e.number <= kForcedLevels)  // the file leaves those two to the game
        b.ids[2][3] = b.ids[4][5] = 0;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    Sources src;
    std::string error;
    if (!readSources(argv[1], src, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> files;
    for (const LevelEntry& e : src.levels) {
        Board b;
        if (!buildLevel(src, e, b, error)) {
            std::fprintf(stderr, "levelgen: failed writing map/%d.tmx (levels.txt:%d): %s\n",
                         e.number, e.line, error.c_str());
            return 1;
        }
        files.push_back(levelTmx(b, e.number));
    }
    if (src.levels.size() != kLevelCount) {
        std::fprintf(stderr, "levelgen: levels.txt lists %zu levels, the game has %d\n",
                     src.levels.size(), kLevelCount);
        return 1;
    }
    fs::path out = argv[2], scratch = out / ".levelgen-tmp";
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    for (size_t i = 0; i < files.size(); ++i) {
        std::ofstream f(scratch / (std::to_string(i + 1) + ".tmx"), std::ios::binary);
        f << files[i];
        if (!f.flush()) {
            std::fprintf(stderr, "levelgen: failed writing map/%zu.tmx: cannot write\n", i + 1);
            fs::remove_all(scratch, ec);
            return 1;
        }
    }
    fs::create_directories(out, ec);
    for (size_t i = 0; i < files.size(); ++i) {
        std::string name = std::to_string(i + 1) + ".tmx";
        fs::rename(scratch / name, out / name, ec);
        if (ec) {
            std::fprintf(stderr, "levelgen: cannot move %s into %s: %s\n", name.c_str(),
                         out.c_str(), ec.message().c_str());
            return 1;
        }
    }
    fs::remove_all(scratch, ec);
    std::printf("levelgen: wrote %zu levels into %s\n", files.size(), out.c_str());
    return 0;
}
