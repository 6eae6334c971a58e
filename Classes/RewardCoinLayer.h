// The reward offer: coins and random boosters for a purchase, shown over the board
// at the end of a level before its outcome panel, at most once a calendar day for
// each of its two types:
//   type 1 after a three-star win (15 coins and 2 of a random booster), before the
//          passed panel;
//   type 2 after a loss (50 coins and 5 of a random booster), before the failed panel.
// Closing it, by its close button or after a granted purchase, opens the outcome
// panel the board would have opened. A granted purchase also writes the type's entry
// in the consumption record.
//
// Its pictures are laid out kDropHeight design units above where they rest; the board
// drops the container by as much (tag 910).
#pragma once

#include "OfferPanel.h"

namespace temko {

class GameLayer;

class RewardCoinLayer : public OfferPanel {
  public:
    static constexpr int kTag = 910;
    static constexpr int kAfterThreeStars = 1;
    static constexpr int kAfterLoss = 2;

    // The product the buy button asks the purchase bridge for ("RewardCoin_Type1" or 2).
    static const char* product(int type);
    // The container holding the offer of `type` (1 or 2) over the board `parent`.
    static engine::Node* scene(engine::Node* parent, int type);
    // Opens the offer of `type` over `board` when it was not offered yet today, and marks it
    // offered; false when it is not due (or cannot be shown), and the caller goes on.
    static bool offer(GameLayer* board, int type);

    PayPanelKind payPanelKind() const override { return PayPanelKind::kRewardOffer; }

    // The close button: effect 1, the offer gone, the outcome panel in.
    void menuCloseCallback(engine::Ref* sender) override;
    // After a granted purchase: the consumption record's entry, then as the close button.
    void closeCallBack() override;

    int getType() const { return type_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    RewardCoinLayer() = default;
    bool setupViews() override;
    const char* offerProduct() const override { return product(type_); }

  private:
    // Takes the offer away and lets the board show its outcome panel.
    void leave();

    int type_ = kAfterThreeStars;
};

}  // namespace temko
