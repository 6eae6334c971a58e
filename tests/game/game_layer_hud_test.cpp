// The board's heads-up pictures: the passed banner shows the stars the game earned, and the
// time left keeps its right edge as it counts down.
#include <string>

#include "GameLayer.h"
#include "TemkoNumber.h"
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

}  // namespace
}  // namespace temko::testing
