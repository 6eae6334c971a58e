#include "ScenePanelLayer.h"

#include "engine/core/director.h"

namespace temko {

void ScenePanelLayer::takeFrameScale() {
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    scaleX_ = size.width / 480.f;
    scaleY_ = size.height / 800.f;
}

void ScenePanelLayer::centreBackground() {
    if (!background_) return;
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    background_->setScale(scaleX_, scaleY_);
    background_->setAnchorPoint({0.5f, 0.5f});
    background_->setPosition(size.width / 2, size.height / 2);
}

}  // namespace temko
