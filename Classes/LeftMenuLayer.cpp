/*
 * Opens, runs and closes the side menu over the title, map or board. openOver turns the screen
 * into a set of opening values, builds the column with them and opens it together with its corner
 * half; the panel keeps those values, and its callbacks use them later to pick the music, the help
 * pages and the exit. The switches flip settings held by MusicHelper and GameManager, so nothing
 * about them is stored here. A callback that may remove the panel retains it first.
 */
#include "LeftMenuLayer.h"

#include "ExitGameLayer.h"
#include "FengMianLayer.h"
#include "GameManager.h"
#include "HelpLayer.h"
#include "Layout.h"
#include "LeftDownMenuLayer.h"
#include "MusicHelper.h"
#include "ScreenLayer.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/platform/mob_click.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"

namespace temko {
namespace {

constexpr const char* kSource = "Classes/LeftMenuLayer";

// The column's items, 83 design units apart, before the slide of 140 to the right.
constexpr float kItemX = -76.f;
constexpr float kCalmY = 543.f;
constexpr float kMusicY = 460.f;
constexpr float kEffectY = 377.f;
constexpr float kHelpY = 294.f;
constexpr float kExitY = 211.f;
constexpr engine::Vec2 kItemAnchor{0.55f, 0.5f};

// The slide on the board lasts the board's base duration.
constexpr float kBoardSlideSeconds = 0.22f;

// How the side menu comes in over each screen.
struct SideMenuOpening {
    // The first three values are handed to the panel for its callbacks; the rest shape the opening
    // itself.
    int exitAction;
    int musicId;
    int helpMode;
    float seconds;
    bool clicks;  // the opening plays the click; the board's button has already played it
    // The kBlocks bits of the screen inputs to switch off while the column is open.
    unsigned blocks;
};

// The title shares the default case, so a value outside the enum opens like the title, with an
// exit that quits.
SideMenuOpening openingFor(SideMenuScreen where) {
    switch (where) {
        case kSideMenuMap:
            return {LeftMenuLayer::kExitToTitle,   2,    1,
                    PanelOpening::kDefaultSeconds, true, kBlocksMenu | kBlocksMapNodes};
        case kSideMenuBoard:
            return {LeftMenuLayer::kExitConfirm, 3, 0, kBoardSlideSeconds, false, kBlocksMenu};
        case kSideMenuTitle:
        default:
            return {LeftMenuLayer::kExitQuit,      1,    0,
                    PanelOpening::kDefaultSeconds, true, kBlocksMenu | kBlocksSecondMenu};
    }
}

// A two-state switch: item 0 shows the setting on, item 1 off.
engine::MenuItemToggle* makeSwitch(Layout& layout, const char* on, const char* off, bool isOn,
                                   float y, engine::MenuItem::Callback callback) {
    engine::MenuItemToggle* toggle = layout.toggle(
        std::move(callback),
        {engine::MenuItemImage::create(on, on), engine::MenuItemImage::create(off, off)},
        {.x = kItemX, .y = y, .anchor = kItemAnchor});
    // The picture has to start at the stored setting: the callbacks flip that setting without
    // looking at the toggle's index, so a wrong start would stay wrong after every tap.
    if (toggle) toggle->setSelectedIndex(isOn ? 0 : 1);
    return toggle;
}

}  // namespace

engine::Node* LeftMenuLayer::scene(engine::Node* parent, int exitAction, int musicId, int helpMode,
                                   int level) {
    // setupViews reads none of these four values; they matter once a switch or button is tapped.
    return buildScene<LeftMenuLayer>(parent, kTag, [&](LeftMenuLayer& panel) {
        panel.exitAction_ = exitAction;
        panel.musicId_ = musicId;
        panel.helpMode_ = helpMode;
        panel.level_ = level;
    });
}

void LeftMenuLayer::openOver(engine::Node* screen, SideMenuScreen where, int level) {
    if (!screen) return;
    // One side menu at a time, and none over the help pages (the title's side-menu button is
    // not among what the help switches off).
    if (screen->getChildByTag(kTag) || screen->getChildByTag(LeftDownMenuLayer::kTag) ||
        screen->getChildByTag(HelpLayer::kTag))
        return;
    const SideMenuOpening how = openingFor(where);
    // The slide is given in the parent's points, so the 140 design units are scaled: on a 720-wide
    // visible area sx is 1.5 and the column moves 210.
    const float sx = Layout::frameScale().x;
    PanelOpening column =
        PanelOpening::moveBy(kTag, {kSlideWidth * sx, 0.f}, how.seconds).blocking(how.blocks);
    if (!how.clicks) column.silent();
    engine::Node* container = scene(screen, how.exitAction, how.musicId, how.helpMode, level);
    // The container comes back without a panel when setupViews fails. Checking before the first
    // open means a failed column neither switches off the screen's input nor leaves a lone corner
    // half.
    if (!ModalPanel::panelIn(container)) {
        engine::logAt(engine::LogLevel::Error, "%s: the side menu cannot be shown", kSource);
        return;
    }
    // The column does all the blocking and makes the only click. The corner half follows silently
    // and blocks nothing, since the menus under it are already off.
    ModalPanel::open(screen, container, column);
    ModalPanel::open(
        screen, LeftDownMenuLayer::scene(screen, where),
        PanelOpening::placed(LeftDownMenuLayer::kTag).silent().blocking(kBlocksNothing));
}

// Both tags are closed together, because openOver refuses to open while either half is still on
// the screen.
void LeftMenuLayer::closeOver(engine::Node* screen) {
    ModalPanel::close(screen, kTag);
    ModalPanel::close(screen, LeftDownMenuLayer::kTag);
}

void LeftMenuLayer::quitGame() {
    engine::MobClickCpp::end();
    engine::Director::getInstance()->end();
}

// Everything is placed 140 units left of where it ends up: items at x -76 come to rest at 64 once
// the column has slid in. Nothing here moves the panel; the opening does. One missing picture
// among the required ones makes the whole panel fail.
bool LeftMenuLayer::setupViews() {
    Layout layout(this);
    scaleX_ = layout.sx();
    scaleY_ = layout.sy();
    layout.require(
        layout.picture("images/szdb.png", {.x = -kSlideWidth, .y = 120.f, .anchor = {0.f, 0.f}}));
    MusicHelper* sound = MusicHelper::getInstance();
    music_ = layout.require(makeSwitch(layout, "images/an_ye.png", "images/2an_ye.png",
                                       sound->getIsPlayMusic(), kMusicY,
                                       [this](engine::Ref* s) { menuMusicSetCallback(s); }));
    effect_ = layout.require(makeSwitch(layout, "images/an_yx.png", "images/2an_yx.png",
                                        sound->getIsPlayEffect(), kEffectY,
                                        [this](engine::Ref* s) { menuEffectSetCallback(s); }));
    help_ = layout.require(layout.button("images/an_bz.png", "images/an_bz.png",
                                         [this](engine::Ref* s) { menuHelpCallback(s); },
                                         {.x = kItemX, .y = kHelpY, .anchor = kItemAnchor}));
    exit_ = layout.require(layout.button("images/an_tc.png", "images/an_tc.png",
                                         [this](engine::Ref* s) { menuExitCallback(s); },
                                         {.x = kItemX, .y = kExitY, .anchor = kItemAnchor}));
    // Item 0, the "on" picture, stands for reduced flashing being enabled.
    calm_ = layout.require(makeSwitch(layout, "images/an_hy.png", "images/2an_hy.png",
                                      GameManager::getInstance()->getReducedFlashing(), kCalmY,
                                      [this](engine::Ref* s) { menuCalmSetCallback(s); }));
    layout.menu({music_, effect_, help_, exit_, calm_}, 1, ModalPanel::kMenuTag);
    return layout.ok(kSource);
}

// Gives back only the kBlocksMenu input. The map's nodes and the title's second menu, blocked by
// the same opening, are not touched here.
void LeftMenuLayer::enableParentMenu() { ModalPanel::setParentInput(parent_, kBlocksMenu, true); }

void LeftMenuLayer::menuMusicSetCallback(engine::Ref*) {
    MusicHelper* sound = MusicHelper::getInstance();
    if (sound->getIsPlayMusic()) {
        sound->updateIsPlayMusic(false);
        sound->stopBackgroundMusic(true);
    } else {
        sound->updateIsPlayMusic(true);
        // The track is the one chosen for the screen underneath: 1 on the title, 2 on the map, 3
        // on the board.
        sound->playBackgroundMusic(musicId_);
    }
    enableParentMenu();
}

void LeftMenuLayer::menuEffectSetCallback(engine::Ref*) {
    MusicHelper* sound = MusicHelper::getInstance();
    sound->updateIsPlayEffect(!sound->getIsPlayEffect());
    enableParentMenu();
}

void LeftMenuLayer::menuCalmSetCallback(engine::Ref*) {
    GameManager* gm = GameManager::getInstance();
    gm->setReducedFlashing(!gm->getReducedFlashing());
    enableParentMenu();
}

// Builds the help before touching the side menu, so when the help cannot be shown the side menu
// simply stays open.
void LeftMenuLayer::menuHelpCallback(engine::Ref*) {
    engine::Node* screen = parent_;
    const int helpMode = helpMode_;
    const unsigned blocks = HelpLayer::blocksFor(helpMode);
    engine::Node* help = HelpLayer::scene(screen, helpMode, false, 1);
    if (!ModalPanel::panelIn(help)) {
        engine::logAt(engine::LogLevel::Error, "%s: the help pages cannot be shown", kSource);
        return;
    }
    // The help comes in place of the side menu, which goes with this panel in it.
    retain();
    // The matching autorelease drops the extra reference later, so the panel outlives the removal
    // of its container during this callback.
    autorelease();
    ModalPanel::open(screen, help,
                     PanelOpening::moveBy(HelpLayer::kTag,
                                          {0.f, HelpLayer::kRiseHeight * Layout::frameScale().y})
                         .blocking(blocks)
                         .replacing({kTag, LeftDownMenuLayer::kTag}));
}

// Copies what it needs into locals, then takes one of three ways out. Confirmation on the board
// returns before closeOver and leaves the rest to ExitGameLayer; quitting closes the menu and ends
// the game; any other action closes it and goes to the title.
void LeftMenuLayer::menuExitCallback(engine::Ref*) {
    engine::Node* screen = parent_;
    const int action = exitAction_;
    const int level = level_;
    retain();
    autorelease();
    if (action == kExitConfirm) {
        ExitGameLayer::openOver(screen, level);
        return;
    }
    closeOver(screen);
    if (action == kExitQuit) {
        quitGame();
        return;
    }
    MusicHelper::getInstance()->playEffect(kEffectClick);
    ScreenLayer::replaceRunning(FengMianLayer::scene(), kSource, "title");
}

// The panel goes away inside closeOver, hence the retain before it.
void LeftMenuLayer::menuCloseCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kEffectClick);
    retain();
    autorelease();
    closeOver(parent_);
}

}  // namespace temko
