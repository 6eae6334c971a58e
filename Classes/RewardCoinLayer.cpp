/*
 * Offers a purchase at the end of a level and then hands control back to the board. `offer` builds
 * the panel, marks the type as offered and opens it. Both ways out, the close button and
 * closeCallBack, end in `leave`, which picks the outcome panel from type_.
 */
#include "RewardCoinLayer.h"

#include <string>

#include "GameLayer.h"
#include "GameManager.h"
#include "Layout.h"
#include "MusicHelper.h"

namespace temko {

const char* RewardCoinLayer::product(int type) {
    return type == kAfterLoss ? "RewardCoin_Type2" : "RewardCoin_Type1";
}

engine::Node* RewardCoinLayer::scene(engine::Node* parent, int type) {
    return buildScene<RewardCoinLayer>(parent, kTag, [type](RewardCoinLayer& p) {
        // A type other than kAfterLoss becomes kAfterThreeStars, so type_ is 1 or 2 when the
        // picture name is built from it.
        p.type_ = type == kAfterLoss ? kAfterLoss : kAfterThreeStars;
    });
}

bool RewardCoinLayer::offer(GameLayer* board, int type) {
    GameManager* gm = GameManager::getInstance();
    if (!board || gm->isRewardCoin(type)) return false;
    engine::Node* container = scene(board, type);
    // The mark is set only after this check, so a panel that could not be built does not use up
    // the offer.
    if (!ModalPanel::panelIn(container)) return false;
    gm->setRewardCoin(type);
    const Layout layout(board);
    ModalPanel::open(board, container,
                     PanelOpening::dropIn(kTag, {0.f, -kDropHeight * layout.sy()})
                         .silent()
                         .blocking(kBlocksNothing));
    return true;
}

bool RewardCoinLayer::setupViews() {
    const std::string type = std::to_string(type_);
    return layOutOffer("images/ext_reward_" + type + ".png", 428.f,
                       "RewardCoinLayer: type " + type);
}

void RewardCoinLayer::menuCloseCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kEffectClick);
    leave();
}

void RewardCoinLayer::closeCallBack() {
    GameManager* gm = GameManager::getInstance();
    if (type_ == kAfterLoss) {
        gm->saveRewardCoin2Log();
    } else {
        gm->saveRewardCoin1Log();
    }
    leave();
}

void RewardCoinLayer::leave() {
    // The board is looked up before the close, which may detach this panel from its parent. The
    // retain and autorelease pair keeps the panel alive past the close, since type_ is still read
    // below.
    auto* board = dynamic_cast<GameLayer*>(parent_);
    retain();
    autorelease();
    if (!ModalPanel::close(parent_, tag_) || !board) return;
    if (type_ == kAfterLoss) {
        board->openFailedPanel();
    } else {
        board->openPassedPanel();
    }
}

}  // namespace temko
