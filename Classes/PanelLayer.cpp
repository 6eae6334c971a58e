#include "PanelLayer.h"

#include "ModalPanel.h"
#include "MusicHelper.h"

namespace temko {

void PanelLayer::menuCloseCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kEffectClick);
    closeCallBack();
}

void PanelLayer::closeCallBack() {
    // Removing the container drops the last reference to this panel while its own
    // call-back is still running; keep it alive until the end of the frame.
    retain();
    autorelease();
    // The panel's own container (or the panel itself) on the parent: untagged panels have
    // no tag to be found by.
    engine::Node* holder = this;
    while (holder && holder->getParent() != parent_) holder = holder->getParent();
    if (holder) ModalPanel::closeContainer(holder, reenablesParentOnClose());
}

void PanelLayer::holdWhileOpen(engine::Menu* menu) {
    if (!menu || !menu->isEnabled()) return;
    menu->setEnabled(false);
    held_.emplace_back(menu);
}

void PanelLayer::openOverThis(engine::Node* container, const PanelOpening& opening) {
    ModalPanel::open(parent_, container, opening);
    PanelLayer* opened = ModalPanel::panelIn(container);
    if (!opened || container->getParent() != parent_) return;  // refused
    opened->holdWhileOpen(dynamic_cast<engine::Menu*>(getChildByTag(ModalPanel::kMenuTag)));
}

void PanelLayer::onExit() {
    for (engine::RefPtr<engine::Menu>& menu : held_) menu->setEnabled(true);
    held_.clear();
    engine::Layer::onExit();
}

bool PanelLayer::onBackKey() {
    menuCloseCallback(this);
    return true;
}

}  // namespace temko
