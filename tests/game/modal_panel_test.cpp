#include <gtest/gtest.h>

#include <memory>

#include "ModalPanel.h"
#include "engine/core/director.h"
#include "engine/platform/audio.h"
#include "engine/ui/menu.h"

namespace temko {
namespace {

class TestPanel : public PanelLayer {
  public:
    static bool layoutSucceeds;
    static engine::Node* scene(engine::Node* parent, int tag, int from) {
        return buildScene<TestPanel>(parent, tag, [&](TestPanel& p) { p.from_ = from; });
    }
    int from() const { return from_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    TestPanel() = default;
    bool setupViews() override { return layoutSucceeds; }
    bool reenablesParentOnClose() const override { return from_ != 1; }

  private:
    int from_ = 0;
};
bool TestPanel::layoutSucceeds = true;

constexpr int kTag = 77;

class ModalPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::resetInstance();
        auto audio = std::make_unique<engine::SilentAudioEngine>();
        audio_ = audio.get();
        director()->setAudio(std::move(audio));
        TestPanel::layoutSucceeds = true;

        scene_ = engine::Scene::create();
        parent_ = engine::Layer::create();
        menu_ = engine::Menu::create();
        parent_->addChild(menu_, 0, ModalPanel::kMenuTag);
        // A map screen: the world map (tag 60) holds the node layer (tag 1) with its menu (tag 50).
        map_ = engine::Layer::create();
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
    engine::Node* openPanel(unsigned blocks, int from = 0) {
        engine::Node* container = TestPanel::scene(parent_, kTag, from);
        ModalPanel::open(parent_, container, PanelOpening(kTag, {240, 400}, {240, -400}, blocks));
        return container;
    }
    TestPanel* panelIn(engine::Node* container) {
        return container->getChildrenCount() ? dynamic_cast<TestPanel*>(container->getChildren()[0])
                                             : nullptr;
    }

    engine::SilentAudioEngine* audio_ = nullptr;
    engine::Scene* scene_ = nullptr;
    engine::Layer* parent_ = nullptr;
    engine::Menu* menu_ = nullptr;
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
    EXPECT_EQ(container->getPosition(), engine::Vec2(240, -400));
    EXPECT_EQ(audio_->calls().back().path, "sounds/normal.mp3");
    TestPanel* panel = panelIn(container);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getPanelParent(), parent_);
    EXPECT_EQ(panel->from(), 0);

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
    EXPECT_FALSE(ModalPanel::close(parent_, kTag));
    EXPECT_FALSE(menu_->isEnabled());
    director()->step(0.f);
}

TEST_F(ModalPanelTest, MapScreenPanelsBlockTheWorldMapAndItsNodes) {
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
    engine::Node* container = openPanel(kBlocksNothing, 1);
    panelIn(container)->closeCallBack();
    EXPECT_EQ(parent_->getChildByTag(kTag), nullptr);
    EXPECT_FALSE(menu_->isEnabled());
    EXPECT_TRUE(map_->isTouchEnabled());
}

TEST_F(ModalPanelTest, PanelWhoseSourceFlagSkipsReenablingKeepsTheMenuOff) {
    engine::Node* container = openPanel(kBlocksMenu, 1);
    panelIn(container)->closeCallBack();
    EXPECT_EQ(parent_->getChildByTag(kTag), nullptr);
    EXPECT_FALSE(menu_->isEnabled());
}

TEST_F(ModalPanelTest, APanelThatCannotLayItselfOutLeavesAnEmptyContainer) {
    TestPanel::layoutSucceeds = false;
    engine::Node* container = TestPanel::scene(parent_, kTag, 0);
    ASSERT_TRUE(container);
    EXPECT_EQ(container->getChildrenCount(), 0u);
    ModalPanel::open(nullptr, container, PanelOpening(kTag, {}, {}));  // refused, no crash
    EXPECT_TRUE(menu_->isEnabled());
}

}  // namespace
}  // namespace temko
