// The stamina panel: tells how stamina works and, when a level could not be started
// for lack of it (need-buy), refills it to full for 20 diamonds; short of diamonds it
// opens the diamond panel over the map screen and stays.
#pragma once

#include "PanelLayer.h"

namespace engine {
class MenuItem;
}

namespace temko {

class BuySMLayer : public PanelLayer {
  public:
    static constexpr int kTag = 300;
    static constexpr int kRefillPrice = 20;  // diamonds

    static engine::Node* scene(engine::Node* parent, bool needBuy);

    // OK: with need-buy, the refill (or the diamond panel); else as close.
    void menuBuyCallback(engine::Ref* sender);

    engine::MenuItem* okButton() const { return ok_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    BuySMLayer() = default;
    bool setupViews() override;

  private:
    bool needBuy_ = false;
    engine::MenuItem* ok_ = nullptr;
};

}  // namespace temko
