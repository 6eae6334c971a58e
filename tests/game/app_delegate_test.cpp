#include <gtest/gtest.h>

#include <cctype>
#include <memory>

#include "AppDelegate.h"
#include "GameManager.h"
#include "engine/core/director.h"
#include "engine/platform/analytics.h"
#include "engine/platform/audio.h"
#include "engine/platform/clock.h"
#include "engine/platform/settings_store.h"

namespace temko {
namespace {

// The first number is ten seconds before midnight at UTC+8. Twelve hours earlier is near midday,
// so one hour back is still the same day and 24 hours back is the day before.
constexpr int64_t kNoon = 1387987190 - 12 * 3600;  // 2013-12-25 11:59:50 at UTC+8
constexpr int64_t kDay = 24 * 3600;

class AppDelegateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::resetInstance();
        auto clock = std::make_unique<engine::ManualClock>(kNoon);
        clock->setUtcOffset(8 * 3600);
        // The pointer is taken before the move, which leaves the local empty. The Director owns
        // the clock from then on, so clock_ is good until the next resetInstance; the same goes
        // for audio_.
        clock_ = clock.get();
        director()->setClock(std::move(clock));
        auto audio = std::make_unique<engine::SilentAudioEngine>();
        audio_ = audio.get();
        director()->setAudio(std::move(audio));
    }
    void TearDown() override {
        // The factory is static and would outlive the test, handing a later launch a scene from a
        // Director that is gone. Null brings back the default first scene.
        AppDelegate::setFirstSceneFactory(nullptr);
        engine::Director::resetInstance();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static GameManager& gm() { return *GameManager::getInstance(); }

    engine::ManualClock* clock_ = nullptr;
    engine::SilentAudioEngine* audio_ = nullptr;
};

struct StaminaCase {
    const char* name;
    int stamina;
    bool giftPack;
    int64_t lostAgo;  // seconds before launch that stamina was last lost
    int expected;
};

TEST_F(AppDelegateTest, LaunchStaminaRule) {
    const StaminaCase cases[] = {
        {"gift pack, lost yesterday", 2, true, kDay, 5},
        {"no gift pack, lost yesterday", 2, false, kDay, 2},
        {"gift pack, lost today", 2, true, 3600, 2},
        {"gift pack, empty since last week", 0, true, 7 * kDay, 5},
        {"gift pack, already full", 5, true, kDay, 5},
    };
    for (const auto& c : cases) {
        // Stamina is stored with the clock turned back, so the loss is dated to that moment; the
        // clock returns to noon before the rule runs. An hour back is 10:59:50 the same day and 2
        // stays 2, while a day back with the gift pack fills it to 5.
        clock_->set(kNoon - c.lostAgo);
        gm().setActorCurrentSM(c.stamina);
        gm().setPresentGift(c.giftPack);
        clock_->set(kNoon);
        AppDelegate::applyLaunchStaminaRule();
        EXPECT_EQ(gm().getActorCurrentSM(), c.expected) << c.name;
        // Full stamina, refilled or already there, leaves no recovery day behind.
        if (c.expected == 5) {
            EXPECT_EQ(gm().getRecoverSMDay(), 0) << c.name;
        }
    }
}

// A store from before the best score was kept apart: the launch takes each level's last
// score as its best, so a weaker run or the board's menu no longer overwrites the high score.
// It does so once: a later last score above the best (a run stored when its menu opened) is
// not a best.
TEST_F(AppDelegateTest, LaunchCarriesAnOldStoresLastScoresOverAsBestScores) {
    // Level 5 has a last score only, so the launch copies it. Level 6 already has a better best
    // score, 2000 against 900, which must stay.
    gm().setLevelScore(5, 13740);
    gm().setLevelScore(6, 900);
    gm().setLevelBestScore(6, 2000);
    AppDelegate::setFirstSceneFactory([] { return engine::Scene::create(); });
    AppDelegate first;
    ASSERT_TRUE(first.applicationDidFinishLaunching());
    EXPECT_EQ(gm().getLevelBestScore(5), 13740);
    EXPECT_EQ(gm().getLevelBestScore(6), 2000);
    ASSERT_TRUE(gm().saveLevelResult(5, 12660, 1, true));
    EXPECT_EQ(gm().getLevelBestScore(5), 13740) << "a weaker run keeps it";
    gm().setLevelScore(7, 4000);  // stored mid-level by the board's menu
    // The second start must not copy again: level 7 now has a last score of 4000, but its best
    // stays 0.
    ASSERT_TRUE(first.relaunch());
    EXPECT_EQ(gm().getLevelBestScore(7), 0);
}

TEST_F(AppDelegateTest, LaunchRunsTheFirstSceneAndStartsAnalyticsWithTheStoredKey) {
    gm().setActorCurrentSM(2);
    gm().setPresentGift(true);
    // Stamina was stored a day before the launch with the gift pack on, so the 5 read below shows
    // that the launch itself applies the stamina rule.
    clock_->advance(kDay);
    engine::Scene* board = engine::Scene::create();
    AppDelegate::setFirstSceneFactory([board] { return board; });
    director()->settings().setStringForKey(AppDelegate::kAppKeySetting, "00112233445566778899aabb");
    // A value far from 1/60, so the check below proves that the launch set the interval.
    director()->setAnimationInterval(0.5);

    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director()->getRunningScene(), board);
    EXPECT_EQ(gm().getActorCurrentSM(), 5);
    EXPECT_TRUE(director()->analytics().isStarted());
    EXPECT_EQ(director()->analytics().appKey(), "00112233445566778899aabb");
}

TEST_F(AppDelegateTest, DefaultKeyIsTwentyFourHexDigitsAndDefaultSceneRunsWithoutPictures) {
    std::string key = AppDelegate::analyticsAppKey();
    ASSERT_EQ(key.size(), 24u);
    // The cast matters because isxdigit is undefined for negative values, which a plain char can
    // hold.
    for (char c : key) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << key;
    // No picture can be found under this root, yet the launch must still succeed and leave a scene
    // running.
    director()->setResourceRoot("/nonexistent");
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_NE(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->analytics().appKey(), key);
}

TEST_F(AppDelegateTest, BackgroundAndForeground) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // Music has to be playing first, or its stop in the background and its return afterwards would
    // show nothing.
    director()->audio().playBackgroundMusic("sounds/bg.mp3", true);
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    // Looks at the latest event only, since the launch may have recorded others before it.
    EXPECT_EQ(director()->analytics().events().back().kind, "pause");
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(director()->analytics().events().back().kind, "resume");
}

}  // namespace
}  // namespace temko
