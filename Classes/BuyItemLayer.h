// The item panel: one pack of a booster for coins or diamonds. Short of money it opens
// the coin or diamond panel over the same parent and stays; after a purchase it shows
// the success tip and goes. Opened from the board (source 0: the board's booster bar
// or the failed panel, the in-level menu switched off) or from the level start panel
// over the map screen (source 1: nothing switched off).
#pragma once

#include "ModalPanel.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

namespace temko {

class BuyItemLayer : public PanelLayer {
  public:
    static constexpr int kTag = 200;
    static constexpr int kFromBoard = 0;
    static constexpr int kFromStartPanel = 1;
    // How far the opener moves the panel up from below the screen's bottom edge.
    static constexpr float kRise = 380.f;

    // A booster pack: its price, paid in diamonds or coins, and the count it adds.
    struct Pack {
        int price = 0;
        bool diamonds = false;
        int count = 0;
    };
    // The pack of `itemId`; an unknown id costs nothing and adds nothing.
    static Pack packOf(int itemId);

    static engine::Node* scene(engine::Node* parent, int itemId, int source);
    // The opening from the board (0.44 s) or the start panel (0.2 s, nothing switched off).
    static PanelOpening opening(int source);

    void menuBuyItemCallback(engine::Ref* sender);
    void cleanTstTipAndDoEffect();

    engine::MenuItem* buyButton() const { return buy_; }
    engine::Sprite* tipSprite() const { return tip_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    BuyItemLayer() = default;
    bool setupViews() override;
    bool reenablesParentOnClose() const override { return source_ != kFromStartPanel; }

  private:
    int itemId_ = 0;
    int source_ = kFromBoard;
    engine::MenuItem* buy_ = nullptr;
    engine::Sprite* tip_ = nullptr;
};

}  // namespace temko
