// Builds node trees from scene files (our ".ccbi" format, docs/scene-format.md).
//
// A node may name a custom class: the loader registered for that name makes it.
// Member and selector names bind to the nearest custom-class node above the
// named node, or, with none above it, to the owner given to the read. The
// target answers them through the two interfaces below. A member or selector
// name nobody answers is left unbound, with one log line naming the file and the
// name. An unregistered class, a missing picture or a damaged file fails the whole
// read: it returns null after one log line naming the file and the reason, and
// the half-built tree is released with the frame.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/scene_format.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace engine {

// Implemented by classes whose members a scene file fills.
class MemberVariableAssigner {
  public:
    virtual ~MemberVariableAssigner() = default;
    // Binds `node` to the member `name`; false when the class has no such member (or the
    // node is of the wrong type): the node is then left unbound.
    virtual bool onAssignMember(Ref* target, const std::string& name, Node* node) = 0;
};

// Implemented by classes whose handlers a scene file's menu items call.
class SelectorResolver {
  public:
    virtual ~SelectorResolver() = default;
    // The handler for the selector `name`, or an empty function when there is none (the
    // item then calls nothing).
    virtual std::function<void(Ref*)> onResolveMenuSelector(Ref* target,
                                                            const std::string& name) = 0;
};

// Implemented by custom classes that want to finish themselves once the read bound everything.
class SceneNodeLoadedListener {
  public:
    virtual ~SceneNodeLoadedListener() = default;
    virtual void onNodeLoaded(Node* node) = 0;
};

class SceneReader {
  public:
    // Makes a fresh (autoreleased) node of a custom class; null refuses.
    using ClassLoader = std::function<Node*()>;

    // Registers (or replaces) the loader of a custom class name.
    void registerClassLoader(const std::string& className, ClassLoader loader);

    // Reads a content file (resolved by Director::fullPath); the root node (autoreleased) or null.
    Node* readNodeGraphFromFile(const std::string& path, Ref* owner = nullptr);
    // The same from file bytes; `name` names the data in the log line.
    Node* readNodeGraphFromData(const std::vector<uint8_t>& data, const std::string& name,
                                Ref* owner = nullptr);
    // The same from a tree already decoded.
    Node* readNodeGraph(const SceneNodeDesc& root, const std::string& name, Ref* owner = nullptr);

  private:
    struct Binding {
        Ref* target;
        std::string name;
        Node* node;
    };
    struct Build {
        std::vector<Binding> members, selectors;
        std::vector<Node*> loaded;  // custom-class nodes, children first
        std::string name;           // of the file, for the log
        std::string error;
    };

    Node* build(const SceneNodeDesc& desc, Node* parent, Ref* target, Build& b, int depth);
    Node* make(const SceneNodeDesc& desc, Build& b);
    bool apply(const SceneNodeDesc& desc, Node* node, Node* parent, Build& b);
    void bind(Build& b);

    std::map<std::string, ClassLoader> loaders_;
};

}  // namespace engine
