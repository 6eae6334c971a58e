// Runs the front end in tests: the title, the map or a board as the running screen, on
// the map fixture's director (built pictures, memory settings, silent audio, manual
// clock, null renderer), with helpers to reach the side menu and its panels.
#pragma once

#include "FengMianLayer.h"
#include "GameLayer.h"
#include "LeftDownMenuLayer.h"
#include "LeftMenuLayer.h"
#include "ModalPanel.h"
#include "engine/ui/menu.h"
#include "map_test_harness.h"

namespace temko::testing {

class FrontEndTest : public MapTest {
  protected:
    static constexpr float kSettle = 0.5f;  // longer than any opening of the front end

    FengMianLayer* runTitle() {
        engine::Scene* scene = FengMianLayer::scene();
        if (!scene) return nullptr;
        director()->runWithScene(scene);
        step(kFrame);
        return FengMianLayer::running();
    }
    GameLayer* runBoard(int level) {
        GameLayer::Options options;
        options.seedFromClock = false;
        engine::Scene* scene = GameLayer::scene(level, options);
        if (!scene) return nullptr;
        director()->runWithScene(scene);
        step(kFrame);
        return dynamic_cast<GameLayer*>(ScreenLayer::running());
    }
    // The board once its start notice has gone and play has begun.
    GameLayer* runStartedBoard(int level) {
        GameLayer* board = runBoard(level);
        for (int i = 0; board && !board->isStarted() && i < 600; ++i) step(kFrame);
        step(1.f);
        // The opening clear, the no-move check and any reshuffle have run their course.
        for (int i = 0; board && !board->isBoardSettled() && i < 1200; ++i) step(kFrame);
        return board;
    }
    // The title, the map (its token walk done) or level `boardLevel`'s started board.
    ScreenLayer* runScreen(SideMenuScreen where, int boardLevel) {
        switch (where) {
            case kSideMenuTitle:
                return runTitle();
            case kSideMenuMap: {
                MapLayer* map = openLoadedMap();
                finishWalk();
                return map;
            }
            case kSideMenuBoard:
                return runStartedBoard(boardLevel);
        }
        return nullptr;
    }
    // The screen's own menu button, as the player presses it.
    static void pressMenuButton(ScreenLayer* screen) {
        ASSERT_NE(screen, nullptr);
        if (auto* title = dynamic_cast<FengMianLayer*>(screen)) {
            title->menuMenuCallback(nullptr);
        } else if (auto* map = dynamic_cast<MapLayer*>(screen)) {
            map->menuMenuCallback(nullptr);
        } else if (auto* board = dynamic_cast<GameLayer*>(screen)) {
            board->menuMenuCallback(nullptr);
        }
        step(kSettle);
    }
    template <class P>
    static P* panelOver(engine::Node* screen, int tag) {
        return screen ? dynamic_cast<P*>(ModalPanel::panelIn(screen->getChildByTag(tag))) : nullptr;
    }
    static LeftMenuLayer* sideMenu(engine::Node* screen) {
        return panelOver<LeftMenuLayer>(screen, LeftMenuLayer::kTag);
    }
    static LeftDownMenuLayer* cornerMenu(engine::Node* screen) {
        return panelOver<LeftDownMenuLayer>(screen, LeftDownMenuLayer::kTag);
    }
    static bool menuEnabled(engine::Node* screen, int tag = ModalPanel::kMenuTag) {
        auto* menu = screen ? dynamic_cast<engine::Menu*>(screen->getChildByTag(tag)) : nullptr;
        return menu && menu->isEnabled();
    }
};

}  // namespace temko::testing
