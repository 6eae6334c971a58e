// Base of the panels laid out from a scene file (the lottery, its prize and its exchange
// panels). `readScene` reads the file with the panel's class registered, each fresh panel
// knowing the frame's scale before the file binds its members and menu selectors to it;
// `centreBackground` stretches the file's background picture by that scale and centres it
// on the visible area, as every such panel's layout starts.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "ModalPanel.h"
#include "engine/assets/scene_reader.h"
#include "engine/core/ref.h"
#include "engine/platform/log.h"
#include "engine/ui/sprite.h"

namespace temko {

class ScenePanelLayer : public PanelLayer,
                        public engine::MemberVariableAssigner,
                        public engine::SelectorResolver {
  protected:
    ScenePanelLayer() = default;

    // Reads `file`, making its class `className` as a fresh P (`made` runs on each one as it
    // is made, before its members are bound). The file's root, and in `panel` its first
    // child when that is a P (else null); null when the file cannot be read (logged).
    template <class P>
    static engine::Node* readScene(const char* file, const char* className, P** panel,
                                   const std::function<void(P&)>& made = {}) {
        *panel = nullptr;
        engine::SceneReader reader;
        reader.registerClassLoader(className, [made]() -> engine::Node* {
            P* layer = engine::createObject<P>();
            if (!layer) return nullptr;
            static_cast<ScenePanelLayer*>(layer)->takeFrameScale();
            if (made) made(*layer);
            return layer;
        });
        engine::Node* root = reader.readNodeGraphFromFile(file);
        if (root && root->getChildrenCount()) *panel = dynamic_cast<P*>(root->getChildren()[0]);
        return root;
    }

    // Binds `node` to `member` when it is a T; otherwise logs "member 'NAME' is not a WHAT"
    // under `source`, leaves the member unbound and returns false.
    template <class T>
    static bool bindMember(engine::RefPtr<T>& member, engine::Node* node, const std::string& name,
                           const char* what, const char* source) {
        auto* typed = dynamic_cast<T*>(node);
        if (!engine::assertLog(typed != nullptr, source,
                               ("member '" + name + "' is not a " + what).c_str()))
            return false;
        member = typed;
        return true;
    }

    // The file's background (when it has one) stretched by the frame's scale, centred.
    void centreBackground();

    float scaleX_ = 1.f, scaleY_ = 1.f;          // the frame's scale when the panel was made
    engine::RefPtr<engine::Sprite> background_;  // bound by each panel under its file's name

  private:
    void takeFrameScale();
};

}  // namespace temko
