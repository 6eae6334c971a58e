// The 14 sound files in the built resources folder open in the audio library, last as long
// as their use needs, and mix with the music without leaving the samples' range.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct Sound {
    const char* file;
    double minSeconds, maxSeconds;  // decoded length (MP3 padding included)
};

// Effects 1-13 in id order, then the looped music.
const Sound kSounds[] = {
    {"normal.mp3", 0.03, 0.3},
    {"change_chenggong.mp3", 0.1, 0.6},
    {"change_shibai.mp3", 0.1, 0.6},
    {"chuangguan_chenggong.mp3", 1.0, 3.5},
    {"chuangguan_shibai.mp3", 1.0, 3.0},
    {"start_game.mp3", 0.3, 1.2},
    {"buy_something.mp3", 0.3, 1.2},
    {"cleantile_ye.mp3", 0.2, 0.8},
    {"cleantile_bomb.mp3", 0.4, 1.5},
    {"level_start.mp3", 0.5, 2.0},
    // It repeats every second, so it must be over well within one.
    {"game_time_tip_auto.mp3", 0.03, 0.35},
    {"game_time_tip_last10min.mp3", 0.4, 1.5},
    {"huoquxingxing.mp3", 0.3, 1.2},
    {"bg.mp3", 30.0, 90.0},
};

class ContentSounds : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        Mix_QuerySpec(&rate_, &format_, &channels_);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    std::string path(const char* file) { return std::string(CANDY_RESOURCES) + "/sounds/" + file; }
    double seconds(const Mix_Chunk* chunk) const {
        int bytesPerFrame = (SDL_AUDIO_BITSIZE(format_) / 8) * channels_;
        return static_cast<double>(chunk->alen) / bytesPerFrame / rate_;
    }
    int rate_ = 0, channels_ = 0;
    Uint16 format_ = 0;
};

TEST_F(ContentSounds, EverySoundDecodesToAFittingLength) {
    for (const Sound& s : kSounds) {
        SCOPED_TRACE(s.file);
        Mix_Chunk* chunk = Mix_LoadWAV(path(s.file).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        double length = seconds(chunk);
        EXPECT_GE(length, s.minSeconds);
        EXPECT_LE(length, s.maxSeconds);
        // Not silence: some sample rises well above the noise floor.
        const Sint16* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        int peak = 0;
        for (Uint32 i = 0; i < chunk->alen / 2; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        EXPECT_GT(peak, 8000);
        Mix_FreeChunk(chunk);
    }
}

// The mixer adds an effect to the music at full volume and clamps the sum: an effect whose
// peaks meet the music's is heard as hard clipping (the level's fanfare was, over the
// whole of it). Every effect is summed with the tune started at several points.
TEST_F(ContentSounds, EveryEffectOverTheMusicStaysInRange) {
    Mix_Chunk* music = Mix_LoadWAV(path("bg.mp3").c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    const auto* tune = reinterpret_cast<const Sint16*>(music->abuf);
    const Uint32 tuneSamples = music->alen / 2;
    const Uint32 framesPerSecond = static_cast<Uint32>(rate_ * channels_);
    for (const Sound& s : kSounds) {
        if (std::string(s.file) == "bg.mp3") continue;
        SCOPED_TRACE(s.file);
        Mix_Chunk* effect = Mix_LoadWAV(path(s.file).c_str());
        ASSERT_NE(effect, nullptr) << Mix_GetError();
        const auto* samples = reinterpret_cast<const Sint16*>(effect->abuf);
        int clipped = 0;
        for (Uint32 start = 0; start < 16; start += 2) {
            const Uint32 from = start * framesPerSecond;
            for (Uint32 i = 0; i < effect->alen / 2 && from + i < tuneSamples; ++i)
                clipped += std::abs(int(samples[i]) + int(tune[from + i])) > 32767;
        }
        EXPECT_EQ(clipped, 0);
        Mix_FreeChunk(effect);
    }
    Mix_FreeChunk(music);
}

TEST_F(ContentSounds, BackgroundTuneOpensAsMusic) {
    Mix_Music* music = Mix_LoadMUS(path("bg.mp3").c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
    EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
    Mix_HaltMusic();
    Mix_FreeMusic(music);
}

}  // namespace
