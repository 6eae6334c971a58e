/*
 * Lays out a notice with a single button below its resting place, leaving the upward move to
 * whoever shows it.
 */
#include "TipLayer.h"

#include "Layout.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

Place lowered(Place place) {
    // The background resting at y 430 starts at 50, and the button resting at 362 starts at -18.
    place.y -= TipLayer::kRiseHeight;
    return place;
}

}  // namespace

engine::Node* TipLayer::scene(engine::Node* parent) { return buildScene<TipLayer>(parent, kTag); }

bool TipLayer::setupViews() {
    Layout layout(this);
    layout.require(layout.picture("images/ext_tip_bg.png", lowered({.x = 240.f, .y = 430.f})));
    okItem_ = layout.require(layout.button(
        "images/an_qd.png", "images/an_qd2.png", [this](engine::Ref* s) { menuCloseCallback(s); },
        lowered({.x = 240.f, .y = 362.f})));
    layout.menu({okItem_}, 1, ModalPanel::kMenuTag);
    return layout.ok("TipLayer");
}

}  // namespace temko
