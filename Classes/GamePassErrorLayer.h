// The panel the board shows over itself when a level is lost (and when the player
// gives a level up): the level number and the score, and three ways on: close (back
// to the map for one stamina unit), five more moves on a moves level (item 1001),
// and the skip offer on levels 1-60.
//
// Every element is laid out 710 design units above its resting place; the opener
// lowers the container by as much into view (tag 700).
#pragma once

#include "PanelLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
}  // namespace engine

namespace temko {

class GamePassErrorLayer : public PanelLayer {
  public:
    static constexpr int kTag = 700;
    static constexpr float kDropHeight = 710.f;
    // Levels up to this one may be skipped.
    static constexpr int kLastSkippableLevel = 60;
    // Moves a continue adds.
    static constexpr int kContinueMoves = 5;

    // The container holding the panel for `level` over the board `parent`.
    static engine::Node* scene(engine::Node* parent, int level);

    // One stamina unit (never below 0), then the map screen.
    void menuCloseCallback(engine::Ref* sender) override;
    // Five more moves for one item 1001, the panel gone and play going on; with no item
    // left, the quick-buy panel for it instead.
    void menuAddFiveStepAndContinueGameCallback(engine::Ref* sender);
    // The skip offer over the board (tag 900); this panel stays.
    void menuPassGameCallback(engine::Ref* sender);

    int getLevel() const { return level_; }
    engine::Label* scoreLabel() const { return scoreLabel_; }
    engine::Menu* buttons() const { return menu_; }
    engine::MenuItem* closeItem() const { return closeItem_; }
    // Null where the picture stands grey (a timed level; a level above 60).
    engine::MenuItem* continueItem() const { return continueItem_; }
    engine::MenuItem* skipItem() const { return skipItem_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    GamePassErrorLayer() = default;
    bool setupViews() override;

  private:
    int level_ = 1;
    engine::Label* scoreLabel_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::MenuItem* closeItem_ = nullptr;
    engine::MenuItem* continueItem_ = nullptr;
    engine::MenuItem* skipItem_ = nullptr;
};

}  // namespace temko
