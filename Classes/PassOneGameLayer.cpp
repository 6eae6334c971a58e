/*
 * Offers to skip a level for a purchase: the close button only removes the panel, while
 * closeCallBack, run after a granted purchase, records the skip and leaves for the map.
 */
#include "PassOneGameLayer.h"

#include <string>

#include "GameManager.h"
#include "GamePassOKLayer.h"
#include "MusicHelper.h"

namespace temko {

engine::Node* PassOneGameLayer::scene(engine::Node* parent, int level) {
    return buildScene<PassOneGameLayer>(parent, kTag,
                                        [level](PassOneGameLayer& p) { p.level_ = level; });
}

bool PassOneGameLayer::setupViews() {
    return layOutOffer("images/ext_passone_bg.png", 418.f,
                       "PassOneGameLayer: level " + std::to_string(level_));
}

// Must not go through closeCallBack as the base version does, since that would record the skip
// without a purchase.
void PassOneGameLayer::menuCloseCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kEffectClick);
    retain();
    autorelease();
    ModalPanel::close(parent_, tag_);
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
