/*
 * Runs particle systems without a window: settings come from fixture files or are filled in by
 * hand, the director steps the scene in frames of a sixtieth of a second, and results are judged
 * by particle counts, captured log lines and the quads left in a NullRenderer. The fixture resets
 * the Director singleton before and after each of its tests, so scene, cache and random source
 * start fresh. A system must be in the scene before run can age it, and drawScene must come before
 * the quads are read. Later tests cover seeds, damaged files and shared settings.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/particle_system.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/null_renderer.h"
#include "engine/render/texture.h"

using engine::Director;
using engine::ParticleConfig;
using engine::ParticleSystem;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Returns an empty string when the file cannot be opened, so a missing fixture shows up as a
// failed parse in the caller.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ParticleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes first because the resource root, scene and renderer set below belong to
        // the current director and would be lost with it.
        Director::resetInstance();
        director()->setResourceRoot(CANDY_FIXTURES);
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_);
        director()->setRenderer(&renderer_);
        // The sink captures this fixture, so it must not stay installed after the test; the
        // previous one is kept for TearDown.
        old_ = engine::setLogSink(
            [this](engine::LogLevel, const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        // Puts the old sink back before the director goes, so nothing logged during the reset
        // lands in logs_.
        engine::setLogSink(old_);
        Director::resetInstance();
    }
    static Director* director() { return Director::getInstance(); }
    // Steps whole frames until `seconds` have passed.
    void run(float seconds) {
        // Rounds instead of truncating, since the division can fall just under a whole number:
        // 0.05 s must give 3 steps, not 2.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            director()->step(kFrame);
    }

    engine::Scene* scene_ = nullptr;
    // The director is given the address of this member, and TearDown resets the director while the
    // member still exists.
    engine::NullRenderer renderer_;
    std::vector<std::string> logs_;
    engine::LogSink old_;
};

}  // namespace

TEST(ParticleConfigTest, ReadsGravityEmitter) {
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(ParticleConfig::parse(
        readText(std::string(CANDY_FIXTURES) + "/particles/gravity.plist"), c, error))
        << error;
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_FLOAT_EQ(c.duration, 0.2f);
    EXPECT_FLOAT_EQ(c.angle, 90.f);
    EXPECT_FLOAT_EQ(c.speed, 100.f);
    EXPECT_FLOAT_EQ(c.gravityY, -200.f);
    EXPECT_FLOAT_EQ(c.lifespan, 0.5f);
    EXPECT_FLOAT_EQ(c.startSize, 16.f);
    EXPECT_FLOAT_EQ(c.finishSize, 4.f);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.finishColor.a, 0.f);
    // The rate is derived, not read from the file: 50 particles over a lifespan of 0.5 s make 100
    // per second.
    EXPECT_FLOAT_EQ(c.emissionRate(), 100.f);
    EXPECT_TRUE(c.isAdditive());
    EXPECT_EQ(c.textureFileName, "spark.png");
}

TEST(ParticleConfigTest, ReadsRadialEmitterWrittenWithReals) {
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(ParticleConfig::parse(
        readText(std::string(CANDY_FIXTURES) + "/particles/radial.plist"), c, error))
        << error;
    EXPECT_EQ(c.maxParticles, 10);  // written as <real>10.0</real>
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Radial);
    EXPECT_FLOAT_EQ(c.maxRadius, 40.f);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 90.f);
    // A negative duration is kept as written; EndlessSystemKeepsAtMostMaxParticles uses this same
    // emitter and expects it to be active after five seconds.
    EXPECT_FLOAT_EQ(c.duration, -1.f);
    EXPECT_FALSE(c.isAdditive());
    EXPECT_FALSE(c.textureImageData.empty());
}

TEST_F(ParticleTest, EmbeddedPictureIsUsedWhenTheFileIsAbsent) {
    ParticleSystem* p = ParticleSystem::create("particles/radial.plist");
    ASSERT_TRUE(p) << (logs_.empty() ? "" : logs_[0]);
    ASSERT_TRUE(p->getTexture());
    EXPECT_EQ(p->getTexture()->width(), 4);
    EXPECT_EQ(p->getTexture()->height(), 4);
    EXPECT_EQ(p->getTexture()->pixel(1, 1), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_STREQ(p->kind(), "particles");
}

TEST_F(ParticleTest, PictureByNameComesFromThePlistFolder) {
    ParticleSystem* p = ParticleSystem::create("particles/gravity.plist");
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->getTexture());
    EXPECT_EQ(p->getTexture()->width(), 8);
    // The plist gives the bare name spark.png, so the folder in this path can only come from where
    // the plist itself lies.
    EXPECT_NE(p->getTexture()->path().find("particles/spark.png"), std::string::npos);
}

TEST_F(ParticleTest, BadFilesAreRefusedWithTheirReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"particles/nowhere.plist", "cannot open"},
        {"particles/not_plist.plist", "well-formed"},
        {"particles/no_max.plist", "no maxParticles"},
        {"particles/bad_number.plist", "bad number for key 'speed'"},
        {"particles/bad_emitter.plist", "emitterType"},
        {"particles/huge_speed.plist", "value of key 'speed' out of range"},
        {"particles/missing_texture.plist", "texture 'gone.png' not found"},
        {"particles/corrupt_embedded.plist", "embedded image"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file);
        // Cleared for each file so that exactly one line can be demanded: a refusal is logged
        // once, naming both the file and the reason.
        logs_.clear();
        EXPECT_EQ(ParticleSystem::create(file), nullptr);
        ASSERT_EQ(logs_.size(), 1u);
        EXPECT_NE(logs_[0].find(file), std::string::npos) << logs_[0];
        EXPECT_NE(logs_[0].find(reason), std::string::npos) << logs_[0];
    }
}

TEST_F(ParticleTest, EmitsAtMaxOverLifespanAndStopsAfterItsDuration) {
    ParticleSystem* p = ParticleSystem::create("particles/gravity.plist");
    ASSERT_TRUE(p);
    // Replaces the 0.2 s read from the file, so emission ends after about ten births.
    p->setDuration(0.1f);
    scene_->addChild(p);
    run(0.05f);
    // Three frames make 0.05 s, and 0.05 × 100 gives 5; the tolerance of one covers a birth
    // falling on either side of a frame.
    EXPECT_NEAR(static_cast<double>(p->getParticleCount()), 5.0, 1.0);  // 100 per second
    EXPECT_TRUE(p->isActive());
    // Now at 0.15 s, past the duration of 0.1 s, so the births stop near 0.1 × 100 = 10.
    run(0.1f);
    EXPECT_FALSE(p->isActive());
    std::size_t born = p->getParticleCount();
    EXPECT_NEAR(static_cast<double>(born), 10.0, 2.0);
    run(0.2f);
    EXPECT_EQ(p->getParticleCount(), born);  // no more births, none has lived 0.5 s yet
    // Brings the clock to 0.75 s, while the last particle, born at about 0.1 s, is dead by about
    // 0.6 s.
    run(0.4f);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), scene_);  // stays without auto-remove
}

TEST_F(ParticleTest, AutoRemoveWaitsForTheLastParticle) {
    ParticleSystem* p = ParticleSystem::create("particles/gravity.plist");
    ASSERT_TRUE(p);
    // Holds a reference of its own, because removal from the scene may drop the last other one and
    // p is still asked for its parent afterwards.
    engine::RefPtr<ParticleSystem> keep(p);
    p->setDuration(0.1f);
    p->setAutoRemoveOnFinish(true);
    scene_->addChild(p);
    // Emission ended at 0.1 s but the first particles live until about 0.5 s, so at 0.3 s the
    // system has to remain in the scene.
    run(0.3f);
    EXPECT_FALSE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), scene_);
    // At 0.7 s the last particle has been dead for about 0.1 s, which is what lets the system
    // leave its parent.
    run(0.4f);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, AutoRemovedSystemNobodyKeepsIsFreedSafely) {
    ParticleSystem* p = ParticleSystem::create("particles/gravity.plist");
    ASSERT_TRUE(p);
    p->setDuration(0.05f);
    p->setAutoRemoveOnFinish(true);
    scene_->addChild(p);
    run(1.f);  // removes itself from inside its own update; must not touch freed memory
    // Only the scene is asked here; p may already point to freed memory.
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, EndlessSystemKeepsAtMostMaxParticles) {
    ParticleSystem* p = ParticleSystem::create("particles/radial.plist");
    ASSERT_TRUE(p);
    scene_->addChild(p);
    run(5.f);
    EXPECT_TRUE(p->isActive());
    EXPECT_LE(p->getParticleCount(), 10u);
    // One below the cap is accepted, as a particle may have just died without its successor being
    // born yet.
    EXPECT_GE(p->getParticleCount(), 9u);
    p->stopSystem();
    // Long enough to outlast a particle born right before the stop, since stopping ends births but
    // lets living particles finish.
    run(1.1f);
    EXPECT_EQ(p->getParticleCount(), 0u);
}

TEST_F(ParticleTest, RadialParticlesDrawOnTheirCircle) {
    ParticleSystem* p = ParticleSystem::create("particles/radial.plist");
    ASSERT_TRUE(p);
    p->setPosition(100.f, 200.f);
    p->setColor(engine::Color3B{255, 255, 128});  // tints the blue particles half way
    scene_->addChild(p);
    run(0.5f);
    director()->drawScene();
    ASSERT_FALSE(renderer_.quads().empty());
    for (const auto& q : renderer_.quads()) {
        // Corners 0 and 2 are opposite each other, so their midpoint is the centre of the quad
        // however it is turned.
        float cx = (q.corners[0].x + q.corners[2].x) / 2,
              cy = (q.corners[0].y + q.corners[2].y) / 2;
        // The distance is taken from the system's position, and 40 is the maxRadius of this
        // emitter.
        EXPECT_NEAR(std::hypot(cx - 100.f, cy - 200.f), 40.f, 0.01f);
        // 8 points wide, turned 45 degrees clockwise: the bottom-left corner swings to the
        // far left and the top-right one to the far right.
        EXPECT_NEAR(q.corners[2].x - q.corners[0].x, 8.f * std::sqrt(2.f), 0.01f);
        // At 45 degrees this diagonal lies flat, so both of its ends have the same height.
        EXPECT_NEAR(q.corners[0].y, q.corners[2].y, 0.01f);
        EXPECT_EQ(q.blend, engine::BlendMode::Alpha);
        EXPECT_EQ(q.color.b, 128);
        EXPECT_EQ(q.color.a, 128);
    }
}

// Still particles of a fixed size at the emitter: each draws a square of that size about
// the system's position, turned clockwise by its rotation (unturned ones stay upright).
TEST_F(ParticleTest, ParticlesDrawSquaresTurnedByTheirRotation) {
    struct Case {
        float rotation;
        engine::Vec2 bottomLeft;  // where the square's bottom-left corner lands
    };
    // With size 6 the corner starts at (-3, -3). A clockwise quarter turn maps (x, y) to (y, -x),
    // giving (-3, 3); a half turn gives (3, 3). Negative zero must act just like zero.
    const Case cases[] = {
        {0.f, {-3, -3}}, {-0.f, {-3, -3}}, {90.f, {-3, 3}}, {180.f, {3, 3}}, {-90.f, {3, -3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        ParticleConfig config;
        // Eight particles over a life of 2 s make 4 births a second, so one second of running is
        // enough to have something to draw.
        config.maxParticles = 8;
        config.lifespan = 2.f;
        config.startSize = config.finishSize = 6.f;
        config.rotationStart = config.rotationEnd = c.rotation;
        config.startColor = config.finishColor = {1.f, 1.f, 1.f, 1.f};
        ParticleSystem* p = ParticleSystem::createWithConfig(config, nullptr);
        ASSERT_TRUE(p);
        p->setPosition(50.f, 60.f);
        scene_->addChild(p);
        run(1.f);  // a few born, none dead yet
        director()->drawScene();
        ASSERT_FALSE(renderer_.quads().empty());
        for (const auto& q : renderer_.quads()) {
            EXPECT_NEAR(q.corners[0].x, 50.f + c.bottomLeft.x, 1e-4f);
            EXPECT_NEAR(q.corners[0].y, 60.f + c.bottomLeft.y, 1e-4f);
            // Corner 2 is corner 0 mirrored through the centre, hence the same offset subtracted;
            // together the two pin down position, size and turn.
            EXPECT_NEAR(q.corners[2].x, 50.f - c.bottomLeft.x, 1e-4f);
            EXPECT_NEAR(q.corners[2].y, 60.f - c.bottomLeft.y, 1e-4f);
        }
        // Takes this case's system out of the scene so that the next frame holds only squares with
        // the next rotation.
        p->removeFromParent();
    }
}

// One particle thrown along +x from the emitter, pushed by each kind of acceleration;
// compared with the same particle flying straight (same seed, same age).
TEST_F(ParticleTest, EachAccelerationBendsThePathItsWay) {
    struct Case {
        const char* what;
        float radial, radialVariance, tangential, tangentialVariance, gravityY;
    };
    // Flies one particle under the given accelerations and returns the centre of its quad. The
    // rate is 1 / 2 = 0.5 a second, so after 2.5 s the particle is about half a second old and,
    // unpushed, has gone up to 25 points.
    auto flight = [&](const Case& c) {
        ParticleConfig config;
        config.maxParticles = 1;
        config.lifespan = 2.f;  // the one particle is born after two seconds
        config.startSize = config.finishSize = 2.f;
        config.startColor = config.finishColor = {1.f, 1.f, 1.f, 1.f};
        config.speed = 50.f;
        config.radialAcceleration = c.radial;
        config.radialAccelerationVariance = c.radialVariance;
        config.tangentialAcceleration = c.tangential;
        config.tangentialAccelerationVariance = c.tangentialVariance;
        config.gravityY = c.gravityY;
        ParticleSystem* p = ParticleSystem::createWithConfig(config, nullptr);
        // The same seed gives each flight the same random draws, so a difference in the end point
        // comes from the acceleration alone.
        p->setRandomSeed(7);
        scene_->addChild(p);
        run(2.5f);
        director()->drawScene();
        // The quads recorded by the draw stay in the renderer, so the system can leave before they
        // are read, and the next flight starts with an empty scene.
        p->removeFromParent();
        EXPECT_EQ(renderer_.quads().size(), 1u);
        // An ASSERT cannot be used in a lambda that returns a value, so an empty frame returns
        // early here instead of being indexed.
        if (renderer_.quads().empty()) return engine::Vec2();
        const auto& q = renderer_.quads()[0];
        return engine::Vec2((q.corners[0].x + q.corners[2].x) / 2,
                            (q.corners[0].y + q.corners[2].y) / 2);
    };
    const engine::Vec2 straight = flight({"straight", 0, 0, 0, 0, 0});
    EXPECT_GT(straight.x, 5.f);
    EXPECT_NEAR(straight.y, 0.f, 1e-4f);
    const engine::Vec2 out = flight({"radial", 300, 0, 0, 0, 0});
    EXPECT_GT(out.x, straight.x + 1.f) << "pushed away from the emitter";
    const engine::Vec2 up = flight({"tangential", 0, 0, 300, 0, 0});
    EXPECT_GT(up.y, 1.f) << "turned anticlockwise";
    const engine::Vec2 spread = flight({"tangential variance", 0, 0, 0, 300, 0});
    // The variance can push to either side, so only the size of the deviation is checked.
    EXPECT_GT(std::abs(spread.y), 0.01f) << "a push drawn from the variance";
    const engine::Vec2 fallen = flight({"gravity", 0, 0, 0, 0, -300});
    EXPECT_LT(fallen.y, -1.f);
    // Gravity works on y alone, so the sideways travel must match that of the straight flight.
    EXPECT_NEAR(fallen.x, straight.x, 1e-4f);
}

TEST_F(ParticleTest, AdditiveParticlesRiseAndFade) {
    ParticleSystem* p = ParticleSystem::create("particles/gravity.plist");
    ASSERT_TRUE(p);
    scene_->addChild(p);
    // Emission ended at 0.2 s, so even the youngest particle has aged and begun to fade, while the
    // oldest is only half way through its life of 0.5 s. That oldest one stands near 100 × 0.25 -
    // 100 × 0.25² = 18.75 points.
    run(0.25f);
    director()->drawScene();
    ASSERT_FALSE(renderer_.quads().empty());
    for (const auto& q : renderer_.quads()) {
        EXPECT_EQ(q.blend, engine::BlendMode::Additive);
        // Thrown up at 100 pt/s against 200 pt/s^2: above the emitter for their whole life.
        EXPECT_GT((q.corners[0].y + q.corners[2].y) / 2, -0.01f);
        EXPECT_LT(q.color.a, 255);
        EXPECT_EQ(q.color.r, 255);
    }
}

TEST_F(ParticleTest, NeverDrawsFromTheGameRandomSource) {
    // A single number taken from the game's source while creating, updating or drawing would
    // change this state, and with it whatever the game draws next.
    uint64_t before = director()->random().state();
    ParticleSystem* p = ParticleSystem::create("particles/gravity.plist");
    ASSERT_TRUE(p);
    scene_->addChild(p);
    run(1.f);
    director()->drawScene();
    EXPECT_EQ(director()->random().state(), before);
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    // Runs a fresh system with the given seed and returns the left corner x of each quad. Older
    // systems are removed first, or their quads would mix with the new ones.
    auto frame = [this](uint64_t seed) {
        scene_->removeAllChildren();
        ParticleSystem* p = ParticleSystem::create("particles/radial.plist");
        p->setRandomSeed(seed);
        scene_->addChild(p);
        run(0.5f);
        director()->drawScene();
        std::vector<float> xs;
        for (const auto& q : renderer_.quads()) xs.push_back(q.corners[0].x);
        return xs;
    };
    std::vector<float> a = frame(7), b = frame(7), c = frame(8);
    // Compared exactly, without a tolerance: the same seed and the same steps must repeat every
    // float, and the number of quads too.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// Damaged copies of both fixtures: each is read or refused, never a crash.
TEST_F(ParticleTest, DamagedFilesNeverCrash) {
    const std::string dir = std::string(CANDY_FIXTURES) + "/particles/";
    // The process id keeps test processes running at the same time from overwriting each other's
    // copy.
    const std::string copy =
        ::testing::TempDir() + "/damaged_" + std::to_string(getpid()) + ".plist";
    // A fixed seed makes the damage the same on each run, so a failure can be repeated. The
    // unsigned arithmetic simply wraps on overflow.
    uint32_t seed = 4242;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (const char* file : {"gravity.plist", "radial.plist"}) {
        const std::string original = readText(dir + file);
        for (int round = 0; round < 200; ++round) {
            std::string damaged = original;
            // Makes one to three edits, each either overwriting a byte or erasing up to 16. At
            // most 48 bytes go, so a fixture longer than that never shrinks to nothing, which
            // would make the modulo below divide by zero.
            for (int e = 0, edits = 1 + next() % 3; e < edits; ++e) {
                std::size_t at = next() % damaged.size();
                if (next() % 2)
                    damaged[at] = static_cast<char>(next());
                else
                    damaged.erase(at, 1 + next() % 16);
            }
            // The temporary stream closes at the end of this statement, so the bytes are written
            // out before create is called with the path.
            std::ofstream(copy, std::ios::binary | std::ios::trunc) << damaged;
            if (ParticleSystem* p = ParticleSystem::create(copy)) {
                scene_->addChild(p);
                run(0.1f);
                director()->drawScene();
                // Also drops systems that are still emitting, so they do not pile up in the scene
                // from round to round.
                scene_->removeAllChildren();
            }
        }
    }
    std::remove(copy.c_str());
}

// A burst of effects reads each particle file once: later systems share its settings and
// picture even when the file has gone, until the cache is emptied.
TEST_F(ParticleTest, LaterSystemsFromOneFileShareItsSettingsAndPicture) {
    namespace fs = std::filesystem;
    // Works on a private copy of the fixtures, because the test deletes the plists as it goes.
    const fs::path root =
        fs::temp_directory_path() / ("candy-particles-" + std::to_string(getpid()));
    fs::create_directories(root / "particles");
    for (const char* file : {"radial.plist", "gravity.plist", "spark.png"}) {
        fs::copy_file(fs::path(CANDY_FIXTURES) / "particles" / file, root / "particles" / file,
                      fs::copy_options::overwrite_existing);
    }
    director()->setResourceRoot(root.string());
    for (const char* plist : {"particles/radial.plist", "particles/gravity.plist"}) {
        ParticleSystem* first = ParticleSystem::create(plist);
        ASSERT_TRUE(first) << plist;
        // With the plist gone, the second create can only succeed from what the first one left in
        // memory.
        fs::remove(root / plist);
        ParticleSystem* second = ParticleSystem::create(plist);
        ASSERT_TRUE(second) << plist;
        // Compares addresses: both systems must hold the very same texture, not two equal ones.
        EXPECT_EQ(second->getTexture(), first->getTexture()) << plist;
        EXPECT_EQ(second->getConfig().maxParticles, first->getConfig().maxParticles) << plist;
        // Emptying the texture cache must forget the emitter settings as well, so the create below
        // has to go back to the missing file and fail.
        director()->textureCache().removeAll();
        logs_.clear();
        EXPECT_FALSE(ParticleSystem::create(plist)) << plist;
        ASSERT_FALSE(logs_.empty()) << plist;
        EXPECT_NE(logs_.back().find("cannot open"), std::string::npos) << logs_.back();
    }
    fs::remove_all(root);
}
