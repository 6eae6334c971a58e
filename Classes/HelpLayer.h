// The help pages: one full picture at a time with a backward and a forward arrow and a
// close button. The side menu's help opens it in place of the side menu; closing it
// gives the screen its menus back (on the map also the level nodes).
#pragma once

#include <string>

#include "PanelLayer.h"

namespace engine {
class MenuItemImage;
class Sprite;
}  // namespace engine

namespace temko {

class HelpLayer : public PanelLayer {
  public:
    static constexpr int kTag = 110;
    static constexpr int kPageCount = 2;
    // The pages are laid out this far below the screen's middle; the opening moves them up.
    static constexpr float kRiseHeight = 330.f;

    // The container holding the help over `parent`, starting on `firstPage` (1 or 2);
    // `helpMode` 1 over the map; `singlePage` leaves the arrows out. An empty container
    // when a page picture or the close button is missing.
    static engine::Node* scene(engine::Node* parent, int helpMode, bool singlePage, int firstPage);
    // The picture of a page: "images/help_%d.png".
    static std::string pagePicture(int page);
    // What the help switches off over a screen: its menus and, over the map, the level nodes.
    static unsigned blocksFor(int helpMode);

    void menuTurnLeftCallback(engine::Ref* sender);
    void menuTurnRightCallback(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender) override;

    int getPage() const { return page_; }
    int getHelpMode() const { return helpMode_; }
    engine::Sprite* pageSprite() const { return pageSprite_; }
    engine::MenuItemImage* leftArrow() const { return left_; }
    engine::MenuItemImage* rightArrow() const { return right_; }
    engine::MenuItemImage* closeItem() const { return close_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    HelpLayer() = default;
    bool setupViews() override;

  private:
    void showPage();

    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    engine::Sprite* pageSprite_ = nullptr;
    engine::MenuItemImage* left_ = nullptr;
    engine::MenuItemImage* right_ = nullptr;
    engine::MenuItemImage* close_ = nullptr;
    int helpMode_ = 0;
    bool singlePage_ = false;
    int page_ = 1;
};

}  // namespace temko
