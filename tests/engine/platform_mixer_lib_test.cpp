// The sound library opened at run time: a library that is missing, or is not SDL_mixer,
// leaves the game silent after one warning that names it and says why (the real one is
// played through in platform_sdl_audio_test.cpp).
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/platform/audio.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_mixer_lib.h"

namespace {

struct BadLibrary {
    const char* library;
    const char* reason;  // part of the reason given
};

// No such file, and a library that opens but is not the sound library (SDL itself,
// always loaded here, has none of the Mix_ functions).
const BadLibrary kBadLibraries[] = {
    {"libcandy-no-such-sound.so.0", "cannot open shared object file"},
    {"libSDL2-2.0.so.0", "it has no function Mix_Init"},
};

// Captures log lines for the duration of a test.
class MixerLibTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        previous_ = engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            lines_.push_back({level, line});
        });
    }
    void TearDown() override { engine::setLogSink(previous_); }

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    engine::LogSink previous_;
    std::vector<Line> lines_;
};

TEST_F(MixerLibTest, OpeningGivesNoTableAndSaysWhy) {
    for (const BadLibrary& bad : kBadLibraries) {
        SCOPED_TRACE(bad.library);
        std::string reason;
        EXPECT_EQ(engine::openMixer(bad.library, reason), nullptr);
        EXPECT_NE(reason.find(bad.reason), std::string::npos) << reason;
    }
}

TEST_F(MixerLibTest, TheEngineStaysSilentAfterOneWarning) {
    for (const BadLibrary& bad : kBadLibraries) {
        SCOPED_TRACE(bad.library);
        lines_.clear();
        EXPECT_EQ(engine::SdlAudioEngine::create(bad.library), nullptr);
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_EQ(lines_[0].level, engine::LogLevel::Warning);
        EXPECT_NE(lines_[0].text.find(bad.library), std::string::npos) << lines_[0].text;
        EXPECT_NE(lines_[0].text.find(bad.reason), std::string::npos) << lines_[0].text;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no audio device is opened for nothing";
    }
}

}  // namespace
