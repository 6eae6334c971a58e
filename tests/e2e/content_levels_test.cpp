// The 100 level files in the built resources folder: every one loads through the engine's
// tiled-map reader, follows the game's id scheme, and gives the board something to play.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/tmx_map.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 100;

std::string levelPath(int n) {
    return std::string(CANDY_RESOURCES) + "/map/" + std::to_string(n) + ".tmx";
}

// The board as the game builds it from a file: mask and ids, [x][y], row 0 at the top.
struct Board {
    int mask[9][9] = {};
    int ids[9][9] = {};
    bool cell(int x, int y) const { return x >= 0 && y >= 0 && x < 9 && y < 9 && mask[x][y]; }
    bool sameColour(int ax, int ay, int bx, int by, int cx, int cy) const {
        if (!cell(ax, ay) || !cell(bx, by) || !cell(cx, cy)) return false;
        int c = ids[ax][ay] % 6;
        return ids[bx][by] % 6 == c && ids[cx][cy] % 6 == c;
    }
};

Board boardOf(const engine::TmxMap& map, int level) {
    Board b;
    const engine::TmxLayer* title = map.layer("title");
    const engine::TmxLayer* candy = map.layer("candy");
    for (int y = 0; y < title->height() && y < 9; ++y)
        for (int x = 0; x < title->width() && x < 9; ++x) {
            b.mask[x][y] = title->gidAt(x, y) != 0;
            b.ids[x][y] = b.mask[x][y] ? static_cast<int>(candy->gidAt(x, y)) : 0;
        }
    if (level <= 19) b.ids[2][3] = 28, b.ids[4][5] = 41;  // the game's forced specials
    return b;
}

// True when every board cell holds a designed candy (the game picks none of them).
bool fullyDesigned(const Board& b) {
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (b.mask[x][y] && b.ids[x][y] == 0) return false;
    return true;
}

bool hasLine(const Board& b) {
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (b.sameColour(x, y, x + 1, y, x + 2, y) || b.sameColour(x, y, x, y + 1, x, y + 2))
                return true;
    return false;
}

// The board's move search: four windows of rules {target, three cells of one colour},
// offsets (column, row) from an anchor that must be a board cell.
struct Rule {
    int tx, ty, ax, ay, bx, by, cx, cy;
};
struct Window {
    int maxX, maxY;
    std::vector<Rule> rules;
};
const Window kWindows[] = {
    {6,
     7,
     {{2, 0, 0, 0, 1, 0, 2, 1},
      {2, 1, 0, 1, 1, 1, 2, 0},
      {0, 0, 0, 1, 1, 0, 2, 0},
      {0, 1, 0, 0, 1, 1, 2, 1},
      {1, 0, 0, 0, 1, 1, 2, 0},
      {1, 1, 0, 1, 1, 0, 2, 1}}},
    {7,
     6,
     {{1, 2, 1, 0, 1, 1, 0, 2},
      {0, 2, 0, 0, 0, 1, 1, 2},
      {1, 0, 0, 0, 1, 1, 1, 2},
      {0, 0, 1, 0, 0, 1, 0, 2},
      {0, 1, 0, 0, 1, 1, 0, 2},
      {1, 1, 1, 0, 0, 1, 1, 2}}},
    {5, 8, {{2, 0, 0, 0, 1, 0, 3, 0}, {1, 0, 0, 0, 2, 0, 3, 0}}},
    {8, 5, {{0, 2, 0, 0, 0, 1, 0, 3}, {0, 1, 0, 0, 0, 2, 0, 3}}},
};

bool hasMove(const Board& b) {
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            if (!b.cell(x, y)) continue;
            for (const Window& w : kWindows) {
                if (x > w.maxX || y > w.maxY) continue;
                for (const Rule& r : w.rules)
                    if (b.cell(x + r.tx, y + r.ty) &&
                        b.sameColour(x + r.ax, y + r.ay, x + r.bx, y + r.by, x + r.cx, y + r.cy))
                        return true;
            }
        }
    return false;
}

// Some window of the move search lies wholly on board cells.
bool hasWindowRoom(const Board& b) {
    const int sizes[4][2] = {{3, 2}, {2, 3}, {4, 1}, {1, 4}};
    for (auto [w, h] : sizes)
        for (int x = 0; x + w <= 9; ++x)
            for (int y = 0; y + h <= 9; ++y) {
                bool all = true;
                for (int i = 0; i < w; ++i)
                    for (int j = 0; j < h; ++j) all = all && b.cell(x + i, y + j);
                if (all) return true;
            }
    return false;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a command, returning its exit status and what it printed (both streams).
int run(const std::string& command, std::string* output = nullptr) {
    std::string text;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) text += buf;
    int status = pclose(p);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path scratchDir(const std::string& name) {
    fs::path d = fs::path(CANDY_BINARY_DIR) / "test-scratch" / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

TEST(ContentLevels, EveryLevelLoadsWithTheGamesLayersAndTilesets) {
    int designed = 0;
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("map/" + std::to_string(n) + ".tmx");
        std::string error;
        auto map = engine::TmxMap::load(levelPath(n), &error);
        ASSERT_NE(map, nullptr) << error;
        EXPECT_EQ(map->orientation(), "orthogonal");
        EXPECT_LE(map->width(), 9);
        EXPECT_LE(map->height(), 9);
        EXPECT_EQ(map->tileWidth(), 50);
        EXPECT_EQ(map->tileHeight(), 50);
        const engine::TmxLayer* title = map->layer("title");
        const engine::TmxLayer* candy = map->layer("candy");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(candy, nullptr);

        const engine::TmxTileset* sheet = map->tilesetForGid(29);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->firstGid, 29u);
        EXPECT_EQ(sheet->columns, 6);
        EXPECT_EQ(sheet->tileCount, 24);
        EXPECT_EQ(sheet->tileWidth, 50);
        EXPECT_NE(map->tilesetForGid(28), nullptr) << "gid 28 (colour bomb) has no tileset";

        int cells = 0;
        for (int y = 0; y < title->height(); ++y)
            for (int x = 0; x < title->width(); ++x) {
                uint32_t g = candy->gidAt(x, y);
                EXPECT_TRUE(g == 0 || g == 28 || (g >= 29 && g <= 52))
                    << "candy gid " << g << " at (" << x << ", " << y << ")";
                EXPECT_EQ(title->flagsAt(x, y) | candy->flagsAt(x, y), 0u);
                if (title->gidAt(x, y) != 0)
                    ++cells;
                else
                    EXPECT_EQ(g, 0u) << "a candy in a hole at (" << x << ", " << y << ")";
            }
        EXPECT_GT(cells, 0);

        Board b = boardOf(*map, n);
        if (n <= 19) {
            EXPECT_TRUE(b.cell(2, 3)) << "the forced colour bomb would sit in a hole";
            EXPECT_TRUE(b.cell(4, 5)) << "the forced column clearer would sit in a hole";
        }
        EXPECT_TRUE(hasWindowRoom(b)) << "no room for any move";
        if (fullyDesigned(b)) {
            ++designed;
            EXPECT_FALSE(hasLine(b)) << "the designed start already holds a line";
            EXPECT_TRUE(hasMove(b)) << "the designed start is a dead board";
        }
    }
    EXPECT_GE(designed, 10) << "fewer designed starting layouts than the level sources hold";
}

// The line and move checks above on two known boards, so that a check that never fires
// cannot let every level pass.
TEST(ContentLevels, DeadAndReadyMadeBoardsAreRecognised) {
    Board checker;  // two colours alternating: no line, and the 3 x 2 window finds a move
    Board stripes;  // each column one colour repeating by three: no move by any window
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            checker.mask[x][y] = stripes.mask[x][y] = 1;
            checker.ids[x][y] = 29 + (x + y) % 2;
            stripes.ids[x][y] = 29 + (x + 3 * (y % 2)) % 6;
        }
    EXPECT_FALSE(hasLine(checker));
    EXPECT_TRUE(hasMove(checker));
    EXPECT_FALSE(hasLine(stripes));
    EXPECT_FALSE(hasMove(stripes));
    checker.ids[0][0] = checker.ids[1][0] = checker.ids[2][0] = 30;
    EXPECT_TRUE(hasLine(checker));
}

TEST(ContentLevels, TiledRendersEveryLevel) {
    if (run("command -v tmxrasterizer") != 0)
        GTEST_SKIP() << "tmxrasterizer (Debian package tiled) is not installed";
    fs::path out = scratchDir("tmxrasterizer");
    for (int n = 1; n <= kLevels; ++n) {
        fs::path png = out / (std::to_string(n) + ".png");
        std::string log;
        int rc = run(
            "QT_QPA_PLATFORM=offscreen tmxrasterizer '" + levelPath(n) + "' '" + png.string() + "'",
            &log);
        ASSERT_EQ(rc, 0) << "map/" << n << ".tmx: " << log;
        std::string bytes = readFile(png);
        ASSERT_GT(bytes.size(), 24u) << "map/" << n << ".tmx rendered nothing";
        // The PNG header carries the size: 9 x 9 tiles of 50 pixels.
        auto be32 = [&](size_t at) {
            return (uint8_t(bytes[at]) << 24) | (uint8_t(bytes[at + 1]) << 16) |
                   (uint8_t(bytes[at + 2]) << 8) | uint8_t(bytes[at + 3]);
        };
        EXPECT_EQ(be32(16), 450u) << "map/" << n << ".tmx";
        EXPECT_EQ(be32(20), 450u) << "map/" << n << ".tmx";
    }
}

std::string generator() { return std::string(CANDY_BINARY_DIR) + "/tools/levelgen/candy-levelgen"; }

TEST(ContentLevels, CommittedFilesMatchTheirSources) {
    ASSERT_TRUE(fs::exists(generator())) << "build candy-levelgen first";
    fs::path out = scratchDir("levelgen-sync");
    std::string log;
    ASSERT_EQ(run(generator() + " " CANDY_SOURCE_DIR "/assets/levels '" + out.string() + "'", &log),
              0)
        << log;
    for (int n = 1; n <= kLevels; ++n) {
        std::string name = std::to_string(n) + ".tmx";
        EXPECT_EQ(readFile(out / name),
                  readFile(fs::path(CANDY_SOURCE_DIR) / "assets/levels/map" / name))
            << name << " differs from its sources: run scripts/gen-levels";
    }
}

// Sources with one defect each; the generator must refuse them and write nothing.
struct BadSource {
    const char* name;
    const char* shape;   // 9 rows
    const char* layout;  // 9 rows of tokens, or null for a random start
    int level;           // the defect is on this level (earlier levels use a good board)
    const char* reason;  // part of the message
};

const char* kFull =
    "#########\n#########\n#########\n#########\n#########\n#########\n"
    "#########\n#########\n#########\n";

TEST(ContentLevels, GeneratorRefusesBrokenBoards) {
    ASSERT_TRUE(fs::exists(generator())) << "build candy-levelgen first";
    std::string none =
        ".........\n.........\n.........\n.........\n.........\n.........\n"
        ".........\n.........\n.........\n";
    std::string forcedHole = kFull;
    forcedHole[3 * 10 + 2] = '.';  // column 2, row 3
    std::string checkers =
        "#.#.#.#.#\n.#.#.#.#.\n#.#.#.#.#\n.#.#.#.#.\n#.#.#.#.#\n"
        ".#.#.#.#.\n#.#.#.#.#\n.#.#.#.#.\n#.#.#.#.#\n";
    std::string line, dead;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            line += y == 0 && x < 3 ? "r " : "? ";
            dead += std::string(1, "roygbp"[(x + 3 * (y % 2)) % 6]) + " ";
        }
        line += "\n", dead += "\n";
    }
    const BadSource cases[] = {
        {"empty", none.c_str(), nullptr, 1, "no board cell"},
        {"forced-hole", forcedHole.c_str(), nullptr, 5, "(2, 3) and (4, 5)"},
        {"no-window", checkers.c_str(), nullptr, 30, "no room"},
        {"ready-line", kFull, line.c_str(), 40, "ready-made line"},
        {"dead", kFull, dead.c_str(), 40, "dead board"},
    };
    for (const BadSource& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path src = scratchDir(std::string("levelgen-") + c.name);
        std::ofstream(src / "shapes.txt") << "shape good\n" << kFull << "shape bad\n" << c.shape;
        std::ofstream(src / "layouts.txt")
            << (c.layout ? std::string("layout bad\n") + c.layout : "");
        std::ofstream levels(src / "levels.txt");
        for (int n = 1; n <= kLevels; ++n)
            levels << n << (n == c.level ? " bad " : " good ")
                   << (n == c.level && c.layout ? "bad" : "random") << "\n";
        levels.close();
        std::string log;
        EXPECT_NE(
            run(generator() + " '" + src.string() + "' '" + (src / "out").string() + "'", &log), 0);
        EXPECT_NE(log.find("map/" + std::to_string(c.level) + ".tmx"), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(src / "out")) << "a refused run left files behind";
    }
}

}  // namespace
