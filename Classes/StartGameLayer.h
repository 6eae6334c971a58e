// The level start panel, dropped over the map screen when an open level is tapped:
// the level number, the stars earned, the best score (or the level's one-star score
// while the best is lower), the two pre-level boosters with their counts, a close
// button and the start button that plays the level.
#pragma once

#include "GameManager.h"
#include "PanelLayer.h"

namespace engine {
class Label;
class MenuItem;
}  // namespace engine

namespace temko {

class StartGameLayer : public PanelLayer {
  public:
    static constexpr int kTag = 500;
    // The panel's pictures sit this far above where they come to rest.
    static constexpr float kDropHeight = 680.f;

    // The container holding the panel for `level` over the map screen.
    static engine::Node* scene(engine::Node* parent, int level);
    // The score the panel shows: the stored best, or the one-star score when that is higher.
    static int shownScore(int level);

    // Plays the level; a level that cannot be played leaves the player on the map.
    void menuStartCallback(engine::Ref* sender);
    // A pre-level booster's buy button (tag 1005 or 1006).
    void menuBuyItemCallback(engine::Ref* sender);
    // Shows the current booster counts.
    void refreshItem(float dt);
    // Closes the panel and the booster buy panel it opened over the map.
    void closeCallBack() override;

    int getLevel() const { return level_; }
    engine::Label* countLabel(int itemId) const;
    engine::Label* scoreLabel() const { return scoreLabel_; }
    engine::MenuItem* startItem() const { return startItem_; }
    engine::MenuItem* closeItem() const { return closeItem_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    StartGameLayer() = default;
    bool setupViews() override;

  private:
    int level_ = 1;
    engine::Label* scoreLabel_ = nullptr;
    engine::Label* counts_[2] = {};
    GameManager::ChangeWatch countsWatch_;
    engine::MenuItem* startItem_ = nullptr;
    engine::MenuItem* closeItem_ = nullptr;
};

}  // namespace temko
