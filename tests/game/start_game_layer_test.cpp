// The level start panel over the map screen, and the way from the map to a board and
// back: what the panel shows, close, start, the back key, and levels that cannot be played.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BuyItemLayer.h"
#include "GameLayer.h"
#include "LevelTables.h"
#include "ModalPanel.h"
#include "ScreenLayer.h"
#include "StartGameLayer.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/sprite.h"
#include "game/map_test_harness.h"

namespace temko {
namespace {

using testing::MapTest;

// Adds the panel helpers to the map harness. Those returning a pointer give null when the thing is
// missing instead of failing, so a test must assert on the result before it uses it.
// BrokenLevelsTest inherits them and changes only where the content comes from.
class StartGameLayerTest : public MapTest {
  protected:
    // The map screen loaded, with levels 1 .. finished + 1 open and no walk to come,
    // scrolled to `focus`.
    MapLayer* openMapAt(int finished, int focus = 2) {
        // The current level is set one below `focus`, so the default focus of 2 makes level 1
        // current. The loop runs one past `finished` to take in the newest open level: finished =
        // 3 marks levels 1 to 4.
        gm().setFinishedLevel(finished);
        gm().setCurLevel(focus - 1);
        for (int level = 1; level <= finished + 1; ++level) gm().setRoleIsFinished(level);
        return openLoadedMap();
    }
    // Goes the player's way: it taps the level's button, lets 0.4 s pass, then looks up the
    // container by tag among the screen's children. The panel is the container's first child. Null
    // means no container, an empty one or a first child of another type, and BrokenLevelsTest has
    // levels that open none.
    StartGameLayer* openPanel(MapLayer* screen, int level) {
        tap(worldMap()->levelButton(level));
        step(0.4f);
        engine::Node* container = screen->getChildByTag(StartGameLayer::kTag);
        if (!container || container->getChildren().empty()) return nullptr;
        return dynamic_cast<StartGameLayer*>(container->getChildren().front());
    }
    // Null whenever the running screen is something other than a board, for example while the map
    // is still up.
    static GameLayer* runningBoard() { return dynamic_cast<GameLayer*>(ScreenLayer::running()); }
    // Collects the panel's direct children that show `file`, in child order, so for a level number
    // digits[0] is the leftmost digit. Sprites nested deeper are not found. The panel still owns
    // the sprites, so the pointers are good only while it is open.
    static std::vector<const engine::Sprite*> sprites(engine::Node* panel,
                                                      const std::string& file) {
        std::vector<const engine::Sprite*> out;
        for (engine::Node* child : panel->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && engine::Sprite::contentName(sprite->getTexture()) == file)
                out.push_back(sprite);
        }
        return out;
    }
};

// Level 12 with two stars needs two filled star pictures and one empty one, which keeps the total
// at three. Its digits are cut from the font picture in cells 32 wide, so "1" starts at x 32 and
// "2" at 64. They stand 30 apart around x 330, at 315 and 345.
TEST_F(StartGameLayerTest, ShowsTheLevelItsStarsScoreAndBoosters) {
    gm().setLevelStar(12, 2);
    gm().setItemNum(kItemPreLevel1, 3);
    MapLayer* screen = openMapAt(20);
    ASSERT_NE(screen, nullptr);
    StartGameLayer* panel = openPanel(screen, 12);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLevel(), 12);
    EXPECT_EQ(sprites(panel, "images/dxx2.png").size(), 2u);
    EXPECT_EQ(sprites(panel, "images/dxx1.png").size(), 1u);
    std::vector<const engine::Sprite*> digits = sprites(panel, "images/font2.png");
    ASSERT_EQ(digits.size(), 2u);
    EXPECT_FLOAT_EQ(digits[0]->getTextureRect().origin.x, 32.f);
    EXPECT_FLOAT_EQ(digits[0]->getPositionX(), 315.f);
    EXPECT_FLOAT_EQ(digits[1]->getTextureRect().origin.x, 64.f);
    EXPECT_FLOAT_EQ(digits[1]->getPositionX(), 345.f);
    EXPECT_EQ(panel->countLabel(kItemPreLevel1)->getString(), "3");
    EXPECT_EQ(panel->countLabel(kItemPreLevel2)->getString(), "0");
    // The count changes in the game manager while the panel is open, and nothing tells the panel.
    // One frame has to be enough for the label to go from "0" to "4".
    gm().setItemNum(kItemPreLevel2, 4);
    step(kFrame);
    EXPECT_EQ(panel->countLabel(kItemPreLevel2)->getString(), "4") << "a purchase shows at once";
    step(kFrame);
    for (const char* picture :
         {"images/uibg8.png", "images/bt7.png", "images/dj_1005.png", "images/dj_1006.png",
          "images/djsl.png", "images/gb.png", "images/startgame.png"}) {
        EXPECT_TRUE(drew(picture)) << picture;
    }
}

// The shown score is the larger of the best score and the one-star score. A best of 0 or of one
// point too few both show the one-star score, while a best 99 above it shows itself. The last case
// stays stored, and the opened panel's label is then checked against it.
TEST_F(StartGameLayerTest, ScoreIsTheBestOrTheOneStarScoreWhenHigher) {
    const int oneStar = level_tables::starScores(7)[0];
    struct Case {
        int best, shown;
    };
    for (Case c :
         {Case{0, oneStar}, Case{oneStar - 1, oneStar}, Case{oneStar + 99, oneStar + 99}}) {
        gm().setLevelScore(7, c.best);
        EXPECT_EQ(StartGameLayer::shownScore(7), c.shown) << c.best;
    }
    MapLayer* screen = openMapAt(9, 7);
    ASSERT_NE(screen, nullptr);
    StartGameLayer* panel = openPanel(screen, 7);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->scoreLabel()->getString(), std::to_string(oneStar + 99));

    // A weaker replay leaves its score as the last one, not as the best.
    ASSERT_TRUE(gm().saveLevelResult(7, oneStar + 500, 1, true));
    ASSERT_TRUE(gm().saveLevelResult(7, 10, 0, false));
    // After the replay getLevelScore gives 10, so shownScore cannot rest on that value alone: it
    // still has to find the earlier oneStar + 500.
    EXPECT_EQ(gm().getLevelScore(7), 10);
    EXPECT_EQ(StartGameLayer::shownScore(7), oneStar + 500);
}

// The number stays centred on x 330 whatever its length, with 30 between digits: the first digit
// is at 330 - 15 * (count - 1). One digit gives 330, three start at 300.
TEST_F(StartGameLayerTest, LevelNumberDigitsLikeTheOutcomePanels) {
    MapLayer* screen = openMapAt(100);
    ASSERT_NE(screen, nullptr);
    struct Case {
        int level;
        std::vector<float> xs;
    };
    for (const Case& c : {Case{7, {330.f}}, Case{100, {300.f, 330.f, 360.f}}}) {
        // The panel is built directly, with no tap and no step after it. The digits are therefore
        // still at their starting height, kDropHeight above 630.
        engine::Node* container = StartGameLayer::scene(screen, c.level);
        ASSERT_EQ(container->getChildrenCount(), 1u);
        std::vector<const engine::Sprite*> digits =
            sprites(container->getChildren().front(), "images/font2.png");
        ASSERT_EQ(digits.size(), c.xs.size()) << c.level;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            EXPECT_FLOAT_EQ(digits[i]->getPositionX(), c.xs[i]) << c.level;
            EXPECT_FLOAT_EQ(digits[i]->getPositionY(), 630.f + StartGameLayer::kDropHeight);
        }
    }
}

// Opening the panel disables the map's menu, and closing must enable both that menu and the level
// buttons. A second close finds no container and returns false. Opening level 3 afterwards shows
// that the buttons really take touches again.
TEST_F(StartGameLayerTest, CloseGivesTheMapItsButtonsBackOnce) {
    MapLayer* screen = openMapAt(3);
    ASSERT_NE(screen, nullptr);
    StartGameLayer* panel = openPanel(screen, 2);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(screen->getMenu()->isEnabled());
    tap(panel->closeItem());
    EXPECT_EQ(screen->getChildByTag(StartGameLayer::kTag), nullptr);
    EXPECT_TRUE(screen->getMenu()->isEnabled());
    EXPECT_TRUE(worldMap()->getLevelMenu()->isEnabled());
    EXPECT_FALSE(ModalPanel::close(screen, StartGameLayer::kTag));
    EXPECT_NE(openPanel(screen, 3), nullptr) << "the map's buttons work again";
}

// A pre-level booster's buy panel hides the start button: the start panel's buttons wait
// while it is open. It is the map's child, so it goes with the start panel however that
// closes.
TEST_F(StartGameLayerTest, TheBoosterBuyPanelHoldsTheStartPanelAndGoesWithIt) {
    MapLayer* screen = openMapAt(3);
    ASSERT_NE(screen, nullptr);
    StartGameLayer* panel = openPanel(screen, 2);
    ASSERT_NE(panel, nullptr);
    auto openBuyPanel = [&] {
        engine::Node* booster = engine::Node::create();  // the button, tagged with its item
        booster->setTag(1005);
        panel->menuBuyItemCallback(booster);
        step(0.5f);
        return dynamic_cast<BuyItemLayer*>(
            ModalPanel::panelIn(screen->getChildByTag(BuyItemLayer::kTag)));
    };
    // Fetched once and used across the first buy panel, which leaves the start panel in place.
    // After closeCallBack below, the start panel is gone and this pointer must not be used.
    auto* menu = dynamic_cast<engine::Menu*>(panel->getChildByTag(ModalPanel::kMenuTag));
    ASSERT_NE(menu, nullptr);

    BuyItemLayer* buy = openBuyPanel();
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(menu->isEnabled()) << "no start through the buy panel";
    buy->menuCloseCallback(nullptr);
    step(kFrame);
    EXPECT_TRUE(menu->isEnabled());

    // The second round leaves the buy panel open and closes the start panel under it. Both
    // containers must disappear from the map screen, and the level buttons must work again.
    ASSERT_NE(openBuyPanel(), nullptr);
    panel->closeCallBack();
    step(kFrame);
    EXPECT_EQ(screen->getChildByTag(BuyItemLayer::kTag), nullptr);
    EXPECT_EQ(screen->getChildByTag(StartGameLayer::kTag), nullptr);
    EXPECT_TRUE(worldMap()->getLevelMenu()->isEnabled());
}

// The key press counts as handled and is used up by the panel: the same map screen keeps running,
// with its menu enabled again.
TEST_F(StartGameLayerTest, BackKeyClosesThePanelAndStaysOnTheMap) {
    MapLayer* screen = openMapAt(3);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(openPanel(screen, 1), nullptr);
    EXPECT_TRUE(handleBackKey());
    step(kFrame);
    EXPECT_EQ(MapLayer::running(), screen);
    EXPECT_EQ(screen->getChildByTag(StartGameLayer::kTag), nullptr);
    EXPECT_TRUE(screen->getMenu()->isEnabled());
}

TEST_F(StartGameLayerTest, StartPlaysTheLevelWithoutTakingStaminaAndTheBoardLeadsBack) {
    // Any value above zero would do here, as a charge would then show up as a lower number. It is
    // compared after the start and again after the back key.
    gm().setActorCurrentSM(3);
    MapLayer* screen = openMapAt(5, 4);
    ASSERT_NE(screen, nullptr);
    StartGameLayer* panel = openPanel(screen, 4);
    ASSERT_NE(panel, nullptr);
    // Forgets the sounds made while opening the map and the panel, so that the count below covers
    // the tap on start alone.
    audio_->clearCalls();
    tap(panel->startItem());
    GameLayer* board = runningBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getLevel(), 4);
    EXPECT_EQ(playedEffects("sounds/start_game.mp3"), 1);
    EXPECT_EQ(gm().getActorCurrentSM(), 3);

    // The back key on a level in play asks before giving it up, and costs nothing.
    EXPECT_TRUE(handleBackKey());
    EXPECT_EQ(runningBoard(), board);
    EXPECT_NE(board->getChildByTag(800), nullptr) << "the exit question";
    EXPECT_EQ(gm().getActorCurrentSM(), 3);
}

// Giving up a lost level takes one unit, 3 to 2, but never goes below zero: 0 stays 0. The board
// is put up directly, without the map or the start panel, so no other step can touch the stamina.
TEST_F(StartGameLayerTest, LeavingAFailedLevelCostsOneStaminaUnit) {
    struct Case {
        int stamina, after;
    };
    for (Case c : {Case{3, 2}, Case{0, 0}}) {
        gm().setActorCurrentSM(c.stamina);
        director()->replaceScene(GameLayer::scene(2));
        GameLayer* board = runningBoard();
        ASSERT_NE(board, nullptr);
        board->setGameOver(true);  // lost: the score is below the one-star score
        // Guards the premise: if a fresh board already had the one-star score, the level would not
        // count as lost and the stamina check would say nothing about failing.
        ASSERT_LT(board->getCurScore(), board->getStarScores()[0]);
        EXPECT_TRUE(handleBackKey());
        EXPECT_NE(MapLayer::running(), nullptr);
        EXPECT_EQ(gm().getActorCurrentSM(), c.after) << c.stamina;
    }
}

// A copy of the built content whose level 1 file is damaged and level 2 file missing.
class BrokenLevelsTest : public StartGameLayerTest {
  protected:
    // The base set-up runs first, as it prepares the director whose resource root is changed at
    // the end. The copy is made of links, except that "map" is a real directory, so single level
    // files in it can be replaced or left out without touching the built content.
    void SetUp() override {
        StartGameLayerTest::SetUp();
        namespace fs = std::filesystem;
        // The process id keeps test processes running at the same time out of each other's
        // directories. Leftovers under the same name are removed first, because create_symlink
        // throws when the link already exists.
        root_ = fs::temp_directory_path() / ("broken_levels_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "map");
        for (const fs::directory_entry& entry : fs::directory_iterator(CANDY_RESOURCES)) {
            if (entry.path().filename() != "map")
                fs::create_symlink(entry.path(), root_ / entry.path().filename());
        }
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(CANDY_RESOURCES) / "map")) {
            const std::string name = entry.path().filename().string();
            // Level 1 must not be linked either: writing the damaged file through a link would
            // overwrite the real one.
            if (name != "1.tmx" && name != "2.tmx")
                fs::create_symlink(entry.path(), root_ / "map" / name);
        }
        // The text breaks off inside a tag, so the file can be opened but not parsed. The
        // temporary stream closes at the end of the statement, which puts the text on disk before
        // anything reads it.
        std::ofstream(root_ / "map" / "1.tmx") << "<map><layer name=\"title\"";
        director()->setResourceRoot(root_.string());
    }
    // The base class lets go of the screens before the files vanish. remove_all deletes the links
    // themselves, not what they point to.
    void TearDown() override {
        StartGameLayerTest::TearDown();
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
};

TEST_F(BrokenLevelsTest, ALevelThatCannotBePlayedShowsANoticeAndStaysOnTheMap) {
    MapLayer* screen = openMapAt(3);
    ASSERT_NE(screen, nullptr);
    for (int level : {1, 2}) {
        // Cleared for each level, so that a message about level 1 cannot satisfy the check for
        // level 2.
        logs_.clear();
        tap(worldMap()->levelButton(level));
        step(0.4f);
        EXPECT_EQ(screen->getChildByTag(StartGameLayer::kTag), nullptr) << level;
        EXPECT_NE(screen->getChildByTag(MapLayer::kNoticeTag), nullptr) << level;
        EXPECT_TRUE(logged("map/" + std::to_string(level) + ".tmx")) << level;
        EXPECT_EQ(MapLayer::running(), screen);
        EXPECT_TRUE(screen->getMenu()->isEnabled());
    }
    // Waiting the notice out also matters for the end of the test: the notice found there must
    // then be a new one, raised by the start button.
    step(3.f);
    EXPECT_EQ(screen->getChildByTag(MapLayer::kNoticeTag), nullptr) << "the notice goes by itself";

    // The start panel's start button of a level whose file went away meanwhile.
    StartGameLayer* panel = openPanel(screen, 3);
    ASSERT_NE(panel, nullptr);
    // Only the link goes away. The panel opened while the file was still there, so the start
    // button has to find out for itself that the level can't be loaded, close the panel and free
    // the map's buttons.
    std::filesystem::remove(root_ / "map" / "3.tmx");
    tap(panel->startItem());
    EXPECT_EQ(MapLayer::running(), screen);
    EXPECT_EQ(screen->getChildByTag(StartGameLayer::kTag), nullptr);
    EXPECT_NE(screen->getChildByTag(MapLayer::kNoticeTag), nullptr);
    EXPECT_TRUE(screen->getMenu()->isEnabled());
    EXPECT_TRUE(worldMap()->getLevelMenu()->isEnabled());
}

}  // namespace
}  // namespace temko
