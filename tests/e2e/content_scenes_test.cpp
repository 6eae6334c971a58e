// The three scene-editor files of the built resources folder read through the engine's
// scene reader: each has its panel class first under the root, with every member (of the
// right type), selector and tag the panel binds, laid out inside the 480 x 800 frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/scene_reader.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

using namespace engine;

namespace {

enum class Kind { Sprite, Label, Menu };

struct PanelExpectation {
    const char* file;
    const char* className;
    std::map<std::string, Kind> members;
    std::set<std::string> selectors;
    // Tags the menu member's items must carry.
    const char* menuMember;
    std::set<int> tags;
};

std::map<std::string, Kind> lotteryMembers() {
    std::map<std::string, Kind> m = {{"paidui_layer", Kind::Sprite},
                                     {"zhanshi", Kind::Sprite},
                                     {"tip", Kind::Label},
                                     {"selected", Kind::Sprite},
                                     {"menu", Kind::Menu}};
    for (int i = 1; i <= 18; ++i) m["item" + std::to_string(i)] = Kind::Sprite;
    return m;
}

const std::vector<PanelExpectation>& panels() {
    static const std::vector<PanelExpectation> expectations = {
        {"new_paidui.ccbi",
         "PaiDuiLayer",
         lotteryMembers(),
         {"start", "refresh", "exit"},
         "menu",
         {100, 101}},
        {"getitem__UI.ccbi",
         "getItemLayer",
         {{"getItem_UIbg", Kind::Sprite}, {"getItem_item1", Kind::Sprite}},
         {"getItem_ok", "getItem_exit"},
         nullptr,
         {}},
        {"duihuan_UI.ccbi",
         "getDuihuanLayer",
         {{"duihuan_UI", Kind::Sprite},
          {"have_coin", Kind::Label},
          {"duihuan_coin", Kind::Label},
          {"duihuan_huafei", Kind::Label},
          {"menu_main", Kind::Menu}},
         {"menu_duihuan", "menu_exit"},
         "menu_main",
         {100}},
    };
    return expectations;
}

// A panel that knows exactly the names its game class binds, as the game's panels do:
// any other member or selector in the file makes the read fail.
class RecordingPanel : public Layer, public MemberVariableAssigner, public SelectorResolver {
  public:
    const PanelExpectation* expected = nullptr;
    std::map<std::string, Node*> members;
    std::set<std::string> selectors;

    bool onAssignMember(Ref* target, const std::string& name, Node* node) override {
        auto it = expected->members.find(name);
        if (target != this || it == expected->members.end()) return false;
        bool typed = it->second == Kind::Sprite  ? dynamic_cast<Sprite*>(node) != nullptr
                     : it->second == Kind::Label ? dynamic_cast<Label*>(node) != nullptr
                                                 : dynamic_cast<Menu*>(node) != nullptr;
        EXPECT_TRUE(typed) << "member " << name << " has the wrong node type";
        members[name] = node;
        return typed;
    }
    std::function<void(Ref*)> onResolveMenuSelector(Ref* target, const std::string& name) override {
        if (target != this || !expected->selectors.count(name)) return {};
        selectors.insert(name);
        return [](Ref*) {};
    }
};

class ContentScenes : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::resetInstance();
        Director::getInstance()->setResourceRoot(CANDY_RESOURCES);
        old_ = setLogSink([this](LogLevel, const std::string& line) { logs_ += line + "\n"; });
    }
    void TearDown() override {
        Director::getInstance()->releasePool().drain();
        setLogSink(old_);
        Director::resetInstance();
    }
    // Reads a panel file; the recording panel it made, or null.
    RecordingPanel* read(const PanelExpectation& expected, Node** rootOut = nullptr) {
        reader_.registerClassLoader(expected.className, [&expected] {
            auto* p = createObject<RecordingPanel>();
            if (p) p->expected = &expected;
            return p;
        });
        Node* root = reader_.readNodeGraphFromFile(expected.file);
        EXPECT_NE(root, nullptr) << logs_;
        if (!root || root->getChildren().empty()) return nullptr;
        if (rootOut) *rootOut = root;
        return dynamic_cast<RecordingPanel*>(root->getChildren().front());
    }

    SceneReader reader_;
    std::string logs_;
    LogSink old_;
};

TEST_F(ContentScenes, EveryPanelBindsItsMembersSelectorsAndTags) {
    for (const PanelExpectation& expected : panels()) {
        SCOPED_TRACE(expected.file);
        RecordingPanel* panel = read(expected);
        ASSERT_NE(panel, nullptr) << "the first child under the root is not " << expected.className;
        for (const auto& [name, kind] : expected.members)
            EXPECT_TRUE(panel->members.count(name)) << "member " << name << " is missing";
        EXPECT_EQ(panel->selectors, expected.selectors);
        if (!expected.menuMember) continue;
        auto* menu = dynamic_cast<Menu*>(panel->members[expected.menuMember]);
        ASSERT_NE(menu, nullptr);
        std::set<int> tags;
        for (Node* item : menu->getChildren()) tags.insert(item->getTag());
        for (int tag : expected.tags)
            EXPECT_TRUE(tags.count(tag)) << "no menu item with tag " << tag;
    }
}

// Every node's anchor point lies on the 480 x 800 design frame, and on a screen twice as
// large every position doubles (the panels scale only their backgrounds themselves).
TEST_F(ContentScenes, LayoutsFitTheDesignFrameAndFollowTheScreen) {
    for (const PanelExpectation& expected : panels()) {
        SCOPED_TRACE(expected.file);
        std::vector<Vec2> design, doubled;
        for (float scale : {1.f, 2.f}) {
            Director::getInstance()->setFrameSize(Size(480.f * scale, 800.f * scale));
            RecordingPanel* panel = read(expected);
            ASSERT_NE(panel, nullptr);
            std::vector<Node*> nodes;
            for (const auto& [name, node] : panel->members) {
                nodes.push_back(node);
                if (auto* menu = dynamic_cast<Menu*>(node))
                    for (Node* item : menu->getChildren()) nodes.push_back(item);
            }
            for (Node* node : nodes)
                (scale == 1.f ? design : doubled).push_back(node->getPosition());
        }
        ASSERT_EQ(design.size(), doubled.size());
        for (std::size_t i = 0; i < design.size(); ++i) {
            Vec2 p = design[i];
            EXPECT_TRUE(p.x >= 0 && p.x <= 480 && p.y >= 0 && p.y <= 800)
                << "a node at (" << p.x << ", " << p.y << ")";
            EXPECT_NEAR(doubled[i].x, 2 * p.x, 0.01f);
            EXPECT_NEAR(doubled[i].y, 2 * p.y, 0.01f);
        }
    }
}

// The highlight steps item1 -> item2 -> ... -> item18 -> item1 one slot at a time, so the
// slots must form one ring of neighbours, each one slot (88 points) from the last.
TEST_F(ContentScenes, LotterySlotsFormOneRingInOrder) {
    RecordingPanel* panel = read(panels()[0]);
    ASSERT_NE(panel, nullptr);
    std::set<std::pair<int, int>> seen;
    for (int i = 1; i <= 18; ++i) {
        Node* a = panel->members["item" + std::to_string(i)];
        Node* b = panel->members["item" + std::to_string(i % 18 + 1)];
        ASSERT_TRUE(a && b);
        Vec2 d = b->getPosition() - a->getPosition();
        EXPECT_NEAR(std::abs(d.x) + std::abs(d.y), 88.f, 0.5f) << "item" << i << " to the next";
        EXPECT_TRUE(std::abs(d.x) < 0.5f || std::abs(d.y) < 0.5f) << "item" << i << " steps aslant";
        seen.insert({int(a->getPosition().x), int(a->getPosition().y)});
    }
    EXPECT_EQ(seen.size(), 18u) << "two slots share a place";
    Vec2 display = panel->members["zhanshi"]->getPosition();
    EXPECT_TRUE(display.x > 64 && display.x < 416 && display.y > 200 && display.y < 640)
        << "the display sits outside the ring";
}

}  // namespace
