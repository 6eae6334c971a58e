/*
 * Finds the screen in the running scene, swaps scenes, and routes the back key. The screen is
 * looked up anew for each key press, so no pointer to it is kept between presses.
 */
#include "ScreenLayer.h"

#include "ModalPanel.h"
#include "PanelLayer.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"

namespace temko {

ScreenLayer* ScreenLayer::running() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    const std::vector<engine::Node*>& children = scene->getChildren();
    // Goes from the last child backwards and skips children that are not screens, so a screen
    // added later wins over an earlier one.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto* screen = dynamic_cast<ScreenLayer*>(*it)) return screen;
    }
    return nullptr;
}

bool ScreenLayer::replaceRunning(engine::Scene* next, const char* who, const char* what,
                                 const std::function<void()>& beforeEntering) {
    if (!next) {
        engine::logAt(engine::LogLevel::Error, "%s: the %s screen cannot be built; staying", who,
                      what);
        return false;
    }
    // Comes after the null check, so what the caller does on leaving is not done when the game
    // stays where it is.
    if (beforeEntering) beforeEntering();
    engine::Director::getInstance()->replaceScene(next);
    return true;
}

bool handleBackKey() {
    ScreenLayer* screen = ScreenLayer::running();
    if (!screen) {
        engine::log("Classes/ScreenLayer: back key ignored (no screen is running)");
        return false;
    }
    // A panel's close may replace the scene and release the screen; hold it meanwhile.
    engine::RefPtr<ScreenLayer> hold(screen);
    for (PanelLayer* panel : ModalPanel::openPanels(screen)) {
        // The loop ends at the first panel that takes the key; one that returns false passes it to
        // the next.
        if (panel->onBackKey()) return true;
    }
    screen->onBackKey();
    return true;
}

}  // namespace temko
