// The scene-file reader with its member and selector binding. Any bytes are refused with a
// reason or give a tree whose text source compiles back to the same file; the tree is then
// built and bound against an owner that knows some names, and a custom class that knows others.
#include <cstdlib>

#include "engine/assets/scene_reader.h"
#include "engine/assets/scene_source.h"
#include "engine/core/director.h"
#include "engine/ui/menu_item.h"
#include "fuzz_support.h"

namespace {

// Answers the names the game's panels use; everything else is left unbound.
class Panel : public engine::Layer,
              public engine::MemberVariableAssigner,
              public engine::SelectorResolver,
              public engine::SceneNodeLoadedListener {
  public:
    static Panel* create() {
        auto* p = new Panel();
        p->init();
        p->autorelease();
        return p;
    }
    bool onAssignMember(engine::Ref*, const std::string& name, engine::Node* node) override {
        if (name != "menu" && name != "tip" && name != "paidui_layer") return false;
        members_.emplace_back(node);
        return true;
    }
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref*,
                                                            const std::string& name) override {
        if (name != "start" && name != "exit" && name != "refresh") return {};
        return [this](engine::Ref*) { ++presses_; };
    }
    void onNodeLoaded(engine::Node*) override { ++loaded_; }

  private:
    std::vector<engine::RefPtr<engine::Node>> members_;
    int presses_ = 0, loaded_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzing::quietLog();
    engine::SceneNodeDesc root;
    std::string error;
    if (!engine::decodeScene(data, size, root, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    // A file read from disk always has a source that compiles back to it.
    const std::vector<uint8_t> file = engine::encodeScene(root);
    engine::SceneNodeDesc again;
    if (!engine::parseSceneSource(engine::sceneToSource(root), again, error)) std::abort();
    if (engine::encodeScene(again) != file) std::abort();

    engine::Director* director = engine::Director::getInstance();
    if (const char* resources = std::getenv("CANDY_FUZZ_RESOURCES"))
        director->setResourceRoot(resources);
    static engine::SceneReader* reader = [] {
        auto* r = new engine::SceneReader();
        r->registerClassLoader("PaiDuiLayer", [] { return Panel::create(); });
        r->registerClassLoader("Panel", [] { return Panel::create(); });
        return r;
    }();
    engine::RefPtr<Panel> owner(Panel::create());
    engine::RefPtr<engine::Node> node(reader->readNodeGraph(root, "fuzz.ccbi", owner.get()));
    node = nullptr;
    owner = nullptr;
    director->releasePool().drain();
    return 0;
}
