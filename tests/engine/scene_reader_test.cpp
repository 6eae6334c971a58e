/*
 * Checks that scene files become live node trees: custom classes are made by registered loaders,
 * members and menu selectors are bound to them or to an owner, and bad input is refused with a
 * logged reason. Many tests write a scene as text, turn it into file bytes with compile and hand
 * those to the reader; others read the committed panel file. TestPanel and Owner record what the
 * reader asks of them, while the fixture captures the log. A tree that nobody retains is freed
 * when the release pool is drained, and gPanelsAlive shows whether that happened. The last tests
 * check the text form by itself.
 */
#include "engine/assets/scene_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/scene_format.h"
#include "engine/assets/scene_source.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

using namespace engine;

namespace {

// Raised by TestPanel's constructor and lowered by its destructor, so a panel that leaks from a
// half-built or dropped tree shows up as a count above zero.
int gPanelsAlive = 0;

// A panel class as the game writes them: it answers members and selectors for itself.
class TestPanel : public Layer,
                  public MemberVariableAssigner,
                  public SelectorResolver,
                  public SceneNodeLoadedListener {
  public:
    static TestPanel* create() { return createObject<TestPanel>(); }
    TestPanel() { ++gPanelsAlive; }
    ~TestPanel() override { --gPanelsAlive; }

    // False means the name was not bound, whether the panel does not know it or the node is of the
    // wrong type. The reader then logs the name and leaves the node in the tree.
    bool onAssignMember(Ref* target, const std::string& name, Node* node) override {
        if (target != this) return false;
        if (name == "background" || name == "slot1" || name == "frame") {
            auto* sprite = dynamic_cast<Sprite*>(node);
            if (!sprite) return false;
            sprites[name] = sprite;
            return true;
        }
        // The cast's result is stored even when it is null, so a node of another type leaves the
        // member empty and answers false in one step.
        if (name == "tip") return (tip = dynamic_cast<Label*>(node)) != nullptr;
        if (name == "menu") return (menu = dynamic_cast<Menu*>(node)) != nullptr;
        return false;
    }
    // An empty function says that the selector is not answered. The lambdas hold this without
    // retaining it, so an item may be activated only while the panel lives.
    std::function<void(Ref*)> onResolveMenuSelector(Ref* target, const std::string& name) override {
        if (target != this) return {};
        if (name == "start") return [this](Ref* sender) { calls.push_back({"start", sender}); };
        if (name == "refresh") return [this](Ref* sender) { calls.push_back({"refresh", sender}); };
        return {};
    }
    void onNodeLoaded(Node* node) override {
        ++loadedCalls;
        // Taken at the moment of the call, so a test can tell whether binding came first: three
        // sprites, the tip and the menu make 5.
        membersAtLoad = sprites.size() + (tip ? 1 : 0) + (menu ? 1 : 0);
        EXPECT_EQ(node, this);
    }

    std::map<std::string, RefPtr<Sprite>> sprites;
    RefPtr<Label> tip;
    RefPtr<Menu> menu;
    // The senders are bare pointers, kept for comparison and not retained.
    std::vector<std::pair<std::string, Ref*>> calls;
    int loadedCalls = 0;
    std::size_t membersAtLoad = 0;
};

// An owner outside the tree (a screen that reads a file into itself).
class Owner : public Ref, public MemberVariableAssigner, public SelectorResolver {
  public:
    Owner() = default;
    bool onAssignMember(Ref*, const std::string& name, Node* node) override {
        // Noted before the answer is given, so the list also shows names that were offered and
        // turned down.
        assigned.push_back(name);
        // Retains the node until the owner goes out of scope. A test's locals are destroyed before
        // TearDown, so this does not disturb the panel count taken there.
        bound[name] = node;
        return known.count(name) != 0;
    }
    std::function<void(Ref*)> onResolveMenuSelector(Ref*, const std::string& name) override {
        if (!known.count(name)) return {};
        // The name is copied into the lambda, but the owner is held by bare pointer and must
        // outlive any activation.
        return [this, name](Ref*) { calls.push_back(name); };
    }
    // The names this owner accepts, as members and as selectors alike; each test fills it before
    // reading.
    std::set<std::string> known;
    std::vector<std::string> assigned, calls;
    std::map<std::string, RefPtr<Node>> bound;
};

// Binary mode keeps every byte as it is, which compiled files need. A file that cannot be opened
// gives an empty string rather than an error.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A parse error is reported but does not stop the test: the caller still gets the bytes of
// whatever was parsed, so later failures may follow from the first.
std::vector<uint8_t> compile(const std::string& source) {
    SceneNodeDesc root;
    std::string error;
    EXPECT_TRUE(parseSceneSource(source, root, error)) << error;
    return encodeScene(root);
}

class SceneReaderTest : public ::testing::Test {
  protected:
    // The director is one shared instance, so it is reset to keep the frame size and cached
    // pictures of one test out of the next. The resource root comes before any read, since scenes
    // and pictures are named relative to it.
    void SetUp() override {
        Director::resetInstance();
        Director::getInstance()->setResourceRoot(CANDY_FIXTURES);
        // The sink writes into this fixture, so the old one has to be put back before the fixture
        // is destroyed.
        old_ = setLogSink([this](LogLevel, const std::string& line) { logs.push_back(line); });
        reader.registerClassLoader("TestPanel", [] { return TestPanel::create(); });
    }
    void TearDown() override {
        // The drain comes before the count, because a panel nobody retained still lives until the
        // pool lets go of it.
        Director::getInstance()->releasePool().drain();
        EXPECT_EQ(gPanelsAlive, 0);
        setLogSink(old_);
        Director::resetInstance();
    }
    // Ends the frame: whatever nobody retained is freed now.
    void endFrame() { Director::getInstance()->releasePool().drain(); }

    SceneReader reader;
    std::vector<std::string> logs;
    LogSink old_;
};

const std::string kPanelSource = std::string(CANDY_FIXTURES) + "/scenes/panel.scene";

}  // namespace

TEST_F(SceneReaderTest, CommittedFileMatchesItsSource) {
    std::string committed = readText(std::string(CANDY_FIXTURES) + "/scenes/panel.ccbi");
    std::vector<uint8_t> fresh = compile(readText(kPanelSource));
    // Every byte counts, so a change to the encoder's output or to panel.scene needs the committed
    // file to be built again.
    EXPECT_EQ(std::string(fresh.begin(), fresh.end()), committed);
}

TEST_F(SceneReaderTest, BindsMembersAndSelectorsToTheCustomClass) {
    // Set before the file is read, because the positions expected below depend on it.
    Director::getInstance()->setFrameSize(Size(960.f, 1600.f));
    Owner owner;
    owner.known = {"outside"};
    Node* root = reader.readNodeGraphFromFile("scenes/panel.ccbi", &owner);
    ASSERT_TRUE(root) << (logs.empty() ? "" : logs[0]);
    EXPECT_EQ(root->getName(), "root");
    ASSERT_EQ(root->getChildrenCount(), 2u);
    auto* panel = dynamic_cast<TestPanel*>(root->getChildren()[0]);
    ASSERT_TRUE(panel);
    // The panel answers for the names inside it, so the owner is offered just the one member that
    // lies elsewhere.
    EXPECT_EQ(owner.assigned, std::vector<std::string>{"outside"});

    ASSERT_EQ(panel->sprites.size(), 3u);
    Sprite* bg = panel->sprites["background"].get();
    EXPECT_EQ(bg->getParent(), panel);
    EXPECT_EQ(bg->getPosition(), Vec2(480.f, 800.f));  // design (240, 400) on a doubled screen
    EXPECT_EQ(bg->getScaleX(), 2.f);
    EXPECT_EQ(bg->getScaleY(), 1.5f);
    EXPECT_EQ(bg->getContentSize(), Size(40.f, 30.f));

    Sprite* slot = panel->sprites["slot1"].get();
    EXPECT_EQ(slot->getPosition(), Vec2(64.f, 640.f));
    EXPECT_EQ(slot->getAnchorPoint(), Vec2(0.f, 1.f));
    EXPECT_EQ(slot->getTag(), 7);
    EXPECT_EQ(slot->getZOrder(), 3);
    EXPECT_EQ(slot->getRotation(), 90.f);
    EXPECT_EQ(slot->getOpacity(), 128);
    EXPECT_EQ(slot->getColor(), (Color3B{255, 0, 0}));
    EXPECT_TRUE(slot->isFlipX());
    EXPECT_FALSE(slot->isFlipY());
    EXPECT_FALSE(panel->sprites["frame"]->isVisible());
    EXPECT_EQ(panel->sprites["frame"]->getTextureRect(), Rect(0, 0, 8, 8));

    ASSERT_TRUE(panel->tip);
    EXPECT_EQ(panel->tip->getString(), "Refresh costs 10");
    EXPECT_EQ(panel->tip->getFontSize(), 22.f);
    // A quarter up the panel, which is as big as the screen.
    EXPECT_EQ(panel->tip->getPosition(), Vec2(480.f, 400.f));

    ASSERT_TRUE(panel->menu);
    auto* start = dynamic_cast<MenuItemImage*>(panel->menu->getChildByTag(100));
    auto* refresh = dynamic_cast<MenuItemImage*>(panel->menu->getChildByTag(101));
    ASSERT_TRUE(start && refresh);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_TRUE(start->getDisabledImage());
    start->activate();
    // The file leaves this item disabled, so it is enabled before it is activated.
    refresh->setEnabled(true);
    refresh->activate();
    ASSERT_EQ(panel->calls.size(), 2u);
    // The sender is the activated item itself, not the menu or the panel.
    EXPECT_EQ(panel->calls[0], (std::pair<std::string, Ref*>("start", start)));
    EXPECT_EQ(panel->calls[1].first, "refresh");

    EXPECT_EQ(panel->loadedCalls, 1);
    EXPECT_EQ(panel->membersAtLoad, 5u);  // bound before the panel hears it is loaded
}

TEST_F(SceneReaderTest, RootTreeLivesOnlyAsLongAsSomeoneKeepsIt) {
    Owner owner;
    owner.known = {"outside"};
    {
        // The reference is taken before the first drain, which would otherwise free the tree. It
        // is dropped at the closing brace, after which the panel must be gone, even though the
        // owner still retains the node it was given.
        RefPtr<Node> kept(reader.readNodeGraphFromFile("scenes/panel.ccbi", &owner));
        ASSERT_TRUE(kept);
        endFrame();
        EXPECT_EQ(gPanelsAlive, 1);
    }
    endFrame();
    EXPECT_EQ(gPanelsAlive, 0);
}

TEST_F(SceneReaderTest, MembersWithoutACustomClassBindToTheOwner) {
    Owner owner;
    owner.known = {"title", "ok"};
    Node* root = reader.readNodeGraphFromData(
        compile(R"(Layer { Sprite { member title picture "scenes/slot.png" }
                   Menu { MenuItemImage { selector ok normal "scenes/button.png" } } })"),
        "owned.ccbi", &owner);
    ASSERT_TRUE(root) << (logs.empty() ? "" : logs[0]);
    // No class is named in this scene, so there is no panel to ask and both names go to the owner.
    EXPECT_EQ(owner.bound["title"], root->getChildren()[0]);
    auto* item = dynamic_cast<MenuItem*>(root->getChildren()[1]->getChildren()[0]);
    ASSERT_TRUE(item);
    item->activate();
    EXPECT_EQ(owner.calls, std::vector<std::string>{"ok"});
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The source has to parse, since compile expects that; the fault must be one that shows when the
// nodes are made. The reason is a piece of the expected log line.
struct BadScene {
    const char* name;
    std::string source;
    const char* reason;
};

class SceneReaderErrorTest : public SceneReaderTest,
                             public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneReaderErrorTest, FailsCleanlyNamingTheCause) {
    const BadScene& c = GetParam();
    // One loader makes a plain Node where the file asks for a Sprite, the other gives no node at
    // all.
    reader.registerClassLoader("NotASprite", [] { return Node::create(); });
    reader.registerClassLoader("Refuses", [] { return static_cast<Node*>(nullptr); });
    Owner owner;
    owner.known = {"fine"};
    EXPECT_EQ(reader.readNodeGraphFromData(compile(c.source), "panel.ccbi", &owner), nullptr);
    // A missing picture is also reported by the texture cache; the reader's line comes last.
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().find("SceneReader: cannot load panel.ccbi"), std::string::npos)
        << logs.back();
    EXPECT_NE(logs.back().find(c.reason), std::string::npos) << logs.back();
    endFrame();
    EXPECT_EQ(gPanelsAlive, 0);  // the half-built tree is gone
}

// Two of the cases have a TestPanel made before the failure: MissingPicture fails inside the
// panel, LaterFailureAfterTheCustomNode in the layer that follows it. In those the panel count
// after endFrame tells whether the built part was freed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneReaderErrorTest,
    ::testing::Values(
        BadScene{"UnknownClass", "Node { Layer { class PaiDuiLayer } }",
                 "unknown class 'PaiDuiLayer'"},
        BadScene{"ClassOfTheWrongType", "Node { Sprite { class NotASprite } }",
                 "class 'NotASprite' is not a Sprite"},
        BadScene{"LoaderRefuses", "Node { Layer { class Refuses } }", "made no node"},
        BadScene{"MissingPicture",
                 R"(Node { Layer { class TestPanel Sprite { picture "scenes/none.png" } } })",
                 "scenes/none.png"},
        BadScene{"ItemWithoutPicture", "Node { Menu { MenuItemImage { tag 1 } } }",
                 "no normal picture"},
        BadScene{"LaterFailureAfterTheCustomNode",
                 R"(Node { Layer { class TestPanel } Layer { class Unheard } })",
                 "unknown class 'Unheard'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A panel binds the names it knows; the others stay unbound, each named in one log line, and
// the rest of the file is read as usual.
TEST_F(SceneReaderTest, NamesNobodyAnswersAreLeftUnboundAndLogged) {
    // No owner is passed, so the panel is the only one that can answer.
    Node* root = reader.readNodeGraphFromData(compile(R"(Node { Layer { class TestPanel
        Sprite { member background picture "scenes/slot.png" }
        Sprite { member item19 picture "scenes/slot.png" }
        Menu { member tip
          MenuItemImage { tag 1 selector start normal "scenes/button.png" }
          MenuItemImage { tag 2 selector spin normal "scenes/button.png" } } } })"),
                                              "panel.ccbi");
    ASSERT_TRUE(root) << (logs.empty() ? "" : logs[0]);
    auto* panel = dynamic_cast<TestPanel*>(root->getChildren()[0]);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->sprites.size(), 1u);
    EXPECT_TRUE(panel->sprites.count("background"));
    EXPECT_FALSE(panel->tip) << "a menu is not a label";
    EXPECT_EQ(panel->getChildrenCount(), 3u) << "unbound nodes stay in the tree";
    Node* menu = panel->getChildren()[2];
    // The unbound item is activated first, while the list of calls is still empty, so a call made
    // by mistake could not be taken for the one from "start".
    static_cast<MenuItem*>(menu->getChildByTag(2))->activate();
    EXPECT_TRUE(panel->calls.empty()) << "an unbound item calls nothing";
    static_cast<MenuItem*>(menu->getChildByTag(1))->activate();
    EXPECT_EQ(panel->calls.size(), 1u);
    EXPECT_EQ(panel->loadedCalls, 1);
    // The lines are compared in order. The selector comes first although item19 stands earlier in
    // the file, so the menu's selectors are settled before the panel's members.
    const std::vector<std::string> expected = {
        "SceneReader: panel.ccbi: selector 'spin' left unbound",
        "SceneReader: panel.ccbi: member 'item19' left unbound",
        "SceneReader: panel.ccbi: member 'tip' left unbound",
    };
    EXPECT_EQ(logs, expected);
}

TEST_F(SceneReaderTest, NamesWithNobodyToBindToAreLeftUnbound) {
    Owner owner;
    owner.known = {"title"};
    Node* owned = reader.readNodeGraphFromData(
        compile(R"(Layer { Sprite { member title picture "scenes/slot.png" }
                   Menu { MenuItemImage { selector nope normal "scenes/button.png" } } })"),
        "owned.ccbi", &owner);
    ASSERT_TRUE(owned);
    // Shows that the accepted member was offered once and that the refused selector did not stop
    // the read.
    EXPECT_EQ(owner.assigned, std::vector<std::string>{"title"});
    EXPECT_EQ(logs,
              std::vector<std::string>{"SceneReader: owned.ccbi: selector 'nope' left unbound"});

    logs.clear();
    // With neither a custom class nor an owner there is nobody to ask. The read still succeeds,
    // and the log line gives the lack of an owner as the cause.
    EXPECT_TRUE(reader.readNodeGraphFromData(
        compile(R"(Node { Sprite { member lost picture "scenes/slot.png" } })"), "lone.ccbi"));
    EXPECT_EQ(logs, std::vector<std::string>{
                        "SceneReader: lone.ccbi: member 'lost' left unbound (no owner)"});
}

// Every cut of a real file, and damaged copies, are refused without a crash or a leak.
TEST_F(SceneReaderTest, TruncatedAndDamagedFilesAreRefused) {
    std::string text = readText(std::string(CANDY_FIXTURES) + "/scenes/panel.ccbi");
    std::vector<uint8_t> file(text.begin(), text.end());
    // Guards the loop below, which would test nothing if the file could not be read.
    ASSERT_GT(file.size(), 100u);
    Owner owner;
    owner.known = {"outside"};
    // The cuts run from the empty input to the file less its last byte. The asserts stop at the
    // first bad length and the message names it.
    for (std::size_t n = 0; n < file.size(); ++n) {
        std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(n));
        logs.clear();
        ASSERT_EQ(reader.readNodeGraphFromData(cut, "cut.ccbi", &owner), nullptr) << n;
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("cut.ccbi"), std::string::npos);
    }
    // The log was cleared in each round, so this is the line for the longest cut, one byte short.
    EXPECT_NE(logs[0].find("truncated"), std::string::npos) << logs[0];
    // A fixed start gives the same damage on every run.
    uint32_t seed = 99;
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> damaged = file;
        seed = seed * 1664525u + 1013904223u;
        // Flips one bit: the remainder picks the byte and the top three bits of the seed, 0 to 7,
        // pick the bit. The first round turns 99 into 1178692198, whose top three bits are 2, so
        // the mask is 4.
        damaged[seed % damaged.size()] ^= static_cast<uint8_t>(1u << (seed >> 29));
        // The result is not checked, because a flipped bit may still leave a readable file. What
        // matters is that the read returns and that the drain frees whatever it made.
        reader.readNodeGraphFromData(damaged, "damaged.ccbi", &owner);
        endFrame();
    }
    std::vector<uint8_t> extra = file;
    // One byte after a complete tree is enough for a refusal: the input has to be used up exactly.
    extra.push_back(0);
    logs.clear();
    EXPECT_FALSE(reader.readNodeGraphFromData(extra, "long.ccbi", &owner));
    EXPECT_NE(logs.at(0).find("unexpected bytes"), std::string::npos);
    logs.clear();
    EXPECT_FALSE(reader.readNodeGraphFromFile("scenes/missing.ccbi", &owner));
    EXPECT_NE(logs.at(0).find("scenes/missing.ccbi: cannot open file"), std::string::npos);
}

TEST(SceneSourceTest, MistakesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"Node {\n  Sprite {\n    text \"x\"\n  }\n}",
         "line 3: 'text' is not a property of Sprite"},
        {"Node { Widget { } }", "line 1: unknown property 'Widget'"},
        {"Nod { }", "unknown node type 'Nod'"},
        {"Node {\n position 1 }", "line 2: 'position' needs a number, got '}'"},
        {"Node { tag 1.5 }", "whole number"},
        {"Node { opacity 300 }", "from 0 to 255"},
        {"Node { visible yes }", "true or false"},
        {"Node { name \"open\n }", "unterminated string"},
        {"Node { Layer { }", "missing '}'"},
        {"Node { } Node { }", "text after the root node"},
        {"Node { tag 1 tag 2 }", "'tag' given twice"},
        {"Node { class A class B }", "'class' given twice"},
        {"Node { position 1 2 designPosition 3 4 }", "both place the node"},
        {"", "expected a node type"},
    };
    for (const auto& [source, reason] : cases) {
        SceneNodeDesc root;
        std::string error;
        EXPECT_FALSE(parseSceneSource(source, root, error)) << source;
        EXPECT_NE(error.find(reason), std::string::npos) << source << " -> " << error;
    }
}

TEST(SceneSourceTest, SourceOfAFileCompilesToTheSameFile) {
    std::string text = readText(kPanelSource);
    SceneNodeDesc a, b;
    std::string error;
    ASSERT_TRUE(parseSceneSource(text, a, error)) << error;
    std::string back = sceneToSource(a);
    ASSERT_TRUE(parseSceneSource(back, b, error)) << error << "\n" << back;
    // The trees are compared by their encoding, since the text made by sceneToSource need not be
    // laid out like the fixture's.
    EXPECT_EQ(encodeScene(a), encodeScene(b));
    // Equal files alone would not show a part missing from both trees, so two known pieces are
    // looked for in the text as well.
    EXPECT_NE(back.find("class TestPanel"), std::string::npos);
    EXPECT_NE(back.find("picture \"scenes/bg.png\""), std::string::npos);
}
