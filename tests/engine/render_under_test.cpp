// What lies still under what moves is kept apart and copied back under the moving
// quads, and nothing is drawn under a picture's opaque inside: every frame must come out
// exactly as if it had been drawn whole, while what was kept changes, goes, is joined by
// new quads before it in the drawing order, or is covered by panels sliding over it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/offscreen_renderer.h"
#include "engine/ui/sprite.h"
#include "render_fixture.h"

using engine::BlendMode;
using engine::Color4B;
using engine::OffscreenRenderer;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kSide = 192;

class UnderTest : public rendertest::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        director->setFrameSize(Size(kSide, kSide));
        part = OffscreenRenderer::create(Size(kSide, kSide));
        whole = OffscreenRenderer::create(Size(kSide, kSide));
        whole->setIncremental(false);
        for (auto* r : {part.get(), whole.get()}) r->setClearColor({20, 20, 20, 255});
        // A panel picture: opaque inside a clear border two pixels wide.
        rendertest::writeFramedPicture(root + "/images/framed.png", 24, 2, {200, 100, 50, 255});
        // An opaque backdrop, a grid of see-through cells that straddle the canvas's tiles,
        // and pieces on the cells: the layers of a board.
        square(scene, "images/red.png", {0, 0}, kSide)->setZOrder(-2);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                cells.push_back(
                    square(scene, "images/halfgreen.png", {3.f + 31.f * x, 3.f + 31.f * y}, 29.f));
            }
        }
        const char* files[] = {"images/split.png", "images/white.png", "images/blue.png"};
        for (int i = 0; i < 12; ++i) {
            Sprite* s =
                square(scene, files[i % 3], {6.f + 31.f * (i % 6), 6.f + 62.f * (i / 6)}, 23.f);
            if (i % 3 == 1) s->setColor({90, 200, 255});
            if (i == 7) s->setBlendMode(BlendMode::Additive);
            pieces.push_back(s);
        }
    }
    void TearDown() override {
        director->setRenderer(&recorder);
        RenderTest::TearDown();
    }
    // Draws one frame both ways; false (with a failure) where they differ.
    bool frameMatches(int frameNo) {
        for (auto* r : {part.get(), whole.get()}) {
            director->setRenderer(r);
            director->drawScene();
        }
        return rendertest::samePixels(part->surface(), whole->surface(),
                                      "frame " + std::to_string(frameNo));
    }

    std::unique_ptr<OffscreenRenderer> part, whole;
    std::vector<Sprite*> cells, pieces;
};

TEST_F(UnderTest, FramesEqualThoseDrawnWholeWhateverHappensToWhatIsKept) {
    Sprite* panel = nullptr;
    Sprite* opaque = nullptr;
    struct Step {
        int from, to;  // frames
        const char* what;
        std::function<void(int)> act;  // given the frame number
    };
    const std::vector<Step> script = {
        {12, 40, "a piece falls over still cells and pieces",
         [&](int) { pieces[2]->setPosition(pieces[2]->getPosition() + Vec2(0.f, 3.f)); }},
        {20, 44, "a piece that lay still long enough to be kept starts to move",
         [&](int) { pieces[8]->setPosition(pieces[8]->getPosition() + Vec2(2.f, -1.f)); }},
        {46, 47, "a kept cell fades", [&](int) { cells[14]->setOpacity(100); }},
        {50, 51, "a kept piece goes", [&](int) { pieces[4]->setVisible(false); }},
        {52, 53, "a quad comes early in the drawing order",
         [&](int) {
             Sprite* s = square(scene, "images/white.png", {40, 100}, 30);
             s->setZOrder(-1);  // after the backdrop, before the cells
             s->setColor({255, 255, 0});
         }},
        {53, 70, "another piece moves over the new quad",
         [&](int f) {
             pieces[5]->setPosition({40.f + (f - 53) * 2.5f, 96.f});
         }},
        {80, 81, "a panel arrives over most of the frame",
         [&](int) {
             panel = square(scene, "images/white.png", {10, 200}, 172);
             panel->setOpacity(200);
         }},
        {81, 110, "the panel slides in by part pixels",
         [&](int f) {
             panel->setPosition({10.f, 200.f - (f - 80) * 6.3f});
         }},
        {110, 130, "pieces move under the panel",
         [&](int f) {
             pieces[0]->setPosition({6.f + (f - 110) * 1.5f, 6.f});
         }},
        {130, 131, "an opaque panel with a clear border arrives",
         [&](int) {
             opaque = square(scene, "images/framed.png", {-10, 150}, 150);
             opaque->setColor({255, 230, 230});
         }},
        {131, 150, "it slides by part pixels, mirrored, over pieces that move",
         [&](int f) {
             opaque->setFlipY(true);
             opaque->setPosition({-10.f + (f - 130) * 1.7f, 150.f - (f - 130) * 3.3f});
             pieces[1]->setPosition(pieces[1]->getPosition() + Vec2(1.f, 2.f));
         }},
    };
    long fromUnder = 0, fromUnderWithPanel = 0, covered = 0;
    for (int frameNo = 0; frameNo < 160; ++frameNo) {
        for (const Step& s : script) {
            if (frameNo >= s.from && frameNo < s.to) s.act(frameNo);
        }
        if (!frameMatches(frameNo)) {
            for (const Step& s : script) {
                if (frameNo >= s.from && frameNo < s.to + 10) ADD_FAILURE() << "while " << s.what;
            }
            return;
        }
        fromUnder += part->underPixelsLastFrame();
        if (frameNo > 90 && frameNo < 110) fromUnderWithPanel += part->underPixelsLastFrame();
        covered += part->coveredPixelsLastFrame();
    }
    // The frames must really have been drawn over what was kept, or nothing was compared.
    EXPECT_GT(fromUnder, 20000);
    EXPECT_GT(fromUnderWithPanel, 10000);
    EXPECT_GT(covered, 20000);
}

}  // namespace
