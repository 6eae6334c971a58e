// Every picture of the built resources folder decodes at the size the game lays it out for,
// the sheets and digit strips match the rectangles the code cuts from them, button variants
// are visibly different, and the 30 map tiles join into one map with the road on every level.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MapLevelPositions.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/director.h"
#include "engine/render/texture.h"

namespace {

struct Picture {
    std::string path;
    int width = 0, height = 0;
};

// The committed picture list the generator also draws from.
std::vector<Picture> pictureList() {
    std::vector<Picture> out;
    std::ifstream in(std::string(CANDY_SOURCE_DIR) + "/assets/art/manifest-pictures.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Picture p;
        if (words >> p.path >> p.width >> p.height) out.push_back(p);
    }
    return out;
}

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// Loads a built picture as 32-bit RGBA in memory order (null if missing or undecodable).
Surface load(const std::string& path, bool* hadAlpha = nullptr) {
    SDL_Surface* raw = IMG_Load((std::string(CANDY_RESOURCES) + "/" + path).c_str());
    if (!raw) return nullptr;
    if (hadAlpha) *hadAlpha = SDL_ISPIXELFORMAT_ALPHA(raw->format->format);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return Surface(rgba);
}

struct Rgba {
    int r, g, b, a;
};

Rgba pixel(const SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Mean absolute difference per channel (alpha included) between two same-size areas.
double meanDifference(const SDL_Surface* a, SDL_Rect ra, const SDL_Surface* b, SDL_Rect rb) {
    double sum = 0;
    for (int y = 0; y < ra.h; ++y)
        for (int x = 0; x < ra.w; ++x) {
            Rgba p = pixel(a, ra.x + x, ra.y + y), q = pixel(b, rb.x + x, rb.y + y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) +
                   std::abs(p.a - q.a);
        }
    return sum / (4.0 * ra.w * ra.h);
}

// Mean colourfulness (max - min channel) over the visible pixels.
double meanSaturation(const SDL_Surface* s) {
    double sum = 0, n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Rgba p = pixel(s, x, y);
            if (p.a < 128) continue;
            sum += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
            n += 1;
        }
    return n > 0 ? sum / n : 0;
}

TEST(ContentPictures, EveryListedPictureDecodesAtItsSize) {
    std::vector<Picture> list = pictureList();
    ASSERT_GE(list.size(), 192u) << "picture list missing or cut short";
    for (const Picture& p : list) {
        bool alpha = false;
        Surface s = load(p.path, &alpha);
        ASSERT_TRUE(s) << p.path << ": " << IMG_GetError();
        EXPECT_EQ(s->w, p.width) << p.path;
        EXPECT_EQ(s->h, p.height) << p.path;
        // .jpg pictures are opaque backgrounds (an opaque .png is written without alpha too).
        bool jpg = p.path.size() > 4 && p.path.substr(p.path.size() - 4) == ".jpg";
        if (jpg) {
            EXPECT_FALSE(alpha) << p.path;
        }
    }
}

// The game reaches every picture through the engine's texture cache, by its relative name.
TEST(ContentPictures, EveryListedPictureLoadsThroughTheEngine) {
    engine::Director::resetInstance();
    engine::Director* director = engine::Director::getInstance();
    director->setResourceRoot(CANDY_RESOURCES);
    for (const Picture& p : pictureList()) {
        engine::Texture* texture = director->textureCache().addImage(p.path);
        ASSERT_NE(texture, nullptr) << p.path;
        EXPECT_EQ(texture->width(), p.width) << p.path;
        EXPECT_EQ(texture->height(), p.height) << p.path;
    }
    engine::Director::resetInstance();
}

TEST(ContentPictures, SheetsAndStripsMatchTheRectanglesTheGameCuts) {
    struct Cut {
        const char* path;
        int glyphWidth, glyphs, minHeight;
    };
    const Cut cuts[] = {
        {"map/candy.png", 50, 6, 200},     // 6 colours x 4 kinds of 50 x 50
        {"map/dx.png", 50, 4, 50},         // board tile, then ice of strengths 2..4
        {"images/font2.png", 32, 10, 43},  // digit d at (32 d, 0, 32, 43)
        {"images/font4.png", 19, 10, 32},  // digit d at (19 d, 0, 19, 32)
        {"images/font5.png", 30, 11, 1},   // 11 glyphs of width 30
    };
    for (const Cut& c : cuts) {
        Surface s = load(c.path);
        ASSERT_TRUE(s) << c.path;
        EXPECT_EQ(s->w, c.glyphWidth * c.glyphs) << c.path;
        EXPECT_GE(s->h, c.minHeight) << c.path;
        // Every cell holds a drawing: a blank glyph would show as a missing digit.
        for (int i = 0; i < c.glyphs; ++i) {
            int ink = 0;
            for (int y = 0; y < s->h; ++y)
                for (int x = i * c.glyphWidth; x < (i + 1) * c.glyphWidth; ++x)
                    ink += pixel(s.get(), x, y).a > 128;
            EXPECT_GT(ink, c.glyphWidth * 2) << c.path << " cell " << i << " is blank";
        }
    }
    Surface candy = load("map/candy.png");
    ASSERT_TRUE(candy);
    EXPECT_EQ(candy->h, 200);
}

TEST(ContentPictures, SpecialCandiesDifferFromPlainOnesAndFromEachOther) {
    Surface candy = load("map/candy.png");
    ASSERT_TRUE(candy);
    for (int col = 0; col < 6; ++col)
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) {
                SDL_Rect ra{col * 50, a * 50, 50, 50}, rb{col * 50, b * 50, 50, 50};
                EXPECT_GT(meanDifference(candy.get(), ra, candy.get(), rb), 12.0)
                    << "colour " << col << ": rows " << a << " and " << b << " look alike";
            }
    Surface bomb = load("map/candy_bomb.png");
    ASSERT_TRUE(bomb);
    // The colour bomb counts as colour 5 in lines, so it must not pass for a purple candy.
    SDL_Rect whole{0, 0, 50, 50}, purple{250, 0, 50, 50};
    EXPECT_GT(meanDifference(bomb.get(), whole, candy.get(), purple), 25.0);
}

TEST(ContentPictures, PressedAndDisabledPicturesAreVisiblyDifferent) {
    struct Pair {
        const char* normal;
        const char* other;
        bool greyed;  // the other picture also stands for "unavailable"
    };
    const Pair pairs[] = {
        {"images/an_qd.png", "images/an_qd2.png", false},
        {"images/an_cd.png", "images/an_cd2.png", false},
        {"images/an_cw.png", "images/an_cw2.png", false},
        {"images/an_xyg.png", "images/an_xyg2.png", false},
        {"images/an_ksyx.png", "images/an_ksyx2.png", false},
        {"images/an_shop.png", "images/an_shop2.png", false},
        {"images/startgame.png", "images/startgame2.png", false},
        {"images/btn_present_gift.png", "images/btn_present_gift2.png", false},
        {"images/dj_1005.png", "images/dj_1005_pressed.png", false},
        {"images/dj_1006.png", "images/dj_1006_pressed.png", false},
        {"images/an_ye.png", "images/2an_ye.png", false},
        {"images/an_yx.png", "images/2an_yx.png", false},
        {"images/an_zlyc.png", "images/an_zlyc2.png", true},
        {"images/an_pass.png", "images/an_pass2.png", true},
        {"images/help_zuojiantou.png", "images/help_zuojiantou2.png", true},
        {"images/help_youjiantou.png", "images/help_youjiantou2.png", true},
        {"images/ext_paidui_start.png", "images/ext_paidui_start2.png", false},
        {"images/ext_paidui_start.png", "images/ext_paidui_start_disabled.png", true},
        {"images/ext_paidui_refresh.png", "images/ext_paidui_refresh2.png", false},
        {"images/ext_paidui_refresh.png", "images/ext_paidui_refresh_disabled.png", true},
        {"images/ext_an_duihuan.png", "images/ext_an_duihuan2.png", false},
        {"images/ext_an_duihuan.png", "images/ext_an_duihuan_disabled.png", true},
    };
    for (const Pair& p : pairs) {
        Surface a = load(p.normal), b = load(p.other);
        ASSERT_TRUE(a && b) << p.normal << " / " << p.other;
        ASSERT_TRUE(a->w == b->w && a->h == b->h) << p.other << " must match " << p.normal;
        SDL_Rect r{0, 0, a->w, a->h};
        EXPECT_GT(meanDifference(a.get(), r, b.get(), r), 8.0) << p.other << " vs " << p.normal;
        if (p.greyed) {
            EXPECT_LT(meanSaturation(b.get()), meanSaturation(a.get()) * 0.4)
                << p.other << " must read as unavailable (grey)";
        }
    }
}

TEST(ContentPictures, MapTilesJoinIntoOneMapWithTheRoadOnEveryLevel) {
    std::vector<Surface> tiles;
    for (int n = 1; n <= 30; ++n) {
        tiles.push_back(load("images/map_" + std::to_string(n) + ".jpg"));
        ASSERT_TRUE(tiles.back()) << "map_" << n;
        ASSERT_TRUE(tiles.back()->w == 400 && tiles.back()->h == 400) << "map_" << n;
    }
    // Tile n sits at column (n-1) mod 3, row (n-1) div 3 from the bottom-left: edges that
    // touch on the map must carry neighbouring rows of one picture. Scenery edges crossing the
    // seam and JPEG noise stay well under the limit; edges of unrelated tiles differ by 40+.
    for (int n = 0; n < 30; ++n) {
        if (n % 3 != 2) {
            SDL_Rect right{399, 0, 1, 400}, left{0, 0, 1, 400};
            EXPECT_LT(meanDifference(tiles[n].get(), right, tiles[n + 1].get(), left), 25.0)
                << "map_" << n + 1 << " | map_" << n + 2;
        }
        if (n + 3 < 30) {
            SDL_Rect top{0, 0, 400, 1}, bottom{0, 399, 400, 1};
            EXPECT_LT(meanDifference(tiles[n].get(), top, tiles[n + 3].get(), bottom), 25.0)
                << "map_" << n + 1 << " below map_" << n + 4;
        }
    }
    // Each level button stands on the road: the light stepping pad under its centre.
    for (int i = 0; i < 100; ++i) {
        int x = temko::kMapLevelPositions[i].x, y = temko::kMapLevelPositions[i].y;
        int col = x / 400, row = y / 400;
        const SDL_Surface* t = tiles[row * 3 + col].get();
        Rgba p = pixel(t, x - 400 * col, 399 - (y - 400 * row));
        EXPECT_TRUE(p.r > 225 && p.g > 215 && p.b > 190) << "no road under level " << i + 1;
    }
}

}  // namespace
