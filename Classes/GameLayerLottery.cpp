// After a three-star win below level 60 the board brings the daily lottery in over the
// passed panel: the common draw, or the special-level draw on levels 10, 20, ... 50. Levels
// 1-9 offer it once each; later levels every time they are won with three stars.
#include "GameLayer.h"
#include "GameManager.h"
#include "GamePassOKLayer.h"
#include "LotteryRules.h"
#include "ModalPanel.h"
#include "PaiDuiLayer.h"
#include "engine/platform/log.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"

namespace temko {

int GameLayer::lotteryKindAfterWin(const GameManager& store, int earnedStars) {
    const int current = store.getCurLevel();
    if (earnedStars != 3 || store.getFinishedLevel() > kLotteryLastLevel ||
        current > kLotteryLastLevel)
        return kNoLottery;
    if (current < kLotteryEveryWinFrom) {
        return store.getOpenPaiDuiLayer(current) ? kNoLottery : lottery::kCommon;
    }
    return current % 10 == 0 ? lottery::kSpecialLevel : lottery::kCommon;
}

PaiDuiLayer* GameLayer::openLotteryAfterWin() {
    GameManager& store = *GameManager::getInstance();
    const int kind = lotteryKindAfterWin(store, getEarnedStars());
    if (kind == kNoLottery) return nullptr;
    // Without the passed panel the board has already given way to the map.
    auto* passed =
        dynamic_cast<GamePassOKLayer*>(ModalPanel::panelIn(getChildByTag(GamePassOKLayer::kTag)));
    if (!passed) return nullptr;
    PaiDuiLayer* lottery = PaiDuiLayer::create(this, kind);
    if (!lottery) return nullptr;  // the panel logged why
    const int current = store.getCurLevel();
    if (current < kLotteryEveryWinFrom) store.setOpenPaiDuiLayer(current);
    engine::log("GameLayer: level %d: lottery kind %d", level_, kind);
    // The passed panel's buttons lie under the lottery's ring: they wait for its exit.
    if (engine::MenuItem* item = passed->replayItem())
        lottery->holdWhileOpen(dynamic_cast<engine::Menu*>(item->getParent()));
    ModalPanel::open(this, lottery,
                     PanelOpening::dropIn(engine::Node::kNoTag, {0.f, 0.f}, {0.f, 800.f * scaleY_},
                                          baseDuration_ * 2)
                         .untagged()
                         .silent()
                         .blocking(kBlocksNothing));
    return lottery;
}

}  // namespace temko
