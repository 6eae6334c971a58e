// The scene text source and the scene file reader hold trees to the same rules: what one
// refuses the other refuses too, with the same reason, so a file read from disk always has a
// source that compiles back to it.
#include <gtest/gtest.h>

#include <limits>

#include "engine/assets/scene_format.h"
#include "engine/assets/scene_source.h"

namespace {

using engine::SceneNodeDesc;
using engine::SceneProp;
using engine::SceneValue;

// Builds a property of two numbers, such as a position, without checking them, so that bad trees
// can be made too.
SceneValue pair(SceneProp id, float x, float y) {
    SceneValue v;
    v.id = id;
    v.f[0] = x;
    v.f[1] = y;
    return v;
}

SceneValue text(SceneProp id, const std::string& s) {
    SceneValue v;
    v.id = id;
    v.s = s;
    return v;
}

// A file of one Node whose member refers to an empty string (the writer never makes one).
std::vector<uint8_t> fileWithEmptyMember() {
    // The string table has one entry, of length 0. The member's 1 refers to that entry, while the
    // class's 0 refers to none.
    return {'T',         'S',           'C',         'N',          1, /*strings*/ 1,
            0,           /*type*/ 0,    /*class*/ 0, /*member*/ 1,
            /*props*/ 0, /*children*/ 0};
}

TEST(SceneAgreementTest, SourceAndReaderRefuseTheSameTrees) {
    SceneNodeDesc huge;
    // The largest float is about 3.4e38, so 1e39 in the source has no finite counterpart. The tree
    // carries infinity in its place, which is why the two reasons differ in this case.
    huge.props.push_back(pair(SceneProp::Position, std::numeric_limits<float>::infinity(), 2));
    SceneNodeDesc emptyName;
    emptyName.props.push_back(text(SceneProp::Name, ""));
    SceneNodeDesc placedTwice;
    placedTwice.props.push_back(pair(SceneProp::Position, 1, 2));
    placedTwice.props.push_back(pair(SceneProp::DesignPosition, 3, 4));
    SceneNodeDesc crowded;
    // The root is a node too, so this many children make one node more than the limit.
    crowded.children.resize(engine::kSceneMaxNodes);
    std::string crowdedSource = "Node {";
    for (std::size_t i = 0; i < engine::kSceneMaxNodes; ++i) crowdedSource += " Node { }";
    crowdedSource += " }";

    struct Case {
        const char* what;
        std::string source;
        std::vector<uint8_t> file;
        const char* sourceReason;
        const char* fileReason;
    };
    // Each row holds the same fault twice, as text and as bytes. encodeScene writes these trees
    // without refusing them, which is how most of the bad files are made.
    const Case cases[] = {
        {"too large for a float", "Node { position 1e39 2 }", engine::encodeScene(huge),
         "'position' number 1e39 is too large", "a number is infinite"},
        {"empty member", "Node { member \"\" }", fileWithEmptyMember(), "'member' is empty",
         "'member' is empty"},
        {"empty name", "Node { name \"\" }", engine::encodeScene(emptyName), "'name' is empty",
         "'name' is empty"},
        {"two placements", "Node { position 1 2 designPosition 3 4 }",
         engine::encodeScene(placedTwice), "'designPosition' and 'position' both place the node",
         "'designPosition' and 'position' both place the node"},
        {"too many nodes", crowdedSource, engine::encodeScene(crowded), "too many nodes",
         "too many nodes"},
    };
    for (const Case& c : cases) {
        SceneNodeDesc root;
        std::string error;
        EXPECT_FALSE(engine::parseSceneSource(c.source, root, error)) << c.what;
        EXPECT_NE(error.find(c.sourceReason), std::string::npos) << c.what << ": " << error;
        // Cleared so that a reader that refuses without a reason cannot pass on the text the
        // parser left.
        error.clear();
        EXPECT_FALSE(engine::decodeScene(c.file.data(), c.file.size(), root, error)) << c.what;
        EXPECT_NE(error.find(c.fileReason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(SceneAgreementTest, LargestFloatsAndDeepestTreesPassBoth) {
    SceneNodeDesc root;
    // The largest finite float with either sign, to pair with the 1e39 that is refused above.
    root.props.push_back(pair(SceneProp::Position, 3.4028235e38f, -3.4028235e38f));
    SceneNodeDesc* node = &root;
    for (int depth = 0; depth < engine::kSceneMaxDepth; ++depth) {
        node->children.emplace_back();
        // The pointer stays valid because each children list gets just one element and is never
        // grown again. When the loop ends, the deepest node lies kSceneMaxDepth levels below the
        // root.
        node = &node->children.back();
    }
    std::vector<uint8_t> file = engine::encodeScene(root);
    SceneNodeDesc decoded, parsed;
    std::string error;
    ASSERT_TRUE(engine::decodeScene(file.data(), file.size(), decoded, error)) << error;
    ASSERT_TRUE(engine::parseSceneSource(engine::sceneToSource(decoded), parsed, error)) << error;
    // The tree went from file to tree to text and back. Equal bytes mean that the printed numbers
    // read back as exactly the same floats and that no level was lost.
    EXPECT_EQ(engine::encodeScene(parsed), file);
}

}  // namespace
