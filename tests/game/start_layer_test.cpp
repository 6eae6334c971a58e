// The start screen with the built pictures: what it draws, the level chooser's bounds,
// starting a board and the back key between the board and the start screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "MapLayer.h"
#include "MusicHelper.h"
#include "StartLayer.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"
#include "engine/platform/audio.h"
#include "engine/platform/log.h"
#include "engine/platform/notification_center.h"
#include "engine/platform/settings_store.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Runs the start screen without a window, sound or stored settings: the renderer is a null one,
// audio only records its calls, and settings live in memory. Each test gets a new director and so
// begins with an empty store, setting the progress it needs before it opens the screen.
class StartLayerTest : public ::testing::Test {
  protected:
    // The reset comes first so that no scene, setting or observer of an earlier test is carried
    // over; everything after it is set on the new director.
    void SetUp() override {
        engine::Director::resetInstance();
        engine::Director* d = director();
        d->setFrameSize({480.f, 800.f});
        d->setResourceRoot(CANDY_RESOURCES);
        d->setRenderer(&renderer_);
        d->setSettings(std::make_unique<engine::MemorySettingsStore>());
        auto audio = std::make_unique<engine::SilentAudioEngine>();
        // The raw pointer is taken before the move, because the director owns the audio engine
        // from then on. It is valid until TearDown resets the director.
        audio_ = audio.get();
        d->setAudio(std::move(audio));
    }
    // Resetting here, and not later, matters: the director holds the address of renderer_, a
    // member that is destroyed right after TearDown.
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::Director::resetInstance();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static GameManager& gm() { return *GameManager::getInstance(); }

    // Null when the scene could not be built. The single step draws one frame, without which
    // drew() would have no pictures to look through.
    StartLayer* runStart() {
        engine::Scene* scene = StartLayer::scene();
        if (!scene) return nullptr;
        director()->runWithScene(scene);
        director()->step(kFrame);
        return StartLayer::running();
    }
    // A finger down and up on the middle of the item, through the touch dispatcher.
    static void tap(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        engine::Size size = item->getContentSize();
        // The middle is worked out in the item's own space and then converted, so the tap lands
        // right wherever the item's parents are placed. An item of 100 by 40 is touched at its
        // local point (50, 20).
        engine::Vec2 p = item->convertToWorldSpace({size.width / 2, size.height / 2});
        director()->touchDispatcher().dispatchBegan(0, p);
        director()->touchDispatcher().dispatchEnded(0, p);
        // One frame lets the tap take effect, such as a change of scene, before the test looks at
        // the result.
        director()->step(kFrame);
    }
    // The board is looked for among the running scene's direct children only.
    static GameLayer* runningBoard() {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* board = dynamic_cast<GameLayer*>(child)) return board;
        }
        return nullptr;
    }
    // Compares the end of each drawn texture's name, so a directory in front does not matter:
    // "root/images/xx1.png" matches "images/xx1.png". The length check must come first, as the
    // unsigned subtraction would wrap for a shorter name and compare() would throw.
    bool drew(const std::string& picture) const {
        auto names = renderer_.textureOrder();
        return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return name.size() >= picture.size() &&
                   name.compare(name.size() - picture.size(), picture.size(), picture) == 0;
        });
    }
    // Counts from the start of the test, since the record is not cleared here, and needs the exact
    // path.
    int playedEffects(const std::string& file) const {
        return static_cast<int>(std::count_if(
            audio_->calls().begin(), audio_->calls().end(),
            [&](const engine::AudioCall& c) { return c.op == "playEffect" && c.path == file; }));
    }

    engine::NullRenderer renderer_;
    engine::SilentAudioEngine* audio_ = nullptr;
};

// With four levels finished, level 5 is the furthest open one. It has no stars, so the record line
// says it has not been tried instead of giving a score. The start menu may hold the start button
// alone; the arrows belong elsewhere.
TEST_F(StartLayerTest, DrawsTheTitlePicturesTheChosenLevelAndItsRecord) {
    gm().setFinishedLevel(4);
    gm().setLevelStar(5, 0);
    StartLayer* start = runStart();
    ASSERT_NE(start, nullptr);
    for (const char* picture :
         {"images/fengmian_db.jpg", "images/fengmian_logo.png", "images/f_xigua.png",
          "images/an_ksyx.png", "images/help_zuojiantou.png", "images/help_youjiantou2.png",
          "images/xx1.png", "images/fengmian_bottom.png"}) {
        EXPECT_TRUE(drew(picture)) << picture;
    }
    // The furthest open level is shown first; it has not been tried yet.
    EXPECT_EQ(start->getLevel(), 5);
    ASSERT_NE(start->levelLabel(), nullptr);
    EXPECT_EQ(start->levelLabel()->getString(), "第 5 关");
    ASSERT_NE(start->scoreLabel(), nullptr);
    EXPECT_EQ(start->scoreLabel()->getString(), "尚未挑战");
    auto* startMenu = dynamic_cast<engine::Menu*>(start->getChildByTag(StartLayer::kStartMenuTag));
    ASSERT_NE(startMenu, nullptr);
    EXPECT_EQ(startMenu->getChildren().size(), 1u);
    EXPECT_EQ(startMenu->getChildren().front(), start->startItem());
    EXPECT_EQ(audio_->musicPath(), "sounds/bg.mp3");
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

// The switch has to be turned off before the screen opens, because opening it is what starts the
// music.
TEST_F(StartLayerTest, NoMusicWhenMusicIsSwitchedOff) {
    MusicHelper::getInstance()->updateIsPlayMusic(false);
    ASSERT_NE(runStart(), nullptr);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

// Two finished levels open the chooser at 3, its upper end. The taps then go 3, 2, 1 and once more
// against the lower end. At either end the arrow is disabled, and a tap on it changes neither the
// level nor the sound count: of the four taps, only two play a sound.
TEST_F(StartLayerTest, ArrowsStayBetweenLevelOneAndTheFurthestOpenLevel) {
    gm().setFinishedLevel(2);
    gm().setLevelStar(2, 2);
    gm().setLevelScore(2, 900);
    StartLayer* start = runStart();
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->getLevel(), 3);
    EXPECT_FALSE(start->nextItem()->isEnabled());
    tap(start->nextItem());
    EXPECT_EQ(start->getLevel(), 3) << "no level past the furthest open one";

    tap(start->previousItem());
    EXPECT_EQ(start->getLevel(), 2);
    EXPECT_EQ(start->levelLabel()->getString(), "第 2 关");
    EXPECT_EQ(start->scoreLabel()->getString(), "得分 900");
    EXPECT_TRUE(drew("images/xx2.png"));
    EXPECT_TRUE(start->nextItem()->isEnabled());

    tap(start->previousItem());
    tap(start->previousItem());
    EXPECT_EQ(start->getLevel(), 1);
    EXPECT_FALSE(start->previousItem()->isEnabled());
    EXPECT_EQ(playedEffects("sounds/normal.mp3"), 2) << "a disabled arrow makes no sound";

    // The furthest open level is finished + 1 held within 1 to 100: 99 gives 100, 100 stays at
    // 100, -3 gives 1 and 250 gives 100.
    struct Case {
        int finished;
        int furthest;
    };
    for (Case c : {Case{0, 1}, Case{99, 100}, Case{100, 100}, Case{-3, 1}, Case{250, 100}}) {
        // Written straight into the settings store, so that even impossible values reach
        // furthestOpenLevel. setLevel(1000) must then stop at the new limit, not at the one in
        // force when the screen opened.
        director()->settings().setIntegerForKey("finishedLevel", c.finished);
        EXPECT_EQ(StartLayer::furthestOpenLevel(), c.furthest) << c.finished;
        start->setLevel(1000);
        EXPECT_EQ(start->getLevel(), c.furthest) << c.finished;
    }
}

TEST_F(StartLayerTest, StartOpensTheMapAndBackLeadsFromTheBoardToTheMapToTheStartScreen) {
    gm().setFinishedLevel(2);
    // Here the app delegate opens the first scene instead of runStart, on the director the fixture
    // prepared. It also brings the back key observer: one is registered after launch, and none is
    // left once the delegate is destroyed at the end.
    auto app = std::make_unique<AppDelegate>();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    director()->step(kFrame);
    StartLayer* start = StartLayer::running();
    ASSERT_NE(start, nullptr) << "launch opens on the start screen";
    EXPECT_EQ(director()->notificationCenter().observerCount("event_key_back"), 1);

    tap(start->startItem());
    ASSERT_NE(MapLayer::running(), nullptr) << "start opens the map";
    EXPECT_EQ(StartLayer::running(), nullptr);
    // Puts the board up directly, skipping the map's level button and start panel, which this test
    // does not need.
    director()->replaceScene(GameLayer::scene(2));
    ASSERT_NE(runningBoard(), nullptr);
    director()->step(kFrame);

    director()->notificationCenter().postNotification("event_key_back");
    director()->step(kFrame);
    ASSERT_NE(MapLayer::running(), nullptr) << "back on the board returns to the map";
    director()->notificationCenter().postNotification("event_key_back");
    director()->step(kFrame);
    start = StartLayer::running();
    ASSERT_NE(start, nullptr) << "back on the map returns to the start screen";
    EXPECT_FALSE(director()->isEnded());

    // No step follows this one: the end of the game must be requested while the notification is
    // being handled.
    director()->notificationCenter().postNotification("event_key_back");
    EXPECT_TRUE(director()->isEnded()) << "back on the start screen ends the game";

    app.reset();
    EXPECT_EQ(director()->notificationCenter().observerCount("event_key_back"), 0);
}

}  // namespace
}  // namespace temko
