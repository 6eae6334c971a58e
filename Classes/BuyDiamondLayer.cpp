/*
 * Builds the diamond panel with one button per row of a pack table and sends the chosen pack to
 * PayHelper. The pack number ties the steps together: setupViews stores it as the button's tag,
 * and the shared callback reads it back to form the product name.
 */
#include "BuyDiamondLayer.h"

#include "DesignFrame.h"
#include "Layout.h"
#include "MusicHelper.h"
#include "engine/core/director.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

constexpr float kCloseHalfHeight = 28.f;  // half the close button's picture

struct Pack {
    const char* picture;
    float x, y;
    // Serves as button tag, product suffix and, less one, index into packs_, so it must be unique
    // and lie between 1 and kPacks.
    int number;
};
constexpr Pack kPackTable[BuyDiamondLayer::kPacks] = {
    {"images/an_zs_29.png", 152.f, 524.f, 4},
    {"images/an_zs_9.png", 330.f, 524.f, 3},
    {"images/an_zs_5.png", 152.f, 314.f, 2},
    {"images/an_zs_2.png", 330.f, 314.f, 1},
};

}  // namespace

engine::Node* BuyDiamondLayer::scene(engine::Node* parent, bool overPanel) {
    return buildScene<BuyDiamondLayer>(
        parent, kTag, [overPanel](BuyDiamondLayer& p) { p.overPanel_ = overPanel; });
}

engine::Vec2 BuyDiamondLayer::restingPosition() {
    const float h = engine::Director::getInstance()->getVisibleSize().height;
    // With a visible height of 800 at scale 1 this is -(400 - 307) = -93.
    return {0.f, -(h / 2 - 307.f * Layout::frameScale().y)};
}

PanelOpening BuyDiamondLayer::overPanelOpening() {
    return PanelOpening::dropIn(kTag, restingPosition()).blocking(kBlocksNothing);
}

// Pack 3 becomes "BuyDiamond_3", so renumbering a pack changes what is asked for.
std::string BuyDiamondLayer::product(int pack) { return "BuyDiamond_" + std::to_string(pack); }

bool BuyDiamondLayer::setupViews() {
    Layout layout(this);
    engine::Sprite* background = layout.require(layout.picture(
        "images/uibg15.png", {.x = kDesignWidth / 2, .y = kDesignHeight, .anchor = {0.5f, 1.f}}));
    // Falls back to a fixed half width if the background is null, which keeps the close button's
    // place computable.
    const float halfWidth = background ? background->getContentSize().width / 2 : 210.f;
    std::vector<engine::MenuItem*> items{layout.button(
        "images/gb.png", "images/gb.png", [this](engine::Ref* s) { menuCloseCallback(s); },
        {.x = kDesignWidth / 2 + halfWidth - 30.f, .y = kDesignHeight - kCloseHalfHeight - 20.f})};
    for (const Pack& pack : kPackTable) {
        engine::MenuItemImage* button = layout.require(layout.button(
            pack.picture, pack.picture, [this](engine::Ref* s) { menuBuyDiamondCallback(s); },
            {.x = pack.x, .y = pack.y, .tag = pack.number}));
        // Filled by pack number rather than table order, so the first row, pack 4, goes into slot
        // 3 and packButton(4) finds it.
        packs_[pack.number - 1] = button;
        items.push_back(button);
    }
    layout.menu(items, 1, ModalPanel::kMenuTag);
    return layout.ok("BuyDiamondLayer");
}

engine::MenuItem* BuyDiamondLayer::packButton(int pack) const {
    // Pack numbers start at 1; a number outside the range gives null instead of reading past the
    // array.
    return pack >= 1 && pack <= kPacks ? packs_[pack - 1] : nullptr;
}

void BuyDiamondLayer::menuBuyDiamondCallback(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int pack = node ? node->getTag() : -1;
    // Covers both a sender that is not a node and a node tagged -1, before a sound is played or a
    // product asked for.
    if (pack == -1) return;
    MusicHelper::getInstance()->playEffect(kEffectBuy);
    // The string behind c_str() is a temporary that lives until this statement ends, so the
    // pointer is valid during the call and not after it.
    PayHelper::getInstance()->buyItem(product(pack).c_str(), this);
}

}  // namespace temko
