// Sells the first draw of the special-level draw and of the seven-day draw for 40
// diamonds, over the lottery panel: the draw's picture, a close button and an OK button.
// The lottery's start button is off while it is open. Buying refills the stamina and gives
// the start button back; the player presses start again to spin.
#pragma once

#include "PanelLayer.h"

namespace engine {
class MenuItemImage;
}  // namespace engine

namespace temko {

class PaiDuiPayLayer : public PanelLayer {
  public:
    static constexpr int kTag = 960;   // on the lottery panel
    static constexpr int kPrice = 40;  // diamonds
    // Which draw is sold.
    static constexpr int kSevenDayDraw = 0;
    static constexpr int kSpecialLevelDraw = 1;

    // The container holding the panel for `kind` over the lottery panel `parent`.
    static engine::Node* scene(engine::Node* parent, int kind);

    // Buys the draw with enough diamonds; otherwise opens the diamond panel over the lottery
    // and stays open.
    void menuOkCallback(engine::Ref* sender);
    // Closes without buying: the start button comes back, and the draw must still be bought.
    void menuCloseCallback(engine::Ref* sender) override;
    // The draw is bought (its flag was cleared with the payment): the lottery's start
    // button comes back and the panel goes.
    void closeCallBack() override;

    int getKind() const { return kind_; }
    engine::MenuItemImage* okButton() const { return ok_; }
    engine::MenuItemImage* closeButton() const { return close_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    PaiDuiPayLayer() = default;
    bool setupViews() override;

  private:
    void storeDrawBought();  // clears the flag that asks for the purchase
    void giveStartBack();
    void removeContainer();

    int kind_ = kSevenDayDraw;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    engine::MenuItemImage* ok_ = nullptr;
    engine::MenuItemImage* close_ = nullptr;
};

}  // namespace temko
