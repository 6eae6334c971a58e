#include "LeftDownMenuLayer.h"

#include "Layout.h"
#include "LeftMenuLayer.h"
#include "MusicHelper.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"

namespace temko {

engine::Node* LeftDownMenuLayer::scene(engine::Node* parent, int screen) {
    return buildScene<LeftDownMenuLayer>(parent, kTag,
                                         [&](LeftDownMenuLayer& panel) { panel.screen_ = screen; });
}

bool LeftDownMenuLayer::setupViews() {
    Layout layout(this);
    scaleX_ = layout.sx();
    scaleY_ = layout.sy();
    // The column's background again, off the screen's left edge (the corner half never moves).
    layout.picture("images/szdb.png",
                   {.x = -LeftMenuLayer::kSlideWidth, .y = 120.f, .anchor = {0.2f, 0.f}});
    item_ = layout.require(layout.button("images/an_cd.png", "images/an_cd2.png",
                                         [this](engine::Ref* s) { menuMenuCallback(s); },
                                         {.x = 0.f, .y = 0.f, .anchor = {0.15f, 0.15f}}));
    layout.menu({item_}, 1, ModalPanel::kMenuTag);
    return layout.ok("Classes/LeftDownMenuLayer");
}

void LeftDownMenuLayer::menuMenuCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kEffectClick);
    // Both halves go; this one with them, so keep it until the frame ends.
    retain();
    autorelease();
    LeftMenuLayer::closeOver(parent_);
}

void LeftDownMenuLayer::menuCloseCallback(engine::Ref* sender) { menuMenuCallback(sender); }

}  // namespace temko
