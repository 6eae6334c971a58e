/*
 * Checks how MusicHelper turns effect ids and music requests into calls on the audio engine, and
 * how its two stored switches hold those calls back. Each test starts from a reset Director that
 * is given a SilentAudioEngine, drives the helper through its singleton, then compares the
 * engine's recorded calls and the settings store with what is expected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MusicHelper.h"
#include "engine/core/director.h"
#include "engine/platform/audio.h"
#include "engine/platform/settings_store.h"

namespace temko {
namespace {

class MusicHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::resetInstance();
        auto audio = std::make_unique<engine::SilentAudioEngine>();
        // Taken before the move below, which leaves the local pointer empty; the fixture only
        // watches the engine and must not delete it.
        audio_ = audio.get();
        engine::Director::getInstance()->setAudio(std::move(audio));
    }
    void TearDown() override { engine::Director::resetInstance(); }

    static MusicHelper& music() { return *MusicHelper::getInstance(); }
    static engine::SettingsStore& store() { return engine::Director::getInstance()->settings(); }

    engine::SilentAudioEngine* audio_ = nullptr;
};

// Indexed by id - 1, so the order is part of the check: id 1 is normal.mp3 and id 13 is
// huoquxingxing.mp3.
const char* const kFiles[] = {
    "sounds/normal.mp3",
    "sounds/change_chenggong.mp3",
    "sounds/change_shibai.mp3",
    "sounds/chuangguan_chenggong.mp3",
    "sounds/chuangguan_shibai.mp3",
    "sounds/start_game.mp3",
    "sounds/buy_something.mp3",
    "sounds/cleantile_ye.mp3",
    "sounds/cleantile_bomb.mp3",
    "sounds/level_start.mp3",
    "sounds/game_time_tip_auto.mp3",
    "sounds/game_time_tip_last10min.mp3",
    "sounds/huoquxingxing.mp3",
};

TEST_F(MusicHelperTest, EachIdPlaysItsFileOnceAndReturnsTheEngineHandle) {
    for (int id = 1; id <= 13; ++id) {
        int handle = music().playEffect(id);
        // The log keeps growing over the loop, so the newest entry is the one this id made.
        const engine::AudioCall& call = audio_->calls().back();
        EXPECT_EQ(call, (engine::AudioCall{"playEffect", kFiles[id - 1], handle, false})) << id;
    }
}

TEST_F(MusicHelperTest, InitPreloadsTheThirteenEffectsInIdOrder) {
    music().init();
    // Stops the test on a short log, before the loop indexes past its end.
    ASSERT_EQ(audio_->calls().size(), 13u);
    for (int id = 1; id <= 13; ++id) {
        EXPECT_EQ(audio_->calls()[id - 1],
                  (engine::AudioCall{"preloadEffect", kFiles[id - 1], 0, false}));
    }
}

TEST_F(MusicHelperTest, UnknownIdsAndSwitchedOffEffectsPlayNothing) {
    // 0 and 14 lie just outside the valid range 1 to 13.
    for (int id : {0, 14, -1, -999})
        EXPECT_EQ(music().playEffect(id), MusicHelper::kNoEffect) << id;
    music().updateIsPlayEffect(false);
    // The default passed is true, so false can only come from a stored value.
    EXPECT_FALSE(store().getBoolForKey("isplayeffect", true));
    EXPECT_EQ(music().playEffect(1), MusicHelper::kNoEffect);
    EXPECT_TRUE(audio_->calls().empty());
    music().stopEffect(MusicHelper::kNoEffect);
    EXPECT_TRUE(audio_->calls().empty());
    music().updateIsPlayEffect(true);
    int handle = music().playEffect(1);
    EXPECT_NE(handle, MusicHelper::kNoEffect);
    music().stopEffect(handle);
    EXPECT_EQ(audio_->calls().back(), (engine::AudioCall{"stopEffect", "", handle, false}));
}

TEST_F(MusicHelperTest, SwitchesAreOnWhenAbsentAndStored) {
    EXPECT_TRUE(music().getIsPlayMusic());
    EXPECT_TRUE(music().getIsPlayEffect());
    // Written past the helper, so its getter has to read the store again instead of keeping the
    // earlier true.
    store().setBoolForKey("isplaymusic", false);
    EXPECT_FALSE(music().getIsPlayMusic());
}

TEST_F(MusicHelperTest, MusicOffStopsAtOnceAndOnStartsNothingUntilAsked) {
    music().playBackgroundMusic(2);
    EXPECT_EQ(audio_->calls().back(),
              (engine::AudioCall{"playBackgroundMusic", "sounds/bg.mp3", 0, true}));
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());

    music().updateIsPlayMusic(false);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_FALSE(store().getBoolForKey("isplaymusic", true));
    music().playBackgroundMusic(3);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());

    // Counted after the refused request for 3, so switching on must neither replay it nor resume
    // 2.
    std::size_t before = audio_->calls().size();
    music().updateIsPlayMusic(true);
    EXPECT_EQ(audio_->calls().size(), before);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    music().playBackgroundMusic(1);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(audio_->musicPath(), "sounds/bg.mp3");
}

TEST_F(MusicHelperTest, StopPassesTheReleaseFlag) {
    music().playBackgroundMusic(1);
    music().stopBackgroundMusic(true);
    EXPECT_EQ(audio_->calls().back(), (engine::AudioCall{"stopBackgroundMusic", "", 0, true}));
}

}  // namespace
}  // namespace temko
