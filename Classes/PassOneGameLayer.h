// The skip offer, over the board from the failed panel: what skipping a level gives
// (the level counts as passed and the next one opens) and that it is a purchase, a
// buy button and a close button. A granted purchase calls closeCallBack, which
// records the skip and leads to the map.
//
// Its pictures are laid out kDropHeight design units above where they rest; the failed
// panel drops the container by as much (tag 900).
#pragma once

#include "OfferPanel.h"

namespace temko {

class PassOneGameLayer : public OfferPanel {
  public:
    static constexpr int kTag = 900;
    // The product the buy button asks the purchase bridge for.
    static constexpr const char* kProduct = "PassOneGameLayer";

    // The container holding the offer for `level` over the board `parent`.
    static engine::Node* scene(engine::Node* parent, int level);

    PayPanelKind payPanelKind() const override { return PayPanelKind::kSkipOffer; }

    // The close button: effect 1, the offer gone, the failed panel's buttons back.
    void menuCloseCallback(engine::Ref* sender) override;
    // After a granted purchase: the skip recorded (current and finished level), then the map.
    void closeCallBack() override;

    int getLevel() const { return level_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    PassOneGameLayer() = default;
    bool setupViews() override;
    const char* offerProduct() const override { return kProduct; }

  private:
    int level_ = 1;
};

}  // namespace temko
