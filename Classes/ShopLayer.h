// The map screen's shop: boosters for coins or diamonds and a stamina refill, with
// the counts held now. A pack that would take a booster above 30 is refused with a
// notice; short of money the coin or diamond panel opens over the map screen.
#pragma once

#include "GameManager.h"
#include "PanelLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

namespace temko {

class ShopLayer : public PanelLayer {
  public:
    static constexpr int kTag = 400;
    static constexpr int kStaminaOffer = 1000;  // the tag of the stamina refill
    static constexpr int kItemCap = 30;
    static constexpr int kOffers = 4;

    // An offer: the tag of its button (an item id, or kStaminaOffer), price and currency,
    // and the count a purchase adds.
    struct Offer {
        int tag;
        int price;
        bool diamonds;
        int count;
    };
    // The offer of a button tag, or null.
    static const Offer* offerOf(int tag);

    static engine::Node* scene(engine::Node* parent);
    // Where the shop comes to rest over the map screen: (0, -(H/2 - 300 sy)).
    static engine::Vec2 restingPosition();

    void menuBuyItemCallback(engine::Ref* sender);
    void refreshItem(float dt);
    void removeItemError_sprite();
    void cleanTstTipAndDoEffect();

    engine::Menu* getMenu() const { return menu_; }
    engine::MenuItem* buyButton(int tag) const;
    engine::Label* countLabel(int itemId) const;
    bool showsStaminaMarkers() const { return staminaMarkers_[0] || staminaMarkers_[1]; }
    engine::Sprite* tipSprite() const { return tip_; }
    engine::Sprite* errorSprite() const { return error_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    ShopLayer() = default;
    bool setupViews() override;

  private:
    void buyItem(const Offer& offer);
    void refillStamina(const Offer& offer);
    void openMoneyPanel(bool diamonds);
    void setBusy(bool busy);

    engine::Menu* menu_ = nullptr;
    engine::MenuItem* buttons_[kOffers] = {};
    engine::Label* counts_[3] = {};  // items 1002, 1003, 1001
    GameManager::ChangeWatch countsWatch_;
    engine::Node* staminaMarkers_[2] = {};
    engine::Sprite* tip_ = nullptr;
    engine::Sprite* error_ = nullptr;
};

}  // namespace temko
