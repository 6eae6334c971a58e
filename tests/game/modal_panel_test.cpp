/*
 * Checks how modal panels open over a parent layer, what they switch off there, and how closing
 * gives it back, using a minimal panel and a real scene under the director. The fixture builds a
 * parent with two menus and a map layer, found through fixed tags, and a silent audio engine that
 * records what was played. A test builds a panel's container with TestPanel::scene, hands it to
 * ModalPanel::open, steps the director to run the motion, then closes it through the panel. Widget
 * state and the recorded sounds are then compared with what the opening asked for. Director and
 * audio are rebuilt for each test, so nothing carries over except a static flag that SetUp
 * restores.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ModalPanel.h"
#include "MusicHelper.h"
#include "engine/core/director.h"
#include "engine/platform/audio.h"
#include "engine/ui/menu.h"

namespace temko {
namespace {

// The smallest panel that can be opened: it draws nothing, and its two overrides let a test choose
// whether layout succeeds and whether closing re-enables the parent.
class TestPanel : public PanelLayer {
  public:
    // Static because the choice has to be made before scene() creates the panel that reads it in
    // setupViews.
    static bool layoutSucceeds;
    static engine::Node* scene(engine::Node* parent, int tag, int from) {
        // The lambda sits inside a member function, so it may write the private from_ of the panel
        // being built.
        return buildScene<TestPanel>(parent, tag, [&](TestPanel& p) { p.from_ = from; });
    }
    int from() const { return from_; }

  protected:
    // The constructor is protected, so the engine's factory needs friendship to create the panel.
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    TestPanel() = default;
    bool setupViews() override { return layoutSucceeds; }
    // Source 1 stands for an opener whose panel must leave the parent's widgets off when it
    // closes; any other value, including the default 0, re-enables them.
    bool reenablesParentOnClose() const override { return from_ != 1; }

  private:
    int from_ = 0;
};
bool TestPanel::layoutSucceeds = true;

// Tests that open several panels count up from here (78, 79, 80), so these values must stay clear
// of the tags the fixture gives the menus and the map.
constexpr int kTag = 77;

class ModalPanelTest : public ::testing::Test {
  protected:
    // Order matters: the director is reset first so that the audio engine and scene set afterwards
    // belong to the fresh instance.
    void SetUp() override {
        engine::Director::resetInstance();
        auto audio = std::make_unique<engine::SilentAudioEngine>();
        // The raw pointer is taken before the move, because the unique_ptr is empty once the
        // director owns the engine.
        audio_ = audio.get();
        director()->setAudio(std::move(audio));
        // The flag outlives a test, so one that set it to false would otherwise make later panels
        // come up empty.
        TestPanel::layoutSucceeds = true;

        scene_ = engine::Scene::create();
        parent_ = engine::Layer::create();
        menu_ = engine::Menu::create();
        parent_->addChild(menu_, 0, ModalPanel::kMenuTag);
        secondMenu_ = engine::Menu::create();
        parent_->addChild(secondMenu_, 0, ModalPanel::kSecondMenuTag);
        // A map screen: the world map (tag 60) holds the node layer (tag 1) with its menu (tag 50).
        map_ = engine::Layer::create();
        // widgetsOff() reads a layer without touch as switched off, so the map has to start with
        // touch on for the baseline to be kBlocksNothing.
        map_->setTouchEnabled(true);
        engine::Node* nodes = engine::Node::create();
        mapMenu_ = engine::Menu::create();
        nodes->addChild(mapMenu_, 0, ModalPanel::kMenuTag);
        map_->addChild(nodes, 0, ModalPanel::kWorldMapNodesTag);
        parent_->addChild(map_, 0, ModalPanel::kWorldMapTag);
        scene_->addChild(parent_);
        director()->runWithScene(scene_);
    }
    void TearDown() override { engine::Director::resetInstance(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    // Opens a panel that rests at (240, 400) and starts at (240, -400), below the screen's lower
    // edge. The container is returned rather than the panel, since position, tag and parent belong
    // to the container.
    engine::Node* openPanel(unsigned blocks, int from = 0) {
        engine::Node* container = TestPanel::scene(parent_, kTag, from);
        ModalPanel::open(parent_, container, PanelOpening(kTag, {240, 400}, {240, -400}, blocks));
        return container;
    }
    // Which of the parent's widgets are off now, as PanelBlocks bits.
    unsigned widgetsOff() const {
        unsigned off = kBlocksNothing;
        if (!menu_->isEnabled()) off |= kBlocksMenu;
        if (!secondMenu_->isEnabled()) off |= kBlocksSecondMenu;
        if (!map_->isTouchEnabled()) off |= kBlocksMapTouch;
        if (!mapMenu_->isEnabled()) off |= kBlocksMapNodes;
        return off;
    }
    // The panel is the container's first child. The result is null when the container is empty or
    // holds something else.
    TestPanel* panelIn(engine::Node* container) {
        return container->getChildrenCount() ? dynamic_cast<TestPanel*>(container->getChildren()[0])
                                             : nullptr;
    }

    // None of these pointers own anything: the director holds the audio engine and the running
    // scene holds the nodes, so they are valid only until TearDown resets the director.
    engine::SilentAudioEngine* audio_ = nullptr;
    engine::Scene* scene_ = nullptr;
    engine::Layer* parent_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::Menu* secondMenu_ = nullptr;
    engine::Layer* map_ = nullptr;
    engine::Menu* mapMenu_ = nullptr;
};

TEST_F(ModalPanelTest, OpenDisablesTheMenuAndSlidesThePanelIn) {
    engine::Node* container = openPanel(kBlocksMenu);
    EXPECT_FALSE(menu_->isEnabled());
    EXPECT_TRUE(map_->isTouchEnabled());  // not the map screen: the map is left alone
    EXPECT_EQ(parent_->getChildByTag(kTag), container);
    EXPECT_EQ(container->getZOrder(), ModalPanel::kPanelZOrder);
    EXPECT_EQ(container->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Read before any step, so this is the starting point and not a position along the way.
    EXPECT_EQ(container->getPosition(), engine::Vec2(240, -400));
    EXPECT_EQ(audio_->calls().back().path, "sounds/normal.mp3");
    TestPanel* panel = panelIn(container);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getPanelParent(), parent_);
    EXPECT_EQ(panel->from(), 0);

    // The move takes 0.2 s and the settling jump another 0.2 s. The jump therefore peaks at 0.3 s,
    // about 10 above the resting height of 400, and is back down at 0.4 s.
    director()->step(0.2f);
    EXPECT_EQ(container->getPosition(), engine::Vec2(240, 400));
    director()->step(0.1f);  // half-way through the jump: above the resting place
    EXPECT_NEAR(container->getPositionY(), 410.f, 0.5f);
    director()->step(0.1f);
    EXPECT_NEAR(container->getPositionY(), 400.f, 0.01f);
}

TEST_F(ModalPanelTest, CloseReenablesOnceAndASecondCloseDoesNothing) {
    engine::Node* container = openPanel(kBlocksMenu);
    TestPanel* panel = panelIn(container);
    panel->menuCloseCallback(nullptr);
    EXPECT_TRUE(menu_->isEnabled());
    EXPECT_EQ(parent_->getChildByTag(kTag), nullptr);
    EXPECT_EQ(audio_->calls().back().path, "sounds/normal.mp3");
    // Something else switches the menu off; a repeated close must not switch it back on.
    menu_->setEnabled(false);
    panel->closeCallBack();  // still alive until the frame ends
    // With no child left under the tag, close reports false and touches no widget.
    EXPECT_FALSE(ModalPanel::close(parent_, kTag));
    EXPECT_FALSE(menu_->isEnabled());
    director()->step(0.f);
}

TEST_F(ModalPanelTest, MapScreenPanelsBlockTheWorldMapAndItsNodes) {
    // kBlocksWorldMap covers two widgets: the map layer's own touch and the menu inside its node
    // layer.
    engine::Node* container = openPanel(kBlocksMenu | kBlocksWorldMap);
    EXPECT_FALSE(menu_->isEnabled());
    EXPECT_FALSE(map_->isTouchEnabled());
    EXPECT_FALSE(mapMenu_->isEnabled());
    panelIn(container)->closeCallBack();
    EXPECT_TRUE(menu_->isEnabled());
    EXPECT_TRUE(map_->isTouchEnabled());
    EXPECT_TRUE(mapMenu_->isEnabled());
}

TEST_F(ModalPanelTest, ASourceThatDisabledNothingLeavesTheParentUntouched) {
    menu_->setEnabled(false);  // the opener (another panel) already holds the menu
    // Blocking nothing means this panel has no claim on the menu, so closing it must leave the
    // other panel's hold in place.
    engine::Node* container = openPanel(kBlocksNothing, 1);
    panelIn(container)->closeCallBack();
    EXPECT_EQ(parent_->getChildByTag(kTag), nullptr);
    EXPECT_FALSE(menu_->isEnabled());
    EXPECT_TRUE(map_->isTouchEnabled());
}

TEST_F(ModalPanelTest, PanelWhoseSourceFlagSkipsReenablingKeepsTheMenuOff) {
    // Here the panel did switch the menu off itself, so only reenablesParentOnClose returning
    // false keeps it off after the close.
    engine::Node* container = openPanel(kBlocksMenu, 1);
    panelIn(container)->closeCallBack();
    EXPECT_EQ(parent_->getChildByTag(kTag), nullptr);
    EXPECT_FALSE(menu_->isEnabled());
}

TEST_F(ModalPanelTest, APanelThatCannotLayItselfOutLeavesAnEmptyContainer) {
    // Has to be set before scene(), which runs the layout while building the container.
    TestPanel::layoutSucceeds = false;
    engine::Node* container = TestPanel::scene(parent_, kTag, 0);
    ASSERT_TRUE(container);
    // A failed layout still yields a container, not null, so callers have to look at its children
    // to tell that there is no panel.
    EXPECT_EQ(container->getChildrenCount(), 0u);
    ModalPanel::open(nullptr, container, PanelOpening(kTag, {}, {}));  // refused, no crash
    EXPECT_TRUE(menu_->isEnabled());
}

// Every kind of opening the game's screens use, as data: where the container starts,
// where it is once the motion's time has run, what it switched off and what it played.
TEST_F(ModalPanelTest, EachOpeningMovesSwitchesOffAndPlaysWhatItSays) {
    struct Case {
        const char* name;
        PanelOpening opening;
        engine::Vec2 start;
        engine::Vec2 end;
        bool jumps;    // a settling jump after the move
        int effect;    // PanelOpening::kSilent: nothing played
        unsigned off;  // the parent's widgets switched off while open
    };
    // Rows without a blocking() call expect kBlocksMenu, which is the default. For moveBy the
    // vector is an offset from the start: from (-5, 3) by (140, 0) the panel ends at (135, 3).
    const Case cases[] = {
        {"shop over the map screen",
         PanelOpening::dropIn(400, {0, -100}).blocking(kBlocksMenu | kBlocksWorldMap),
         {0, 0},
         {0, -100},
         true,
         kEffectClick,
         kBlocksMenu | kBlocksWorldMap},
        {"lottery over the map screen",
         PanelOpening::dropIn(0, {0, 0}, {0, 800}, 0.4f)
             .untagged()
             .silent()
             .blocking(kBlocksMenu | kBlocksMapNodes),
         {0, 800},
         {0, 0},
         true,
         PanelOpening::kSilent,
         kBlocksMenu | kBlocksMapNodes},
        {"passed panel over the board",
         PanelOpening::dropIn(600, {0, -710}, {}, 0.44f).silent(),
         {0, 0},
         {0, -710},
         true,
         PanelOpening::kSilent,
         kBlocksMenu},
        {"side menu on the title screen",
         PanelOpening::moveBy(100, {140, 0}).blocking(kBlocksMenu | kBlocksSecondMenu),
         {0, 0},
         {140, 0},
         false,
         kEffectClick,
         kBlocksMenu | kBlocksSecondMenu},
        {"side menu on the board, its own duration",
         PanelOpening::moveBy(100, {140, 0}, 0.22f, {-5, 3}),
         {-5, 3},
         {135, 3},
         false,
         kEffectClick,
         kBlocksMenu},
        {"help pages, slide only",
         PanelOpening::slide(110, {0, 330}, {0, 0}).silent(),
         {0, 0},
         {0, 330},
         false,
         PanelOpening::kSilent,
         kBlocksMenu},
        {"side menu's corner button, placed",
         PanelOpening::placed(150).blocking(kBlocksNothing).silent(),
         {0, 0},
         {0, 0},
         false,
         PanelOpening::kSilent,
         kBlocksNothing},
        {"gift pack, placed at a point",
         PanelOpening::placed(960, {12, 34}).blocking(kBlocksNothing),
         {12, 34},
         {12, 34},
         false,
         kEffectClick,
         kBlocksNothing},
        {"failed panel from the exit question",
         PanelOpening::dropIn(700, {0, -710}).withEffect(kEffectLevelFailed),
         {0, 0},
         {0, -710},
         true,
         kEffectLevelFailed,
         kBlocksMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls pile up over the whole loop, so each case compares against the count taken just
        // before its own opening.
        const std::size_t soundsBefore = audio_->calls().size();
        engine::Node* container = TestPanel::scene(parent_, c.opening.tag, 0);
        // Closing frees the panel; held here so it can be asked where it went.
        engine::RefPtr<engine::Node> kept(container);
        ModalPanel::open(parent_, container, c.opening);
        EXPECT_EQ(container->getParent(), parent_);
        EXPECT_EQ(container->getTag(), c.opening.tag);
        EXPECT_EQ(container->getZOrder(), ModalPanel::kPanelZOrder);
        EXPECT_EQ(container->getPosition(), c.start);
        EXPECT_EQ(widgetsOff(), c.off);
        // widgetsOff() shows what is really off, while blockedBy() is what this container will
        // give back. They agree here because every case starts with all widgets on.
        EXPECT_EQ(ModalPanel::blockedBy(container), c.off);
        if (c.effect == PanelOpening::kSilent) {
            EXPECT_EQ(audio_->calls().size(), soundsBefore);
        } else {
            // An assertion, since without a new call back() would return a sound from an earlier
            // case.
            ASSERT_EQ(audio_->calls().size(), soundsBefore + 1);
            EXPECT_EQ(audio_->calls().back().path, MusicHelper::effectFile(c.effect));
        }

        const PanelOpening& o = c.opening;
        // Steps are cut at the phase boundaries: the end of the move, the top of the jump, then
        // the landing. For the shop that means y at -100, then kJumpHeight above it, then -100
        // again.
        if (c.jumps) {
            director()->step(o.moveDuration);
            EXPECT_NEAR(container->getPositionY(), c.end.y, 0.01f) << "the move has ended";
            director()->step(o.jumpDuration / 2);
            EXPECT_NEAR(container->getPositionY(), c.end.y + ModalPanel::kJumpHeight, 0.5f);
            director()->step(o.jumpDuration / 2);
        } else {
            director()->step(o.totalDuration() / 2);
            // A placed panel starts at its end position, so the half-way check would fail for it.
            if (o.motion != PanelMotion::kPlaced) {
                EXPECT_NE(container->getPosition(), c.end) << "still on its way half-way through";
            }
            director()->step(o.totalDuration() / 2);
        }
        EXPECT_NEAR(container->getPositionX(), c.end.x, 0.01f);
        EXPECT_NEAR(container->getPositionY(), c.end.y, 0.01f);
        EXPECT_EQ(o.endPosition(), c.end);
        // No action may be left running, or the container could still drift after its time is up.
        EXPECT_EQ(container->getNumberOfRunningActions(), 0u);

        panelIn(container)->closeCallBack();
        EXPECT_EQ(container->getParent(), nullptr);
        // Also the precondition of the next case, which shares the same parent and expects to find
        // every widget on.
        EXPECT_EQ(widgetsOff(), kBlocksNothing) << "everything switched off is given back";
        director()->step(0.f);
    }
}

TEST_F(ModalPanelTest, ClosingGivesBackOnlyWhatThisOpeningSwitchedOff) {
    // The shop switches off the menu and the map; a coin panel over it asks for the same.
    engine::Node* shop = openPanel(kBlocksMenu | kBlocksWorldMap);
    engine::Node* coins = TestPanel::scene(parent_, kTag + 1, 0);
    ModalPanel::open(
        parent_, coins,
        PanelOpening::dropIn(kTag + 1, {0, 0}).blocking(kBlocksMenu | kBlocksWorldMap));
    // An opening records only the widgets it turned off itself. Had the coin panel recorded what
    // it asked for, closing it would wake the menu and map beneath the open shop.
    EXPECT_EQ(ModalPanel::blockedBy(coins), kBlocksNothing) << "the shop already holds them";
    panelIn(coins)->closeCallBack();
    EXPECT_EQ(widgetsOff(), kBlocksMenu | kBlocksWorldMap) << "the shop is still open";
    panelIn(shop)->closeCallBack();
    EXPECT_EQ(widgetsOff(), kBlocksNothing);
}

TEST_F(ModalPanelTest, APanelOpenedInPlaceOfOthersTakesOverWhatTheyHeld) {
    // The side menu (its column and its corner button), then its help button.
    engine::Node* column = TestPanel::scene(parent_, 100, 0);
    ModalPanel::open(parent_, column,
                     PanelOpening::moveBy(100, {140, 0}).blocking(kBlocksMenu | kBlocksMapNodes));
    engine::Node* corner = TestPanel::scene(parent_, 150, 0);
    ModalPanel::open(parent_, corner, PanelOpening::placed(150).blocking(kBlocksNothing).silent());
    engine::Node* help = TestPanel::scene(parent_, 110, 0);
    // The column holds both widgets when this opening asks for the same two. If the help panel
    // recorded nothing, as a panel laid over another does, closing it could not switch them back
    // on.
    ModalPanel::open(parent_, help,
                     PanelOpening::moveBy(110, {0, 330})
                         .blocking(kBlocksMenu | kBlocksMapNodes)
                         .replacing({100, 150}));
    EXPECT_EQ(column->getParent(), nullptr);
    EXPECT_EQ(corner->getParent(), nullptr);
    EXPECT_EQ(widgetsOff(), kBlocksMenu | kBlocksMapNodes) << "held all along";
    EXPECT_EQ(ModalPanel::blockedBy(help), kBlocksMenu | kBlocksMapNodes);
    panelIn(help)->menuCloseCallback(nullptr);
    EXPECT_EQ(widgetsOff(), kBlocksNothing);
    director()->step(0.f);
}

TEST_F(ModalPanelTest, AnUntaggedPanelClosesItsOwnContainerAndNoOther) {
    // Added before the panel, so a search by kNoTag could meet this node first. The panel must
    // therefore find its container by identity and not by tag.
    engine::Node* untaggedChild = engine::Node::create();  // a plain child with no tag either
    parent_->addChild(untaggedChild);
    engine::Node* lottery = TestPanel::scene(parent_, engine::Node::kNoTag, 0);
    ModalPanel::open(parent_, lottery,
                     PanelOpening::dropIn(0, {0, 0}, {0, 800}, 0.4f).untagged().silent());
    EXPECT_FALSE(menu_->isEnabled());
    panelIn(lottery)->closeCallBack();
    EXPECT_EQ(lottery->getParent(), nullptr);
    EXPECT_EQ(untaggedChild->getParent(), parent_);
    EXPECT_TRUE(menu_->isEnabled());
    EXPECT_FALSE(ModalPanel::closeContainer(lottery)) << "a second close does nothing";
}

TEST_F(ModalPanelTest, OpenPanelsListsTheTopmostFirst) {
    engine::Node* low = openPanel(kBlocksMenu);                   // z 10, first
    engine::Node* high = TestPanel::scene(parent_, kTag + 1, 0);  // z 12, added next
    // Added directly, without ModalPanel::open, to get a z-order of its own; it is still expected
    // in the list.
    parent_->addChild(high, 12, kTag + 1);
    engine::Node* later = TestPanel::scene(parent_, kTag + 2, 0);  // z 10, last
    ModalPanel::open(parent_, later, PanelOpening::placed(kTag + 2).blocking(kBlocksNothing));
    engine::Node* over = TestPanel::scene(panelIn(low), kTag + 3, 0);  // opened over `low`
    ModalPanel::open(panelIn(low), over, PanelOpening::placed(kTag + 3).blocking(kBlocksNothing));
    parent_->addChild(engine::Node::create(), 20);  // not a panel

    // Higher z comes first, and at equal z the later addition does. A panel opened over another is
    // listed just before the one it covers, so `over` precedes `low` but follows `later`. The
    // plain node at z 20 is skipped although it lies above them all.
    std::vector<PanelLayer*> expected = {panelIn(high), panelIn(later), panelIn(over),
                                         panelIn(low)};
    EXPECT_EQ(ModalPanel::openPanels(parent_), expected);
    EXPECT_TRUE(ModalPanel::openPanels(menu_).empty());
}

}  // namespace
}  // namespace temko
