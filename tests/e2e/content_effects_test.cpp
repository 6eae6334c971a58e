// The 33 particle files in the built resources folder parse through the engine, show their
// picture, and fit the way the board plays them (short timed bursts, one endless warning).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/particle_config.h"

namespace fs = std::filesystem;

namespace {

std::string effectsDir() { return std::string(CANDY_RESOURCES) + "/effects/"; }

bool load(const std::string& file, engine::ParticleConfig& config, std::string& error) {
    std::ifstream in(effectsDir() + file, std::ios::binary);
    if (!in) return error = "missing", false;
    std::ostringstream text;
    text << in.rdbuf();
    return engine::ParticleConfig::parse(text.str(), config, error);
}

// Each file and the time the board lets it emit (-1: it is never stopped by a duration).
struct Played {
    std::string file;
    double seconds;
};

std::vector<Played> allEffects() {
    std::vector<Played> out = {
        {"huoquxingxing.plist", 0.1}, {"jiaohuan.plist", 0.5}, {"lastCanMoveCount.plist", -1}};
    const std::pair<const char*, double> families[] = {
        {"normal", 0.2}, {"singlebomb", 0.05}, {"allbomb", 0.2}, {"xLine", 0.15}, {"yLine", 0.15}};
    for (auto [family, seconds] : families)
        for (int c = 0; c < 6; ++c)
            out.push_back(
                {"candy_clean_" + std::string(family) + "_" + std::to_string(c) + ".plist",
                 seconds});
    return out;
}

TEST(ContentEffects, EveryEffectParsesAndShowsParticlesInItsTime) {
    for (const Played& p : allEffects()) {
        SCOPED_TRACE(p.file);
        engine::ParticleConfig c;
        std::string error;
        ASSERT_TRUE(load(p.file, c, error)) << error;
        EXPECT_GT(c.maxParticles, 0);
        EXPECT_GT(c.lifespan, 0.f);
        EXPECT_FALSE(c.textureImageData.empty());
        EXPECT_TRUE(fs::exists(effectsDir() + c.textureFileName)) << c.textureFileName;
        if (p.seconds < 0) {
            EXPECT_EQ(c.duration, -1.f) << "the low-moves warning must emit until removed";
        } else {
            EXPECT_GT(c.duration, 0.f);
            // The board emits for p.seconds: at least a handful of particles must be born.
            EXPECT_GE(c.emissionRate() * p.seconds, 8.f);
        }
    }
}

// A colour-indexed family must follow the candy sheet's column order (red, orange,
// yellow, green, blue, purple), or a cleared candy bursts in another candy's colour.
TEST(ContentEffects, ColourFamiliesFollowTheCandyColours) {
    for (const char* family : {"normal", "singlebomb", "allbomb", "xLine", "yLine"}) {
        engine::ParticleColor colours[6];
        for (int c = 0; c < 6; ++c) {
            engine::ParticleConfig config;
            std::string error,
                file = "candy_clean_" + std::string(family) + "_" + std::to_string(c) + ".plist";
            ASSERT_TRUE(load(file, config, error)) << file << ": " << error;
            colours[c] = config.finishColor;
        }
        SCOPED_TRACE(family);
        const auto& [red, orange, yellow, green, blue, purple] = colours;
        EXPECT_TRUE(red.r > red.g && red.r > red.b);
        EXPECT_TRUE(orange.r > orange.g && orange.g > orange.b);
        EXPECT_TRUE(yellow.r > yellow.b && yellow.g > yellow.b && yellow.g > orange.g);
        EXPECT_TRUE(green.g > green.r && green.g > green.b);
        EXPECT_TRUE(blue.b > blue.r && blue.b > blue.g);
        EXPECT_TRUE(purple.r > purple.g && purple.b > purple.g);
    }
}

// Clearers sweep a whole row or column from whichever cell they sit in.
TEST(ContentEffects, LineClearersReachAcrossTheBoard) {
    for (int c = 0; c < 6; ++c) {
        engine::ParticleConfig x, y;
        std::string error;
        ASSERT_TRUE(load("candy_clean_xLine_" + std::to_string(c) + ".plist", x, error)) << error;
        ASSERT_TRUE(load("candy_clean_yLine_" + std::to_string(c) + ".plist", y, error)) << error;
        EXPECT_GE(x.sourceVarianceX, 400.f);
        EXPECT_LT(x.sourceVarianceY, 50.f);
        EXPECT_GE(y.sourceVarianceY, 400.f);
        EXPECT_LT(y.sourceVarianceX, 50.f);
    }
}

}  // namespace
