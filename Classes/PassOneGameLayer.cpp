#include "PassOneGameLayer.h"

#include "GameManager.h"
#include "GamePassErrorLayer.h"
#include "GamePassOKLayer.h"
#include "Layout.h"
#include "MusicHelper.h"
#include "engine/platform/log.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

Place lifted(Place place) {
    place.y += PassOneGameLayer::kDropHeight;
    return place;
}

}  // namespace

engine::Node* PassOneGameLayer::scene(engine::Node* parent, int level) {
    return buildScene<PassOneGameLayer>(parent, kTag,
                                        [level](PassOneGameLayer& p) { p.level_ = level; });
}

bool PassOneGameLayer::setupViews() {
    Layout layout(this);
    layout.require(layout.picture("images/ext_passone_bg.png", lifted({.x = 240.f, .y = 380.f})));
    // The board and the panel under the offer go dim.
    layout.picture("images/ext_shade.png",
                   lifted({.x = 240.f, .y = 380.f, .scaleX = 30.f, .scaleY = 150.f, .z = -1}));
    buyItem_ = layout.require(layout.button(
        "images/ext_an_buy.png", "images/ext_an_buy2.png", "images/ext_an_buy_disabled.png",
        [this](engine::Ref* s) { menuBuyCallback(s); }, lifted({.x = 240.f, .y = 262.f})));
    closeItem_ = layout.require(layout.button(
        "images/gb.png", "images/gb.png", [this](engine::Ref* s) { menuCloseCallback(s); },
        lifted({.x = 418.f, .y = 518.f})));
    // Purchases are not wired yet: the button shows, greyed.
    if (buyItem_) buyItem_->setEnabled(false);
    layout.menu({buyItem_, closeItem_}, 1, ModalPanel::kMenuTag);
    if (!layout.ok()) {
        engine::logAt(engine::LogLevel::Error, "PassOneGameLayer: level %d: a picture is missing",
                      level_);
        return false;
    }
    return true;
}

void PassOneGameLayer::menuBuyCallback(engine::Ref*) {
    engine::logAt(engine::LogLevel::Debug, "PassOneGameLayer: %s cannot be bought yet", kProduct);
}

void PassOneGameLayer::menuCloseCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kEffectClick);
    engine::Node* board = parent_;
    retain();
    autorelease();
    ModalPanel::close(board, tag_);
    if (!board) return;
    if (auto* failed = dynamic_cast<GamePassErrorLayer*>(
            ModalPanel::panelIn(board->getChildByTag(GamePassErrorLayer::kTag)))) {
        failed->setButtonsEnabled(true);
    }
}

void PassOneGameLayer::closeCallBack() {
    GameManager* gm = GameManager::getInstance();
    gm->savePassLevelLog(level_, 2);
    gm->writeTogether([&] {
        gm->setCurLevel(level_);
        gm->setFinishedLevel(level_);
    });
    GamePassOKLayer::leaveToMap();
}

}  // namespace temko
