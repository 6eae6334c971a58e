// The title screen, the first screen of the game: the background, the heap of fruit,
// the bobbing logo, the start button and the side-menu button in the bottom-left
// corner. Start leads to the world map, or on the very first start to the first-start
// lottery over the title.
#pragma once

#include <string>
#include <vector>

#include "ScreenLayer.h"
#include "engine/core/node.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

namespace temko {

class FengMianLayer : public ScreenLayer {
  public:
    static constexpr int kBackgroundTag = 0;
    static constexpr int kStartMenuTag = 50;  // the start button's menu, z 1
    static constexpr int kSideMenuTag = 52;   // the side-menu button's menu, z 3
    static constexpr int kTitleMusic = 1;
    // The first-start lottery is offered while fewer levels than this are finished.
    static constexpr int kLotteryBelowLevel = 60;

    // A new scene holding the title screen, or null when it cannot be built.
    static engine::Scene* scene();
    static FengMianLayer* create();
    // The title screen of the running scene, or null.
    static FengMianLayer* running();
    // Every picture the title's first frame draws, so a host can start decoding them
    // before the screen is built (TextureCache::prefetch).
    static std::vector<std::string> pictures();

    bool init() override;

    // A picture at design point (x, y) with the given anchor, scaled to the frame and
    // added to `layer` at z-order 0; null (logged) when the picture cannot be loaded.
    engine::Sprite* createSubSprite(engine::Node* layer, const std::string& picture, float x,
                                    float y, float anchorX, float anchorY);

    void menuStartCallback(engine::Ref* sender);
    void menuMenuCallback(engine::Ref* sender);
    // The back key with no panel open: what the side menu's exit does here, quitting.
    void onBackKey() override;

    engine::MenuItem* startItem() const { return startItem_; }
    engine::MenuItem* menuItem() const { return menuItem_; }
    engine::Sprite* logo() const { return logo_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    FengMianLayer() = default;

  private:
    float scaleY_ = 1.f;  // the frame's vertical scale
    engine::Sprite* logo_ = nullptr;
    engine::MenuItem* startItem_ = nullptr;
    engine::MenuItem* menuItem_ = nullptr;
};

}  // namespace temko
