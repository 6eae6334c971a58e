// The exchange panel, opened from the prize panel for the exchange prizes: the player's
// coins, the coin price and the phone-credit value of the prize, and an exchange button
// that is disabled while the coins are below the price. Both buttons only close the
// panels: the exchange itself happens outside the game. Laid out from "duihuan_UI.ccbi".
#pragma once

#include "ScenePanelLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
}  // namespace engine

namespace temko {

class getDuihuanLayer : public ScenePanelLayer {
  public:
    static constexpr const char* kSceneFile = "duihuan_UI.ccbi";
    static constexpr const char* kClassName = "getDuihuanLayer";
    static constexpr int kExchangeTag = 100;

    // The file's root holding the panel, laid out for the prize panel `parent`; null (logged)
    // when the file cannot be read.
    static engine::Node* scene(engine::Node* parent);

    void layout();
    // Both buttons: closes this panel and the prize panel under it.
    void menuExitCallback(engine::Ref* sender);
    bool onBackKey() override;

    engine::Label* coinsLabel() const { return coins_.get(); }
    engine::Label* priceLabel() const { return price_.get(); }
    engine::Label* creditLabel() const { return credit_.get(); }
    engine::MenuItem* exchangeButton() const { return exchange_; }

    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target,
                                                            const std::string& name) override;

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    getDuihuanLayer() = default;
    bool setupViews() override;

  private:
    engine::RefPtr<engine::Label> coins_;
    engine::RefPtr<engine::Label> price_;
    engine::RefPtr<engine::Label> credit_;
    engine::RefPtr<engine::Menu> menu_;
    engine::MenuItem* exchange_ = nullptr;  // inside menu_
};

}  // namespace temko
