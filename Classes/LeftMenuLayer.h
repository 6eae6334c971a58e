// The side menu's column, slid in from the left edge of the title, the map or the
// board: the music, effect and calm-effects switches, help and exit. It always comes
// with its corner half, LeftDownMenuLayer (tag 150), a copy of the screen's menu button
// that closes both again; whatever closes the side menu removes both halves.
//
// Exit differs by screen: it quits on the title, returns to the title from the map and
// asks for confirmation on the board.
#pragma once

#include "PanelLayer.h"

namespace engine {
class MenuItem;
class MenuItemToggle;
}  // namespace engine

namespace temko {

// The screens a side menu opens over (also LeftDownMenuLayer's screen argument).
enum SideMenuScreen : int {
    kSideMenuTitle = 1,
    kSideMenuMap = 2,
    kSideMenuBoard = 3,
};

class LeftMenuLayer : public PanelLayer {
  public:
    static constexpr int kTag = 100;
    // The column is laid out left of the screen and moved this far right.
    static constexpr float kSlideWidth = 140.f;

    // What exit does.
    enum ExitAction : int {
        kExitQuit = 1,     // end the game
        kExitToTitle = 2,  // back to the title screen
        kExitConfirm = 3,  // the exit confirmation over the board
    };

    // The container holding the column over `parent`, or an empty container.
    static engine::Node* scene(engine::Node* parent, int exitAction, int musicId, int helpMode,
                               int level);
    // Opens both halves over `screen` as that screen's menu button does: the column slides
    // in by 140 design units (0.2 s; 0.22 s on the board, whose button already clicked),
    // switching off the screen's menus, and the corner half is placed over the button.
    // `level` is the board's level (-1 elsewhere).
    static void openOver(engine::Node* screen, SideMenuScreen where, int level = -1);
    // Removes both halves from `screen`, giving back what they switched off.
    static void closeOver(engine::Node* screen);
    // Ends the analytics session and the game.
    static void quitGame();

    void menuMusicSetCallback(engine::Ref* sender);
    void menuEffectSetCallback(engine::Ref* sender);
    void menuCalmSetCallback(engine::Ref* sender);
    void menuHelpCallback(engine::Ref* sender);
    void menuExitCallback(engine::Ref* sender);
    // The back key and the close path do what the corner button does.
    void menuCloseCallback(engine::Ref* sender) override;

    int getExitAction() const { return exitAction_; }
    int getMusicId() const { return musicId_; }
    int getHelpMode() const { return helpMode_; }
    int getLevel() const { return level_; }
    engine::MenuItemToggle* musicToggle() const { return music_; }
    engine::MenuItemToggle* effectToggle() const { return effect_; }
    engine::MenuItemToggle* calmToggle() const { return calm_; }
    engine::MenuItem* helpItem() const { return help_; }
    engine::MenuItem* exitItem() const { return exit_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    LeftMenuLayer() = default;
    bool setupViews() override;

  private:
    // The screen's menu comes back while the side menu stays open, so the switches'
    // effect can be tried on the screen at once.
    void enableParentMenu();

    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    int exitAction_ = kExitQuit;
    int helpMode_ = 0;
    int level_ = -1;
    int musicId_ = 1;
    engine::MenuItemToggle* music_ = nullptr;
    engine::MenuItemToggle* effect_ = nullptr;
    engine::MenuItemToggle* calm_ = nullptr;
    engine::MenuItem* help_ = nullptr;
    engine::MenuItem* exit_ = nullptr;
};

}  // namespace temko
