// The coin panel: 42 coins for real money, showing the balance the purchase would
// leave. A purchase that would bring the coins above 1000 is refused with a notice and
// nothing is asked of the host. Opened by the map screen's coin bar (over-panel false)
// or over another panel that is short of coins (over-panel true).
#pragma once

#include "PayHelper.h"

namespace engine {
class Label;
class MenuItem;
class Sprite;
}  // namespace engine

namespace temko {

class BuyCoinLayer : public PayPanel {
  public:
    static constexpr int kTag = 100;
    static constexpr int kCoinsPerPurchase = 42;
    static constexpr int kCoinCap = 1000;
    static constexpr const char* kProduct = "BuyCoin";

    static engine::Node* scene(engine::Node* parent, bool overPanel);
    // Where the panel comes to rest: (0, -(H/2 - 220 sy)).
    static engine::Vec2 restingPosition();
    // The opening of the coin panel over another panel (nothing of the parent switched off).
    static PanelOpening overPanelOpening();

    PayPanelKind payPanelKind() const override { return PayPanelKind::kCoinPanel; }

    void menuBuyCoinCallback(engine::Ref* sender);
    void removeCoinError_sprite();

    bool isOverPanel() const { return overPanel_; }
    engine::Label* balanceLabel() const { return balance_; }
    engine::MenuItem* buyButton() const { return buy_; }
    engine::Sprite* errorSprite() const { return error_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    BuyCoinLayer() = default;
    bool setupViews() override;

  private:
    bool overPanel_ = false;
    engine::Label* balance_ = nullptr;
    engine::MenuItem* buy_ = nullptr;
    engine::Sprite* error_ = nullptr;
};

}  // namespace temko
