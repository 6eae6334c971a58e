// The title screen: what it draws, the first-start lottery once per installation, the
// way to the map, the music and its side-menu button.
#include "LotteryRules.h"
#include "PaiDuiLayer.h"
#include "engine/assets/texture_cache.h"
#include "engine/ui/sprite.h"
#include "left_menu_harness.h"

namespace temko::testing {
namespace {

using FengMianTest = FrontEndTest;

PaiDuiLayer* lotteryOver(engine::Node* screen) {
    for (PanelLayer* panel : ModalPanel::openPanels(screen)) {
        if (auto* lottery = dynamic_cast<PaiDuiLayer*>(panel)) return lottery;
    }
    return nullptr;
}

TEST_F(FengMianTest, DrawsTheBackgroundTheFruitTheLogoAndTheTwoButtons) {
    FengMianLayer* title = runTitle();
    ASSERT_NE(title, nullptr);
    for (const char* picture :
         {"images/fengmian_db.jpg", "images/f_pingguo3.png", "images/f_caomei2.png",
          "images/f_li.png", "images/f_caomei1.png", "images/f_xigua2.png",
          "images/f_xiangjiao.png", "images/f_pingguo2.png", "images/f_pingguo1.png",
          "images/f_xigua.png", "images/fengmian_logo.png", "images/an_ksyx.png",
          "images/an_cd.png", "images/fengmian_bottom.png"}) {
        EXPECT_TRUE(drew(picture)) << picture;
    }
    // The start button sits on the bottom edge, a quarter of it below; the menu button in
    // the corner, each alone in its menu.
    auto* start = dynamic_cast<engine::Menu*>(title->getChildByTag(FengMianLayer::kStartMenuTag));
    auto* side = dynamic_cast<engine::Menu*>(title->getChildByTag(FengMianLayer::kSideMenuTag));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(start->getChildren(), std::vector<engine::Node*>{title->startItem()});
    EXPECT_EQ(side->getChildren(), std::vector<engine::Node*>{title->menuItem()});
    EXPECT_GT(side->getZOrder(), start->getZOrder());
    EXPECT_EQ(title->startItem()->getPosition(), engine::Vec2(240.f, 0.f));
    EXPECT_EQ(title->startItem()->getAnchorPoint(), engine::Vec2(0.5f, 0.25f));
    EXPECT_EQ(title->menuItem()->getAnchorPoint(), engine::Vec2(0.15f, 0.15f));

    // The logo bobs in place: above its resting height half-way through a hop, back on it
    // at the end.
    ASSERT_NE(title->logo(), nullptr);
    const float rest = title->logo()->getPositionY();
    EXPECT_NEAR(rest, 700.f, 1.f);
    step(1.f);
    EXPECT_GT(title->logo()->getPositionY(), rest + 5.f);
    step(1.f);
    EXPECT_NEAR(title->logo()->getPositionY(), 700.f, 1.f);
}

TEST_F(FengMianTest, PicturesNamesEveryPictureTheTitleLoadsSoAPrefetchCoversThemAll) {
    engine::TextureCache& cache = director()->textureCache();
    cache.removeAll();
    const std::vector<std::string> pictures = FengMianLayer::pictures();
    cache.prefetch(pictures);
    EXPECT_EQ(cache.prefetchedCount(), pictures.size());
    ASSERT_NE(runTitle(), nullptr);
    // Every decode started was taken by the screen, and it loaded nothing else.
    EXPECT_EQ(cache.prefetchedCount(), 0u);
    EXPECT_EQ(cache.textureCount(), pictures.size());
    for (const std::string& picture : pictures) {
        EXPECT_NE(cache.getTextureForKey(picture), nullptr) << picture;
    }
}

TEST_F(FengMianTest, MusicStartsOnlyWhenSwitchedOn) {
    ASSERT_NE(runTitle(), nullptr);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(audio_->musicPath(), "sounds/bg.mp3");

    MusicHelper::getInstance()->updateIsPlayMusic(false);
    ASSERT_NE(runTitle(), nullptr);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

TEST_F(FengMianTest, FirstStartOpensTheFirstStartLotteryOnceThenStartGoesToTheMap) {
    FengMianLayer* title = runTitle();
    ASSERT_NE(title, nullptr);
    tap(title->startItem());
    EXPECT_EQ(playedEffects("sounds/start_game.mp3"), 1);
    EXPECT_EQ(FengMianLayer::running(), title) << "the title stays under the lottery";
    PaiDuiLayer* lottery = lotteryOver(title);
    ASSERT_NE(lottery, nullptr);
    EXPECT_EQ(lottery->getKind(), lottery::kFirstStart);
    EXPECT_FALSE(gm().get30Tag());
    // The lottery covers the title: a tap through it (a double tap on start) would leave
    // the once-only draw unseen, so the title's buttons wait for its exit.
    for (int tag : {FengMianLayer::kStartMenuTag, FengMianLayer::kSideMenuTag})
        EXPECT_FALSE(menuEnabled(title, tag)) << tag;
    step(1.f);
    EXPECT_EQ(lottery->getParent()->getPosition(), engine::Vec2(0.f, 0.f))
        << "the lottery has come down from above";
    lottery->menuExitCallback(nullptr);
    step(kFrame);
    EXPECT_EQ(lotteryOver(title), nullptr);
    for (int tag : {FengMianLayer::kStartMenuTag, FengMianLayer::kSideMenuTag})
        EXPECT_TRUE(menuEnabled(title, tag)) << tag;

    // A second start goes to the map.
    tap(title->startItem());
    EXPECT_NE(MapLayer::running(), nullptr);

    // And so does every later launch.
    title = runTitle();
    tap(title->startItem());
    EXPECT_NE(MapLayer::running(), nullptr);
}

TEST_F(FengMianTest, WithSixtyLevelsFinishedStartAlwaysGoesToTheMap) {
    gm().setFinishedLevel(60);
    FengMianLayer* title = runTitle();
    ASSERT_NE(title, nullptr);
    tap(title->startItem());
    EXPECT_NE(MapLayer::running(), nullptr);
    EXPECT_TRUE(gm().get30Tag()) << "the first-start mark is left as it is";
}

TEST_F(FengMianTest, MenuButtonSlidesTheSideMenuInAndSwitchesTheStartButtonOff) {
    FengMianLayer* title = runTitle();
    ASSERT_NE(title, nullptr);
    tap(title->menuItem());
    step(kSettle);
    EXPECT_EQ(playedEffects("sounds/normal.mp3"), 1);
    LeftMenuLayer* column = sideMenu(title);
    ASSERT_NE(column, nullptr);
    ASSERT_NE(cornerMenu(title), nullptr);
    EXPECT_EQ(column->getExitAction(), LeftMenuLayer::kExitQuit);
    EXPECT_EQ(column->getMusicId(), 1);
    EXPECT_EQ(column->getHelpMode(), 0);
    EXPECT_EQ(column->getLevel(), -1);
    EXPECT_EQ(column->getParent()->getPosition(), engine::Vec2(140.f, 0.f));
    EXPECT_EQ(column->getParent()->getZOrder(), ModalPanel::kPanelZOrder);
    EXPECT_FALSE(menuEnabled(title, FengMianLayer::kStartMenuTag));

    // The corner button now is the side menu's own, drawn over the title's.
    tap(title->menuItem());
    EXPECT_EQ(sideMenu(title), nullptr);
    EXPECT_EQ(cornerMenu(title), nullptr);
    EXPECT_TRUE(menuEnabled(title, FengMianLayer::kStartMenuTag));
}

}  // namespace
}  // namespace temko::testing
