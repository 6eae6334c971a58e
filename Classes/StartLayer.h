// The start screen the game opens on: the title picture and logo, a level chooser
// (left and right arrows between level 1 and the furthest open level, with that
// level's stars and score) and the start button that plays the chosen level's board.
#pragma once

#include "ScreenLayer.h"
#include "engine/core/node.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

namespace temko {

class Layout;

class StartLayer : public ScreenLayer {
  public:
    // Tags of the two menus.
    static constexpr int kStartMenuTag = 50;
    static constexpr int kChooserMenuTag = 51;

    // A scene holding the start screen, showing the furthest open level.
    static engine::Scene* scene();
    // The same, showing `level` (brought within 1 .. the furthest open level).
    static engine::Scene* scene(int level);
    static StartLayer* create(int level);

    // The start screen in the running scene, or null when another screen runs.
    static StartLayer* running();
    // The device back key, as the host's back notification delivers it: handleBackKey.
    static void backKeyPressed();
    // The back key on the start screen ends the game.
    void onBackKey() override;
    // The highest level the player may start: one past the finished level, at most 100.
    static int furthestOpenLevel();

    bool init(int level);

    int getLevel() const { return level_; }
    // Shows another level (brought within bounds), updating the label, stars and arrows.
    void setLevel(int level);

    void menuPreviousCallback(engine::Ref* sender);
    void menuNextCallback(engine::Ref* sender);
    void menuStartCallback(engine::Ref* sender);

    engine::MenuItem* previousItem() const { return previousItem_; }
    engine::MenuItem* nextItem() const { return nextItem_; }
    engine::MenuItem* startItem() const { return startItem_; }
    engine::Label* levelLabel() const { return levelLabel_; }
    engine::Label* scoreLabel() const { return scoreLabel_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    StartLayer() = default;

  private:
    void addFruitHeap(Layout& layout);
    void addLogo(Layout& layout);
    void addChooser(Layout& layout);
    void addStartButton(Layout& layout);
    void refresh();

    int level_ = 1;
    engine::Label* levelLabel_ = nullptr;
    engine::Label* scoreLabel_ = nullptr;
    engine::Sprite* stars_[3] = {};
    engine::MenuItem* previousItem_ = nullptr;
    engine::MenuItem* nextItem_ = nullptr;
    engine::MenuItem* startItem_ = nullptr;
};

}  // namespace temko
