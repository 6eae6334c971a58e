// What a frame would draw, through the recording renderer: order, pictures,
// source rectangles, cascaded opacity and corners.
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_batch_node.h"
#include "render_fixture.h"

using engine::NullRenderer;
using engine::Quad;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

// The fixture installs recorder as the director's renderer, so each test builds a scene, draws a
// frame and reads back the quads that frame left there.
class NullRendererTest : public rendertest::RenderTest {
  protected:
    // The recorder reports a picture by its path under the resource root, so expected names need
    // the scratch folder in front.
    std::string name(const char* file) { return root + "/" + file; }
};

// Children are added as front, middle, back, but their z orders are 2, 0 and -1, so the recorded
// order can only match if drawing sorts by z order and not by insertion.
TEST_F(NullRendererTest, RecordsQuadsInDrawOrderAndClearsBetweenFrames) {
    Sprite* back = Sprite::create("images/red.png");
    Sprite* middle = Sprite::create("images/green.png", Rect(2, 4, 6, 8));
    Sprite* front = Sprite::create("images/blue.png");
    Sprite* hidden = Sprite::create("images/white.png");
    Sprite* child = Sprite::create("images/white.png");
    // create returns null when a picture can't be loaded, so this stops the test before any of the
    // pointers is used.
    ASSERT_TRUE(back && middle && front && hidden && child);
    scene->addChild(front, 2);
    scene->addChild(middle, 0);
    scene->addChild(back, -1);
    scene->addChild(hidden, 0);
    // An invisible sprite must record no quad at all, which is why five sprites give four quads
    // below.
    hidden->setVisible(false);
    front->setOpacity(128);
    front->addChild(child);  // drawn after its parent, faded with it
    // Opacity multiplies down the tree: 128 of 255 under a parent at 128 of 255 gives 128 * 128 /
    // 255, about 64, the value expected of the last quad.
    child->setOpacity(128);

    drawFrame();
    ASSERT_EQ(recorder.quads().size(), 4u);
    EXPECT_EQ(recorder.textureOrder(),
              (std::vector<std::string>{name("images/red.png"), name("images/green.png"),
                                        name("images/blue.png"), name("images/white.png")}));
    const auto& q = recorder.quads();
    EXPECT_EQ(q[0].source, Rect(0, 0, 10, 10));
    EXPECT_EQ(q[1].source, Rect(2, 4, 6, 8));
    EXPECT_EQ(q[0].opacity, 255);
    EXPECT_EQ(q[2].opacity, 128);
    EXPECT_EQ(q[3].opacity, 64);

    // drawFrame draws even though nothing changed. The list must hold 4 quads again, not 8, while
    // the frame count goes on to 2.
    drawFrame();
    EXPECT_EQ(recorder.quads().size(), 4u);
    EXPECT_EQ(recorder.framesBegun(), 2u);
}

// Corners belong to the picture, not the screen, so a flip shows up as exchanged corners: flipped
// left-right, the picture's bottom-left lands at x = 8. With the centre anchor at (100, 50), the 8
// x 4 picture starts at (100 - 4, 50 - 2) = (96, 48). The y axis points up, so a clockwise quarter
// turn takes the bottom-right corner from (8, 0) to (0, -8).
TEST_F(NullRendererTest, SpriteCornersFollowTheNodeTransform) {
    struct Case {
        const char* what;
        Vec2 position, anchor;
        float scaleX, scaleY, rotation;
        bool flipX, flipY;
        Vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left of the picture
    };
    // The blue picture is 8 x 4 points.
    const Case cases[] = {
        {"centre anchor",
         {100, 50},
         {0.5f, 0.5f},
         1,
         1,
         0,
         false,
         false,
         {{96, 48}, {104, 48}, {104, 52}, {96, 52}}},
        {"corner anchor, scaled",
         {10, 20},
         {0, 0},
         2,
         3,
         0,
         false,
         false,
         {{10, 20}, {26, 20}, {26, 32}, {10, 32}}},
        {"quarter turn clockwise",
         {0, 0},
         {0, 0},
         1,
         1,
         90,
         false,
         false,
         {{0, 0}, {0, -8}, {4, -8}, {4, 0}}},
        {"flipped left-right",
         {0, 0},
         {0, 0},
         1,
         1,
         0,
         true,
         false,
         {{8, 0}, {0, 0}, {0, 4}, {8, 4}}},
        {"flipped both ways",
         {0, 0},
         {0, 0},
         1,
         1,
         0,
         true,
         true,
         {{8, 4}, {0, 4}, {0, 0}, {8, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty scene, since the checks below expect exactly one quad and read
        // it at index 0.
        scene->removeAllChildren();
        Sprite* s = Sprite::create("images/blue.png");
        s->setPosition(c.position);
        s->setAnchorPoint(c.anchor);
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.rotation);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        scene->addChild(s);
        drawFrame();
        ASSERT_EQ(recorder.quads().size(), 1u);
        // The corners are compared with a tolerance because a rotation in floating point need not
        // land on whole numbers.
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(recorder.quads()[0].corners[i].x, c.corners[i].x, 1e-3) << i;
            EXPECT_NEAR(recorder.quads()[0].corners[i].y, c.corners[i].y, 1e-3) << i;
        }
    }
}

TEST_F(NullRendererTest, TextureAndRectangleCanChangeLater) {
    Sprite* s = Sprite::create("images/red.png");
    scene->addChild(s);
    // Changing the picture also resizes the node, from 10 x 10 to the whole 8 x 4 of the new one;
    // the rectangle set next narrows it to 4 x 4.
    ASSERT_TRUE(s->setTexture("images/blue.png"));
    EXPECT_EQ(s->getContentSize(), engine::Size(8, 4));
    s->setTextureRect(Rect(4, 0, 4, 4));
    EXPECT_EQ(s->getContentSize(), engine::Size(4, 4));
    // A missing picture keeps the old one.
    EXPECT_FALSE(s->setTexture("images/nothing.png"));
    // Drawn after the failed setTexture, so this frame shows that both the earlier picture and its
    // rectangle survived.
    drawFrame();
    ASSERT_EQ(recorder.quads().size(), 1u);
    EXPECT_EQ(recorder.quads()[0].texture, name("images/blue.png"));
    EXPECT_EQ(recorder.quads()[0].source, Rect(4, 0, 4, 4));
    // describe gives the path as it was passed in, without the resource root that the recorded
    // texture name carries.
    EXPECT_EQ(s->describe(), "images/blue.png");
    // The colour has three components; the quad's alpha stays 255 because opacity is recorded in a
    // field of its own.
    s->setColor({10, 20, 30});
    drawFrame();
    EXPECT_EQ(recorder.quads()[0].color, (engine::Color4B{10, 20, 30, 255}));
}

// Digit strips: a batch node holds the picture, sprites cut their glyphs out of its texture.
TEST_F(NullRendererTest, BatchNodeLendsItsTextureToGlyphSprites) {
    engine::SpriteBatchNode* strip = engine::SpriteBatchNode::create("images/split.png");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->describe(), "images/split.png");
    scene->addChild(strip);
    for (int digit = 0; digit < 2; ++digit) {
        // Digit 1 takes the rectangle starting at x = 4, the right half of the 8 x 4 picture.
        Sprite* glyph = Sprite::createWithTexture(strip->getTexture(), Rect(4.f * digit, 0, 4, 4));
        glyph->setPosition(10.f * digit, 0);
        // The glyphs are children of the scene, not of the strip; they share only its texture.
        scene->addChild(glyph, 1);
    }
    drawFrame();
    ASSERT_EQ(recorder.quads().size(), 2u);  // the holder itself draws nothing
    // Glyphs of equal z order are drawn in the order they were added, so index 1 is digit 1.
    EXPECT_EQ(recorder.quads()[1].source, Rect(4, 0, 4, 4));
    EXPECT_EQ(engine::SpriteBatchNode::create("images/none.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

// A still screen draws nothing: only real changes of these nodes ask for a frame.
TEST_F(NullRendererTest, OnlyChangesAskForANewFrame) {
    Sprite* s = Sprite::create("images/red.png");
    engine::Label* label = engine::Label::create("12", "Arial", 20);
    engine::ProgressBar* bar = engine::ProgressBar::create(Sprite::create("images/green.png"));
    ASSERT_TRUE(s && label && bar);
    scene->addChild(s);
    scene->addChild(label);
    scene->addChild(bar);
    const float dt = 1.f / 60.f;
    // Unlike drawFrame, step draws only when something has asked for a frame. This first step uses
    // up the request made by building the scene, so the count taken next is a settled baseline.
    director->step(dt);
    const unsigned drawn = recorder.framesBegun();
    director->step(dt);
    EXPECT_EQ(recorder.framesBegun(), drawn) << "a still screen was drawn again";

    struct Change {
        const char* what;
        std::function<void()> apply;
        bool redraws;
    };
    // The order matters, as every change acts on the state the earlier ones left. The first three
    // repeat the starting values (text 12, 0 percent, not flipped), so they must come before the
    // entries that alter them.
    const Change changes[] = {
        {"same label text", [&] { label->setString("12"); }, false},
        {"same percentage", [&] { bar->setPercentage(0); }, false},
        {"same flip", [&] { s->setFlipX(false); }, false},
        {"new label text", [&] { label->setString("13"); }, true},
        {"new percentage", [&] { bar->setPercentage(40); }, true},
        {"flip", [&] { s->setFlipX(true); }, true},
        {"texture rectangle", [&] { s->setTextureRect(Rect(0, 0, 5, 5)); }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // The count is taken anew for each change, so a frame drawn for one entry isn't charged to
        // the next.
        const unsigned before = recorder.framesBegun();
        c.apply();
        director->step(dt);
        EXPECT_EQ(recorder.framesBegun(), before + (c.redraws ? 1 : 0));
    }
}

}  // namespace
