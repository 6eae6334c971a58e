/*
 * Drives the silent audio engine, which plays nothing but records each call and keeps just enough
 * state to answer whether music is playing. Tests compare that record with the calls made, so both
 * their order and their arguments count.
 */
#include <gtest/gtest.h>

#include "engine/platform/audio.h"

using engine::AudioCall;
using engine::SilentAudioEngine;

TEST(SilentAudio, RecordsCallsAndHandsOutIncreasingHandles) {
    SilentAudioEngine audio;
    audio.preloadEffect("sounds/normal.mp3");
    int first = audio.playEffect("sounds/normal.mp3");
    int second = audio.playEffect("sounds/level_start.mp3", true);
    // Handles start above zero, which keeps them apart from the 0 recorded for calls without one,
    // such as preloadEffect.
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    audio.stopEffect(first);
    EXPECT_EQ(audio.calls(), (std::vector<AudioCall>{
                                 {"preloadEffect", "sounds/normal.mp3", 0, false},
                                 {"playEffect", "sounds/normal.mp3", first, false},
                                 {"playEffect", "sounds/level_start.mp3", second, true},
                                 {"stopEffect", "", first, false},
                             }));
    EXPECT_EQ(audio.callLines()[1],
              "playEffect sounds/normal.mp3 loop=0 -> " + std::to_string(first));
}

TEST(SilentAudio, MusicStateFollowsPlayPauseResumeStop) {
    SilentAudioEngine audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();  // nothing loaded: pausing and resuming start nothing
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("sounds/bg.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.musicPath(), "sounds/bg.mp3");
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Unlike the resume above, this one has paused music to return to, so the state becomes
    // playing again.
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // The flag passed to stopBackgroundMusic is recorded in the same field that holds the loop
    // flag for effects.
    EXPECT_EQ(audio.calls().back(), (AudioCall{"stopBackgroundMusic", "", 0, true}));
}
