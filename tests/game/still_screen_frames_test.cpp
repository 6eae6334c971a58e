// Screens that only wait ask for few frames: the board's hint fades in steps a tenth of a
// second long, and the map's start tip hops a few times and then rests, so the map at rest
// draws nothing.
#include <set>

#include "engine/ui/sprite.h"
#include "left_menu_harness.h"

namespace temko::testing {
namespace {

class StillScreenFramesTest : public FrontEndTest {
  protected:
    unsigned drawn() const { return renderer_.framesEnded(); }
};

TEST_F(StillScreenFramesTest, TheHintAsksForTenFramesASecondAndStillFades) {
    struct Case {
        bool calm;
        int darkest, brightest;  // the opacities the ring reaches
    };
    for (const Case& c : {Case{false, 0, 255}, Case{true, 90, 200}}) {
        SCOPED_TRACE(c.calm);
        gm().setReducedFlashing(c.calm);
        GameLayer* board = runStartedBoard(1);
        ASSERT_NE(board, nullptr);
        board->createCandyTips({0, 0}, {1, 0}, {2, 0});
        engine::Sprite* tip = board->getHintSprite(0);
        ASSERT_NE(tip, nullptr);
        step(0.5f);
        const unsigned before = drawn();
        std::set<int> seen;
        for (int i = 0; i < 5 * 60; ++i) {  // five seconds: two of the calm glow's cycles
            step(kFrame);
            seen.insert(tip->getOpacity());
        }
        const unsigned frames = drawn() - before;
        EXPECT_GE(frames, 45u) << "the ring keeps changing";
        EXPECT_LE(frames, 52u) << "ten frames a second, not one every step";
        EXPECT_GE(seen.size(), 5u) << "a fade through several steps, not on and off";
        EXPECT_EQ(*seen.begin(), c.darkest);
        EXPECT_EQ(*seen.rbegin(), c.brightest);
    }
}

TEST_F(StillScreenFramesTest, TheMapAtRestDrawsNothingOnceTheStartTipHasHopped) {
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    finishWalk();
    MapSprite* map = screen->getWorldMap();
    ASSERT_NE(map, nullptr);
    engine::Node* tip = map->getStartTip();
    ASSERT_NE(tip, nullptr);
    const engine::Vec2 rest = tip->getPosition();
    unsigned before = drawn();
    float highest = rest.y;
    for (int i = 0; i < 60; ++i) {
        step(kFrame);
        highest = std::max(highest, tip->getPositionY());
    }
    EXPECT_GT(drawn(), before) << "the tip hops when it comes";
    EXPECT_GT(highest, rest.y + 2.f);
    step(4.f);
    before = drawn();
    step(3.f);
    EXPECT_EQ(drawn(), before) << "a map at rest draws no frame";
    EXPECT_EQ(map->getStartTip(), tip) << "the tip still points at the level";
    EXPECT_EQ(tip->getPosition(), rest) << "and rests where it hopped from";
}

}  // namespace
}  // namespace temko::testing
