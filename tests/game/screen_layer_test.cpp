// The device's back key: the topmost open panel closes first, a panel with no close
// control lets the key go on, and only then the screen itself takes it (the board is
// left for another screen, the start screen ends the game).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FengMianLayer.h"
#include "GameLayer.h"
#include "ModalPanel.h"
#include "MusicHelper.h"
#include "ScreenLayer.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/ui/menu.h"
#include "game/game_test_fixture.h"

namespace temko {
namespace {

using testing::CountingScreen;

// A panel with a close control (the default back key), or without one.
class KeyPanel : public PanelLayer {
  public:
    static engine::Node* scene(engine::Node* parent, int tag, bool closable) {
        return buildScene<KeyPanel>(parent, tag, [&](KeyPanel& p) { p.closable_ = closable; });
    }
    // When closable_ is false the base handler is skipped altogether, so nothing closes, and the
    // false result tells handleBackKey() to offer the key to the next panel below or to the
    // screen.
    bool onBackKey() override { return closable_ && PanelLayer::onBackKey(); }

  protected:
    // The constructor is protected, so createObject needs friendship to make a KeyPanel.
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    KeyPanel() = default;
    bool setupViews() override { return true; }

  private:
    bool closable_ = true;
};

class ScreenLayerTest : public testing::ScreenTest {
  protected:
    // A running scene with a counting screen that has its menu (tag 50).
    CountingScreen* runScreen() {
        engine::Scene* scene = engine::Scene::create();
        auto* screen = engine::createObject<CountingScreen>();
        menu_ = engine::Menu::create();
        // Tagging it kMenuTag lets ModalPanel find this menu as the screen's own: the tests expect
        // it disabled while a panel is open and enabled again once the panels are closed.
        screen->addChild(menu_, 0, ModalPanel::kMenuTag);
        scene->addChild(screen);
        director()->runWithScene(scene);
        director()->step(kFrame);
        return screen;
    }
    // Returns the container, which is what gets attached to `over`, not the KeyPanel inside it. To
    // open something on top of that panel, pass ModalPanel::panelIn(container) as `over`.
    engine::Node* open(engine::Node* over, int tag, bool closable = true) {
        engine::Node* container = KeyPanel::scene(over, tag, closable);
        ModalPanel::open(over, container, PanelOpening::dropIn(tag, {0, 0}, {0, 800}));
        return container;
    }
    // The tags of the screen's children that still hold a panel, in drawing order.
    static std::vector<int> openTags(engine::Node* screen) {
        std::vector<int> tags;
        // Looks at direct children only. The menu is skipped because it holds no panel, and a
        // panel opened over another panel is not listed either.
        for (engine::Node* child : screen->getChildren()) {
            if (ModalPanel::panelIn(child)) tags.push_back(child->getTag());
        }
        return tags;
    }

    // Not retained: it belongs to the screen made by the latest runScreen().
    engine::Menu* menu_ = nullptr;
};

TEST_F(ScreenLayerTest, BackClosesTheOpenPanelAsItsCloseButtonWouldAndLeavesTheScreen) {
    CountingScreen* screen = runScreen();
    engine::Node* panel = open(screen, 400);
    ASSERT_FALSE(menu_->isEnabled());
    // Counted after the panel has opened, so a sound made by opening cannot pass for the click of
    // closing.
    const std::size_t sounds = audio_->calls().size();

    EXPECT_TRUE(handleBackKey());
    // Checked before the next step: the container is detached within the key press itself, without
    // waiting for a closing animation.
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_TRUE(menu_->isEnabled());
    EXPECT_EQ(screen->backs, 0);
    ASSERT_EQ(audio_->calls().size(), sounds + 1) << "the close button's click";
    EXPECT_EQ(audio_->calls().back().path, MusicHelper::effectFile(kEffectClick));
    director()->step(kFrame);

    EXPECT_TRUE(handleBackKey());
    EXPECT_EQ(screen->backs, 1) << "with no panel open the screen takes the key";
}

TEST_F(ScreenLayerTest, TheTopmostPanelClosesFirstThenThoseUnderIt) {
    CountingScreen* screen = runScreen();
    open(screen, 100);                                        // z 10, first
    engine::Node* lottery = open(screen, 200);                // z 10, later: above 100
    engine::Node* high = KeyPanel::scene(screen, 300, true);  // z 12, though added before 400
    // Added directly, since open() leaves no choice of z order. Its z of 12 must outrank the later
    // 400 at z 10, which shows that z counts before age.
    screen->addChild(high, 12, 300);
    open(screen, 400);
    // The parent is the lottery's panel, not the screen, so 950 has to close before 200 although
    // 200 is the screen's child.
    open(ModalPanel::panelIn(lottery), 950);  // opened over the lottery panel

    // 300 (highest z), 400 (latest of z 10), 950 (over 200), 200, 100.
    const std::vector<std::vector<int>> after = {
        {100, 200, 400}, {100, 200}, {100, 200}, {100}, {}};
    // The third press closes 950, which openTags() does not see, so {100, 200} appears twice in a
    // row. The fifth press empties the list.
    for (std::size_t k = 0; k < after.size(); ++k) {
        ASSERT_TRUE(handleBackKey());
        EXPECT_EQ(openTags(screen), after[k]) << "back key " << k + 1;
        director()->step(kFrame);
    }
    // All five presses were used up by panels; none reached the screen.
    EXPECT_EQ(screen->backs, 0);
    EXPECT_TRUE(menu_->isEnabled());
}

TEST_F(ScreenLayerTest, APanelWithoutACloseControlLetsTheKeyGoOn) {
    CountingScreen* screen = runScreen();
    open(screen, 100);
    // Same z as panel 100 but opened later, so the notice is offered the key first and declines
    // it.
    engine::Node* notice = open(screen, 940, false);
    EXPECT_TRUE(handleBackKey());
    EXPECT_EQ(openTags(screen), std::vector<int>{940}) << "the panel under the notice closed";
    EXPECT_EQ(screen->backs, 0);
    director()->step(kFrame);

    // Only the notice is left now. It declines again, and with no other panel to ask, the key
    // reaches the screen.
    EXPECT_TRUE(handleBackKey());
    EXPECT_EQ(screen->backs, 1);
    EXPECT_EQ(notice->getParent(), screen) << "the notice stays until it closes itself";
}

TEST_F(ScreenLayerTest, WithNoScreenRunningTheKeyIsLoggedAndIgnored) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(handleBackKey()) << "no scene at all";
    engine::Scene* bare = engine::Scene::create();
    // A plain Layer is not a ScreenLayer, so this scene runs with nothing that can take the key.
    bare->addChild(engine::Layer::create());
    director()->runWithScene(bare);
    EXPECT_FALSE(handleBackKey()) << "a scene with no screen";
    // One line for each of the two ignored presses.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Classes/ScreenLayer"), std::string::npos) << lines[0];
    EXPECT_FALSE(director()->isEnded());
}

TEST_F(ScreenLayerTest, AnotherScreenReplacesTheRunningOneOnlyWhenItWasBuilt) {
    CountingScreen* screen = runScreen();
    keepLogs();
    int calls = 0;
    // A null scene stands for a screen that failed to build: the callback must not run, so work
    // meant for a real change of screen is not done.
    EXPECT_FALSE(ScreenLayer::replaceRunning(nullptr, "Board", "map", [&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ScreenLayer::running(), screen) << "the running screen stays";
    EXPECT_TRUE(logged("Board: the map screen cannot be built"));

    engine::Scene* next = engine::Scene::create();
    auto* other = engine::createObject<CountingScreen>();
    next->addChild(other);
    EXPECT_TRUE(ScreenLayer::replaceRunning(next, "Board", "map", [&] {
        ++calls;
        // Inside the callback running() still gives the old screen, so code there can read its
        // state; after the call it gives the new one.
        EXPECT_EQ(ScreenLayer::running(), screen) << "runs before the new screen enters";
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ScreenLayer::running(), other);
}

TEST_F(ScreenLayerTest, TheBoardClosesItsPanelFirstThenAsksBeforeGivingUp) {
    director()->settings().setIntegerForKey("finishedLevel", 5);
    director()->runWithScene(GameLayer::scene(3));
    director()->step(kFrame);
    auto* board = dynamic_cast<GameLayer*>(ScreenLayer::running());
    ASSERT_NE(board, nullptr);
    engine::Node* panel = open(board, 200);

    EXPECT_TRUE(handleBackKey());
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(ScreenLayer::running(), board) << "closing the panel keeps the board";
    director()->step(kFrame);

    // With no panel left the board takes this press itself and opens the exit question under tag
    // 800. The next press finds that question as the topmost panel and closes it, so the level
    // goes on.
    EXPECT_TRUE(handleBackKey());
    director()->step(kFrame);
    EXPECT_EQ(ScreenLayer::running(), board) << "a level in play is not left at once";
    EXPECT_NE(board->getChildByTag(800), nullptr) << "the exit question asks first";
    EXPECT_TRUE(handleBackKey());
    EXPECT_EQ(board->getChildByTag(800), nullptr) << "back again means continue";
    EXPECT_FALSE(director()->isEnded()) << "leaving a board never quits";
}

TEST_F(ScreenLayerTest, BackOnTheTitleEndsTheGameUnlessAPanelIsOpen) {
    director()->runWithScene(FengMianLayer::scene());
    director()->step(kFrame);
    FengMianLayer* title = FengMianLayer::running();
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(ScreenLayer::running(), title);
    // The same key has two outcomes here: with this panel open it only closes the panel, and the
    // next press, finding none, ends the game.
    open(title, 100);
    EXPECT_TRUE(handleBackKey());
    EXPECT_FALSE(director()->isEnded()) << "the panel closed instead";
    director()->step(kFrame);
    EXPECT_TRUE(handleBackKey());
    EXPECT_TRUE(director()->isEnded());
}

}  // namespace
}  // namespace temko
