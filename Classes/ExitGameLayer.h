// The question over the board whether to give the level up: the level's score against
// its one-star score, continue (back to the board as it was) and end (the level counts
// as failed and the failed panel comes in its place).
#pragma once

#include "ModalPanel.h"

namespace engine {
class Label;
class MenuItem;
}  // namespace engine

namespace temko {

class ExitGameLayer : public PanelLayer {
  public:
    static constexpr int kTag = 800;
    // The panel is laid out this far above where it comes to rest.
    static constexpr float kDropHeight = 530.f;

    // The container holding the question for `level` over the board `parent`; empty when a
    // picture is missing (the board is then left as it was).
    static engine::Node* scene(engine::Node* parent, int level);
    // How it comes in: down by 530 design units in 0.2 s, then the settling jump, with the
    // board's menu switched off.
    static PanelOpening opening();
    // Opens the question over `board` in place of the side menu, if that is open.
    static void openOver(engine::Node* board, int level);

    void menuContinueGameCallback(engine::Ref* sender);
    void menuEndGameCallback(engine::Ref* sender);
    // The back key does what continue does.
    bool onBackKey() override;

    int getLevel() const { return level_; }
    engine::Label* scoreLabel() const { return scoreLabel_; }
    // The board's moves or seconds left, in the second bar.
    engine::Label* limitLabel() const { return limitLabel_; }
    engine::MenuItem* continueItem() const { return continue_; }
    engine::MenuItem* endItem() const { return end_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    ExitGameLayer() = default;
    bool setupViews() override;

  private:
    float scaleY_ = 1.f;  // the frame's vertical scale
    int level_ = 1;
    engine::Label* scoreLabel_ = nullptr;
    engine::Label* limitLabel_ = nullptr;
    engine::MenuItem* continue_ = nullptr;
    engine::MenuItem* end_ = nullptr;
};

}  // namespace temko
