// The side menu's calm-effects switch on the board: specials go off as a soft ring instead
// of bursts and beams, the hint glows instead of blinking, and the game's draws stay the
// same either way.
#include "engine/assets/particle_system.h"
#include "engine/core/clip_node.h"
#include "engine/platform/random.h"
#include "engine/ui/sprite.h"
#include "left_menu_harness.h"

namespace temko::testing {
namespace {

class CalmEffectsTest : public FrontEndTest {
  protected:
    struct Seen {
        int bursts = 0;  // particle effects of specials (beams and blasts)
        int rings = 0;   // calm rings
    };
    static Seen look(GameLayer* board) {
        Seen seen;
        for (engine::Node* child : board->getBoardPieces()->getChildren()) {
            const std::string what = child->describe();
            if (std::string(child->kind()) == "particles" &&
                (what.find("Line_") != std::string::npos ||
                 what.find("bomb_") != std::string::npos)) {
                ++seen.bursts;
            }
            if (what.find("images/tiletips.png") != std::string::npos) ++seen.rings;
        }
        return seen;
    }
    // Sets a row clearer, then a bomb, off in the middle of the board; returns what showed
    // and the next number the game's random source gives.
    Seen setOffSpecials(bool calm, long* nextDraw) {
        gm().setReducedFlashing(calm);
        director()->random().srand48(7);
        GameLayer* board = runStartedBoard(1);
        EXPECT_NE(board, nullptr);
        if (!board) return {};
        director()->random().srand48(11);
        board->createSpecialTile(4, 4, kCandyTileTypeXLine);
        board->cleanSpecialTile_kCandyTileTypeXLine({4, 4});
        board->createSpecialTile(4, 2, kCandyTileTypeSingleBomb);
        board->cleanSpecialTile_kCandyTileTypeSingleBomb({4, 2});
        step(0.1f);
        Seen seen = look(board);
        *nextDraw = director()->random().lrand48();
        return seen;
    }
};

TEST_F(CalmEffectsTest, SpecialsGoOffAsSoftRingsWithTheSameDraws) {
    long normalDraw = 0, calmDraw = 0;
    Seen normal = setOffSpecials(false, &normalDraw);
    EXPECT_GT(normal.bursts, 0) << "the beams and blasts of specials";
    EXPECT_EQ(normal.rings, 0);

    Seen calm = setOffSpecials(true, &calmDraw);
    EXPECT_EQ(calm.bursts, 0) << "no bursts or beams with calm effects";
    EXPECT_GT(calm.rings, 0);
    EXPECT_EQ(calmDraw, normalDraw) << "calm effects draw the same numbers";
}

TEST_F(CalmEffectsTest, TheHintGlowsWithoutGoingDark) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm);
        gm().setReducedFlashing(calm);
        GameLayer* board = runStartedBoard(1);
        ASSERT_NE(board, nullptr);
        board->createCandyTips({0, 0}, {1, 0}, {2, 0});
        engine::Sprite* tip = board->getHintSprite(0);
        ASSERT_NE(tip, nullptr);
        int darkest = 255, brightest = 0;
        for (int i = 0; i < 180; ++i) {
            step(kFrame);
            darkest = std::min<int>(darkest, tip->getOpacity());
            brightest = std::max<int>(brightest, tip->getOpacity());
        }
        if (calm) {
            EXPECT_GE(darkest, 90);
            EXPECT_LE(brightest, 200);
        } else {
            EXPECT_LT(darkest, 20) << "the plain hint blinks off";
            EXPECT_GT(brightest, 235);
        }
    }
}

}  // namespace
}  // namespace temko::testing
