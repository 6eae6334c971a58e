// The side menu's corner half: the screen's menu button again, over the screen's own,
// which closes the side menu (both halves, tags 100 and 150).
#pragma once

#include "PanelLayer.h"

namespace engine {
class MenuItem;
}

namespace temko {

class LeftDownMenuLayer : public PanelLayer {
  public:
    static constexpr int kTag = 150;

    // The container holding the corner half over `parent`; `screen` is 1 title, 2 map, 3 board.
    static engine::Node* scene(engine::Node* parent, int screen);

    // Closes the side menu.
    void menuMenuCallback(engine::Ref* sender);
    // The back key and the close path do what the corner button does.
    void menuCloseCallback(engine::Ref* sender) override;

    int getScreen() const { return screen_; }
    engine::MenuItem* menuItem() const { return item_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    LeftDownMenuLayer() = default;
    bool setupViews() override;

  private:
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    int screen_ = 1;
    engine::MenuItem* item_ = nullptr;
};

}  // namespace temko
