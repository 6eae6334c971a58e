// The failed panel's continue button pressed as a player would, for the drivers that play
// whole sessions (the soak and the kill test).
#pragma once

#include "BuyItemLayer.h"
#include "GamePassErrorLayer.h"
#include "ModalPanel.h"
#include "engine/core/node.h"

namespace temko::testing {

// The failed panel over `board`, or null.
inline GamePassErrorLayer* failedPanelOver(engine::Node* board) {
    engine::Node* c = board->getChildByTag(GamePassErrorLayer::kTag);
    return c ? dynamic_cast<GamePassErrorLayer*>(ModalPanel::panelIn(c)) : nullptr;
}

// Presses continue on the failed panel over `board` (which must be open). Without an
// extra-moves booster the item panel rises: one is bought there and continue pressed again.
// `step(seconds)` advances the game.
template <class Step>
void pressContinue(engine::Node* board, Step step) {
    failedPanelOver(board)->menuAddFiveStepAndContinueGameCallback(nullptr);
    step(0.6f);
    if (engine::Node* c = board->getChildByTag(BuyItemLayer::kTag)) {
        if (auto* item = dynamic_cast<BuyItemLayer*>(ModalPanel::panelIn(c))) {
            item->menuBuyItemCallback(item->buyButton());
        }
        step(2.f);
        if (GamePassErrorLayer* failed = failedPanelOver(board)) {
            failed->menuAddFiveStepAndContinueGameCallback(nullptr);
        }
        step(0.6f);
    }
}

}  // namespace temko::testing
