// Our scene-file format (".ccbi" files): a node tree of layers, sprites, labels,
// menus and image menu items, with the custom class, owner member and menu
// selector names that bind it to the game's classes. docs/scene-format.md
// describes the bytes and the text source that tools/scenec compiles.
//
// This header holds the in-memory description and its binary coding; building
// nodes from it is SceneReader's job.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace engine {

enum class SceneNodeType : uint8_t {
    Node = 0,
    Layer = 1,
    Sprite = 2,
    Label = 3,
    Menu = 4,
    MenuItemImage = 5
};

// Property ids as stored in the file; never renumber them.
enum class SceneProp : uint8_t {
    Position = 1,         // points in the parent's space
    PositionPercent = 2,  // fractions of the parent's content size
    Anchor = 3,
    Scale = 4,
    ContentSize = 5,
    Rotation = 6,  // degrees clockwise
    Tag = 7,
    ZOrder = 8,
    Visible = 9,
    Opacity = 10,
    Color = 11,
    Name = 12,
    Picture = 13,      // sprite picture file
    TextureRect = 14,  // sprite rectangle in texture pixels from the top left
    Flip = 15,         // bit 0 x, bit 1 y
    Text = 16,
    Font = 17,
    FontSize = 18,  // points
    Normal = 19,    // menu item pictures
    Pressed = 20,
    Disabled = 21,
    Selector = 22,
    Enabled = 23,
    // Design-frame points (480 x 800) multiplied by the screen's scale factors, so a layout
    // drawn for the design frame spreads over any screen.
    DesignPosition = 24,
};

// Limits both the text source and the file reader hold a tree to.
constexpr int kSceneMaxDepth = 64;
constexpr std::size_t kSceneMaxNodes = 65536;

// True for the three keys that place a node; a node takes at most one of them.
bool isScenePlacement(SceneProp id);

// What a property's value is made of.
enum class ScenePropKind : uint8_t { Pair, Quad, Float, Int, Bool, Byte, Color, String };

struct ScenePropInfo {
    SceneProp id;
    const char* name;  // the key in the text source
    ScenePropKind kind;
    // Bit (1 << SceneNodeType) of every node type the property is allowed on.
    uint32_t types;
};

// Every property, in id order.
const std::vector<ScenePropInfo>& scenePropTable();
// The property with that id / source key, or null.
const ScenePropInfo* findSceneProp(SceneProp id);
const ScenePropInfo* findSceneProp(const std::string& name);
// "Node", "Layer", "Sprite", "Label", "Menu", "MenuItemImage".
const char* sceneTypeName(SceneNodeType type);
bool sceneTypeFromName(const std::string& name, SceneNodeType& type);

// One property value; the fields used depend on the property's kind.
struct SceneValue {
    SceneProp id{};
    float f[4] = {0.f, 0.f, 0.f, 0.f};  // Pair, Quad, Float
    int64_t i = 0;                      // Int, Bool, Byte, Color (0xRRGGBB)
    std::string s;                      // String
};

struct SceneNodeDesc {
    SceneNodeType type = SceneNodeType::Node;
    // Registered loader that makes the node (empty: the plain engine type).
    std::string className;
    // Owner member the finished node is bound to (empty: none).
    std::string member;
    // In file order; each id at most once.
    std::vector<SceneValue> props;
    std::vector<SceneNodeDesc> children;

    const SceneValue* find(SceneProp id) const;
};

// File bytes of a tree; the string table is shared by the whole file.
std::vector<uint8_t> encodeScene(const SceneNodeDesc& root);
// Reads file bytes; false with a reason on anything malformed (truncation included).
bool decodeScene(const uint8_t* data, std::size_t size, SceneNodeDesc& root, std::string& error);

}  // namespace engine
