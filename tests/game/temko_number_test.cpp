/*
 * Checks TemkoNumber, a node that shows an integer as a row of digit sprites cut from one strip
 * picture. The fixture paints a one-colour strip into a fresh temporary directory and makes that
 * the director's resource root, so create() finds "digits.bmp" by bare name. All cells look alike,
 * so digits are told apart by the x of their source rectangle: with 10-pixel cells the digit 4
 * starts at 40. Some tests read the node's children directly, while others put the number in a
 * scene, step the director once per check and measure the quads that the null renderer recorded.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TemkoNumber.h"
#include "engine/core/director.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

// A strip of eleven 10 x 20 glyphs (0-9 and the minus sign) written as a picture file.
class TemkoNumberTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/candy-number-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        // 110 pixels is eleven cells of 10; the tests that pass other counts or widths rely on
        // this total.
        SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 110, 20, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(strip);
        SDL_FillRect(strip, nullptr, SDL_MapRGBA(strip->format, 200, 40, 40, 255));
        ASSERT_EQ(SDL_SaveBMP(strip, (dir_ + "/digits.bmp").c_str()), 0);
        SDL_FreeSurface(strip);
        // The reset comes before the root is set, so that the root belongs to the instance the
        // test goes on to use.
        engine::Director::resetInstance();
        engine::Director::getInstance()->setResourceRoot(dir_);
    }
    // The director is reset first, while the directory it was pointed at still exists.
    void TearDown() override {
        engine::Director::resetInstance();
        std::filesystem::remove_all(dir_);
    }

    // The glyph rectangle x of each digit sprite, left to right.
    static std::vector<float> glyphs(const TemkoNumber* number) {
        std::vector<float> xs;
        for (engine::Node* child : number->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // No cell starts at a negative x, so a child that is not a sprite shows up as -1 in
            // the comparison and does not crash the test.
            xs.push_back(sprite ? sprite->getTextureRect().origin.x : -1.f);
        }
        return xs;
    }

    std::string dir_;
};

TEST_F(TemkoNumberTest, DigitsAreCutFromTheStripAndLaidOutLeftToRight) {
    TemkoNumber* number = TemkoNumber::create("digits.bmp", 11, 10.f, 1204, 2.f, 0.5f);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->getText(), "1204");
    EXPECT_EQ(glyphs(number), (std::vector<float>{10.f, 20.f, 0.f, 40.f}));
    // The content size ignores the scale: four cells of 10 make 40 by 20, although the node is
    // scaled by 2 and 0.5.
    EXPECT_EQ(number->getContentSize(), engine::Size(40.f, 20.f));
    EXPECT_EQ(number->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(number->getScaleX(), 2.f);
    EXPECT_EQ(number->getScaleY(), 0.5f);
    auto* last = dynamic_cast<engine::Sprite*>(number->getChildren()[3]);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->getTextureRect().size, engine::Size(10.f, 20.f));
    // This is the middle of the fourth cell: 3 x 10 + 5 across and half of 20 up.
    EXPECT_EQ(last->getPosition(), engine::Vec2(35.f, 10.f));
}

TEST_F(TemkoNumberTest, SetValueRelaysTheRowAndTheContentSize) {
    // The last two flags align the row to the right, hence the anchor x of 1, and pad the number
    // to two digits.
    TemkoNumber* number = TemkoNumber::create("digits.bmp", 11, 10.f, 99, 1.f, 1.f, true, true);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->getAnchorPoint(), engine::Vec2(1.f, 0.5f));
    number->setValue(7);
    EXPECT_EQ(number->getText(), "07");
    EXPECT_EQ(number->getValue(), 7);
    number->setValue(-3);
    // The sign is not counted in the padding, so -3 becomes "-03"; the minus is glyph 10 and
    // starts at 100.
    EXPECT_EQ(number->getText(), "-03");
    EXPECT_EQ(glyphs(number), (std::vector<float>{100.f, 0.f, 30.f}));
    EXPECT_EQ(number->getContentSize(), engine::Size(30.f, 20.f));
    number->setValue(123456);
    // Padding sets a minimum only, and the sprites of the earlier, shorter values must not linger
    // among the six.
    EXPECT_EQ(number->getChildrenCount(), 6u);
}

TEST_F(TemkoNumberTest, WithoutAMinusGlyphNegativeValuesShowTheirMagnitude) {
    // Ten cells of 11 fill the 110 pixels, which leaves no eleventh cell for a sign; 4 and 5 then
    // start at 44 and 55.
    TemkoNumber* number = TemkoNumber::create("digits.bmp", 10, 11.f, -45);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->getText(), "45");
    EXPECT_EQ(glyphs(number), (std::vector<float>{44.f, 55.f}));
}

// What a frame draws of a number placed at (88, 744) with scale (1.5, 0.8): one quad per
// character, each a whole glyph cell, evenly spaced, the row on the node's anchor.
TEST_F(TemkoNumberTest, DrawnDigitsAreEvenlySpacedAndSitOnTheAnchorForAnyNumberOfDigits) {
    engine::NullRenderer renderer;
    engine::Director* d = engine::Director::getInstance();
    d->setRenderer(&renderer);
    struct Case {
        int value;
        bool alignRight;
        // Expected source x of each quad from left to right, so its length is also the expected
        // number of quads.
        std::vector<float> glyphX;
    };
    const Case cases[] = {
        {7, true, {70}},          {40, true, {40, 0}},   {10, true, {10, 0}},
        {105, true, {10, 0, 50}}, {-3, true, {100, 30}}, {123456, true, {10, 20, 30, 40, 50, 60}},
        {9, false, {90}},         {10, false, {10, 0}},  {600, false, {60, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.alignRight ? " right" : " centre"));
        engine::Scene* scene = engine::Scene::create();
        TemkoNumber* number =
            TemkoNumber::create("digits.bmp", 11, 10.f, c.value, 1.5f, 0.8f, c.alignRight);
        ASSERT_TRUE(number);
        number->setPosition(88.f, 744.f);
        scene->addChild(number);
        // Each case gets a scene of its own, so the quads read after the step belong to one number
        // alone.
        d->replaceScene(scene);
        d->step(1.f / 60.f);
        const auto& quads = renderer.quads();
        ASSERT_EQ(quads.size(), c.glyphX.size());
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const auto& q = quads[i];
            EXPECT_EQ(q.source.origin.x, c.glyphX[i]);
            EXPECT_EQ(q.source.size, engine::Size(10.f, 20.f));
            // 10 x 1.5 is 15 across and 20 x 0.8 is 16 up.
            EXPECT_FLOAT_EQ(q.corners[1].x - q.corners[0].x, 15.f) << "a whole cell wide";
            EXPECT_FLOAT_EQ(q.corners[3].y - q.corners[0].y, 16.f);
            EXPECT_FLOAT_EQ((q.corners[0].y + q.corners[3].y) / 2, 744.f);
            if (i > 0) {
                EXPECT_FLOAT_EQ(q.corners[0].x, quads[i - 1].corners[1].x) << "no gap";
            }
        }
        // For 105 aligned right the row is 3 x 15 = 45 wide and runs from 43 to 88; 600 centred
        // runs from 65.5 to 110.5.
        float left = quads.front().corners[0].x, right = quads.back().corners[1].x;
        if (c.alignRight) {
            EXPECT_FLOAT_EQ(right, 88.f);
        } else {
            EXPECT_FLOAT_EQ((left + right) / 2, 88.f);
        }
    }
    // The renderer lives on this stack frame, so it is detached from the director before the frame
    // ends.
    d->setRenderer(nullptr);
}

TEST_F(TemkoNumberTest, ACountdownKeepsItsRightEdgeAsItLosesADigit) {
    engine::NullRenderer renderer;
    engine::Director* d = engine::Director::getInstance();
    d->setRenderer(&renderer);
    engine::Scene* scene = engine::Scene::create();
    TemkoNumber* number = TemkoNumber::create("digits.bmp", 11, 10.f, 100, 2.f, 2.f, true);
    ASSERT_TRUE(number);
    number->setPosition(450.f, 760.f);
    scene->addChild(number);
    d->runWithScene(scene);
    // The steps to 99 and to 9 each drop a digit. At 20 pixels a character the left edge goes 390,
    // 410, 410, 430, 430, and 0 must still draw one digit.
    for (int value : {100, 99, 10, 9, 0}) {
        SCOPED_TRACE(value);
        number->setValue(value);
        d->step(1.f / 60.f);
        // back() and front() below need at least one quad.
        ASSERT_FALSE(renderer.quads().empty());
        EXPECT_FLOAT_EQ(renderer.quads().back().corners[1].x, 450.f);
        EXPECT_FLOAT_EQ(renderer.quads().front().corners[0].x,
                        450.f - 20.f * static_cast<float>(number->getText().size()));
    }
    d->setRenderer(nullptr);
}

TEST_F(TemkoNumberTest, UnreadablePictureOrGlyphsWiderThanTheStripAreRefused) {
    EXPECT_EQ(TemkoNumber::create("missing.png", 10, 10.f, 1), nullptr);
    EXPECT_EQ(TemkoNumber::create("digits.bmp", 12, 10.f, 1), nullptr);  // 120 px of glyphs on 110
    EXPECT_EQ(TemkoNumber::create("digits.bmp", 9, 10.f, 1), nullptr);   // not all ten digits
    // A zero width would pass a check of the total alone, since 10 x 0 fits into 110.
    EXPECT_EQ(TemkoNumber::create("digits.bmp", 10, 0.f, 1), nullptr);
}

}  // namespace
}  // namespace temko
