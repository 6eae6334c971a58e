// Base of the two purchase offers the board shows at the end of a level (the reward offer
// and the skip offer): one picture of what the offer gives, the board and the panel under
// it dimmed, a buy button that asks the purchase bridge for the offer's product and a
// close button. The pictures are laid out kDropHeight design units above where they rest;
// the opener drops the container by as much.
#pragma once

#include <string>

#include "PayHelper.h"

namespace engine {
class MenuItem;
}

namespace temko {

class OfferPanel : public PayPanel {
  public:
    static constexpr float kDropHeight = 180.f;

    // Effect "buy", then asks the purchase bridge for the offer's product.
    void menuBuyCallback(engine::Ref* sender);

    engine::MenuItem* buyItem() const { return buyItem_; }
    engine::MenuItem* closeItem() const { return closeItem_; }

  protected:
    OfferPanel() = default;
    // The product the buy button asks for.
    virtual const char* offerProduct() const = 0;
    // Lays out the picture `background`, the shade, the buy button and the close button at
    // design x `closeX`, with the buttons in the panel's menu (tag 50); false when a picture
    // is missing, logged under `who`.
    bool layOutOffer(const std::string& background, float closeX, const std::string& who);

  private:
    engine::MenuItem* buyItem_ = nullptr;
    engine::MenuItem* closeItem_ = nullptr;
};

}  // namespace temko
