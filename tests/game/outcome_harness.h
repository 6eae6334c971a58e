// Plays a level of the real board to its end and reaches the panels that follow:
// the board of GameLayerTest on a manual clock (2013-12-25 10:00 at UTC+8), levels
// ended with an exact score, panels found by their tags and pressed through the
// touch dispatcher.
#pragma once

#include <string>
#include <vector>

#include "GameManager.h"
#include "MapLayer.h"
#include "ModalPanel.h"
#include "ScreenLayer.h"
#include "engine/platform/clock.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"
#include "game/game_layer_harness.h"

namespace temko::testing {

class OutcomeTest : public GameLayerTest {
  protected:
    static constexpr int64_t kMorning = 1387936800;  // 2013-12-25 10:00:00 at UTC+8

    void SetUp() override {
        GameLayerTest::SetUp();
        auto clock = std::make_unique<engine::ManualClock>(kMorning);
        clock->setUtcOffset(8 * 3600);
        clock_ = clock.get();
        engine::Director::getInstance()->setClock(std::move(clock));
    }

    static GameManager& gm() { return *GameManager::getInstance(); }

    // Plays `level` on a still board and ends it with exactly `score` points.
    GameLayer* endLevel(int level, int score) {
        if (!openStarted(level, stillRows())) return nullptr;
        layer_->updateCurScore(score);
        if (layer_->getLevelKind() == kLevelKindMoves) {
            layer_->updateLastCanMoveCount_Step(-layer_->getLastCanMoveCount());
        } else {
            while (layer_->getLastCanMoveCount() > 0) layer_->updateLastCanMoveCount_Timer(1.f);
        }
        layer_->checkGameOver();
        return layer_->isGameOver() ? layer_ : nullptr;
    }

    // The panel in the board's child with `tag`, or null.
    template <class P>
    P* panel(int tag) const {
        return layer_ ? dynamic_cast<P*>(ModalPanel::panelIn(layer_->getChildByTag(tag))) : nullptr;
    }
    // Steps until the board has a panel P under `tag` whose container is at rest.
    template <class P>
    P* waitForPanel(int tag, float limit = 5.f) {
        stepUntil(
            [&] {
                P* p = panel<P>(tag);
                return p && p->getParent()->getNumberOfRunningActions() == 0;
            },
            limit);
        return panel<P>(tag);
    }

    // A finger down and up on the middle of `node`; no step, so the caller sees what the
    // tap did before the frame ends.
    static void press(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::Size size = node->getContentSize();
        engine::Vec2 p = node->convertToWorldSpace({size.width / 2, size.height / 2});
        auto& touches = engine::Director::getInstance()->touchDispatcher();
        touches.dispatchBegan(0, p);
        touches.dispatchEnded(0, p);
    }

    static ScreenLayer* screen() { return ScreenLayer::running(); }
    static bool onMap() { return dynamic_cast<MapLayer*>(screen()) != nullptr; }
    static GameLayer* boardOnScreen() { return dynamic_cast<GameLayer*>(screen()); }

    // The pictures of `file` among the panel's own children.
    static std::vector<engine::Sprite*> pictures(engine::Node* panel, const std::string& file) {
        std::vector<engine::Sprite*> out;
        for (engine::Node* child : panel->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && engine::Sprite::contentName(sprite->getTexture()) == file) {
                out.push_back(sprite);
            }
        }
        return out;
    }
    bool menuEnabled() const {
        auto* menu = dynamic_cast<engine::Menu*>(layer_->getChildByTag(ModalPanel::kMenuTag));
        return menu && menu->isEnabled();
    }

    engine::ManualClock* clock_ = nullptr;
};

}  // namespace temko::testing
