// The scrolling world map of the map screen: a 1200 x 4000 picture assembled from 30
// tiles loaded in the background, a button for every open level with its stars and
// number, and the player token that walks to a newly opened level.
//
// The player drags the map with one finger (a second finger is not claimed). Tapping
// an open level opens the level start panel when a stamina unit is left. While the
// tiles load, the loading picture covers the screen and the map takes no drag; while
// the token walks, the map takes no touch at all.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ModalPanel.h"
#include "engine/core/node.h"

namespace engine {
class Menu;
class Sprite;
class Texture;
}  // namespace engine

namespace temko {

class MapLayer;

class MapSprite : public engine::Layer, public PanelBlockable {
  public:
    static constexpr int kTag = 60;  // on the map screen, z 1
    static constexpr int kZOrder = 1;
    static constexpr int kContentTag = 1;     // the content layer, z 1
    static constexpr int kLevelMenuTag = 50;  // the level buttons, in the content layer
    static constexpr int kDigitSheetTag = 0;  // "images/font4.png", z 0
    static constexpr int kTileCount = 30;
    static constexpr int kLoadingZOrder = 61;  // the loading picture and icon, on the map screen
    static constexpr int kStartPanelTag = 500;
    static constexpr int kIdle = 1;
    static constexpr int kGrabbed = 0;
    // Seconds of one hop of the token from a node to the next.
    static constexpr float kHopSeconds = 0.35f;

    // Null when the map cannot be built. The map screen adds it at z 1, tag 60.
    static MapSprite* create(MapLayer* parent);
    bool init(MapLayer* parent);
    ~MapSprite() override;

    // One tile picture has arrived from the texture cache (null when it could not be read).
    void loadedImageCallBack(engine::Texture* texture);
    // Builds the level nodes once all tiles are in.
    void loadedNextStep();
    // Walks the token to a newly opened level, or stands it on the newest open one.
    void PlayRoleMove();
    // A level button was tapped.
    void menuStartGameCallback(engine::Ref* sender);
    // Opens the level start panel for `level`.
    void cleanTstTipAndDoEffect(engine::Node* node, int level);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;
    void onExit() override;

    void setBlockedByPanel(bool blocked) override;
    bool isBlockedByPanel() const override { return blocked_; }
    void onPanelsClosed() override;

    // --- what the map shows, for the screen and for tests ---
    int getState() const { return state_; }
    engine::Vec2 getScrollOrigin() const { return {x0_, y0_}; }
    int getTilesLoaded() const { return tilesLoaded_; }
    bool isLoaded() const { return loaded_; }
    // One past the highest level passed (within the map's levels).
    int getOpenLimit() const { return openLimit_; }
    int getFocusLevel() const { return focusLevel_; }
    bool isWalking() const { return walkTarget_ > 0; }
    // The level the token stands on (0: the map's start).
    int getTokenLevel() const { return tokenLevel_; }
    engine::Sprite* getToken() const { return token_; }
    engine::Node* getStartTip() const { return startTip_; }
    engine::Menu* getLevelMenu() const { return levelMenu_; }
    // The button of a level, or null while it has none.
    engine::Node* levelButton(int level) const;
    // Tiles drawn at the current scroll (the others are hidden).
    int visibleTileCount() const;

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    MapSprite() = default;

  private:
    struct LevelNode {
        engine::Node* button = nullptr;
        engine::Node* stars = nullptr;
        std::vector<engine::Node*> digits;
    };

    void addLevelNode(int level);
    void addStartTip(int level);
    void removeStartTip();
    void placeMap(float x, float y);
    void finishDrag(engine::Vec2 location);
    void hopTo(std::size_t index);
    void finishWalk();
    // Shows only the tiles and level nodes that meet the screen.
    void cull();
    engine::Vec2 tokenPoint(int level) const;

    MapLayer* parent_ = nullptr;  // the map screen; outlives the map
    int state_ = kIdle;
    float panelDropSeconds_ = 0.2f;
    float sx_ = 1.f, sy_ = 1.f;
    float x0_ = 0.f, y0_ = 0.f;
    int openLimit_ = 1;
    int focusLevel_ = 1;
    int finished_ = 0;
    engine::Vec2 touchStart_;
    std::optional<int> touchId_;  // the finger dragging the map
    bool blocked_ = false;
    bool nodesOwed_ = false;  // the walk ended under a panel: level buttons on when it goes
    bool loaded_ = false;
    int tilesLoaded_ = 0;
    engine::Layer* content_ = nullptr;
    engine::Menu* levelMenu_ = nullptr;
    engine::Node* loadingPicture_ = nullptr;
    engine::Node* loadingIcon_ = nullptr;
    engine::Node* startTip_ = nullptr;
    engine::Sprite* token_ = nullptr;
    engine::Texture* digitSheet_ = nullptr;
    int tokenLevel_ = 0;
    int walkTarget_ = 0;  // the level the token walks to; 0 when it stands
    std::vector<int> walkLevels_;
    std::vector<engine::Sprite*> tiles_;
    std::vector<LevelNode> levelNodes_;  // index level - 1
    // Cleared when the map goes away, so tile pictures arriving later are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace temko
