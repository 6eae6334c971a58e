// The 100 level files in the built resources folder: every one loads through the engine's
// tiled-map reader, follows the game's id scheme, and gives the board something to play.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BoardRules.h"
#include "LevelFile.h"
#include "engine/assets/tmx_map.h"

namespace fs = std::filesystem;

namespace {

// Checks the generated board levels from three sides: their content, their rendering and the tool
// that writes them. The loading test reads each file twice, through the engine's map reader and
// the game's own level reader, then turns it into a Board, on which the game's rule functions
// judge room, position, ready lines and possible moves. Other tests compare boards pairwise, or
// start an external program through run and inspect its exit status, output and files. Those
// programs write below scratchDir, which is emptied first, so leftovers from earlier runs cannot
// affect a result.
constexpr int kLevels = 100;

std::string levelPath(int n) {
    return std::string(CANDY_RESOURCES) + "/map/" + std::to_string(n) + ".tmx";
}

// The board as the game builds it from a file: mask and ids, row 0 at the top.
struct Board {
    // Both grids are indexed [x][y], column first, while the layers are read row by row.
    temko::BoardGrid mask, ids;
    // The range test comes first so that the mask is not indexed outside the board.
    bool cell(int x, int y) const { return temko::board::isInMap(x, y) && mask[x][y]; }
};

// Needs both layers to exist, since the pointers are used unchecked; the loading test asserts them
// before calling this.
Board boardOf(const engine::TmxMap& map, int level) {
    Board b;
    const engine::TmxLayer* title = map.layer("title");
    const engine::TmxLayer* candy = map.layer("candy");
    for (int y = 0; y < title->height() && y < 9; ++y)
        for (int x = 0; x < title->width() && x < 9; ++x) {
            b.mask[x][y] = title->gidAt(x, y) != 0;
            // A candy gid over a hole becomes 0 here, so the loading test has to look for that
            // mistake in the raw layers.
            b.ids[x][y] = b.mask[x][y] ? static_cast<int>(candy->gidAt(x, y)) : 0;
        }
    // Written after the loop, so these replace whatever the file designed there, even over a hole.
    // With six columns from gid 29, 41 is offset 12: row 2, column 0 of the candy sheet.
    if (level <= 19) b.ids[2][3] = 28, b.ids[4][5] = 41;  // the game's forced specials
    return b;
}

// True when every board cell holds a designed candy (the game picks none of them).
bool fullyDesigned(const Board& b) {
    // One open cell is enough to return false, because the game's pick there could make or break a
    // line.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (b.mask[x][y] && b.ids[x][y] == 0) return false;
    return true;
}

// The first cell of a line of three already on the board, by the game's line search.
bool findLine(const Board& b, int& lx, int& ly) {
    // The loop counters are the caller's variables, so on success they still hold the found cell;
    // after a search without result both are 9.
    for (lx = 0; lx < 9; ++lx)
        for (ly = 0; ly < 9; ++ly)
            if (b.mask[lx][ly] && temko::board::checkIsCanMove({lx, ly}, b.ids)) return true;
    return false;
}

// A file that cannot be opened reads as an empty string, which the size check on rendered pictures
// turns into a failure.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a command, returning its exit status and what it printed (both streams).
int run(const std::string& command, std::string* output = nullptr) {
    std::string text;
    // The command goes through a shell, which is why callers put single quotes around paths they
    // pass in.
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) text += buf;
    // The pipe is read to its end before closing, so a talkative program is not cut off while
    // still writing.
    int status = pclose(p);
    if (output) *output = text;
    // A program ended by a signal has no exit status and gives -1, so callers comparing with 0 see
    // a failure.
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

        // Gid 29 must open the candy sheet: 6 columns by 4 rows make 24 tiles, gids 29 to 52, the
        // range accepted for candies below.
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
                // Gid 0 on a board cell is allowed and leaves the choice of candy to the game.
                uint32_t g = candy->gidAt(x, y);
                EXPECT_TRUE(g == 0 || g == 28 || (g >= 29 && g <= 52))
                    << "candy gid " << g << " at (" << x << ", " << y << ")";
                // Combining both layers' flags with OR makes a flip or rotation in either one fail
                // the check.
                EXPECT_EQ(title->flagsAt(x, y) | candy->flagsAt(x, y), 0u);
                const engine::TmxTileset* tile = map->tilesetForGid(title->gidAt(x, y));
                EXPECT_TRUE(title->gidAt(x, y) == 0 || (tile && tile->firstGid == 1))
                    << "title gid " << title->gidAt(x, y) << " is not a board tile";
                if (title->gidAt(x, y) != 0)
                    ++cells;
                else
                    EXPECT_EQ(g, 0u) << "a candy in a hole at (" << x << ", " << y << ")";
            }
        EXPECT_GT(cells, 0);

        // The game's own level reader takes the file and sees the same board.
        temko::LevelFile game;
        ASSERT_TRUE(temko::readLevelFile(levelPath(n), 29, &game, &error)) << error;

        Board b = boardOf(*map, n);
        // The forced specials change only ids, so the masks can be compared on every level.
        EXPECT_EQ(game.mask, b.mask);
        if (n <= 19) {
            EXPECT_TRUE(b.cell(2, 3)) << "the forced colour bomb would sit in a hole";
            EXPECT_TRUE(b.cell(4, 5)) << "the forced column clearer would sit in a hole";
        }
        EXPECT_TRUE(temko::board::hasPatternPlace(b.mask)) << "no room for any move";
        // Where the game draws the cells: inside the 450 x 450 board area between the bars.
        temko::board::Geometry g = temko::board::measureBoard(b.mask);
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                if (!b.mask[x][y]) continue;
                temko::board::Point p = temko::board::tilePoint(g, 1.f, 1.f, x, y);
                // A cell spans 50 from its point, so x may run from 15 to 415 and y from 175 to
                // 575.
                EXPECT_TRUE(p.x >= 15 && p.x + 50 <= 465 && p.y >= 175 && p.y + 50 <= 625)
                    << "cell (" << x << ", " << y << ") drawn at (" << p.x << ", " << p.y << ")";
            }
        // Only complete starts can be judged here; on levels up to 19 the two forced specials
        // count as designed cells.
        if (fullyDesigned(b)) {
            ++designed;
            int x = 0, y = 0;
            EXPECT_FALSE(findLine(b, x, y))
                << "the designed start already holds a line at (" << x << ", " << y << ")";
            EXPECT_GT(temko::board::checkAllTileCanMove(b.mask, b.ids).count, 0)
                << "the designed start is a dead board";
        }
    }
    // Without this floor, the line and dead-board checks could be skipped on every level and the
    // test would still pass.
    EXPECT_GE(designed, 10) << "fewer designed starting layouts than the level sources hold";
}

TEST(ContentLevels, EveryLevelIsItsOwnDesign) {
    // Two levels with the same mask and the same designed candies would play alike for a seed.
    std::vector<Board> boards;
    for (int n = 1; n <= kLevels; ++n) {
        auto map = engine::TmxMap::load(levelPath(n), nullptr);
        ASSERT_NE(map, nullptr) << "map/" << n << ".tmx";
        boards.push_back(boardOf(*map, n));
        // Level m is at index m - 1, and stopping before n keeps a board from being compared with
        // itself. The ids include the forced specials, so a difference hidden under those two
        // cells does not count.
        for (int m = 1; m < n; ++m) {
            const Board& a = boards[m - 1];
            const Board& b = boards.back();
            EXPECT_FALSE(a.mask == b.mask && a.ids == b.ids)
                << "levels " << m << " and " << n << " share their board and their start";
        }
    }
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
        // Width occupies bytes 16 to 19 and height 20 to 23, so this must hold before be32 indexes
        // the data.
        ASSERT_GT(bytes.size(), 24u) << "map/" << n << ".tmx rendered nothing";
        // The PNG header carries the size: 9 x 9 tiles of 50 pixels.
        auto be32 = [&](size_t at) {
            // The casts stop a signed char from spreading its sign: 450 is stored as 0, 0, 1, 194,
            // and 194 would otherwise turn negative.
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
        // Both files are read in binary, so even a line-ending difference fails.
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
    // Also the number the refusal message must name, as map/<level>.tmx.
    int level;           // the defect is on this level (earlier levels use a good board)
    const char* reason;  // part of the message
};

// Each row takes ten characters with its newline, so cell (x, y) is at index y * 10 + x.
const char* kFull =
    "#########\n#########\n#########\n#########\n#########\n#########\n"
    "#########\n#########\n#########\n";

TEST(ContentLevels, GeneratorRefusesBrokenBoards) {
    ASSERT_TRUE(fs::exists(generator())) << "build candy-levelgen first";
    std::string none =
        ".........\n.........\n.........\n.........\n.........\n.........\n"
        ".........\n.........\n.........\n";
    std::string forcedHole = kFull;
    // Index 32 is the cell that receives the forced colour bomb, and the case uses level 5 because
    // that rule ends at level 19.
    forcedHole[3 * 10 + 2] = '.';  // column 2, row 3
    std::string checkers =
        "#.#.#.#.#\n.#.#.#.#.\n#.#.#.#.#\n.#.#.#.#.\n#.#.#.#.#\n"
        ".#.#.#.#.\n#.#.#.#.#\n.#.#.#.#.\n#.#.#.#.#\n";
    // A band along the diagonal: no row or column spans its whole extent.
    std::string slope;
    for (int y = 0; y < 9; ++y) {
        // Row 0 fills columns 0 to 2, row 4 columns 2 to 6 and row 8 columns 6 to 8.
        for (int x = 0; x < 9; ++x) slope += std::abs(x - y) <= 2 ? '#' : '.';
        slope += '\n';
    }
    std::string line, dead;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            line += y == 0 && x < 3 ? "r " : "? ";
            // Even rows run r o y g b p and odd rows start three colours later, so column 0
            // alternates r and g. The g between two reds has only b beside it in its row, so no
            // single swap completes a line.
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
        {"off-centre", slope.c_str(), nullptr, 60, "off-centre"},
    };
    for (const BadSource& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path src = scratchDir(std::string("levelgen-") + c.name);
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the generator starts.
        std::ofstream(src / "shapes.txt") << "shape good\n" << kFull << "shape bad\n" << c.shape;
        std::ofstream(src / "layouts.txt")
            << (c.layout ? std::string("layout bad\n") + c.layout : "");
        std::ofstream levels(src / "levels.txt");
        for (int n = 1; n <= kLevels; ++n)
            levels << n << (n == c.level ? " bad " : " good ")
                   << (n == c.level && c.layout ? "bad" : "random") << "\n";
        // This stream has a name and would stay open until the end of the loop body, so it is
        // closed by hand before the generator reads the file.
        levels.close();
        std::string log;
        EXPECT_NE(
            run(generator() + " '" + src.string() + "' '" + (src / "out").string() + "'", &log), 0);
        // A generator that failed to start would also give a non-zero status, so the message must
        // name the level and the reason.
        EXPECT_NE(log.find("map/" + std::to_string(c.level) + ".tmx"), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        // The source folder was emptied at the start of the case, so an output folder found here
        // comes from this run.
        EXPECT_FALSE(fs::exists(src / "out")) << "a refused run left files behind";
    }
}

}  // namespace
