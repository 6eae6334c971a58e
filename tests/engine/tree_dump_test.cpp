// The node tree dump: world-space geometry, drawing order, and JSON that stays
// valid whatever text a node carries.
#include "engine/core/tree_dump.h"

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/node.h"

namespace engine {
namespace {

// A node that reports a kind and a description, like sprites and labels do.
class Described : public Node {
  public:
    // Sets the text after construction, because createObject is called without arguments.
    static Described* create(std::string info) {
        Described* node = createObject<Described>();
        node->info_ = std::move(info);
        return node;
    }
    const char* kind() const override { return "sprite"; }
    std::string describe() const override { return info_; }

  private:
    std::string info_;
};

class TreeDumpTest : public ::testing::Test {
  protected:
    // The tests don't free the nodes they create; this reset is their only clean-up, and it keeps
    // director state from reaching the next test.
    void TearDown() override { Director::resetInstance(); }
};

TEST_F(TreeDumpTest, WritesAPlainNode) {
    Node* node = Node::create();
    node->setTag(7);
    node->setContentSize({50, 40});
    node->setPosition(100, 200);
    // Compares the whole string, so key order and spacing count too. A plain node has no "info"
    // key, unlike the described child in the next test.
    EXPECT_EQ(dumpNodeTree(*node),
              "{\"kind\":\"node\",\"tag\":7,\"z\":0,\"pos\":[100,200],\"rect\":[100,200,50,40],"
              "\"visible\":true,\"opacity\":255,\"children\":[]}");
}

TEST_F(TreeDumpTest, GivesChildrenWorldGeometry) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.f);
    Described* child = Described::create("images/candy.png");
    child->setContentSize({20, 10});
    // The centred anchor moves the box back by half its doubled size: 120 - 20 = 100 and 140 - 10
    // = 130.
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 20);
    parent->addChild(child);
    const std::string dump = dumpNodeTree(*parent);
    // The child's anchor lands at parent (100,100) + 2 * (10,20); its 20x10 box doubles.
    EXPECT_NE(dump.find("{\"kind\":\"sprite\",\"tag\":-1,\"z\":0,\"pos\":[120,140],"
                        "\"rect\":[100,130,40,20],\"visible\":true,\"opacity\":255,"
                        "\"info\":\"images/candy.png\",\"children\":[]}"),
              std::string::npos)
        << dump;
}

TEST_F(TreeDumpTest, RotatedNodesGetTheirAxisAlignedBounds) {
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setPosition(100, 100);
    node->setRotation(90.f);  // clockwise: the box now hangs below its origin
    // With y pointing up, the corner (40, 0) turns to (0, -40) and (0, 20) to (20, 0). The box
    // therefore spans x 100 to 120 and y 60 to 100.
    EXPECT_NE(dumpNodeTree(*node).find("\"rect\":[100,60,20,40]"), std::string::npos)
        << dumpNodeTree(*node);
}

TEST_F(TreeDumpTest, ListsChildrenInDrawingOrderWithTheirLook) {
    Node* root = Node::create();
    Node* top = Node::create();
    top->setTag(1);
    Node* bottom = Node::create();
    bottom->setTag(2);
    bottom->setVisible(false);
    bottom->setOpacity(128);
    root->addChild(top, 5);
    // Added last but with the lower z, so insertion order and drawing order differ. It is also
    // hidden, which must not drop it from the dump.
    root->addChild(bottom, -1);
    const std::string dump = dumpNodeTree(*root);
    const auto first = dump.find("\"tag\":2,\"z\":-1");
    const auto second = dump.find("\"tag\":1,\"z\":5");
    ASSERT_NE(first, std::string::npos) << dump;
    ASSERT_NE(second, std::string::npos) << dump;
    EXPECT_LT(first, second);
    EXPECT_NE(dump.find("\"visible\":false,\"opacity\":128"), std::string::npos) << dump;
}

TEST_F(TreeDumpTest, EscapesTextSoTheLineStaysValidJson) {
    struct Case {
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"Level \"1\"", "\"Level \\\"1\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"two\nlines\ttab", "\"two\\nlines\\ttab\""},
        {std::string("bell\x07"), "\"bell\\u0007\""},
        {"\xE5\x85\xB3\xE5\x8D\xA1 3", "\"\xE5\x85\xB3\xE5\x8D\xA1 3\""},  // Chinese passes through
        {"bad\xFF", "\"bad\\ufffd\""},
        {"cut\xE5\x85", "\"cut\\ufffd\\ufffd\""},
        {"overlong\xC0\xAF", "\"overlong\\ufffd\\ufffd\""},
    };
    for (const Case& c : cases) {
        std::string out;
        appendJsonString(out, c.text);
        EXPECT_EQ(out, c.json);
    }
}

TEST_F(TreeDumpTest, WritesNumbersShortAndFinite) {
    // Values are rounded to two decimals and lose trailing zeros, so 479.999 becomes 480, and
    // -0.001 becomes 0 without a minus sign. JSON has no NaN or infinity, so both are written as
    // 0; 1e300 * 1e300 overflows to infinity.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},      {12.5, "12.5"},   {-3.25, "-3.25"},    {1.0 / 3.0, "0.33"},
        {-0.001, "0"}, {479.999, "480"}, {std::nan(""), "0"}, {1e300 * 1e300, "0"}};
    for (const auto& [value, text] : cases) {
        std::string out;
        appendJsonNumber(out, value);
        EXPECT_EQ(out, text) << value;
    }
}

}  // namespace
}  // namespace engine
