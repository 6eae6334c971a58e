/*
 * Puts up a picture with a close and a buy button, and turns a tap on buy into a request to the
 * purchase bridge. The panel passes itself along with the product. Only the background and the buy
 * button go through `require`; the close button is placed without it.
 */
#include "PresentGiftLayer.h"

#include "DesignFrame.h"
#include "GameManager.h"
#include "Layout.h"
#include "MusicHelper.h"
#include "engine/ui/menu_item.h"

namespace temko {

engine::Node* PresentGiftLayer::scene(engine::Node* parent) {
    return buildScene<PresentGiftLayer>(parent, kTag);
}

PanelOpening PresentGiftLayer::opening() {
    return PanelOpening::placed(kTag).silent().blocking(kBlocksMenu | kBlocksWorldMap);
}

bool PresentGiftLayer::setupViews() {
    Layout layout(this);
    layout.require(layout.picture("images/btn_present_gift_bg.jpg",
                                  {.x = kDesignWidth / 2, .y = kDesignHeight / 2}));
    exit_ = layout.button("images/btn_present_gift_exit.png", "images/btn_present_gift_exit.png",
                          [this](engine::Ref* s) { menuCloseCallback(s); },
                          {.x = kDesignWidth, .y = kDesignHeight, .anchor = {1.f, 1.f}});
    buy_ = layout.require(
        layout.button("images/btn_present_gift.png", "images/btn_present_gift2.png",
                      [this](engine::Ref* s) { menuOKCallback(s); }, {.x = 206.f, .y = 274.f}));
    layout.menu({exit_, buy_}, 1, ModalPanel::kMenuTag);
    return layout.ok("PresentGiftLayer");
}

void PresentGiftLayer::menuOKCallback(engine::Ref*) {
    // The effect plays before the bridge is asked, so it is heard also when buyItem returns false;
    // in that case nothing is added to the record.
    MusicHelper::getInstance()->playEffect(kEffectBuy);
    // The purchase record counts requests the host was really asked for.
    if (PayHelper::getInstance()->buyItem(kProduct, this))
        GameManager::getInstance()->saveBuyCoinLog();
}

}  // namespace temko
