// The passed panel: how the board's end brings it in, what it shows (digits, stars
// of the game just played, score) and where its three buttons lead.
#include "GamePassErrorLayer.h"
#include "GamePassOKLayer.h"
#include "LevelTables.h"
#include "RewardCoinLayer.h"
#include "engine/ui/label.h"
#include "game/outcome_harness.h"

namespace temko::testing {
namespace {

class GamePassOKTest : public OutcomeTest {
  protected:
    // Level 23 is a moves level; its star scores come from the level tables.
    static constexpr int kLevel = 23;
    static int starScore(int star) { return level_tables::starScores(kLevel)[star - 1]; }
};

// The digits of the level on both outcome panels: glyph d is the strip's rectangle at
// 32 * d, and the row is centred on x 330 (passed) or 350 (failed).
TEST_F(GamePassOKTest, LevelDigitsSitWhereEachPanelPutsThem) {
    struct Case {
        int level;
        std::vector<float> passedX, failedX;
        std::vector<float> glyphX;
    };
    const Case cases[] = {
        {7, {330}, {350}, {224}},
        {25, {315, 345}, {335, 365}, {64, 160}},
        {100, {300, 330, 360}, {320, 350, 380}, {32, 0, 0}},
    };
    engine::Layer* parent = engine::Layer::create();
    for (const Case& c : cases) {
        for (bool passed : {true, false}) {
            engine::Node* container = passed ? GamePassOKLayer::scene(parent, c.level)
                                             : GamePassErrorLayer::scene(parent, c.level);
            PanelLayer* p = ModalPanel::panelIn(container);
            ASSERT_NE(p, nullptr) << c.level;
            std::vector<engine::Sprite*> digits = pictures(p, "images/font2.png");
            const std::vector<float>& xs = passed ? c.passedX : c.failedX;
            ASSERT_EQ(digits.size(), xs.size()) << c.level;
            for (size_t i = 0; i < xs.size(); ++i) {
                EXPECT_FLOAT_EQ(digits[i]->getPositionX(), xs[i]) << c.level << " digit " << i;
                EXPECT_FLOAT_EQ(digits[i]->getPositionY(), passed ? 1235.f : 1245.f);
                EXPECT_FLOAT_EQ(digits[i]->getTextureRect().origin.x, c.glyphX[i]);
                EXPECT_FLOAT_EQ(digits[i]->getTextureRect().size.width, 32.f);
            }
        }
    }
}

// The stars are those of the stored score, which is the game just played: a weaker replay
// of a three-star level shows its own stars while the store keeps three.
TEST_F(GamePassOKTest, StarsAreThoseOfTheGameJustPlayed) {
    struct Case {
        const char* name;
        int score;
        int storedStars;
        int shown;
    };
    const Case cases[] = {
        {"below one star", starScore(1) - 60, 0, 0},
        {"two stars", starScore(2), 0, 2},
        {"three stars", starScore(3) + 600, 0, 3},
        {"one star after a three-star game", starScore(1), 3, 1},
    };
    engine::Layer* parent = engine::Layer::create();
    for (const Case& c : cases) {
        gm().setLevelScore(kLevel, c.score);
        gm().setLevelStar(kLevel, c.storedStars);
        auto* p = dynamic_cast<GamePassOKLayer*>(
            ModalPanel::panelIn(GamePassOKLayer::scene(parent, kLevel)));
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(pictures(p, "images/dxx2.png").size(), static_cast<size_t>(c.shown)) << c.name;
        EXPECT_EQ(pictures(p, "images/dxx1.png").size(), static_cast<size_t>(3 - c.shown))
            << c.name;
        EXPECT_EQ(p->scoreLabel()->getString(), std::to_string(c.score)) << c.name;
    }
}

TEST_F(GamePassOKTest, WinBringsThePanelOverTheBoardWithTheTouchOff) {
    ASSERT_TRUE(endLevel(kLevel, starScore(2)));
    step(1.f);
    EXPECT_EQ(panel<GamePassOKLayer>(GamePassOKLayer::kTag), nullptr)
        << "the passed picture shows first";
    GamePassOKLayer* p = waitForPanel<GamePassOKLayer>(GamePassOKLayer::kTag);
    ASSERT_NE(p, nullptr);
    engine::Node* container = p->getParent();
    EXPECT_EQ(container->getZOrder(), ModalPanel::kPanelZOrder);
    EXPECT_FLOAT_EQ(container->getPositionY(), -710.f);
    EXPECT_FALSE(layer_->isTouchEnabled());
    EXPECT_FALSE(menuEnabled());
    EXPECT_EQ(p->getLevel(), kLevel);
    EXPECT_EQ(pictures(p, "images/dxx2.png").size(), 2u);
    EXPECT_EQ(p->scoreLabel()->getString(), std::to_string(starScore(2)));
    EXPECT_EQ(gm().getLevelStar(kLevel), 2);
}

TEST_F(GamePassOKTest, CloseAndNextLeadToTheMap) {
    for (bool next : {false, true}) {
        ASSERT_TRUE(endLevel(kLevel, starScore(1)));
        GamePassOKLayer* p = waitForPanel<GamePassOKLayer>(GamePassOKLayer::kTag);
        ASSERT_NE(p, nullptr);
        press(next ? p->nextItem() : p->closeItem());
        EXPECT_TRUE(onMap()) << (next ? "next" : "close");
        step(kFrame);
    }
}

TEST_F(GamePassOKTest, ReplayTurnsTheBoardsTouchBackOnAndPlaysTheLevelAgain) {
    ASSERT_TRUE(endLevel(kLevel, starScore(3)));
    // The day's reward offer comes first after three stars; it gives way to the panel.
    ASSERT_NE(waitForPanel<RewardCoinLayer>(RewardCoinLayer::kTag), nullptr);
    press(panel<RewardCoinLayer>(RewardCoinLayer::kTag)->closeItem());
    GamePassOKLayer* p = waitForPanel<GamePassOKLayer>(GamePassOKLayer::kTag);
    ASSERT_NE(p, nullptr);
    // Three stars also bring the lottery over the panel; its exit gives the buttons back.
    ASSERT_EQ(ModalPanel::openPanels(layer_).size(), 2u);
    ASSERT_TRUE(handleBackKey());
    GameLayer* old = layer_;
    ASSERT_FALSE(old->isTouchEnabled());
    press(p->replayItem());
    EXPECT_TRUE(old->isTouchEnabled());
    GameLayer* again = boardOnScreen();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, old);
    EXPECT_EQ(again->getLevel(), kLevel);
    EXPECT_EQ(again->getCurScore(), 0);
    EXPECT_FALSE(again->isGameOver());
    step(kFrame);
}

// A weaker replay leaves the stored stars, which the map and the start panel show, alone.
TEST_F(GamePassOKTest, WeakerReplayKeepsTheStoredStars) {
    gm().setLevelStar(kLevel, 3);
    gm().setFinishedLevel(30);
    ASSERT_TRUE(endLevel(kLevel, starScore(1)));
    EXPECT_EQ(gm().getLevelStar(kLevel), 3);
    EXPECT_EQ(gm().getLevelScore(kLevel), starScore(1)) << "the score is the game's own";
    EXPECT_EQ(gm().getFinishedLevel(), 30);
    GamePassOKLayer* p = waitForPanel<GamePassOKLayer>(GamePassOKLayer::kTag);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pictures(p, "images/dxx2.png").size(), 1u);
    EXPECT_EQ(layer_->getEarnedStars(), 1);
}

}  // namespace
}  // namespace temko::testing
