// The diamond panel: four diamond packs for real money (the grant of each is the
// purchase bridge's). Opened by the map screen's diamond bar (over-panel false) or
// over another panel that is short of diamonds (over-panel true).
#pragma once

#include "PayHelper.h"

namespace engine {
class MenuItem;
}

namespace temko {

class BuyDiamondLayer : public PayPanel {
  public:
    static constexpr int kTag = 950;
    static constexpr int kPacks = 4;

    static engine::Node* scene(engine::Node* parent, bool overPanel);
    // Where the panel comes to rest: (0, -(H/2 - 307 sy)).
    static engine::Vec2 restingPosition();
    // The opening of the diamond panel over another panel (nothing of the parent switched off).
    static PanelOpening overPanelOpening();
    // The product of pack `n` (1-4): "BuyDiamond_n".
    static std::string product(int pack);

    PayPanelKind payPanelKind() const override { return PayPanelKind::kDiamondPanel; }

    // A pack's button (its tag is the pack number).
    void menuBuyDiamondCallback(engine::Ref* sender);

    bool isOverPanel() const { return overPanel_; }
    // The button of pack `n` (1-4), or null.
    engine::MenuItem* packButton(int pack) const;

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    BuyDiamondLayer() = default;
    bool setupViews() override;

  private:
    bool overPanel_ = false;
    engine::MenuItem* packs_[kPacks] = {};
};

}  // namespace temko
