// The map screen: its top bar, the stamina digit and badge, the recovery countdown
// (across 600 s, midnight and a clock set back), the lottery window and the back key.
#include "FengMianLayer.h"
#include "ScreenLayer.h"
#include "TemkoNumber.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/sprite.h"
#include "game/map_test_harness.h"

namespace temko {
namespace {

using testing::MapTest;

// Adds nothing to MapTest; it only gives these tests a suite name of their own.
class MapScreenTest : public MapTest {};

TEST_F(MapScreenTest, TopBarShowsTheStoredCoinsDiamondsAndStamina) {
    // Stored before the screen opens, so the opening itself has to read these values.
    gm().setCoin(1234);
    gm().setDiamond(56);
    gm().setActorCurrentSM(3);
    MapLayer* screen = openMap();
    ASSERT_NE(screen, nullptr);
    for (const char* picture :
         {"images/an_cd.png", "images/maplayer_shop.png", "images/paidui_map.png",
          "images/maplayer_gbdb.png", "images/maplayer_zsdb.png", "images/maplayer_smzdb.png",
          "images/maplayer_bottom.png", "images/font2.png"}) {
        EXPECT_TRUE(drew(picture)) << picture;
    }
    // Five is full stamina; at 3 the badge must stay away.
    EXPECT_FALSE(drew("images/full.png"));
    ASSERT_NE(screen->getMenu(), nullptr);
    EXPECT_EQ(screen->getChildByTag(ModalPanel::kMenuTag), screen->getMenu());
    EXPECT_EQ(screen->getMenu()->getZOrder(), 2);
    EXPECT_EQ(screen->getMenu()->getChildrenCount(), 6u);
    EXPECT_EQ(screen->getCoinLabel()->getString(), "1234");
    EXPECT_EQ(screen->getDiamondLabel()->getString(), "56");
    // The digit is cut from a strip of cells 32 wide, so 3 starts at 3 * 32 = 96.
    EXPECT_EQ(screen->getStaminaDigit()->getTextureRect(), engine::Rect(96.f, 0.f, 32.f, 43.f));
    EXPECT_EQ(audio_->musicPath(), "sounds/bg.mp3");

    // The values change behind the open screen's back. One frame must be enough for it to pick
    // them up, without reopening the map.
    gm().setCoin(7);
    gm().setActorCurrentSM(5);
    step(kFrame);
    EXPECT_EQ(screen->getCoinLabel()->getString(), "7");
    // A long balance shrinks to stay clear of its bar's "+" button (64 points wide at most); a
    // short one keeps the frame's scale.
    const float shortScale = screen->getCoinLabel()->getScaleX();
    gm().setCoin(99999);
    step(kFrame);
    const engine::Label* coins = screen->getCoinLabel();
    EXPECT_LT(coins->getScaleX(), shortScale);
    // The cap of 64 points is taken before the frame's scale, so the drawn width is compared with
    // 64 times the scale a short balance keeps.
    EXPECT_NEAR(coins->getContentSize().width * coins->getScaleX(), 64.f * shortScale, 0.01f);
    EXPECT_EQ(screen->getStaminaDigit()->getTextureRect().origin.x, 160.f);
    ASSERT_NE(screen->getFullBadge(), nullptr);
    EXPECT_EQ(screen->getFullBadge()->getPosition(), engine::Vec2(420.f, 760.f));
    // Dropping just below full must take the badge away again within one frame.
    gm().setActorCurrentSM(4);
    step(kFrame);
    EXPECT_EQ(screen->getFullBadge(), nullptr);
}

TEST_F(MapScreenTest, StaminaDigitShowsTheNearestDrawableValue) {
    // Each pair is a stored stamina and the left edge of its digit. 9 gives 9 * 32 = 288; 12 stops
    // at the same cell and -3 falls back to 0, so the rectangle never leaves the strip.
    const int cases[][2] = {{0, 0}, {9, 288}, {12, 288}, {-3, 0}};
    for (auto [stamina, x] : cases) {
        // Written straight to the settings key and not through the setter, so the screen meets the
        // out-of-range number when it opens.
        engine::Director::getInstance()->settings().setIntegerForKey("actorCurrentSMNum", stamina);
        director()->replaceScene(MapLayer::scene());
        step(kFrame);
        // Each round builds a new screen, so the pointer is fetched again after the step that
        // makes the change of scene.
        MapLayer* screen = MapLayer::running();
        ASSERT_NE(screen, nullptr);
        const engine::Rect rect = screen->getStaminaDigit()->getTextureRect();
        EXPECT_FLOAT_EQ(rect.origin.x, static_cast<float>(x)) << stamina;
        EXPECT_FLOAT_EQ(rect.size.width, 32.f);
    }
}

TEST_F(MapScreenTest, CountdownRecoversOneUnitEvery600SecondsUpToFull) {
    // The gift pack is what turns recovery on; without it the countdown would not appear.
    gm().setPresentGift(true);
    gm().setActorCurrentSM(3);
    MapLayer* screen = openMap();
    ASSERT_NE(screen, nullptr);
    step(kFrame);
    ASSERT_NE(screen->getCountdown(), nullptr);
    EXPECT_EQ(screen->getCountdown()->getValue(), 600);
    EXPECT_EQ(screen->getCountdown()->getPosition(), engine::Vec2(450.f, 760.f));
    // One second short of the interval: 600 - 599 leaves 1 and no unit is gained yet.
    clock_->advance(599);
    step(kFrame);
    EXPECT_EQ(screen->getCountdown()->getValue(), 1);
    clock_->advance(1);
    step(kFrame);
    EXPECT_EQ(gm().getActorCurrentSM(), 4);
    // The gain and the restarted countdown are looked at one frame apart, and the countdown is
    // fetched anew because its node need not outlive the gain.
    step(kFrame);
    ASSERT_NE(screen->getCountdown(), nullptr);
    EXPECT_EQ(screen->getCountdown()->getValue(), 600) << "the interval starts again";
    clock_->advance(600);
    step(kFrame);
    EXPECT_EQ(gm().getActorCurrentSM(), 5);
    step(kFrame);
    EXPECT_NE(screen->getFullBadge(), nullptr);
    EXPECT_EQ(screen->getCountdown(), nullptr);
    EXPECT_FALSE(screen->isRecovering());
    // Ten more intervals at full add nothing, and the stored recovery day reads 0 with no interval
    // running.
    clock_->advance(6000);
    step(kFrame);
    EXPECT_EQ(gm().getActorCurrentSM(), 5);
    EXPECT_EQ(gm().getRecoverSMDay(), 0);
}

TEST_F(MapScreenTest, CountdownCarriesOnAcrossMidnight) {
    // 13 h 55 min after a morning of 10:00 is 23:55, or 23 * 3600 + 55 * 60 = 86100 seconds into
    // the day, the value checked below.
    clock_->set(testing::kMorning + 13 * 3600 + 55 * 60);  // 23:55 local
    gm().setPresentGift(true);
    gm().setActorCurrentSM(2);
    ASSERT_EQ(gm().getRecoverSMTime(), 86100);
    MapLayer* screen = openMap();
    ASSERT_NE(screen, nullptr);
    // 300 seconds run before midnight and 100 after it, leaving 600 - 400 = 200. The time of day
    // alone would give 100 - 86100, a negative span, so the day has to count as well.
    clock_->advance(400);  // 00:01:40 the next day
    step(kFrame);
    ASSERT_NE(screen->getCountdown(), nullptr);
    EXPECT_EQ(screen->getCountdown()->getValue(), 200);
    clock_->advance(200);
    step(kFrame);
    EXPECT_EQ(gm().getActorCurrentSM(), 3);
}

TEST_F(MapScreenTest, AClockSetBackRestartsTheInterval) {
    gm().setPresentGift(true);
    gm().setActorCurrentSM(1);
    MapLayer* screen = openMap();
    ASSERT_NE(screen, nullptr);
    // The elapsed time is now -3600. The screen must not add it to the countdown, which would show
    // 4200, but store the present time as a new start.
    clock_->advance(-3600);
    step(kFrame);
    ASSERT_NE(screen->getCountdown(), nullptr);
    EXPECT_EQ(screen->getCountdown()->getValue(), 600);
    EXPECT_EQ(gm().getRecoverSMTime(), gm().getCurrentTime());
    EXPECT_EQ(gm().getActorCurrentSM(), 1);
    // Counting goes on from the new start: 600 - 300 leaves 300.
    clock_->advance(300);
    step(kFrame);
    EXPECT_EQ(screen->getCountdown()->getValue(), 300);
}

TEST_F(MapScreenTest, NoRecoveryWithoutTheGiftPack) {
    gm().setActorCurrentSM(2);
    MapLayer* screen = openMap();
    ASSERT_NE(screen, nullptr);
    // Long enough for eight intervals, so an unchanged 2 shows that recovery is off and not merely
    // unfinished.
    clock_->advance(5000);
    step(kFrame);
    EXPECT_FALSE(screen->isRecovering());
    EXPECT_EQ(screen->getCountdown(), nullptr);
    EXPECT_EQ(gm().getActorCurrentSM(), 2);
}

TEST_F(MapScreenTest, LotteryButtonStartsTheSevenDayWindowOnFirstUse) {
    MapLayer* screen = openMap();
    ASSERT_NE(screen, nullptr);
    // The callback is called directly, so the test does not depend on where the button lies.
    screen->menuDuiCallback(nullptr);
    EXPECT_TRUE(gm().get7Tag());
    // The window's start is the clock's date at the first press, stored in three parts.
    EXPECT_EQ(gm().get7Year(), 2013);
    EXPECT_EQ(gm().get7Month(), 12);
    EXPECT_EQ(gm().get7Day(), 25);
    EXPECT_TRUE(logged("diffDay is -1")) << "no stored date yet";
    // Inside the window nothing is stored again.
    gm().set7refreshCount(2);
    clock_->advance(3 * 24 * 3600);
    screen->menuDuiCallback(nullptr);
    // The count of 2 and the day 25 both outlast a press three days later, so the window was not
    // started again.
    EXPECT_EQ(gm().get7refreshCount(), 2);
    EXPECT_EQ(gm().get7Day(), 25);
    // With 60 levels finished the button does nothing.
    gm().setFinishedLevel(60);
    // The first press logged diffDay too, so the log is emptied before looking for its absence.
    // Thirty days is well past the window, which leaves the finished level as the reason nothing
    // happens.
    logs_.clear();
    clock_->advance(30 * 24 * 3600);
    screen->menuDuiCallback(nullptr);
    EXPECT_FALSE(logged("diffDay"));
    EXPECT_EQ(gm().get7Day(), 25);
}

TEST_F(MapScreenTest, WithoutStaminaOrGiftPackEveryPurchaseButtonOffersTheGiftPack) {
    gm().setActorCurrentSM(0);
    MapLayer* screen = openMap();
    ASSERT_NE(screen, nullptr);
    using Callback = void (MapLayer::*)(engine::Ref*);
    for (Callback callback : {&MapLayer::menuGbdbCallback, &MapLayer::menuZsdbCallback,
                              &MapLayer::menuSmzdbCallback, &MapLayer::menuShopCallback}) {
        // Emptied for each button, so every callback has to log the offer itself and cannot pass
        // on the line of the one before.
        logs_.clear();
        (screen->*callback)(nullptr);
        EXPECT_TRUE(logged("openPresentGift"));
    }
}

TEST_F(MapScreenTest, BackKeyGoesToTheTitleScreen) {
    ASSERT_NE(openMap(), nullptr);
    EXPECT_TRUE(handleBackKey());
    EXPECT_NE(FengMianLayer::running(), nullptr);
    // The back key on the map changes the scene and must not end the game.
    EXPECT_FALSE(director()->isEnded());
}

}  // namespace
}  // namespace temko
