/*
 * Stores the frame's scale in a fresh panel and later stretches the background by it, doing
 * nothing when no background was bound; the middle anchor makes the position its centre.
 */
#include "ScenePanelLayer.h"

#include "Layout.h"
#include "engine/core/director.h"

namespace temko {

void ScenePanelLayer::takeFrameScale() {
    const engine::Vec2 frame = Layout::frameScale();
    scaleX_ = frame.x;
    scaleY_ = frame.y;
}

void ScenePanelLayer::centreBackground() {
    if (!background_) return;
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    background_->setScale(scaleX_, scaleY_);
    background_->setAnchorPoint({0.5f, 0.5f});
    background_->setPosition(size.width / 2, size.height / 2);
}

}  // namespace temko
