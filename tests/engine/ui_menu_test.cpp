// Menus and their items, driven by touches the way a finger would.
#include "engine/input/touch.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"
#include "render_fixture.h"

using engine::Layer;
using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::MenuItemToggle;
using engine::Ref;
using engine::Touch;
using engine::Vec2;

namespace {

// A layer that records the touches that reach it (it sits below the menu).
class Catcher : public Layer {
  public:
    static Catcher* create() { return engine::createObject<Catcher>(); }
    // Returning true claims the touch. A rise in the count therefore means that the menu above let
    // the touch go by.
    bool onTouchBegan(const Touch&) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Sets up one item in a menu above a touch-catching layer, so each tap can be seen to end in one
// place or the other.
class MenuTest : public rendertest::RenderTest {
  protected:
    void SetUp() override {
        // Has to come first: the lines below write under root and add to scene, which the base
        // fixture supplies.
        RenderTest::SetUp();
        rendertest::writePicture(root + "/images/button.png", 40, 20, {200, 200, 200, 255});
        rendertest::writePicture(root + "/images/button_pressed.png", 40, 20, {90, 90, 90, 255});
        rendertest::writePicture(root + "/images/button_off.png", 40, 20, {60, 60, 60, 255});
        catcher = Catcher::create();
        catcher->setTouchEnabled(true);
        scene->addChild(catcher);
        item = MenuItemImage::create("images/button.png", "images/button_pressed.png",
                                     "images/button_off.png", [this](Ref* sender) {
                                         ++taps;
                                         lastSender = sender;
                                     });
        ASSERT_NE(item, nullptr);
        item->setPosition(100, 100);  // centre anchor: covers x 80..120, y 90..110
        item->setTag(7);
        menu = Menu::create(item);
        // A new menu sits at the screen centre. Moving it to the origin makes item positions equal
        // to the touch coordinates used in the tests.
        menu->setPosition(0, 0);
        // Order 1 puts the menu above the catcher, so the menu is offered a touch first.
        scene->addChild(menu, 1);
    }
    engine::TouchDispatcher& touches() { return director->touchDispatcher(); }
    // Presses and lifts the same finger at one spot. Dispatch is immediate, so the effects of a
    // callback can be checked as soon as this returns.
    void tap(Vec2 at) {
        touches().dispatchBegan(0, at);
        touches().dispatchEnded(0, at);
    }

    // These bare pointers keep nothing alive; the nodes belong to the scene's tree. A test that
    // removes the menu must not use menu or item after the release pool is drained.
    Catcher* catcher = nullptr;
    MenuItemImage* item = nullptr;
    Menu* menu = nullptr;
    int taps = 0;
    Ref* lastSender = nullptr;
};

TEST_F(MenuTest, TapOnAnItemRunsItsCallbackAndSwallowsTheTouch) {
    tap({100, 100});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(lastSender, item);
    EXPECT_EQ(catcher->began, 0) << "the menu must swallow touches it claims";
    // On the border still counts; just outside it goes to the layer below.
    tap({120, 110});
    EXPECT_EQ(taps, 2);
    // One pixel past the right border at x 120 is already outside, so the catcher gets its first
    // touch.
    tap({121, 100});
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(catcher->began, 1);
}

TEST_F(MenuTest, DisabledMenusAndItemsClaimNothing) {
    struct Case {
        const char* what;
        bool menuEnabled, itemEnabled, menuVisible;
    };
    // Each case turns off a single switch and leaves the other two on, so each one is shown to
    // block the tap by itself.
    for (const Case& c :
         {Case{"menu disabled", false, true, true}, Case{"item disabled", true, false, true},
          Case{"menu hidden", true, true, false}}) {
        SCOPED_TRACE(c.what);
        menu->setEnabled(c.menuEnabled);
        item->setEnabled(c.itemEnabled);
        menu->setVisible(c.menuVisible);
        // The catcher's count grows from case to case, so the check compares it with the value
        // just before the tap.
        const int before = catcher->began;
        tap({100, 100});
        EXPECT_EQ(taps, 0);
        EXPECT_EQ(catcher->began, before + 1) << "the touch must go on to the layer below";
        // Puts all three switches back for the next case. The tap after the loop shows that the
        // menu works again.
        menu->setEnabled(true);
        item->setEnabled(true);
        menu->setVisible(true);
    }
    tap({100, 100});
    EXPECT_EQ(taps, 1);
}

TEST_F(MenuTest, PressedStateFollowsTheFinger) {
    EXPECT_EQ(item->describe(), "normal images/button.png");
    touches().dispatchBegan(0, {100, 100});
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->describe(), "pressed images/button_pressed.png");
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Sliding off releases the item; lifting there runs nothing.
    touches().dispatchMoved(0, {200, 200});
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(item->describe(), "normal images/button.png");
    // Back inside x 80..120 and y 90..110, so the item is pressed again within the same touch.
    touches().dispatchMoved(0, {90, 95});
    EXPECT_TRUE(item->isSelected());
    touches().dispatchMoved(0, {200, 200});
    touches().dispatchEnded(0, {200, 200});
    EXPECT_EQ(taps, 0);
    // Sliding back on and lifting runs it.
    touches().dispatchBegan(0, {100, 100});
    touches().dispatchMoved(0, {300, 300});
    touches().dispatchMoved(0, {110, 105});
    // Where the finger lifts decides: the trip outside does not spoil the tap once the finger is
    // back on the item.
    touches().dispatchEnded(0, {110, 105});
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(item->isSelected());

    item->setEnabled(false);
    EXPECT_EQ(item->describe(), "disabled images/button_off.png");
}

TEST_F(MenuTest, DisablingTheMenuDuringATouchCancelsTheTap) {
    touches().dispatchBegan(0, {100, 100});
    // The pressed item is released at once, not when the finger lifts, so the end of the touch
    // finds nothing to run.
    menu->setEnabled(false);
    EXPECT_FALSE(item->isSelected());
    touches().dispatchEnded(0, {100, 100});
    EXPECT_EQ(taps, 0);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // The callback removes the menu while that menu is still handling the touch, so the menu has
    // to survive until the dispatch is over.
    item->setCallback([this](Ref*) {
        ++taps;
        menu->removeFromParent();
    });
    tap({100, 100});
    // Draining carries out the releases that were put off. One child is left in the scene, the
    // catcher, and a second tap at the same spot must not reach the removed menu.
    director->releasePool().drain();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    tap({100, 100});
    EXPECT_EQ(taps, 1);
}

TEST_F(MenuTest, TopmostItemWinsAndScaledItemsHitTheirDrawnArea) {
    int under = 0, over = 0;
    auto* a = MenuItemImage::create("images/button.png", "", [&](Ref*) { ++under; });
    auto* b = MenuItemImage::create("images/button.png", "", [&](Ref*) { ++over; });
    a->setPosition(300, 300);
    b->setPosition(310, 300);
    b->setScale(2.f);  // covers x 270..350, y 280..320
    menu->addChild(a, 0);
    menu->addChild(b, 1);
    // This point lies in both items, as a covers x 280..320 and y 290..310. The one with the
    // higher order gets the touch.
    tap({300, 300});
    // Inside the drawn area of b only because of its scale: at scale 1 it would cover x 290..330
    // and y 290..310.
    tap({345, 318});
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 2);
}

TEST_F(MenuTest, ImagesCanBeSwappedLaterAndMissingOnesRefused) {
    ASSERT_TRUE(item->setNormalImage("images/button_off.png"));
    EXPECT_EQ(item->describe(), "normal images/button_off.png");
    // A picture that cannot be loaded is refused and the item keeps the one it had, as the
    // description shows.
    EXPECT_FALSE(item->setNormalImage("images/none.png"));
    EXPECT_EQ(item->describe(), "normal images/button_off.png");
    EXPECT_EQ(MenuItemImage::create("images/none.png", "images/button.png"), nullptr);
    // The missing file was asked for twice, by the setter and by create, but is logged once.
    EXPECT_EQ(logsContaining("images/none.png"), 1);
    // Only the shown picture is drawn.
    drawFrame();
    EXPECT_EQ(recorder.textureOrder(), std::vector<std::string>{root + "/images/button_off.png"});
}

TEST_F(MenuTest, ToggleSwitchesItsItemThenCallsBack) {
    rendertest::writePicture(root + "/images/on.png", 30, 30, {0, 200, 0, 255});
    rendertest::writePicture(root + "/images/off.png", 30, 30, {200, 0, 0, 255});
    // 99 is no index of this toggle, so a callback that did not run would show up.
    unsigned seen = 99;
    MenuItemToggle* toggle = nullptr;
    // The lambda captures the variable toggle by reference, which is why it is declared
    // beforehand. It is read at the first tap, after create has filled it in.
    toggle = MenuItemToggle::create([&](Ref*) { seen = toggle->getSelectedIndex(); },
                                    MenuItemImage::create("images/on.png", "images/on.png"),
                                    MenuItemImage::create("images/off.png", "images/off.png"));
    ASSERT_NE(toggle, nullptr);
    toggle->setPosition(200, 400);
    menu->addChild(toggle);
    EXPECT_EQ(toggle->describe(), "normal 0 images/on.png");
    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->describe(), "normal 1 images/off.png");
    // With two items, the tap goes on from index 1 and wraps round to 0.
    tap({200, 400});
    EXPECT_EQ(seen, 0u);  // the call-back sees the new state
    // Near the corner of the 30 x 30 picture, which covers x 185..215 and y 385..415.
    tap({214, 414});
    EXPECT_EQ(seen, 1u);
    toggle->setSelectedIndex(5);  // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    toggle->setEnabled(false);
    tap({200, 400});
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    drawFrame();
    EXPECT_EQ(recorder.textureOrder().back(), root + "/images/off.png");
}

TEST_F(MenuTest, NewMenuSitsAtTheScreenCentre) {
    Menu* fresh = Menu::create();
    EXPECT_EQ(fresh->getPosition(), Vec2(240, 400));
    auto* one = MenuItem::create();
    auto* two = MenuItem::create();
    // These items have no picture, so they get their sizes by hand; the layout below works from
    // the heights.
    one->setContentSize({50, 20});
    two->setContentSize({50, 40});
    fresh->addChild(one);
    fresh->addChild(two);
    // The column is 20 + 10 + 40 = 70 high and centred on the menu, so its top is at 35. The first
    // item's centre is 35 - 10 = 25. The second starts at 35 - 20 - 10 = 5, with its centre at 5 -
    // 20 = -15.
    fresh->alignItemsVertically(10);
    EXPECT_EQ(one->getPosition(), Vec2(0, 25));
    EXPECT_EQ(two->getPosition(), Vec2(0, -15));
}

}  // namespace
