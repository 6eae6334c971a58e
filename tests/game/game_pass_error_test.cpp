// The failed panel: how a loss brings it in, close for a stamina unit, five more moves
// with and without item 1001, the grey buttons, and the skip offer over it.
#include "BuyItemLayer.h"
#include "GamePassErrorLayer.h"
#include "LevelTables.h"
#include "PassOneGameLayer.h"
#include "RewardCoinLayer.h"
#include "engine/ui/label.h"
#include "game/outcome_harness.h"

namespace temko::testing {
namespace {

constexpr int kMovesLevel = 23;
constexpr int kTimedLevel = 21;

class GamePassErrorTest : public OutcomeTest {
  protected:
    void SetUp() override {
        OutcomeTest::SetUp();
        // Today's reward offers are taken, so a loss goes straight to the failed panel.
        gm().setRewardCoin(RewardCoinLayer::kAfterThreeStars);
        gm().setRewardCoin(RewardCoinLayer::kAfterLoss);
    }
    // Loses `level` with 600 points and waits for the failed panel at rest.
    GamePassErrorLayer* lose(int level) {
        if (!endLevel(level, 600)) return nullptr;
        return waitForPanel<GamePassErrorLayer>(GamePassErrorLayer::kTag);
    }
};

TEST_F(GamePassErrorTest, LossBringsThePanelWithTheScoreAndTheTouchOff) {
    GamePassErrorLayer* p = lose(kMovesLevel);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->getParent()->getPositionY(), -710.f);
    EXPECT_EQ(p->scoreLabel()->getString(), "600");
    EXPECT_EQ(gm().getLevelScore(kMovesLevel), 600);
    EXPECT_FALSE(layer_->isTouchEnabled());
    EXPECT_FALSE(menuEnabled());
    EXPECT_EQ(pictures(p, "images/sb.png").size(), 1u);
}

TEST_F(GamePassErrorTest, CloseCostsOneStaminaUnitButNeverGoesBelowNone) {
    for (auto [before, after] : {std::pair{3, 2}, std::pair{0, 0}, std::pair{5, 4}}) {
        gm().setActorCurrentSM(before);
        GamePassErrorLayer* p = lose(kMovesLevel);
        ASSERT_NE(p, nullptr);
        press(p->closeItem());
        EXPECT_EQ(gm().getActorCurrentSM(), after) << before;
        EXPECT_TRUE(onMap()) << before;
        step(kFrame);
    }
}

TEST_F(GamePassErrorTest, ContinueGivesFiveMovesForOneItemAndPlayGoesOn) {
    gm().setItemNum(kItemJiawubu, 2);
    GamePassErrorLayer* p = lose(kMovesLevel);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(layer_->getLastCanMoveCount(), 0);
    press(p->continueItem());
    step(kFrame);
    EXPECT_EQ(layer_->getLastCanMoveCount(), 5);
    EXPECT_EQ(gm().getItemNum(kItemJiawubu), 1);
    EXPECT_EQ(layer_->getChildByTag(GamePassErrorLayer::kTag), nullptr);
    EXPECT_FALSE(layer_->isGameOver());
    EXPECT_EQ(layer_->getBusyState(), GameLayer::kIdle);
    EXPECT_TRUE(layer_->isTouchEnabled());
    EXPECT_TRUE(menuEnabled());
    EXPECT_NE(layer_->getMovesWarning(), nullptr) << "five moves left shows the warning";

    // The still board has no move: the no-move check comes back and re-rolls it, then a
    // swap uses one of the five moves.
    stepUntil([&] { return !layer_->checkAllTileCanMove().empty() && layer_->isBoardSettled(); },
              10.f);
    std::vector<TilePostion> cells = layer_->checkAllTileCanMove();
    ASSERT_FALSE(cells.empty());
    int swapsTried = 0;
    for (int dx = -1; dx <= 1 && layer_->getLastCanMoveCount() == 5; ++dx) {
        for (int dy = -1; dy <= 1 && layer_->getLastCanMoveCount() == 5; ++dy) {
            if ((dx == 0) == (dy == 0)) continue;
            for (const TilePostion& c : cells) {
                TilePostion n{c.x + dx, c.y + dy};
                if (!layer_->checkTileIsNotNull(n)) continue;
                drag(c, n);
                ++swapsTried;
                step(0.5f);
                stepUntil([&] { return layer_->isBoardSettled(); }, 10.f);
                if (layer_->getLastCanMoveCount() != 5) break;
            }
        }
    }
    EXPECT_EQ(layer_->getLastCanMoveCount(), 4) << swapsTried << " swaps tried";
}

TEST_F(GamePassErrorTest, ContinueWithoutTheItemTakesNothingAndKeepsThePanel) {
    GamePassErrorLayer* p = lose(kMovesLevel);
    ASSERT_NE(p, nullptr);
    press(p->continueItem());
    step(kFrame);
    EXPECT_EQ(panel<GamePassErrorLayer>(GamePassErrorLayer::kTag), p);
    EXPECT_EQ(layer_->getLastCanMoveCount(), 0);
    EXPECT_TRUE(layer_->isGameOver());
    EXPECT_EQ(gm().getItemNum(kItemJiawubu), 0);
    // The quick-buy panel comes, and the diamond panel it may open hides this panel's buttons:
    // they take no taps until the quick-buy panel has gone.
    auto* buy = waitForPanel<BuyItemLayer>(BuyItemLayer::kTag);
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(p->buttons()->isEnabled());
    buy->menuCloseCallback(nullptr);
    step(kFrame);
    EXPECT_EQ(layer_->getChildByTag(BuyItemLayer::kTag), nullptr);
    EXPECT_TRUE(p->buttons()->isEnabled());
}

// Continue is offered on moves levels only, the skip on levels 1-60; elsewhere the grey
// picture stands in the button's place with nothing to press.
TEST_F(GamePassErrorTest, GreyButtonsOnTimedLevelsAndPastLevelSixty) {
    struct Case {
        int level;
        bool canContinue, canSkip;
    };
    const Case cases[] = {{kMovesLevel, true, true}, {kTimedLevel, false, true}};
    for (const Case& c : cases) {
        GamePassErrorLayer* p = lose(c.level);
        ASSERT_NE(p, nullptr) << c.level;
        EXPECT_EQ(p->continueItem() != nullptr, c.canContinue) << c.level;
        EXPECT_EQ(pictures(p, "images/an_zlyc2.png").size(), c.canContinue ? 0u : 1u) << c.level;
        EXPECT_EQ(p->skipItem() != nullptr, c.canSkip) << c.level;
    }
    engine::Layer* parent = engine::Layer::create();
    for (auto [level, skippable] : {std::pair{60, true}, std::pair{61, false}}) {
        auto* p = dynamic_cast<GamePassErrorLayer*>(
            ModalPanel::panelIn(GamePassErrorLayer::scene(parent, level)));
        ASSERT_NE(p, nullptr) << level;
        EXPECT_EQ(p->skipItem() != nullptr, skippable) << level;
        EXPECT_EQ(pictures(p, "images/an_pass2.png").size(), skippable ? 0u : 1u) << level;
        EXPECT_EQ(p->continueItem() != nullptr, level_tables::kind(level) == kLevelKindMoves)
            << level;
    }
}

TEST_F(GamePassErrorTest, SkipOfferComesOverThePanelAndItsCloseGivesTheButtonsBack) {
    GamePassErrorLayer* failed = lose(kMovesLevel);
    ASSERT_NE(failed, nullptr);
    press(failed->skipItem());
    auto* offer = waitForPanel<PassOneGameLayer>(PassOneGameLayer::kTag);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getLevel(), kMovesLevel);
    EXPECT_FLOAT_EQ(offer->getParent()->getPositionY(), -180.f);
    EXPECT_FALSE(failed->buttons()->isEnabled()) << "nothing under the offer can be pressed";
    EXPECT_NE(offer->buyItem(), nullptr);

    press(offer->closeItem());
    step(kFrame);
    EXPECT_EQ(layer_->getChildByTag(PassOneGameLayer::kTag), nullptr);
    EXPECT_EQ(panel<GamePassErrorLayer>(GamePassErrorLayer::kTag), failed);
    EXPECT_TRUE(failed->buttons()->isEnabled());
}

// What a granted purchase of the skip does: the level counts as passed, then the map.
TEST_F(GamePassErrorTest, GrantedSkipRecordsTheLevelAsPassedAndLeadsToTheMap) {
    gm().setFinishedLevel(22);
    GamePassErrorLayer* failed = lose(kMovesLevel);
    ASSERT_NE(failed, nullptr);
    press(failed->skipItem());
    auto* offer = waitForPanel<PassOneGameLayer>(PassOneGameLayer::kTag);
    ASSERT_NE(offer, nullptr);
    offer->closeCallBack();
    EXPECT_EQ(gm().getFinishedLevel(), kMovesLevel);
    EXPECT_EQ(gm().getCurLevel(), kMovesLevel);
    EXPECT_TRUE(onMap());
    step(kFrame);
}

}  // namespace
}  // namespace temko::testing
