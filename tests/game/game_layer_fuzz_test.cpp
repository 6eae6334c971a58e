// Random play at random moments (also while the board is still moving, during the
// start notice and with boosters) must leave a consistent board: every board cell
// holds a candy whose one sprite rests on it, holes stay empty, no sprite is lost.
#include <random>

#include "GameManager.h"
#include "engine/core/clip_node.h"
#include "game/game_layer_harness.h"

namespace temko::testing {
namespace {

class GameLayerFuzzTest : public GameLayerTest {
  protected:
    // Counts from the node tree, not from the grid, so a candy sprite that the grid has lost track
    // of still shows up. Other pieces share the same parent and are told apart by texture.
    int candySpritesOnBoard() const {
        int n = 0;
        for (engine::Node* child : layer_->getBoardPieces()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite || !sprite->getTexture()) continue;
            std::string name = engine::Sprite::contentName(sprite->getTexture());
            if (name == "map/candy.png" || name == "map/candy_bomb.png") ++n;
        }
        return n;
    }

    // Meant for a board at rest, since positions are compared exactly.
    void expectConsistentBoard() {
        int cells = 0;
        for (int x = 0; x < 9; ++x) {
            for (int y = 0; y < 9; ++y) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                if (layer_->getCellMask()[x][y] == 0) {
                    EXPECT_EQ(gid(x, y), 0);
                    EXPECT_EQ(layer_->getCandySprite(x, y), nullptr);
                    continue;
                }
                ++cells;
                EXPECT_TRUE(board::isCandyGid(gid(x, y), kTestFirstGid)) << gid(x, y);
                engine::Sprite* sprite = layer_->getCandySprite(x, y);
                ASSERT_NE(sprite, nullptr);
                EXPECT_EQ(sprite->getParent(), layer_->getBoardPieces());
                EXPECT_EQ(sprite->getPosition(), layer_->getTilePoint(x, y));
            }
        }
        // The loop proves that each cell has its sprite; this total proves that none is left over.
        // With the seven holes used below, 81 - 7 = 74 sprites are expected.
        EXPECT_EQ(candySpritesOnBoard(), cells);
    }
};

TEST_F(GameLayerFuzzTest, RandomTouchesAtRandomMomentsKeepTheBoardConsistent) {
    auto rows = stillRows();
    rows[0] = "..cdefa..";
    rows[4] = "abcd.fabc";
    rows[8] = ".bcdefab.";
    for (unsigned seed = 40; seed < 50; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The framework sets the fixture up once per test, so each seed replaces it by hand. The
        // last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // The engine's generator and the touch generator below both start from the seed, so a
        // failing seed can be replayed.
        engine::Director::getInstance()->random().srand48(seed);
        GameManager::getInstance()->setItemNum(1002, 3);
        GameManager::getInstance()->setItemNum(1003, 3);
        GameManager::getInstance()->setItemNum(1005, 1);
        ASSERT_TRUE(open(seed % 2 ? 23 : 25, rows));
        std::mt19937 rng(seed);
        auto& touches = engine::Director::getInstance()->touchDispatcher();
        for (int i = 0; i < 150 && !layer_->isGameOver(); ++i) {
            TilePostion a{static_cast<int>(rng() % 9), static_cast<int>(rng() % 9)};
            TilePostion b = a;
            (rng() % 2 ? b.x : b.y) += rng() % 2 ? 1 : -1;
            // From (0, 3) a step left gives (-1, 3); such a draw uses up one of the 150 tries
            // without advancing time.
            if (!board::isInMap(b)) continue;
            // Three draws in twelve go to the two boosters and a plain tap, the other nine to
            // swaps.
            switch (rng() % 12) {
                case 0:
                    layer_->menuMenu_shuazi_Callback(nullptr);
                    break;
                case 1:
                    layer_->menuMenu_jiandao_Callback(nullptr);
                    break;
                case 2:
                    touches.dispatchBegan(0, centreOf(a));
                    touches.dispatchEnded(0, centreOf(a));
                    break;
                default:
                    drag(a, b);
                    break;
            }
            // Waits 0 to 39 frames, at most 0.65 s. A bomb's second blast comes 1.1 s after its
            // line, so touches do land in the middle of a cascade.
            step(static_cast<float>(rng() % 40) / 60.f);
        }
        stepUntil([&] { return layer_->isGameOver() || layer_->isBoardSettled(); }, 60.f);
        // Game over can end the wait above before the board has settled, so the remaining movement
        // gets time to finish.
        step(3.f);
        EXPECT_GT(layer_->getCurScore(), 0) << "some swaps were played";
        expectConsistentBoard();
    }
}

}  // namespace
}  // namespace temko::testing
