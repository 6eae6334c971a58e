/*
 * Runs the map screen: the world map, a bar with coins, diamonds and stamina, and buttons that
 * open panels over them. Building the layer schedules up to two refreshes: one redraws the bar
 * when its watched values change, the other counts down to the next stamina point and adds it.
 * They meet at full stamina, where either can end the countdown. The player's values live in
 * GameManager. The badge and countdown pointers kept here must become null whenever their node is
 * removed, since the refreshes test them to choose between building and updating.
 */
#include "MapLayer.h"

#include <algorithm>
#include <string>

#include "BuyCoinLayer.h"
#include "BuyDiamondLayer.h"
#include "BuySMLayer.h"
#include "FengMianLayer.h"
#include "GameManager.h"
#include "Layout.h"
#include "LeftMenuLayer.h"
#include "LevelFile.h"
#include "LevelTables.h"
#include "LotteryRules.h"
#include "MapSprite.h"
#include "ModalPanel.h"
#include "MusicHelper.h"
#include "PaiDuiLayer.h"
#include "PresentGiftLayer.h"
#include "ShopLayer.h"
#include "StaminaClock.h"
#include "TemkoNumber.h"
#include "engine/core/action_composite.h"
#include "engine/core/action_instant.h"
#include "engine/core/action_interval.h"
#include "engine/core/director.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_batch_node.h"

namespace temko {
namespace {

constexpr const char* kSource = "Classes/MapLayer";
constexpr const char* kRefreshKey = "refreshCoinAndSMAndDiamond";
constexpr const char* kRecoverKey = "refreshRecoverCoin_nextTime";
// A still map wakes this often for the stamina countdown, so each second shows in time.
constexpr const char* kRecoverTickKey = "recoverTick";
constexpr float kRecoverTickSeconds = 0.25f;
constexpr int kMapMusic = 2;
constexpr float kBarY = 760.f;
constexpr float kBalanceWidth = 64.f;  // design points that stay clear of a bar's "+"
constexpr float kStaminaGlyphWidth = 32.f;
constexpr float kStaminaGlyphHeight = 43.f;
constexpr int kNoticeZOrder = 20;

// Cuts one digit out of a single-row sheet of 32 by 43 cells: digit 3 starts at x = 3 * 32 = 96.
engine::Rect staminaGlyph(int stamina) {
    return {stamina::drawableDigit(stamina) * kStaminaGlyphWidth, 0.f, kStaminaGlyphWidth,
            kStaminaGlyphHeight};
}

}  // namespace

engine::Scene* MapLayer::scene() {
    MapLayer* layer = create();
    engine::Scene* scene = layer ? engine::Scene::create() : nullptr;
    if (!scene) return nullptr;
    scene->addChild(layer);
    return scene;
}

MapLayer* MapLayer::create() { return engine::createObject<MapLayer>(); }

// Gives null when the running screen is some other layer, so callers must test the result before
// using it.
MapLayer* MapLayer::running() { return dynamic_cast<MapLayer*>(ScreenLayer::running()); }

// Tries the level out by really reading its file; the parsed content is thrown away and just the
// verdict counts. The path is worked out first because both log messages name it.
bool MapLayer::levelIsPlayable(int level) {
    const std::string path = engine::Director::getInstance()->fullPath(levelFilePath(level));
    // This test comes before the read because firstGid below needs a level that has tables.
    if (!level_tables::isKnownLevel(level)) {
        engine::logAt(engine::LogLevel::Error, "%s: %s: level %d has no tables", kSource,
                      path.c_str(), level);
        return false;
    }
    LevelFile file;
    std::string reason;
    if (!readLevelFile(path, level_tables::firstGid(level), &file, &reason)) {
        engine::logAt(engine::LogLevel::Error, "%s: %s: %s", kSource, path.c_str(), reason.c_str());
        return false;
    }
    return true;
}

bool MapLayer::init() {
    if (!ScreenLayer::init()) return false;
    Layout layout(this);
    sx_ = layout.sx();
    sy_ = layout.sy();

    // The world map is the one part that init insists on: without it the layer fails. A missing
    // digit sheet is tolerated further down.
    worldMap_ = MapSprite::create(this);
    if (!worldMap_) {
        engine::logAt(engine::LogLevel::Error, "%s: the world map cannot be built", kSource);
        return false;
    }
    addChild(worldMap_, MapSprite::kZOrder, MapSprite::kTag);

    // The bottom strip goes under the bottom buttons, which share its z-order.
    layout.picture("images/maplayer_bottom.png",
                   {.x = kDesignWidth / 2, .y = 0.f, .anchor = {0.5f, 0.f}, .z = kBarZOrder});
    // Turns a member function into a menu callback. The inner lambda copies the member pointer,
    // because the parameter is gone by the time a button is pressed.
    auto item = [this](void (MapLayer::*callback)(engine::Ref*)) {
        return [this, callback](engine::Ref* sender) { (this->*callback)(sender); };
    };
    // The menu carries ModalPanel's tag rather than one of this class, so that panel code can find
    // it by that tag.
    menu_ = layout.menu(
        {layout.button("images/an_cd.png", "images/an_cd2.png", item(&MapLayer::menuMenuCallback),
                       {.x = 0.f, .y = 0.f, .anchor = {0.15f, 0.15f}}),
         layout.button("images/maplayer_shop.png", "images/maplayer_shop.png",
                       item(&MapLayer::menuShopCallback),
                       {.x = kDesignWidth, .y = 0.f, .anchor = {1.f, 0.f}}),
         layout.button("images/paidui_map.png", "images/paidui_map.png",
                       item(&MapLayer::menuDuiCallback),
                       {.x = kDesignWidth / 2, .y = 0.f, .anchor = {0.5f, 0.f}}),
         layout.button(
             "images/maplayer_gbdb.png", "images/maplayer_gbdb.png",
             item(&MapLayer::menuGbdbCallback),
             {.x = 0.f, .y = kBarY, .anchor = {0.f, 0.5f}, .scaleX = 0.7f, .scaleY = 0.7f}),
         layout.button("images/maplayer_zsdb.png", "images/maplayer_zsdb.png",
                       item(&MapLayer::menuZsdbCallback),
                       {.x = kDesignWidth / 2, .y = kBarY, .scaleX = 0.7f, .scaleY = 0.7f}),
         layout.button("images/maplayer_smzdb.png", "images/maplayer_smzdb.png",
                       item(&MapLayer::menuSmzdbCallback),
                       {.x = kDesignWidth,
                        .y = kBarY,
                        .anchor = {1.f, 0.5f},
                        .scaleX = 0.7f,
                        .scaleY = 0.7f})},
        kBarZOrder, ModalPanel::kMenuTag);

    GameManager* gm = GameManager::getInstance();
    coinLabel_ = layout.label(std::to_string(gm->getCoin()), "Arial", 30,
                              {.x = 90.f, .y = kBarY, .z = kBarZOrder});
    diamondLabel_ = layout.label(std::to_string(gm->getDiamond()), "Arial", 30,
                                 {.x = 255.f, .y = kBarY, .z = kBarZOrder});
    // The labels were created with plain text; this pass also shrinks long numbers, so the first
    // frame already fits the bar.
    showBalances();
    // The digit takes its texture from this sheet but is placed through the layout, with the bar's
    // z-order instead of the sheet's 0. Without the sheet staminaDigit_ is not set, which is why
    // the bar refresh tests it.
    digitSheet_ = engine::SpriteBatchNode::create("images/font2.png");
    if (digitSheet_) {
        addChild(digitSheet_, 0);
        staminaDigit_ =
            layout.add(engine::Sprite::createWithTexture(digitSheet_->getTexture(),
                                                         staminaGlyph(gm->getActorCurrentSM())),
                       {.x = 355.f, .y = kBarY, .scaleX = 0.5f, .scaleY = 0.5f, .z = kBarZOrder});
    }

    MusicHelper* music = MusicHelper::getInstance();
    if (music->getIsPlayMusic()) music->playBackgroundMusic(kMapMusic);
    // Called once directly so that the bar does not have to wait for the first scheduled run.
    refreshCoinAndSMAndDiamond(0.f);
    scheduleRefresh([this](float dt) { refreshCoinAndSMAndDiamond(dt); }, kRefreshKey);
    // Without the gift pack there is no timed recovery. The countdown is brought in line
    // with the clock on every frame that runs, and its tick makes a still map run one.
    if (gm->getPresentGift() && gm->getActorCurrentSM() < GameManager::kFullStamina) {
        scheduleRefresh([this](float dt) { refreshRecoverCoin_nextTime(dt); }, kRecoverKey);
        schedule([](float) {}, kRecoverTickKey, kRecoverTickSeconds);
    }
    return true;
}

// The scheduled countdown is itself the state, with no separate flag to keep in step. Whatever
// ends recovery therefore has to unschedule this key.
bool MapLayer::isRecovering() const { return isScheduled(kRecoverKey); }

void MapLayer::onBackKey() {
    MusicHelper::getInstance()->playEffect(kEffectClick);
    replaceRunning(FengMianLayer::scene(), kSource, "title");
}

void MapLayer::showBalances() {
    // Each balance stays between its bar's picture and its "+" button, however many digits.
    GameManager* gm = GameManager::getInstance();
    for (auto [label, value] :
         {std::pair{coinLabel_, gm->getCoin()}, {diamondLabel_, gm->getDiamond()}}) {
        if (!label) continue;
        // The text has to be set before the fit, because the width to be fitted is that of the new
        // number.
        label->setString(std::to_string(value));
        Layout::fitWidth(label, kBalanceWidth);
    }
}

void MapLayer::refreshCoinAndSMAndDiamond(float) {
    // This runs as a scheduled refresh, so the early return spares the label and sprite work while
    // nothing watched has changed.
    if (!barWatch_.changed()) return;
    GameManager* gm = GameManager::getInstance();
    showBalances();
    const int stamina = gm->getActorCurrentSM();
    if (staminaDigit_) staminaDigit_->setTextureRect(staminaGlyph(stamina));
    // The badge and the countdown share the right end of the bar. The badge goes as soon as
    // stamina is no longer full, and the pointer is cleared so that the next fill can build a new
    // one.
    if (stamina != GameManager::kFullStamina && fullBadge_) {
        fullBadge_->removeFromParentAndCleanup(true);
        fullBadge_ = nullptr;
    }
    if (stamina == GameManager::kFullStamina && !fullBadge_) {
        Layout layout(this);
        fullBadge_ = layout.picture(
            "images/full.png",
            {.x = 420.f, .y = kBarY, .scaleX = 0.7f, .scaleY = 0.7f, .z = kBarZOrder});
        // Stamina can also become full without the countdown, for instance through a refill, so
        // the timer has to be ended from here too.
        stopRecovering();
    }
}

// Can be called when no countdown is showing, as the pointer is tested first. Both keys go
// together: the tick exists just to wake a still map for the countdown.
void MapLayer::stopRecovering() {
    if (countdown_) countdown_->removeFromParentAndCleanup(true);
    countdown_ = nullptr;
    unschedule(kRecoverKey);
    unschedule(kRecoverTickKey);
}

// Works out the remaining time afresh from the stored start and the clock instead of subtracting
// dt, so skipped frames or a pause cannot make it drift. Each run ends in one of three ways:
// recovery stops at full stamina, the number is updated, or one point is added.
void MapLayer::refreshRecoverCoin_nextTime(float) {
    GameManager* gm = GameManager::getInstance();
    if (gm->getActorCurrentSM() >= GameManager::kFullStamina) {
        stopRecovering();
        return;
    }
    const engine::Clock& clock = engine::Director::getInstance()->clock();
    // The clock is read once, and both the countdown and a possible new stamp use that reading, so
    // a restart is stamped with the very moment that was judged.
    const int64_t instant = clock.now();
    std::vector<int64_t> start;
    // The start stays empty when the stored day and time give no local time. It is a list because
    // a local time can occur twice, or not at all, when clocks are shifted.
    if (auto local = stamina::localStart(gm->getRecoverSMDay(), gm->getRecoverSMTime()))
        start = clock.instantsOf(*local);
    stamina::Countdown left = stamina::countdown(start, instant);
    const GameManager::DayAndTime nowStamp = gm->dayAndTimeAt(instant);
    const int today = nowStamp.day;
    const int now = nowStamp.time;
    if (left.restart) {
        engine::logAt(
            engine::LogLevel::Warning,
            "%s: stamina recovery stamp %d %d cannot be counted from; restarting at %d %d", kSource,
            gm->getRecoverSMDay(), gm->getRecoverSMTime(), today, now);
        // The day and the time of day are one start: stored together, never half of it.
        gm->writeTogether([&] {
            gm->setRecoverSMDay(today);
            gm->setRecoverSMTime(now);
        });
    }
    // While time is left, the number node is built on the first run and just given a new value
    // after that; the return keeps the point below from being added early.
    if (left.remaining > 0) {
        if (countdown_) {
            countdown_->setValue(left.remaining);
        } else {
            Layout layout(this);
            countdown_ = layout.number(
                "images/font5.png", 11, 30, left.remaining,
                {.x = 450.f, .y = kBarY, .anchor = {1.f, 0.5f}, .z = kBarZOrder}, true, false);
        }
        return;
    }
    // The time is up. The number is removed before the point is added, and clearing the pointer
    // lets a following countdown build its own.
    if (countdown_) countdown_->removeFromParentAndCleanup(true);
    countdown_ = nullptr;
    const int stamina = gm->getActorCurrentSM() + 1;
    gm->setActorCurrentSM(stamina);
    // With the last missing point both schedules end; the number is already gone. Below full they
    // stay, and the next run counts again from the stored stamp. The full badge is left to the bar
    // refresh.
    if (stamina >= GameManager::kFullStamina) {
        unschedule(kRecoverKey);
        unschedule(kRecoverTickKey);
    }
}

// --- buttons ---

bool MapLayer::giftPackFirst() {
    // A true result means the gift panel was opened in place of what the button asked for, so the
    // caller must return at once or two panels would open. The side menu and lottery buttons do
    // not ask.
    if (!GameManager::getInstance()->isOpenPresentGift()) return false;
    openPresentGift();
    return true;
}

void MapLayer::openPresentGift() {
    engine::log("openPresentGift");
    ModalPanel::open(this, PresentGiftLayer::scene(this), PresentGiftLayer::opening());
}

void MapLayer::openStaminaPanel(bool needBuy) {
    // Unlike the stamina button, this opens without the sound, skips the gift pack check and
    // blocks the level nodes instead of the whole world map. The offset is in design points and
    // must be scaled: with sy_ at 1.5, -680 becomes -1020.
    ModalPanel::open(this, BuySMLayer::scene(this, needBuy),
                     PanelOpening::dropIn(BuySMLayer::kTag, {0.f, -680.f * sy_})
                         .silent()
                         .blocking(kBlocksMenu | kBlocksMapNodes));
}

void MapLayer::menuGbdbCallback(engine::Ref*) {
    if (giftPackFirst()) return;
    ModalPanel::open(this, BuyCoinLayer::scene(this, false),
                     PanelOpening::dropIn(BuyCoinLayer::kTag, BuyCoinLayer::restingPosition())
                         .blocking(kBlocksMenu | kBlocksWorldMap));
}

void MapLayer::menuZsdbCallback(engine::Ref*) {
    if (giftPackFirst()) return;
    ModalPanel::open(this, BuyDiamondLayer::scene(this, false),
                     PanelOpening::dropIn(BuyDiamondLayer::kTag, BuyDiamondLayer::restingPosition())
                         .blocking(kBlocksMenu | kBlocksWorldMap));
}

void MapLayer::menuSmzdbCallback(engine::Ref*) {
    if (giftPackFirst()) return;
    // Need-buy whenever stamina is not full, so the panel offers the refill.
    const bool needBuy =
        GameManager::getInstance()->getActorCurrentSM() != GameManager::kFullStamina;
    ModalPanel::open(this, BuySMLayer::scene(this, needBuy),
                     PanelOpening::dropIn(BuySMLayer::kTag, {0.f, -680.f * sy_})
                         .blocking(kBlocksMenu | kBlocksWorldMap));
}

void MapLayer::menuShopCallback(engine::Ref*) {
    if (giftPackFirst()) return;
    ModalPanel::open(this, ShopLayer::scene(this),
                     PanelOpening::dropIn(ShopLayer::kTag, ShopLayer::restingPosition())
                         .blocking(kBlocksMenu | kBlocksWorldMap));
}

void MapLayer::menuMenuCallback(engine::Ref*) { LeftMenuLayer::openOver(this, kSideMenuMap); }

void MapLayer::menuDuiCallback(engine::Ref*) {
    // The limit is inclusive: a player whose finished level equals kLotteryLastLevel still gets
    // the panel, and one level more makes the button do nothing.
    if (GameManager::getInstance()->getFinishedLevel() > kLotteryLastLevel) return;
    // This must come before the panel is created, so that a seven-day window that has run out is
    // renewed before the panel works with its draw and refresh counter.
    PaiDuiLayer::prepareSevenDayDraw();
    // The map's drag stays on under the lottery; its buttons and level nodes wait for the exit.
    ModalPanel::open(this, PaiDuiLayer::create(this, lottery::kSevenDay),
                     PaiDuiLayer::opening(kBlocksMenu | kBlocksMapNodes));
}

void MapLayer::showLevelNotice(int level) {
    // An earlier notice is replaced, so repeated taps do not pile up notices. Removing it with
    // cleanup also stops its fade sequence, whose last step would otherwise still be due.
    if (engine::Node* old = getChildByTag(kNoticeTag)) removeChild(old, true);
    engine::Node* notice = engine::Node::create();
    if (!notice) return;
    Layout layout(notice);
    layout.picture("images/dt1.png",
                   {.x = kDesignWidth / 2, .y = 0.f, .scaleX = 1.3f, .scaleY = 1.5f});
    layout.label("第 " + std::to_string(level) + " 关暂时无法进入", "Arial", 26,
                 {.x = kDesignWidth / 2, .y = 0.f}, {255, 255, 255});
    // The children sit at y = 0 of the notice, so moving this one node to half the scaled design
    // height centres picture and text together.
    notice->setPosition(0.f, kDesignHeight / 2 * sy_);
    addChild(notice, kNoticeZOrder, kNoticeTag);
    MusicHelper::getInstance()->playEffect(kEffectSwapFail);
    // The notice lives for 0.2 + 1.4 + 0.4 = 2 seconds and then removes itself. The last step uses
    // the node it is handed, so no pointer to the notice has to be kept in the layer.
    notice->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.2f), engine::DelayTime::create(1.4f),
        engine::FadeOut::create(0.4f),
        engine::CallFuncN::create([](engine::Node* n) { n->removeFromParentAndCleanup(true); })));
}

}  // namespace temko
