/*
 * Turns a described scene into live engine nodes, then ties those nodes to the game objects that
 * own them. The read calls form a chain from file to bytes to tree, and the first two hand their
 * result to the next. The tree is walked top down: make creates a node, apply sets its properties,
 * then it joins its parent and its children follow. Names met on the way are only collected in a
 * Build, which also carries the failure reason through the recursion. Once the whole tree stands,
 * bind resolves selectors, then members, then tells the custom nodes that they are loaded.
 */
#include "engine/assets/scene_reader.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "engine/core/director.h"
#include "engine/platform/file_read.h"
#include "engine/platform/log.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace engine {
namespace {

// The cap handed to readWholeFile is 16 * 1048576 = 16777216 bytes.
constexpr std::size_t kMaxFileBytes = std::size_t(16) << 20;
// These two fill in for a plain Label without its font keys; a custom-class label keeps the font
// its loader gave it.
constexpr const char* kDefaultFont = "Arial";
constexpr float kDefaultFontSize = 20.f;

// A missing property and one stored as an empty string look the same here, so callers that must
// tell them apart ask find first.
std::string text(const SceneNodeDesc& d, SceneProp id) {
    const SceneValue* v = d.find(id);
    return v ? v->s : std::string();
}

// True when a custom-class node can stand where the file says its type is.
bool fitsType(Node* node, SceneNodeType type) {
    // There is no default case, so a compiler can warn when a new node type lacks one; a value
    // outside the enum ends in false. Subclasses pass the casts, which lets a custom Layer stand
    // where the file says Layer.
    switch (type) {
        case SceneNodeType::Node:
            return true;
        case SceneNodeType::Layer:
            return dynamic_cast<Layer*>(node) != nullptr;
        case SceneNodeType::Sprite:
            return dynamic_cast<Sprite*>(node) != nullptr;
        case SceneNodeType::Label:
            return dynamic_cast<Label*>(node) != nullptr;
        case SceneNodeType::Menu:
            return dynamic_cast<Menu*>(node) != nullptr;
        case SceneNodeType::MenuItemImage:
            return dynamic_cast<MenuItemImage*>(node) != nullptr;
    }
    return false;
}

// Gives a loader-made node the pictures and text the file names for it.
bool dressCustom(const SceneNodeDesc& d, Node* node, std::string& error) {
    // The static casts in this function rely on fitsType having passed for the same type, so make
    // has to call that first. Absent keys are skipped, which leaves whatever the loader set in
    // place.
    if (d.type == SceneNodeType::Sprite && d.find(SceneProp::Picture)) {
        if (!static_cast<Sprite*>(node)->setTexture(text(d, SceneProp::Picture))) {
            error = "cannot read picture '" + text(d, SceneProp::Picture) + "'";
            return false;
        }
    } else if (d.type == SceneNodeType::Label) {
        auto* label = static_cast<Label*>(node);
        // setFont takes name and size together, so when the file gives just one, the other is read
        // back from the label. With only a size of 30, the font name stays and the size becomes
        // 30.
        if (d.find(SceneProp::Font) || d.find(SceneProp::FontSize)) {
            const SceneValue* size = d.find(SceneProp::FontSize);
            std::string font = text(d, SceneProp::Font);
            label->setFont(font.empty() ? label->getFontName() : font,
                           size ? size->f[0] : label->getFontSize());
        }
        if (d.find(SceneProp::Text)) label->setString(text(d, SceneProp::Text));
    } else if (d.type == SceneNodeType::MenuItemImage) {
        auto* item = static_cast<MenuItemImage*>(node);
        // Pairing each picture key with its setter lets one loop handle all three and name the
        // picture that failed.
        const std::pair<SceneProp, bool (MenuItemImage::*)(const std::string&)> pictures[] = {
            {SceneProp::Normal, &MenuItemImage::setNormalImage},
            {SceneProp::Pressed, &MenuItemImage::setSelectedImage},
            {SceneProp::Disabled, &MenuItemImage::setDisabledImage},
        };
        for (const auto& [id, set] : pictures) {
            if (d.find(id) && !(item->*set)(text(d, id))) {
                error = "cannot read picture '" + text(d, id) + "'";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Loaders are looked up while a tree is built, so a class must be registered before the first read
// that names it. An empty loader is accepted here and refused in make.
void SceneReader::registerClassLoader(const std::string& className, ClassLoader loader) {
    loaders_[className] = std::move(loader);
}

Node* SceneReader::make(const SceneNodeDesc& d, Build& b) {
    if (!d.className.empty()) {
        auto it = loaders_.find(d.className);
        if (it == loaders_.end()) {
            b.error = "unknown class '" + d.className + "'";
            return nullptr;
        }
        // Calling an empty std::function would throw, so it is treated as a loader that made
        // nothing.
        Node* node = it->second ? it->second() : nullptr;
        if (!node) {
            b.error = "the loader of class '" + d.className + "' made no node";
            return nullptr;
        }
        // Later steps static_cast the node on the strength of the file's type, so a mismatch has
        // to stop here.
        if (!fitsType(node, d.type)) {
            b.error = "class '" + d.className + "' is not a " + sceneTypeName(d.type);
            return nullptr;
        }
        return dressCustom(d, node, b.error) ? node : nullptr;
    }
    Node* node = nullptr;
    // Declared outside the switch so that the failure message below can name the picture; it stays
    // empty for types that have none.
    std::string picture;
    switch (d.type) {
        case SceneNodeType::Node:
            node = Node::create();
            break;
        case SceneNodeType::Layer:
            node = Layer::create();
            break;
        case SceneNodeType::Sprite:
            picture = text(d, SceneProp::Picture);
            node = picture.empty() ? Sprite::create() : Sprite::create(picture);
            break;
        case SceneNodeType::Label: {
            const SceneValue* size = d.find(SceneProp::FontSize);
            std::string font = text(d, SceneProp::Font);
            node = Label::create(text(d, SceneProp::Text), font.empty() ? kDefaultFont : font,
                                 size ? size->f[0] : kDefaultFontSize);
            break;
        }
        case SceneNodeType::Menu:
            node = Menu::createWithArray({});
            break;
        case SceneNodeType::MenuItemImage:
            picture = text(d, SceneProp::Normal);
            // An image item cannot go without its normal picture; the pressed and disabled ones
            // may be absent and are then passed on as empty strings.
            if (picture.empty()) {
                b.error = "an image item has no normal picture";
                return nullptr;
            }
            node = MenuItemImage::create(picture, text(d, SceneProp::Pressed),
                                         text(d, SceneProp::Disabled), nullptr);
            break;
    }
    if (!node) {
        b.error = std::string("cannot create the ") + sceneTypeName(d.type) +
                  (picture.empty() ? std::string() : " of '" + picture + "'");
    }
    return node;
}

bool SceneReader::apply(const SceneNodeDesc& d, Node* node, Node* parent, Build&) {
    for (const SceneValue& v : d.props) {
        Vec2 pair(v.f[0], v.f[1]);
        switch (v.id) {
            case SceneProp::Position:
                node->setPosition(pair);
                break;
            case SceneProp::Anchor:
                node->setAnchorPoint(pair);
                break;
            case SceneProp::Scale:
                node->setScale(v.f[0], v.f[1]);
                break;
            case SceneProp::ContentSize:
                node->setContentSize(Size(v.f[0], v.f[1]));
                break;
            case SceneProp::Rotation:
                node->setRotation(v.f[0]);
                break;
            case SceneProp::Tag:
                node->setTag(static_cast<int>(v.i));
                break;
            case SceneProp::ZOrder:
                node->setZOrder(static_cast<int>(v.i));
                break;
            case SceneProp::Visible:
                node->setVisible(v.i != 0);
                break;
            case SceneProp::Opacity:
                node->setOpacity(static_cast<uint8_t>(v.i));
                break;
            case SceneProp::Color:
                // The casts keep the low eight bits of each shift: 0xFF8000 gives red 0xFF = 255,
                // green 0x80 = 128 and blue 0.
                node->setColor(Color3B{static_cast<uint8_t>(v.i >> 16),
                                       static_cast<uint8_t>(v.i >> 8), static_cast<uint8_t>(v.i)});
                break;
            case SceneProp::Name:
                node->setName(v.s);
                break;
            case SceneProp::TextureRect:
                static_cast<Sprite*>(node)->setTextureRect(Rect(v.f[0], v.f[1], v.f[2], v.f[3]));
                break;
            case SceneProp::Flip:
                static_cast<Sprite*>(node)->setFlipX(v.i & 1);
                static_cast<Sprite*>(node)->setFlipY(v.i & 2);
                break;
            case SceneProp::Enabled:
                // The key can stand on an item or on a whole menu, so both casts are tried; a node
                // that is neither is left alone.
                if (auto* item = dynamic_cast<MenuItem*>(node)) item->setEnabled(v.i != 0);
                if (auto* menu = dynamic_cast<Menu*>(node)) menu->setEnabled(v.i != 0);
                break;
            default:
                break;  // pictures, text and selectors are used when the node is made / bound
        }
    }
    // Percent positions follow the parent's size (the screen for the root), after the sizes above.
    if (const SceneValue* v = d.find(SceneProp::PositionPercent)) {
        // build applies a parent before it descends, so the parent's size from the file is already
        // set. In a parent of 480 x 320 the fractions 0.5 and 0.25 give (240, 80).
        Size area = parent ? parent->getContentSize() : Director::getInstance()->getVisibleSize();
        node->setPosition(area.width * v->f[0], area.height * v->f[1]);
    }
    if (const SceneValue* v = d.find(SceneProp::DesignPosition)) {
        // Scales by the screen even for a nested node, each axis by itself. On a 960 x 1200 screen
        // the design point (240, 400) becomes (240 * 960 / 480, 400 * 1200 / 800) = (480, 600).
        Size screen = Director::getInstance()->getVisibleSize();
        node->setPosition(v->f[0] * screen.width / 480.f, v->f[1] * screen.height / 800.f);
    }
    return true;
}

Node* SceneReader::build(const SceneNodeDesc& d, Node* parent, Ref* target, Build& b, int depth) {
    Node* node = make(d, b);
    // Properties, z-order among them, are set before the node joins its parent. A null from any
    // level ends the whole recursion, with the reason left in b.error.
    if (!node || !apply(d, node, parent, b)) return nullptr;
    if (parent) parent->addChild(node);
    // A custom node becomes the target for everything below it, while plain nodes pass on the one
    // they were given. For an owner O and a custom layer A holding a button, the button's names go
    // to A.
    Ref* inner = d.className.empty() ? target : node;
    for (const SceneNodeDesc& child : d.children)
        if (!build(child, node, inner, b, depth + 1)) return nullptr;
    // Uses target and not inner: a custom node's own member name belongs to whatever lies above
    // it, so layer A itself is offered to O.
    if (!d.member.empty()) b.members.push_back({target, d.member, node});
    if (const SceneValue* selector = d.find(SceneProp::Selector))
        b.selectors.push_back({target, selector->s, node});
    // Added after the recursion, so by the time a custom node hears onNodeLoaded, the custom nodes
    // inside it have already heard theirs.
    if (!d.className.empty()) b.loaded.push_back(node);
    return node;
}

void SceneReader::bind(Build& b) {
    // A name that nobody answers stays unbound: the item calls nothing, the node stays in the
    // tree, and one line says which name of which file it was.
    auto unbound = [&](const char* what, const Binding& x) {
        logAt(LogLevel::Warning, "SceneReader: %s: %s '%s' left unbound%s", b.name.c_str(), what,
              x.name.c_str(), x.target ? "" : " (no owner)");
    };
    for (const Binding& s : b.selectors) {
        // dynamic_cast of a null target gives null, so a read without an owner takes the same path
        // as a target that resolves nothing.
        auto* resolver = dynamic_cast<SelectorResolver*>(s.target);
        std::function<void(Ref*)> handler;
        if (resolver) handler = resolver->onResolveMenuSelector(s.target, s.name);
        if (handler) {
            static_cast<MenuItem*>(s.node)->setCallback(std::move(handler));
        } else {
            unbound("selector", s);
        }
    }
    for (const Binding& m : b.members) {
        auto* assigner = dynamic_cast<MemberVariableAssigner*>(m.target);
        if (!assigner || !assigner->onAssignMember(m.target, m.name, m.node)) unbound("member", m);
    }
    // Listeners run last because onNodeLoaded may use members and callbacks that the two loops
    // above have just filled in.
    for (Node* node : b.loaded)
        if (auto* listener = dynamic_cast<SceneNodeLoadedListener*>(node))
            listener->onNodeLoaded(node);
}

Node* SceneReader::readNodeGraph(const SceneNodeDesc& root, const std::string& name, Ref* owner) {
    Build b;
    b.name = name;
    // Every node is autoreleased and held only by its parent, so a failed tree goes with the frame.
    Node* node = build(root, nullptr, owner, b, 0);
    if (!node) {
        logAt(LogLevel::Error, "SceneReader: cannot load %s: %s", name.c_str(), b.error.c_str());
        return nullptr;
    }
    // Binding waits for a complete tree, so a failed read never leaves an owner with a pointer to
    // a node that is about to be released.
    bind(b);
    return node;
}

Node* SceneReader::readNodeGraphFromData(const std::vector<uint8_t>& data, const std::string& name,
                                         Ref* owner) {
    SceneNodeDesc root;
    std::string error;
    // A decoding failure is logged here and ends the read; later failures are logged by
    // readNodeGraph, so each failed read leaves one line.
    if (!decodeScene(data.data(), data.size(), root, error)) {
        logAt(LogLevel::Error, "SceneReader: cannot load %s: %s", name.c_str(), error.c_str());
        return nullptr;
    }
    return readNodeGraph(root, name, owner);
}

Node* SceneReader::readNodeGraphFromFile(const std::string& path, Ref* owner) {
    std::vector<uint8_t> data;
    std::string error;
    // The resolved path is used just for reading; log lines name the path as the caller gave it.
    if (!readWholeFile(Director::getInstance()->fullPath(path), kMaxFileBytes, data, error)) {
        logAt(LogLevel::Error, "SceneReader: cannot load %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    return readNodeGraphFromData(data, path, owner);
}

}  // namespace engine
