// The board's heads-up pictures: the score bar's stars, the passed banner shows the stars the
// game earned, and the time left keeps its right edge as it counts down.
#include <string>

#include "GameLayer.h"
#include "GameManager.h"
#include "Layout.h"
#include "LevelTables.h"
#include "TemkoNumber.h"
#include "engine/ui/label.h"
#include "game/game_layer_harness.h"

namespace temko::testing {
namespace {

class GameLayerHudTest : public GameLayerTest {
  protected:
    // The layer's child showing `picture`, or null.
    engine::Sprite* childShowing(const std::string& picture) const {
        for (engine::Node* child : layer_->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && engine::Sprite::contentName(sprite->getTexture()) == picture) {
                return sprite;
            }
        }
        return nullptr;
    }
    // Ends a moves level with `points` scored.
    void finishWith(int points) {
        layer_->updateCurScore(points);
        layer_->updateLastCanMoveCount_Step(-layer_->getLastCanMoveCount());
        layer_->checkGameOver();
    }
};

// On every level the bar's stars stand at their scores' share of its 280 points, unless
// that would lay one 28-point star over the next: then the nearer ones move left.
TEST(GameLayerStarMarks, StarsStandAtTheirScoresWithoutCovering) {
    constexpr float kWidth = 28.f;
    int moved = 0;
    for (int level = 1; level <= 100; ++level) {
        SCOPED_TRACE(level);
        const std::array<int, 3> scores = level_tables::starScores(level);
        const std::array<float, 3> marks = GameLayer::starMarks(scores);
        EXPECT_FLOAT_EQ(marks[2], 280.f);
        for (int i = 0; i < 2; ++i) EXPECT_GE(marks[i + 1] - marks[i], kWidth - 0.001f);
        const float share1 = 280.f * static_cast<float>(scores[1]) / static_cast<float>(scores[2]);
        const float share0 = 280.f * static_cast<float>(scores[0]) / static_cast<float>(scores[2]);
        if (280.f - share1 >= kWidth && share1 - share0 >= kWidth) {
            EXPECT_FLOAT_EQ(marks[1], share1);
            EXPECT_FLOAT_EQ(marks[0], share0);
        } else {
            ++moved;
        }
    }
    EXPECT_GT(moved, 0) << "some levels' scores lie closer than a star";
}

TEST_F(GameLayerHudTest, ThePassedBannerShowsTheStarsTheScoreEarned) {
    // Scores at and between the level's star scores, as fractions of them.
    struct Case {
        int star;        // the star score the points are measured from (0-2)
        float fraction;  // points = fraction x that score
        int stars;       // gold stars on the banner
    };
    for (const Case& c :
         {Case{0, 1.f, 1}, Case{1, 0.99f, 1}, Case{1, 1.f, 2}, Case{2, 1.f, 3}, Case{2, 3.f, 3}}) {
        SCOPED_TRACE(std::to_string(c.star) + " x " + std::to_string(c.fraction));
        ASSERT_TRUE(openStarted(1, stillRows()));
        ASSERT_EQ(layer_->getLevelKind(), 1);
        finishWith(static_cast<int>(c.fraction * layer_->getStarScores()[c.star]));
        step(0.5f);
        engine::Sprite* banner = childShowing("images/levelcomplete.png");
        ASSERT_NE(banner, nullptr);
        int gold = 0;
        float lastX = -1.f;
        for (engine::Node* star : banner->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(star);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(engine::Sprite::contentName(sprite->getTexture()), "images/dxx2.png");
            // Left to right across the banner, in its upper half.
            EXPECT_GT(star->getPositionX(), lastX);
            EXPECT_LT(star->getPositionX(), banner->getContentSize().width);
            EXPECT_GT(star->getPositionY(), banner->getContentSize().height / 2);
            lastX = star->getPositionX();
            ++gold;
        }
        EXPECT_EQ(gold, c.stars);
        TearDown();
        SetUp();
    }
}

TEST_F(GameLayerHudTest, TheTimeLeftKeepsItsRightEdgeAsItLosesADigit) {
    ASSERT_TRUE(openStarted(21, stillRows()));  // a 60-second level
    auto rightEdge = [&]() -> float {
        for (engine::Node* child : layer_->getChildren()) {
            for (engine::Node* shown : child->getChildren()) {
                if (auto* number = dynamic_cast<TemkoNumber*>(shown)) {
                    engine::Size size = number->getContentSize();
                    return number->convertToWorldSpace({size.width, size.height / 2}).x;
                }
            }
        }
        return -1.f;
    };
    EXPECT_FLOAT_EQ(rightEdge(), 88.f);
    stepUntil([&] { return layer_->getLastCanMoveCount() == 9; }, 60.f);
    EXPECT_FLOAT_EQ(rightEdge(), 88.f);
}

// A booster count stays inside its 36-point badge however many the player has bought, also
// when it grows while the level is played.
TEST_F(GameLayerHudTest, BoosterCountsStayInsideTheirBadges) {
    GameManager* gm = GameManager::getInstance();
    gm->setItemNum(kItemJiawubu, 3);
    gm->setItemNum(kItemShuazi, 12345);
    ASSERT_TRUE(openStarted(1, stillRows()));
    auto shownWidth = [&](const std::string& text) {
        for (engine::Node* child : layer_->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (label && label->getString() == text)
                return label->getContentSize().width * label->getScaleX();
        }
        return -1.f;
    };
    const float scale = Layout::frameScale().x;
    EXPECT_GT(shownWidth("3"), 0.f);
    EXPECT_LE(shownWidth("12345"), 32.f * scale + 0.01f);
    EXPECT_GT(shownWidth("12345"), 0.f);
    gm->setItemNum(kItemJiawubu, 999999999);
    step(1.1f);
    EXPECT_GT(shownWidth("999999999"), 0.f);
    EXPECT_LE(shownWidth("999999999"), 32.f * scale + 0.01f);
}

}  // namespace
}  // namespace temko::testing
