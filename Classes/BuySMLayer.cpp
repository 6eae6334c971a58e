/*
 * Shows one of two stamina panels, chosen by needBuy_: plain information, where OK acts as close,
 * or the refill offer. In the second case OK first checks that stamina is still short, then that
 * the diamonds suffice, and then stores the charge and the full stamina in one grouped write.
 */
#include "BuySMLayer.h"

#include "BuyDiamondLayer.h"
#include "DesignFrame.h"
#include "GameManager.h"
#include "Layout.h"
#include "MusicHelper.h"
#include "engine/ui/menu_item.h"

namespace temko {

engine::Node* BuySMLayer::scene(engine::Node* parent, bool needBuy) {
    return buildScene<BuySMLayer>(parent, kTag, [needBuy](BuySMLayer& p) { p.needBuy_ = needBuy; });
}

bool BuySMLayer::setupViews() {
    Layout layout(this);
    // y 1205 lies above the 800-unit frame, so the panel is laid out off screen and has to be
    // moved down into view.
    layout.require(layout.picture(needBuy_ ? "images/uibg10_needbuy.png" : "images/uibg10.png",
                                  {.x = kDesignWidth / 2, .y = 1205.f}));
    engine::MenuItemImage* close = layout.button("images/gb.png", "images/gb.png",
                                                 [this](engine::Ref* s) { menuCloseCallback(s); },
                                                 {.x = 425.f, .y = needBuy_ ? 1320.f : 1290.f});
    ok_ = layout.require(layout.button("images/an_qd.png", "images/an_qd2.png",
                                       [this](engine::Ref* s) { menuBuyCallback(s); },
                                       {.x = kDesignWidth / 2, .y = needBuy_ ? 1125.f : 1140.f}));
    layout.menu({close, ok_}, 1, ModalPanel::kMenuTag);
    return layout.ok("BuySMLayer");
}

void BuySMLayer::menuBuyCallback(engine::Ref* sender) {
    GameManager* gm = GameManager::getInstance();
    // Stamina may have come back to full while the panel was open (a unit recovers every
    // ten minutes): there is nothing to buy then.
    if (!needBuy_ || gm->getActorCurrentSM() >= GameManager::kFullStamina) {
        menuCloseCallback(sender);
        return;
    }
    // Exactly 20 diamonds are enough. With fewer, nothing is charged and this panel stays under
    // the diamond panel.
    if (gm->getDiamond() < kRefillPrice) {
        openOverThis(BuyDiamondLayer::scene(parent_, true), BuyDiamondLayer::overPanelOpening());
        return;
    }
    MusicHelper::getInstance()->playEffect(kEffectBuy);
    const bool stored = gm->writeTogether([gm] {
        gm->setDiamond(gm->getDiamond() - kRefillPrice);
        gm->setActorCurrentSM(GameManager::kFullStamina);
    });
    // After a failed write the panel stays open and OK can be pressed again.
    if (stored) closeCallBack();
}

}  // namespace temko
