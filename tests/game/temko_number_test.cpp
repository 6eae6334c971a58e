#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TemkoNumber.h"
#include "engine/core/director.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

// A strip of eleven 10 x 20 glyphs (0-9 and the minus sign) written as a picture file.
class TemkoNumberTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/candy-number-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 110, 20, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(strip);
        SDL_FillRect(strip, nullptr, SDL_MapRGBA(strip->format, 200, 40, 40, 255));
        ASSERT_EQ(SDL_SaveBMP(strip, (dir_ + "/digits.bmp").c_str()), 0);
        SDL_FreeSurface(strip);
        engine::Director::resetInstance();
        engine::Director::getInstance()->setResourceRoot(dir_);
    }
    void TearDown() override {
        engine::Director::resetInstance();
        std::filesystem::remove_all(dir_);
    }

    // The glyph rectangle x of each digit sprite, left to right.
    static std::vector<float> glyphs(const TemkoNumber* number) {
        std::vector<float> xs;
        for (engine::Node* child : number->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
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
    EXPECT_EQ(number->getContentSize(), engine::Size(40.f, 20.f));
    EXPECT_EQ(number->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(number->getScaleX(), 2.f);
    EXPECT_EQ(number->getScaleY(), 0.5f);
    auto* last = dynamic_cast<engine::Sprite*>(number->getChildren()[3]);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->getTextureRect().size, engine::Size(10.f, 20.f));
    EXPECT_EQ(last->getPosition(), engine::Vec2(35.f, 10.f));
}

TEST_F(TemkoNumberTest, SetValueRelaysTheRowAndTheContentSize) {
    TemkoNumber* number = TemkoNumber::create("digits.bmp", 11, 10.f, 99, 1.f, 1.f, true, true);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->getAnchorPoint(), engine::Vec2(1.f, 0.5f));
    number->setValue(7);
    EXPECT_EQ(number->getText(), "07");
    EXPECT_EQ(number->getValue(), 7);
    number->setValue(-3);
    EXPECT_EQ(number->getText(), "-03");
    EXPECT_EQ(glyphs(number), (std::vector<float>{100.f, 0.f, 30.f}));
    EXPECT_EQ(number->getContentSize(), engine::Size(30.f, 20.f));
    number->setValue(123456);
    EXPECT_EQ(number->getChildrenCount(), 6u);
}

TEST_F(TemkoNumberTest, WithoutAMinusGlyphNegativeValuesShowTheirMagnitude) {
    TemkoNumber* number = TemkoNumber::create("digits.bmp", 10, 11.f, -45);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->getText(), "45");
    EXPECT_EQ(glyphs(number), (std::vector<float>{44.f, 55.f}));
}

TEST_F(TemkoNumberTest, UnreadablePictureOrGlyphsWiderThanTheStripAreRefused) {
    EXPECT_EQ(TemkoNumber::create("missing.png", 10, 10.f, 1), nullptr);
    EXPECT_EQ(TemkoNumber::create("digits.bmp", 12, 10.f, 1), nullptr);  // 120 px of glyphs on 110
    EXPECT_EQ(TemkoNumber::create("digits.bmp", 9, 10.f, 1), nullptr);   // not all ten digits
    EXPECT_EQ(TemkoNumber::create("digits.bmp", 10, 0.f, 1), nullptr);
}

}  // namespace
}  // namespace temko
