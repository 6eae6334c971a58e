// The layout kit: the frame scale, where each kind of widget lands in its parent and
// what a missing picture does.
#include "Layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TemkoNumber.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

// Runs Layout over a bare node instead of a screen and keeps the log lines, so a test can check
// both where a widget lands and what is reported when it cannot be made.
class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::resetInstance();
        engine::Director::getInstance()->setResourceRoot(CANDY_RESOURCES);
        useFrame(720.f, 1000.f);  // (1.5, 1.25): the two axes stretch differently
        parent_ = engine::Node::create();
        // This reference keeps the parent alive for the whole test; TearDown gives it back.
        parent_->retain();
        // The sink captures this fixture, so it must be taken out before the fixture is destroyed.
        // TearDown does that first, which also keeps lines logged during the clean-up out of
        // lines_.
        engine::setLogSink(
            [this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        parent_->release();
        engine::Director::resetInstance();
    }
    static void useFrame(float width, float height) {
        engine::Director::getInstance()->setFrameSize({width, height});
    }
    // Counts lines, not occurrences: the comparison adds 0 or 1, so a line that holds the word
    // twice still counts once.
    int linesNaming(const std::string& word) const {
        int n = 0;
        for (const std::string& line : lines_) n += line.find(word) != std::string::npos;
        return n;
    }
    // Position, anchor and scale of a placed widget in a (1.5, 1.25) frame.
    static void expectPlaced(const engine::Node* node, const Place& place) {
        // A fatal failure here ends only this helper, not the test that called it, so a test that
        // goes on to use the pointer needs its own check.
        ASSERT_NE(node, nullptr);
        // The factors are fixed to the 720 x 1000 frame of SetUp, so the helper does not fit a
        // test that has switched to another frame. A place at x 240 is expected at 240 * 1.5 =
        // 360.
        EXPECT_FLOAT_EQ(node->getPositionX(), place.x * 1.5f);
        EXPECT_FLOAT_EQ(node->getPositionY(), place.y * 1.25f);
        EXPECT_EQ(node->getAnchorPoint(), place.anchor);
        EXPECT_FLOAT_EQ(node->getScaleX(), place.scaleX * 1.5f);
        EXPECT_FLOAT_EQ(node->getScaleY(), place.scaleY * 1.25f);
        EXPECT_EQ(node->getTag(), place.tag);
    }

    engine::Node* parent_ = nullptr;
    std::vector<std::string> lines_;
};

TEST_F(LayoutTest, FrameScaleAndVisibleEdgesFollowTheVisibleSize) {
    struct Case {
        float width, height, sx, sy;
    };
    // The scale is the frame over the 480 x 800 design, each axis on its own: 320 x 480 gives 320
    // / 480 = 2/3 across and 480 / 800 = 0.6 up.
    for (const Case& c :
         {Case{480, 800, 1, 1}, Case{720, 1000, 1.5f, 1.25f}, Case{320, 480, 2.f / 3, 0.6f}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        useFrame(c.width, c.height);
        EXPECT_FLOAT_EQ(Layout::frameScale().x, c.sx);
        EXPECT_FLOAT_EQ(Layout::frameScale().y, c.sy);
        // Built after useFrame in every round, so it is made under the frame being checked.
        Layout layout(parent_);
        EXPECT_FLOAT_EQ(layout.sx(), c.sx);
        EXPECT_FLOAT_EQ(layout.sy(), c.sy);
        // The far corner of the design must meet the far corner of the frame: at 720 x 1000 that
        // is 480 * 1.5 = 720 and 800 * 1.25 = 1000.
        EXPECT_FLOAT_EQ(layout.at(kDesignWidth, kDesignHeight).x, c.width);
        EXPECT_FLOAT_EQ(layout.at(kDesignWidth, kDesignHeight).y, c.height);
        EXPECT_FLOAT_EQ(layout.at(100, 200).x, 100 * c.sx);
        EXPECT_FLOAT_EQ(layout.at(100, 200).y, 200 * c.sy);
        EXPECT_EQ(layout.visibleCentre(), engine::Vec2(c.width / 2, c.height / 2));
        EXPECT_EQ(layout.left(), 0.f);
        EXPECT_EQ(layout.bottom(), 0.f);
        EXPECT_EQ(layout.right(), c.width);
        EXPECT_EQ(layout.top(), c.height);
    }
}

TEST_F(LayoutTest, PicturesLabelsAndNumbersAreAddedToTheParentWhereThePlaceSays) {
    Layout layout(parent_);
    Place corner{.x = 240, .y = 0, .anchor = {0.5f, 0.f}, .z = 2, .tag = 7};
    engine::Sprite* bottom = layout.picture("images/gamelayer_bottom.png", corner);
    expectPlaced(bottom, corner);
    // The place's own scale multiplies the frame's: 0.8 * 1.5 = 1.2 across and 1.6 * 1.25 = 2 up.
    // The position becomes 10 * 1.5 = 15 and 790 * 1.25 = 987.5.
    Place squeezed{.x = 10, .y = 790, .anchor = {0.f, 1.f}, .scaleX = 0.8f, .scaleY = 1.6f, .z = 3};
    engine::Label* label = layout.label("得分", "Arial", 24, squeezed, {96, 32, 128});
    expectPlaced(label, squeezed);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "得分");
    EXPECT_EQ(label->getFontSize(), 24.f);
    EXPECT_EQ(label->getColor(), (engine::Color3B{96, 32, 128}));
    Place centre{.x = 88, .y = 744, .z = 4};
    TemkoNumber* number = layout.number("images/font5.png", 11, 30, 42, centre);
    expectPlaced(number, centre);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getText(), "42");
    // One child for each of the three calls, so the layout adds these widgets to the parent
    // itself, unlike buttons and toggles.
    ASSERT_EQ(parent_->getChildrenCount(), 3u);
    EXPECT_EQ(bottom->getParent(), parent_);
    // The z orders are compared here because expectPlaced does not look at them.
    EXPECT_EQ(bottom->getZOrder(), 2);
    EXPECT_EQ(label->getZOrder(), 3);
    EXPECT_EQ(number->getZOrder(), 4);
    EXPECT_EQ(parent_->getChildByTag(7), bottom);
    EXPECT_TRUE(layout.ok());
}

// A count on a badge keeps the frame's scale while it fits and shrinks, on both axes alike,
// to stay inside the badge once it has more digits; a later count is fitted again.
TEST_F(LayoutTest, ABadgeCountStaysInsideItsBadge) {
    Layout layout(parent_);
    engine::Label* count = layout.badgeCount(3, 20, {.x = 255, .y = 15});
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "3");
    EXPECT_FLOAT_EQ(count->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(count->getScaleY(), 1.25f);
    // Dividing by the frame's 1.5 turns the drawn width back into design units, the unit of
    // kBadgeTextWidth.
    auto designWidth = [&] { return count->getContentSize().width * count->getScaleX() / 1.5f; };
    // Both counts are too wide at full scale, so each is expected to fill the allowed width
    // exactly and not just to stay below it.
    for (int held : {12345, 999999999}) {
        SCOPED_TRACE(held);
        Layout::setBadgeCount(count, held);
        EXPECT_EQ(count->getString(), std::to_string(held));
        EXPECT_NEAR(designWidth(), Layout::kBadgeTextWidth, 0.01f);
        // With the frame's stretch divided out, the shrink factor must be the same on both axes,
        // or the digits would look squashed.
        EXPECT_FLOAT_EQ(count->getScaleX() / 1.5f, count->getScaleY() / 1.25f);
    }
    // The full 1.5 comes back only if fitting starts from the frame's scale; starting from the
    // already shrunk scale would leave the 7 tiny.
    Layout::setBadgeCount(count, 7);
    EXPECT_FLOAT_EQ(count->getScaleX(), 1.5f);
    Layout::setBadgeCount(nullptr, 7);  // a label that could not be made
}

TEST_F(LayoutTest, ARightAlignedNumberSitsOnTheMiddleOfItsRightEdge) {
    Layout layout(parent_);
    // The two trailing flags bring the leading zero of "07" and the anchor on the right edge.
    TemkoNumber* number = layout.number("images/font5.png", 11, 30, 7,
                                        {.x = 450, .y = 760, .scaleX = 0.5f}, true, true);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getText(), "07");
    EXPECT_EQ(number->getAnchorPoint(), engine::Vec2(1.f, 0.5f));
    EXPECT_FLOAT_EQ(number->getPositionX(), 450 * 1.5f);
    EXPECT_FLOAT_EQ(number->getScaleX(), 0.75f);
    // Its right edge is where it was placed.
    engine::Size size = number->getContentSize();
    // Converting the local middle of the right edge takes in anchor and scale together, so it must
    // come out at 450 * 1.5 = 675 and 760 * 1.25 = 950.
    engine::Vec2 rightEdge = number->convertToWorldSpace({size.width, size.height / 2});
    EXPECT_FLOAT_EQ(rightEdge.x, 450 * 1.5f);
    EXPECT_FLOAT_EQ(rightEdge.y, 760 * 1.25f);
}

TEST_F(LayoutTest, ButtonsAndTogglesArePlacedButLeftForTheMenu) {
    Layout layout(parent_);
    Place left{.x = 124, .y = 200, .anchor = {0.15f, 0.15f}, .scaleX = 0.9f, .tag = 1000};
    engine::MenuItemImage* button =
        layout.button("images/an_cd.png", "images/an_cd2.png", nullptr, left);
    expectPlaced(button, left);
    ASSERT_NE(button, nullptr);
    // A node has one parent at a time, so the button must stay free until menu() takes it in.
    EXPECT_EQ(button->getParent(), nullptr);
    Place right{.x = 356, .y = 200, .tag = 1001};
    int taps = 0;
    // The null entry stands for a picture that could not be made. It is skipped, so three entries
    // give two sub items.
    engine::MenuItemToggle* toggle =
        layout.toggle([&](engine::Ref*) { ++taps; },
                      {engine::MenuItemImage::create("images/an_cd.png", ""), nullptr,
                       engine::MenuItemImage::create("images/an_cd2.png", "")},
                      right);
    expectPlaced(toggle, right);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSubItems().size(), 2u);
    EXPECT_EQ(parent_->getChildrenCount(), 0u);

    // This form takes a third picture for the disabled state, which describe() reports once the
    // arrow is disabled.
    engine::MenuItemImage* arrow =
        layout.button("images/help_zuojiantou.png", "images/help_zuojiantou2.png",
                      "images/help_zuojiantou2.png", nullptr, {.x = 60, .y = 200});
    ASSERT_NE(arrow, nullptr);
    arrow->setEnabled(false);
    EXPECT_EQ(arrow->describe(), "disabled images/help_zuojiantou2.png");
    EXPECT_FLOAT_EQ(arrow->getPositionX(), 60 * 1.5f);

    // A null item is left out, so a missing button costs only itself: three entries give two
    // children.
    engine::Menu* menu = layout.menu({button, nullptr, toggle}, 2);
    ASSERT_NE(menu, nullptr);
    // Without a third argument the menu gets ModalPanel::kMenuTag; the second menu below passes 51
    // instead.
    EXPECT_EQ(parent_->getChildByTag(ModalPanel::kMenuTag), menu);
    EXPECT_EQ(menu->getZOrder(), 2);
    // With the menu at the origin, an item's position in the menu is also its position in the
    // parent.
    EXPECT_EQ(menu->getPosition(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_EQ(menu->getChildByTag(1000), button);
    EXPECT_EQ(menu->getChildByTag(1001), toggle);
    // The items keep their design places inside the menu, so a tap at the toggle hits it.
    EXPECT_EQ(menu->itemAt(toggle->convertToWorldSpace({1.f, 1.f})), toggle);
    // An empty list still makes a menu, so the null in the test without a parent comes from the
    // parent and not from the list.
    engine::Menu* other = layout.menu({}, 5, 51);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(parent_->getChildByTag(51), other);
    EXPECT_EQ(other->getZOrder(), 5);
}

TEST_F(LayoutTest, AMissingPictureIsNullLoggedOnceAndFailsOnlyRequiredPlacements) {
    Layout layout(parent_);
    EXPECT_EQ(layout.picture("images/no_such_picture.png", {.x = 10, .y = 10}), nullptr);
    EXPECT_TRUE(layout.ok()) << "an optional picture may be missing";
    // require() hands the pointer through unchanged and records a null as a failure, which turns
    // ok() false from here on.
    EXPECT_EQ(layout.require(layout.picture("images/no_such_picture.png", {})), nullptr);
    EXPECT_FALSE(layout.ok());
    // The second picture exists, but without the normal one there is no button.
    EXPECT_EQ(layout.button("images/no_such_picture.png", "images/an_cd2.png", nullptr, {}),
              nullptr);
    // The file has been asked for three times by now, through picture() twice and button() once,
    // yet only one line names it.
    EXPECT_EQ(linesNaming("images/no_such_picture.png"), 1) << "logged once per file";
    EXPECT_EQ(parent_->getChildrenCount(), 0u);
    EXPECT_EQ(layout.number("images/no_such_picture.png", 11, 30, 1, {}), nullptr);

    // Given a name, ok() also logs a line that starts with it when something required is missing.
    EXPECT_FALSE(layout.ok("Panel: level 3"));
    EXPECT_EQ(linesNaming("Panel: level 3: a picture is missing"), 1) << "the panel says who";

    Layout fresh(parent_);
    EXPECT_NE(fresh.require(fresh.picture("images/xx1.png", {})), nullptr);
    EXPECT_TRUE(fresh.ok()) << "each layout keeps its own record";
    EXPECT_TRUE(fresh.ok("Panel"));
    // The one line is still that of "Panel: level 3"; a line from the fresh layout would have made
    // it two.
    EXPECT_EQ(linesNaming("Panel:"), 1) << "a complete layout logs nothing";
}

TEST_F(LayoutTest, WithoutAParentNothingIsAddedAndTheLayoutIsNotOk) {
    Layout layout(nullptr);
    // Nothing has been required yet, so the missing parent alone makes ok() false.
    EXPECT_FALSE(layout.ok());
    EXPECT_EQ(layout.menu({}), nullptr);
    EXPECT_EQ(layout.picture("images/xx1.png", {}), nullptr);
    // One line covers the construction and all the calls above, so a layout without a parent does
    // not log again for each widget.
    EXPECT_EQ(linesNaming("Layout"), 1);
}

}  // namespace
}  // namespace temko
