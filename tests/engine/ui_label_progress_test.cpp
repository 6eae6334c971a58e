// Text labels and progress bars.
#include "engine/assets/texture_cache.h"
#include "engine/core/action.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"
#include "render_fixture.h"

using engine::Label;
using engine::ProgressBar;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

// Adds an ink count to the render fixture, so a test can tell that glyphs really reached the
// texture and not only that a label object exists.
class LabelTest : public rendertest::RenderTest {
  protected:
    // Pixels of the label's texture with any ink.
    static int inkedPixels(const Label* label) {
        const engine::Texture* t = label->getTexture();
        int n = 0;
        // A label may have no texture. The test of t in the loop condition then gives a count of 0
        // instead of a null dereference. The comparison adds 0 or 1 per pixel, so a faint edge
        // pixel counts as much as a solid one.
        for (int y = 0; t && y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x) n += t->pixel(x, y).a > 0;
        return n;
    }
};

TEST_F(LabelTest, FontsComeFromTheSystemFolder) {
    // Starts at -1, which is no valid face, so the check for 0 below proves that the call wrote
    // the index.
    int face = -1;
    const std::string arial = Label::fontFileFor("Arial", "123", &face);
    EXPECT_NE(arial.find("LiberationSans-Regular.ttf"), std::string::npos) << arial;
    EXPECT_EQ(face, 0);
    // Same family name, other characters: the file is chosen by the text as well as by the name. A
    // .ttc file holds several faces, so the index matters here, and face still holds 0 from the
    // first call unless this one sets it.
    const std::string chinese = Label::fontFileFor("Arial", "金币", &face);
    EXPECT_NE(chinese.find("NotoSansCJK"), std::string::npos) << chinese;
    EXPECT_NE(chinese.find(".ttc"), std::string::npos) << chinese;
    EXPECT_GT(face, 0);
}

TEST_F(LabelTest, TextRendersAndChangesSize) {
    Label* label = Label::create("1", "Arial", 30);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->describe(), "1");
    // The width of one digit is the yardstick. Six digits must come out more than three times as
    // wide, a loose bound that does not depend on exact glyph widths.
    const float narrow = label->getContentSize().width;
    EXPECT_GT(inkedPixels(label), 0);
    label->setString("123456");
    EXPECT_EQ(label->getString(), "123456");
    EXPECT_GT(label->getContentSize().width, narrow * 3);
    // About 30 points tall: the font size is in points, one point per pixel.
    EXPECT_NEAR(label->getContentSize().height, 34, 6);
    // An empty text shrinks to zero width, and the frame drawn afterwards holds no quad for it.
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0);
    scene->addChild(label);
    drawFrame();
    EXPECT_TRUE(recorder.quads().empty());
}

TEST_F(LabelTest, ChineseTextIsDrawn) {
    Label* label = Label::create("恭喜过关", "Arial", 24);
    ASSERT_NE(label, nullptr);
    // Four wide glyphs, each about a font size across, with ink (no empty boxes).
    EXPECT_GT(label->getContentSize().width, 4 * 20);
    // The bound is 160 inked pixels over the whole texture, an average of 40 for a glyph, not a
    // check of each one.
    EXPECT_GT(inkedPixels(label), 4 * 40);
    label->setColor({255, 0, 0});
    scene->addChild(label);
    drawFrame();
    // Four glyphs arrive as one quad, because the label draws its whole text as a single texture.
    // The tint set above travels with that quad, with alpha 255.
    ASSERT_EQ(recorder.quads().size(), 1u);
    EXPECT_EQ(recorder.quads()[0].color, (engine::Color4B{255, 0, 0, 255}));
}

TEST_F(LabelTest, LabelsShareOpenedFonts) {
    // The counts below are absolute, so they rely on the cache holding no font when the test
    // starts.
    engine::FontCache& fonts = director->textureCache().fonts();
    ASSERT_TRUE(Label::create("1", "Arial", 30) && Label::create("2", "Arial", 30));
    EXPECT_EQ(fonts.size(), 1u);
    // The size is part of what tells fonts apart: the same family at 20 points is a second entry,
    // while the two labels at 30 points shared one.
    Label* label = Label::create("3", "Arial", 20);
    EXPECT_EQ(fonts.size(), 2u);
    // The Chinese text needs another font file at 20 points, the third entry. Going back to a
    // digit finds the 20-point font already open, so the count stays at 3.
    label->setString("金币");
    label->setString("4");
    EXPECT_EQ(fonts.size(), 3u);
    // A font file the game names but does not have falls back to the metric-compatible one.
    ASSERT_NE(Label::create("5", "fonts/missing.ttf", 30), nullptr);
    EXPECT_EQ(fonts.size(), 3u);
}

TEST_F(LabelTest, MultipleLinesStackUp) {
    Label* one = Label::create("12", "Arial", 20);
    Label* two = Label::create("12\n34", "Arial", 20);
    ASSERT_TRUE(one && two);
    // Asks for 1.7 times and not 2, since any space added once per label would not double with the
    // number of lines.
    EXPECT_GT(two->getContentSize().height, one->getContentSize().height * 1.7f);
}

// A size or a text far beyond any screen's (a broken scene file) is refused with a line in the
// log before a picture is made for it; long texts of a real screen still draw.
TEST_F(LabelTest, LabelsTooLargeForAnyScreenAreRefused) {
    const std::string help = [] {
        std::string t;
        for (int i = 0; i < 40; ++i)
            t += "Swap two candies side by side to make a line of three.\n";
        return t;
    }();
    struct Case {
        const char* what;
        std::string text;
        float points;
        // 0 sets no wrap width, so the text breaks at its own newlines only.
        float wrapWidth;
        const char* logged;  // null: drawn
    };
    // The refused cases reach the limits in different ways. 600 points is over the font limit of
    // 512 whatever the text. The other two have allowed font sizes but make too large a picture,
    // one by its width and one by its height: at 80 points only a few letters fit in 300, so 5,000
    // of them need more than a thousand rows. The last two hold the limit off ordinary long texts.
    const Case cases[] = {
        {"a font size of 600 points", "1", 600.f, 0.f, "more than 512 points"},
        {"one line 20,000 letters long", std::string(20000, 'W'), 100.f, 0.f, "larger than"},
        {"wrapped into thousands of rows", std::string(5000, 'W'), 80.f, 300.f, "larger than"},
        {"forty lines of help, wrapped", help, 20.f, 400.f, nullptr},
        {"forty lines of help", help, 20.f, 0.f, nullptr},
    };
    for (const Case& c : cases) {
        // Cleared for each case, because two cases look for the same words and the count must be
        // exactly one for this label.
        logs.clear();
        Label* label = Label::create(c.text, "Arial", c.points, engine::Size(c.wrapWidth, 0.f),
                                     engine::TextHAlignment::Left);
        if (c.logged) {
            EXPECT_EQ(label, nullptr) << c.what;
            EXPECT_EQ(logsContaining(c.logged), 1) << c.what;
        } else {
            ASSERT_NE(label, nullptr) << c.what;
            EXPECT_GT(inkedPixels(label), 1000) << c.what;
        }
    }
    // A label given a size too large keeps the picture it had.
    Label* label = Label::create("42", "Arial", 30);
    ASSERT_NE(label, nullptr);
    // Comparing the pointers shows that the texture was kept, not rebuilt as an equal picture.
    const engine::Texture* before = label->getTexture();
    label->setFont("Arial", 4000.f);
    EXPECT_EQ(label->getTexture(), before);
    EXPECT_EQ(logsContaining("more than 512 points"), 1);
}

class ProgressBarTest : public rendertest::RenderTest {
  protected:
    ProgressBar* makeBar() {
        // The 20 x 20 green picture, shown through its rectangle (0, 0, 20, 10).
        Sprite* sprite = Sprite::create("images/green.png", Rect(0, 0, 20, 10));
        ProgressBar* bar = ProgressBar::create(sprite);
        // With the anchor at the bottom left and no position set, the recorded corners can be
        // compared directly with coordinates in the bar's own space.
        bar->setAnchorPoint(Vec2(0, 0));
        scene->addChild(bar);
        return bar;
    }
};

TEST_F(ProgressBarTest, PercentageDrawsThePartOfTheSprite) {
    struct Case {
        const char* what;
        // The midpoint is the place the bar grows from, as a fraction of its size. The rate picks
        // the axis that follows the percentage: {1, 0} changes the width and {0, 1} the height.
        Vec2 midpoint, rate;
        float percent;
        bool drawn;
        Rect source;  // texture pixels, from the top left
        Vec2 bl, tr;  // drawn corners in the bar's space
    };
    // Source y counts down from the top while the drawn corners count up from the bottom. For
    // "bottom up", 30% of 10 is 3 rows: source y is 10 - 3 = 7, drawn from y 0 to 3. For "from the
    // middle", 50% of 20 is 10 pixels, 5 on either side of x 10, so 5 to 15.
    const Case cases[] = {
        {"empty", {0, 0}, {1, 0}, 0, false, {}, {}, {}},
        {"left quarter", {0, 0}, {1, 0}, 25, true, {0, 0, 5, 10}, {0, 0}, {5, 10}},
        {"full", {0, 0}, {1, 0}, 100, true, {0, 0, 20, 10}, {0, 0}, {20, 10}},
        {"from the right", {1, 0}, {1, 0}, 25, true, {15, 0, 5, 10}, {15, 0}, {20, 10}},
        {"from the middle", {0.5f, 0}, {1, 0}, 50, true, {5, 0, 10, 10}, {5, 0}, {15, 10}},
        {"bottom up", {0, 0}, {0, 1}, 30, true, {0, 7, 20, 3}, {0, 0}, {20, 3}},
        {"above 100 counts as full", {0, 0}, {1, 0}, 150, true, {0, 0, 20, 10}, {0, 0}, {20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the bar of the case before, which would otherwise add its own quad to the
        // frame.
        scene->removeAllChildren();
        ProgressBar* bar = makeBar();
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        drawFrame();
        ASSERT_EQ(recorder.quads().size(), c.drawn ? 1u : 0u);
        // The quad list is empty here, so indexing it below would be out of range.
        if (!c.drawn) continue;
        const auto& q = recorder.quads()[0];
        EXPECT_EQ(q.texture, root + "/images/green.png");
        EXPECT_NEAR(q.source.minX(), c.source.minX(), 1e-3);
        EXPECT_NEAR(q.source.minY(), c.source.minY(), 1e-3);
        EXPECT_NEAR(q.source.size.width, c.source.size.width, 1e-3);
        EXPECT_NEAR(q.source.size.height, c.source.size.height, 1e-3);
        // Corner 0 is the bottom left and corner 2 the top right; two opposite corners fix an
        // upright rectangle.
        EXPECT_NEAR(q.corners[0].x, c.bl.x, 1e-3);
        EXPECT_NEAR(q.corners[0].y, c.bl.y, 1e-3);
        EXPECT_NEAR(q.corners[2].x, c.tr.x, 1e-3);
        EXPECT_NEAR(q.corners[2].y, c.tr.y, 1e-3);
    }
}

TEST_F(ProgressBarTest, ProgressToDrivesThePercentage) {
    ProgressBar* bar = makeBar();
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->runAction(engine::ProgressTo::create(0.2f, 60));
    // Half of the 0.2 seconds gives half of the way from 0 to 60.
    director->step(0.1f);
    EXPECT_NEAR(bar->getPercentage(), 30, 1e-3);
    // Steps well past the end: 0.6 seconds in total is three times the duration, yet the value
    // stops at 60 and does not run on to 180.
    director->step(0.5f);
    EXPECT_NEAR(bar->getPercentage(), 60, 1e-3);
    EXPECT_EQ(bar->describe(), "images/green.png 60%");
    drawFrame();
    ASSERT_EQ(recorder.quads().size(), 1u);
    // The right edge stands at 60% of the 20 pixel width, which is 12.
    EXPECT_NEAR(recorder.quads()[0].corners[1].x, 12, 1e-3);
}

}  // namespace
