// The prize panel: shows the prize the lottery just drew, over the lottery panel. OK
// opens the exchange panel for the exchange prizes and closes the panel for every other
// prize; the close button closes it. Laid out from the scene file "getitem__UI.ccbi".
#pragma once

#include "ScenePanelLayer.h"

namespace temko {

class getItemLayer : public ScenePanelLayer {
  public:
    static constexpr const char* kSceneFile = "getitem__UI.ccbi";
    static constexpr const char* kClassName = "getItemLayer";

    // The file's root holding the panel, laid out for the lottery panel `parent`; null
    // (logged) when the file cannot be read.
    static engine::Node* scene(engine::Node* parent);

    void layout();
    void menuOKCallback(engine::Ref* sender);
    void menuExitCallback(engine::Ref* sender);
    bool onBackKey() override;
    // Takes the panel, and the file's root around it, off the lottery.
    void closePanel();

    int getPrize() const { return prize_; }
    engine::Sprite* prizePicture() const { return picture_.get(); }

    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target,
                                                            const std::string& name) override;

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    getItemLayer() = default;
    bool setupViews() override;

  private:
    engine::RefPtr<engine::Sprite> picture_;
    int prize_ = -1;
    engine::Node* root_ = nullptr;  // the file's root around the panel; not retained
};

}  // namespace temko
