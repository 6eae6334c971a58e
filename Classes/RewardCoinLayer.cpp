#include "RewardCoinLayer.h"

#include <string>

#include "GameLayer.h"
#include "GameManager.h"
#include "Layout.h"
#include "MusicHelper.h"
#include "engine/platform/log.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

Place lifted(Place place) {
    place.y += RewardCoinLayer::kDropHeight;
    return place;
}

}  // namespace

const char* RewardCoinLayer::product(int type) {
    return type == kAfterLoss ? "RewardCoin_Type2" : "RewardCoin_Type1";
}

engine::Node* RewardCoinLayer::scene(engine::Node* parent, int type) {
    return buildScene<RewardCoinLayer>(parent, kTag, [type](RewardCoinLayer& p) {
        p.type_ = type == kAfterLoss ? kAfterLoss : kAfterThreeStars;
    });
}

bool RewardCoinLayer::offer(GameLayer* board, int type) {
    GameManager* gm = GameManager::getInstance();
    if (!board || gm->isRewardCoin(type)) return false;
    engine::Node* container = scene(board, type);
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
    Layout layout(this);
    const std::string background = "images/ext_reward_" + std::to_string(type_) + ".png";
    layout.require(layout.picture(background, lifted({.x = 240.f, .y = 380.f})));
    // The board and the panel under the offer go dim.
    layout.picture("images/ext_shade.png",
                   lifted({.x = 240.f, .y = 380.f, .scaleX = 30.f, .scaleY = 150.f, .z = -1}));
    buyItem_ = layout.require(layout.button(
        "images/ext_an_buy.png", "images/ext_an_buy2.png", "images/ext_an_buy_disabled.png",
        [this](engine::Ref* s) { menuBuyCallback(s); }, lifted({.x = 240.f, .y = 262.f})));
    closeItem_ = layout.require(layout.button(
        "images/gb.png", "images/gb.png", [this](engine::Ref* s) { menuCloseCallback(s); },
        lifted({.x = 428.f, .y = 518.f})));
    // Purchases are not wired yet: the button shows, greyed.
    if (buyItem_) buyItem_->setEnabled(false);
    layout.menu({buyItem_, closeItem_}, 1, ModalPanel::kMenuTag);
    if (!layout.ok()) {
        engine::logAt(engine::LogLevel::Error, "RewardCoinLayer: type %d: a picture is missing",
                      type_);
        return false;
    }
    return true;
}

void RewardCoinLayer::menuBuyCallback(engine::Ref*) {
    engine::logAt(engine::LogLevel::Debug, "RewardCoinLayer: %s cannot be bought yet",
                  product(type_));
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
