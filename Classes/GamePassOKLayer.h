// The panel the board shows over itself when a level is won: the level number in
// digit pictures, the stars and the score of the game just played, and three
// buttons: close and next level (both back to the map) and replay.
//
// Every element is laid out 500 design units above its resting place; the board
// lowers the container by 710 units into view (tag 600).
#pragma once

#include "PanelLayer.h"

namespace engine {
class Label;
class MenuItem;
}  // namespace engine

namespace temko {

class GamePassOKLayer : public PanelLayer {
  public:
    static constexpr int kTag = 600;
    // The container comes to rest this far below where it was built (design units).
    static constexpr float kDropHeight = 710.f;

    // The container holding the panel for `level` over the board `parent`.
    static engine::Node* scene(engine::Node* parent, int level);
    // The stars the panel shows: those the stored score of `level` earns, which is the score
    // of the game just played (the stored stars keep the best game's).
    static int shownStars(int level);
    // Replaces the running scene with the map screen; false (logged) when it cannot be built.
    static bool leaveToMap();

    // Close and next level: back to the map screen.
    void menuCloseCallback(engine::Ref* sender) override;
    void menuNextLevelGameCallback(engine::Ref* sender);
    // The board's touch back on, then the same level again.
    void menuRestartGameCallback(engine::Ref* sender);

    int getLevel() const { return level_; }
    engine::Label* scoreLabel() const { return scoreLabel_; }
    engine::MenuItem* closeItem() const { return closeItem_; }
    engine::MenuItem* replayItem() const { return replayItem_; }
    engine::MenuItem* nextItem() const { return nextItem_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    GamePassOKLayer() = default;
    bool setupViews() override;

  private:
    int level_ = 1;
    engine::Label* scoreLabel_ = nullptr;
    engine::MenuItem* closeItem_ = nullptr;
    engine::MenuItem* replayItem_ = nullptr;
    engine::MenuItem* nextItem_ = nullptr;
};

}  // namespace temko
