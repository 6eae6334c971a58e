/*
 * Sells one lottery draw for diamonds in a panel laid over the lottery. The kind handed to scene
 * decides both the picture shown and the flags a purchase clears. The OK button either brings up
 * the diamond panel and leaves this one open, or stores payment and draw together and then closes.
 * Both ways out, bought or not, enable the lottery's start button before the container is removed.
 */
#include "PaiDuiPayLayer.h"

#include "BuyDiamondLayer.h"
#include "GameManager.h"
#include "Layout.h"
#include "MusicHelper.h"
#include "PaiDuiLayer.h"
#include "engine/platform/log.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"

namespace temko {

engine::Node* PaiDuiPayLayer::scene(engine::Node* parent, int kind) {
    // The kind is stored before setupViews runs, which needs it to choose the picture.
    return buildScene<PaiDuiPayLayer>(parent, kTag, [kind](PaiDuiPayLayer& p) { p.kind_ = kind; });
}

bool PaiDuiPayLayer::setupViews() {
    Layout layout(this);
    scaleX_ = layout.sx();
    scaleY_ = layout.sy();
    layout.require(layout.picture(
        kind_ == kSevenDayDraw ? "images/paidui_bigMap.png" : "images/paidui_SpecialLevel.png",
        {.x = 240, .y = 400}));
    close_ = layout.require(layout.button("images/gb.png", "images/gb.png",
                                          [this](engine::Ref* s) { menuCloseCallback(s); },
                                          {.x = 460, .y = 600, .anchor = {1.f, 1.f}}));
    ok_ = layout.require(layout.button("images/an_qd.png", "images/an_qd2.png",
                                       [this](engine::Ref* s) { menuOkCallback(s); },
                                       {.x = 240, .y = 360}));
    layout.menu({close_, ok_}, 1, ModalPanel::kMenuTag);
    // False makes buildScene leave the panel out and return the container empty.
    return layout.ok();
}

void PaiDuiPayLayer::menuOkCallback(engine::Ref*) {
    GameManager& gm = *GameManager::getInstance();
    const int diamonds = gm.getDiamond();
    // Exactly 40 diamonds are enough and leave 0; 39 lead to the diamond panel.
    if (diamonds < kPrice) {
        engine::log("Classes/PaiDuiPayLayer: the draw costs %d diamonds, %d held", kPrice,
                    diamonds);
        // The diamond panel comes over the lottery (its opening plays the click); this panel
        // stays open for the next press.
        openOverThis(BuyDiamondLayer::scene(parent_, true), BuyDiamondLayer::overPanelOpening());
        return;
    }
    MusicHelper::getInstance()->playEffect(kEffectBuy);
    // The payment and the draw it buys are one write: a kill between them would take the
    // diamonds and leave the draw still to be bought.
    const bool stored = gm.writeTogether([&] {
        gm.setDiamond(diamonds - kPrice);
        gm.setActorCurrentSM(GameManager::kFullStamina);
        storeDrawBought();
    });
    if (!stored) {
        engine::logAt(engine::LogLevel::Error,
                      "Classes/PaiDuiPayLayer: the draw could not be stored as bought; the "
                      "panel stays open");
        return;
    }
    // Reached only once the write is stored, so after a failed one the player can press OK again.
    closeCallBack();
}

void PaiDuiPayLayer::menuCloseCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kEffectClick);
    giveStartBack();
    removeContainer();
}

// Replaces the base version, which closes through ModalPanel::closeContainer; here the container
// is taken off its parent directly.
void PaiDuiPayLayer::closeCallBack() {
    giveStartBack();
    removeContainer();
}

// Runs inside the writeTogether of menuOkCallback, so the flags change with the diamonds. A kind
// other than kSevenDayDraw takes the special-level branch.
void PaiDuiPayLayer::storeDrawBought() {
    GameManager& gm = *GameManager::getInstance();
    if (kind_ == kSevenDayDraw) {
        gm.set7Tag(false);
    } else {
        gm.setSpecialLevelTagCount(0);
        gm.setSpecialLevelPayOne(false);
    }
}

void PaiDuiPayLayer::giveStartBack() {
    // The cast gives null when the parent is null or no lottery panel, and then nothing is
    // enabled.
    if (auto* lottery = dynamic_cast<PaiDuiLayer*>(parent_))
        lottery->startButton()->setEnabled(true);
}

void PaiDuiPayLayer::removeContainer() {
    // The container the lottery added; this panel goes with it.
    engine::Node* container = getParent();
    if (container && container->getParent()) container->removeFromParent();
}

}  // namespace temko
