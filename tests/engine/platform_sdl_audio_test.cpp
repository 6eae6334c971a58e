// The SDL_mixer backend on SDL's dummy audio driver (set by the test runner), which
// mixes without a device, so the real decoding and channel bookkeeping run headless.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/platform/audio.h"
#include "engine/platform/sdl_mixer_lib.h"

namespace {

// A ten-second 8-bit mono WAV of silence (long enough to still play when checked).
void writeWav(const std::string& path) {
    const uint32_t rate = 8000, samples = 80000;
    std::vector<uint8_t> data(samples, 128);
    FILE* f = std::fopen(path.c_str(), "wb");
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + samples);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    std::fwrite("data", 1, 4, f);
    u32(samples);
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        char pattern[] = "/tmp/candy-audio-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        std::filesystem::create_directories(dir_ + "/sounds");
        writeWav(dir_ + "/sounds/tick.wav");
        engine::Director::resetInstance();
        engine::Director::getInstance()->setResourceRoot(dir_);
        // The library is a build requirement, so it and every function of the table must be
        // there: only a missing audio driver may skip these tests.
        std::string reason;
        mix_ = engine::openMixer(engine::kMixerLibrary, reason);
        ASSERT_TRUE(mix_) << reason;
        audio_ = engine::SdlAudioEngine::create();
        if (!audio_) GTEST_SKIP() << "no audio driver at all";
    }
    void TearDown() override {
        audio_.reset();
        engine::Director::resetInstance();
        std::filesystem::remove_all(dir_);
    }

    std::string dir_;
    std::unique_ptr<engine::SdlAudioEngine> audio_;
    std::unique_ptr<engine::MixerApi> mix_;  // the same library, to ask it what plays
};

TEST_F(SdlAudioTest, EffectsPlayByHandleAndMissingFilesPlayNothing) {
    EXPECT_EQ(audio_->playEffect("sounds/missing.mp3"), 0);
    audio_->preloadEffect("sounds/tick.wav");
    int looped = audio_->playEffect("sounds/tick.wav", true);
    int once = audio_->playEffect("sounds/tick.wav");
    EXPECT_GT(looped, 0);
    EXPECT_GT(once, looped);
    EXPECT_EQ(mix_->Playing(-1), 2);
    audio_->stopEffect(looped);
    EXPECT_EQ(mix_->Playing(-1), 1) << "only the play of that handle stops";
    audio_->stopEffect(looped);  // again: nothing else stops
    audio_->stopEffect(12345);
    EXPECT_EQ(mix_->Playing(-1), 1);
}

// One effect asked for twice in one frame (two beams set off together) plays once: two plays
// starting in step would double its loudness. A later frame starts it again, and a loop is
// never folded into a one-shot play.
TEST_F(SdlAudioTest, TheSameEffectTwiceInOneFramePlaysOnce) {
    const int first = audio_->playEffect("sounds/tick.wav");
    EXPECT_GT(first, 0);
    EXPECT_EQ(audio_->playEffect("sounds/tick.wav"), first);
    EXPECT_EQ(mix_->Playing(-1), 1);
    engine::Director::getInstance()->step(1.f / 60.f);
    const int next = audio_->playEffect("sounds/tick.wav");
    EXPECT_GT(next, first);
    EXPECT_EQ(mix_->Playing(-1), 2);
    EXPECT_GT(audio_->playEffect("sounds/tick.wav", true), next);
    EXPECT_EQ(mix_->Playing(-1), 3);
    audio_->stopEffect(next);
    EXPECT_GT(audio_->playEffect("sounds/tick.wav"), next) << "the stopped one stands for nothing";
}

TEST_F(SdlAudioTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic("sounds/tick.wav", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic(true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic("sounds/missing.mp3", true);  // logged, nothing plays
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

}  // namespace
