// The board's moving pieces stay inside the board: mid-cascade, with a column
// clearer's beam going off and new candies still falling in from above, nothing
// of theirs shows over the score bar, the booster bar or beside the board.
#include <memory>
#include <string>

#include "engine/assets/particle_system.h"
#include "engine/core/clip_node.h"
#include "engine/render/null_renderer.h"
#include "engine/render/offscreen_renderer.h"
#include "game/game_layer_harness.h"

namespace temko::testing {
namespace {

class GameLayerClipTest : public GameLayerTest {
  protected:
    // A rectangle of frame pixels (y down).
    struct Area {
        int left, top, right, bottom;
        bool contains(int x, int y) const {
            return x >= left && x < right && y >= top && y < bottom;
        }
        int size() const { return (right - left) * (bottom - top); }
    };
    // The full board's cells, from the cells' own positions.
    Area boardPixels() const {
        const engine::Vec2 topLeft = layer_->getTilePoint(0, 0);
        const engine::Vec2 bottomRight = layer_->getTilePoint(8, 8);
        return {static_cast<int>(topLeft.x), static_cast<int>(800.f - topLeft.y - 50.f * scaleY()),
                static_cast<int>(bottomRight.x + 50.f * scaleX()),
                static_cast<int>(800.f - bottomRight.y)};
    }
    std::unique_ptr<engine::OffscreenRenderer> draw() {
        auto frame = engine::OffscreenRenderer::create(engine::Size(480, 800));
        engine::Director::getInstance()->setRenderer(frame.get());
        engine::Director::getInstance()->drawScene();
        engine::Director::getInstance()->setRenderer(nullptr);
        return frame;
    }
    // Draws the frame with and without the board's pieces: the two may differ only on the
    // board. Returns how many pixels of the board the pieces changed.
    int expectPiecesOnlyOnTheBoard() {
        const Area board = boardPixels();
        auto withPieces = draw();
        layer_->getBoardPieces()->setVisible(false);
        auto withoutPieces = draw();
        layer_->getBoardPieces()->setVisible(true);
        int insideBoard = 0, outsideBoard = 0;
        for (int y = 0; y < 800; ++y) {
            for (int x = 0; x < 480; ++x) {
                if (withPieces->pixel(x, y) == withoutPieces->pixel(x, y)) continue;
                if (board.contains(x, y)) {
                    ++insideBoard;
                } else if (++outsideBoard <= 3) {
                    ADD_FAILURE() << "a board piece shows at " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(outsideBoard, 0);
        return insideBoard;
    }
    // A particle system with live particles among the board's pieces, from a file naming `part`.
    bool effectRunning(const std::string& part) const {
        for (engine::Node* child : layer_->getBoardPieces()->getChildren()) {
            auto* p = dynamic_cast<engine::ParticleSystem*>(child);
            if (p && p->getParticleCount() > 0 && p->describe().find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(GameLayerClipTest, FallingCandiesAndBeamsDrawNothingOutsideTheBoard) {
    auto rows = stillRows();
    rows[5] = "gafabcdef";  // a column clearer at (0, 5)
    rows[6] = "abadefabc";
    ASSERT_TRUE(openStarted(25, rows));
    const Area board = boardPixels();
    ASSERT_GT(board.top, 0);
    ASSERT_LT(board.bottom, 800);

    drag({2, 6}, {2, 5});  // row 5 lines up three; the clearer takes column 0 with it
    // The clearer's beam runs the length of the column, past both ends of the board.
    stepUntil([&] { return effectRunning("yLine"); }, 1.f);
    {
        SCOPED_TRACE("beam");
        expectPiecesOnlyOnTheBoard();
    }

    // New candies start above the board: wait for one that is still mostly above it.
    const float boardTop = layer_->getTilePoint(0, 0).y + 50.f * scaleY();
    auto candyAboveTheBoard = [&] {
        for (int x = 0; x < 9; ++x) {
            engine::Sprite* s = layer_->getCandySprite(x, 0);
            if (s && s->getNumberOfRunningActions() > 0 && s->getPositionY() > boardTop - 20.f) {
                return true;
            }
        }
        return false;
    };
    stepUntil(candyAboveTheBoard, 2.f);
    SCOPED_TRACE("mid-fall");
    // The pieces were drawn at all: most of the board is candies.
    EXPECT_GT(expectPiecesOnlyOnTheBoard(), board.size() / 2);
}

// Candies draw under the board's clip, the full board's cells; the start notice that slides
// in from the top edge draws over everything, unclipped.
TEST_F(GameLayerClipTest, CandiesAreClippedToTheBoardAndTheStartNoticeIsNot) {
    ASSERT_TRUE(open(25, stillRows()));
    step(0.2f);
    engine::NullRenderer recorder;
    engine::Director::getInstance()->setRenderer(&recorder);
    engine::Director::getInstance()->drawScene();
    engine::Director::getInstance()->setRenderer(nullptr);
    const engine::Vec2 bottomLeft = layer_->getTilePoint(0, 8);
    const engine::Vec2 topRight =
        layer_->getTilePoint(8, 0) + engine::Vec2(50.f * scaleX(), 50.f * scaleY());
    const engine::Rect board(bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x,
                             topRight.y - bottomLeft.y);
    int candies = 0, notices = 0;
    for (const auto& q : recorder.quads()) {
        if (q.texture.find("map/candy.png") != std::string::npos) {
            ++candies;
            EXPECT_TRUE(q.clipped);
            EXPECT_EQ(q.clip, board);
        } else if (q.texture.find("level_start_tip") != std::string::npos) {
            ++notices;
            EXPECT_FALSE(q.clipped);
        }
    }
    EXPECT_EQ(candies, 81);
    EXPECT_EQ(notices, 1);
}

}  // namespace
}  // namespace temko::testing
