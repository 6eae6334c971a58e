/*
 * Builds the widgets of a purchase offer from the subclass's picture and close position, and turns
 * a press on buy into a PayHelper request for the subclass's product.
 */
#include "OfferPanel.h"

#include "Layout.h"
#include "MusicHelper.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

// A design y of 380 becomes 380 + 180 = 560; once the opener has dropped the container by 180, the
// picture stands at 380.
Place lifted(Place place) {
    place.y += OfferPanel::kDropHeight;
    return place;
}

}  // namespace

bool OfferPanel::layOutOffer(const std::string& background, float closeX, const std::string& who) {
    Layout layout(this);
    layout.require(layout.picture(background, lifted({.x = 240.f, .y = 380.f})));
    // The board and the panel under the offer go dim.
    layout.picture("images/ext_shade.png",
                   lifted({.x = 240.f, .y = 380.f, .scaleX = 30.f, .scaleY = 150.f, .z = -1}));
    buyItem_ = layout.require(layout.button(
        "images/ext_an_buy.png", "images/ext_an_buy2.png", "images/ext_an_buy_disabled.png",
        [this](engine::Ref* s) { menuBuyCallback(s); }, lifted({.x = 240.f, .y = 262.f})));
    closeItem_ = layout.require(layout.button(
        "images/gb.png", "images/gb.png", [this](engine::Ref* s) { menuCloseCallback(s); },
        lifted({.x = closeX, .y = 518.f})));
    // With this tag, kBlocksMenu can switch both buttons off while another panel is open over the
    // offer.
    layout.menu({buyItem_, closeItem_}, 1, ModalPanel::kMenuTag);
    return layout.ok(who);
}

void OfferPanel::menuBuyCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kEffectBuy);
    PayHelper::getInstance()->buyItem(offerProduct(), this);
}

}  // namespace temko
