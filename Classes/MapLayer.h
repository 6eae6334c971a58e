// The map screen, between levels: the scrolling world map under a top bar with the
// coins, diamonds and stamina, the buttons of the purchase panels, the shop, the side
// menu and the daily lottery, and the stamina recovery countdown of gift-pack owners.
#pragma once

#include "GameManager.h"
#include "ScreenLayer.h"
#include "engine/core/node.h"

namespace engine {
class Label;
class Menu;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

namespace temko {

class MapSprite;
class TemkoNumber;

class MapLayer : public ScreenLayer {
  public:
    static constexpr int kNoticeTag = 980;
    static constexpr int kBarZOrder = 2;
    // The lottery is not offered past this many finished levels.
    static constexpr int kLotteryLastLevel = 59;

    // A scene holding the map screen, or null when it cannot be built.
    static engine::Scene* scene();
    static MapLayer* create();
    // The map screen of the running scene, or null.
    static MapLayer* running();
    // Whether a level's file can be played (a damaged or missing one is logged).
    static bool levelIsPlayable(int level);

    bool init() override;
    // Back to the title screen.
    void onBackKey() override;

    // --- the top bar and the bottom buttons ---
    void menuMenuCallback(engine::Ref* sender);
    void menuShopCallback(engine::Ref* sender);
    void menuDuiCallback(engine::Ref* sender);
    void menuGbdbCallback(engine::Ref* sender);
    void menuZsdbCallback(engine::Ref* sender);
    void menuSmzdbCallback(engine::Ref* sender);
    // The gift-pack offer, shown instead of what was asked while stamina is 0 and the pack
    // was not bought.
    void openPresentGift();
    // The stamina purchase panel (`needBuy`: opened because a level had no stamina left).
    void openStaminaPanel(bool needBuy);
    // A short notice that a level cannot be played now; the player stays on the map.
    void showLevelNotice(int level);

    // --- schedules ---
    void refreshCoinAndSMAndDiamond(float dt);
    void refreshRecoverCoin_nextTime(float dt);

    // --- what the screen shows, for tests ---
    MapSprite* getWorldMap() const { return worldMap_; }
    engine::Menu* getMenu() const { return menu_; }
    engine::Label* getCoinLabel() const { return coinLabel_; }
    engine::Label* getDiamondLabel() const { return diamondLabel_; }
    engine::Sprite* getStaminaDigit() const { return staminaDigit_; }
    engine::Sprite* getFullBadge() const { return fullBadge_; }
    TemkoNumber* getCountdown() const { return countdown_; }
    bool isRecovering() const;

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    MapLayer() = default;

  private:
    // The top-bar buttons that open a panel: the gift-pack offer first when it is due.
    bool giftPackFirst();
    void stopRecovering();
    void showBalances();  // the coin and diamond labels from the store

    float sx_ = 1.f, sy_ = 1.f;
    MapSprite* worldMap_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::Label* coinLabel_ = nullptr;
    engine::Label* diamondLabel_ = nullptr;
    engine::SpriteBatchNode* digitSheet_ = nullptr;
    engine::Sprite* staminaDigit_ = nullptr;
    engine::Sprite* fullBadge_ = nullptr;
    GameManager::ChangeWatch barWatch_;  // the coins, diamonds and stamina above
    TemkoNumber* countdown_ = nullptr;
};

}  // namespace temko
