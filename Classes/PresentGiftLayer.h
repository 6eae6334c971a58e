// The gift pack: a one-time real-money offer (coins, diamonds and full stamina) the
// map screen shows instead of what the player asked for while stamina is 0 and the
// pack was not bought. The grant is the purchase bridge's.
#pragma once

#include "PayHelper.h"

namespace engine {
class MenuItem;
}

namespace temko {

class PresentGiftLayer : public PayPanel {
  public:
    static constexpr int kTag = 960;
    static constexpr const char* kProduct = "PresentGift";

    static engine::Node* scene(engine::Node* parent);
    // How the map screen shows it: placed at once, holding the top bar and the world map.
    static PanelOpening opening();

    PayPanelKind payPanelKind() const override { return PayPanelKind::kGiftPanel; }

    void menuOKCallback(engine::Ref* sender);

    engine::MenuItem* buyButton() const { return buy_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    PresentGiftLayer() = default;
    bool setupViews() override;

  private:
    engine::MenuItem* buy_ = nullptr;
    engine::MenuItem* exit_ = nullptr;
};

}  // namespace temko
