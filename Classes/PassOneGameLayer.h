// The skip offer, over the board from the failed panel: what skipping a level gives
// (the level counts as passed and the next one opens) and that it is a purchase, a
// buy button and a close button. A granted purchase calls closeCallBack, which
// records the skip and leads to the map.
//
// Its pictures are laid out 180 design units above where they rest; the failed panel
// drops the container by as much (tag 900).
#pragma once

#include "ModalPanel.h"

namespace engine {
class MenuItem;
}

namespace temko {

class PassOneGameLayer : public PanelLayer {
  public:
    static constexpr int kTag = 900;
    static constexpr float kDropHeight = 180.f;
    // The product the buy button asks the purchase bridge for.
    static constexpr const char* kProduct = "PassOneGameLayer";

    // The container holding the offer for `level` over the board `parent`.
    static engine::Node* scene(engine::Node* parent, int level);

    // Asks for the product; present and switched off until purchases are wired.
    void menuBuyCallback(engine::Ref* sender);
    // The close button: effect 1, the offer gone, the failed panel's buttons back.
    void menuCloseCallback(engine::Ref* sender) override;
    // After a granted purchase: the skip recorded (current and finished level), then the map.
    void closeCallBack() override;

    int getLevel() const { return level_; }
    engine::MenuItem* buyItem() const { return buyItem_; }
    engine::MenuItem* closeItem() const { return closeItem_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    PassOneGameLayer() = default;
    bool setupViews() override;

  private:
    int level_ = 1;
    engine::MenuItem* buyItem_ = nullptr;
    engine::MenuItem* closeItem_ = nullptr;
};

}  // namespace temko
