// The lottery panel: a ring of 18 prize slots around a display picture, a start button,
// a refresh button, an exit button and a tip with the price of the next refresh. Start
// draws a prize, then a highlight runs round the ring, one slot every 0.1 s for at least
// three rounds, and stops on a slot holding the drawn prize; the prize is granted and the
// prize panel opens over the lottery. Refresh deals a new board for coins.
//
// The layout comes from the scene file "new_paidui.ccbi"; the board, the draws, the costs
// and the calendar rules are those of LotteryRules.h, for one of the four lottery kinds.
#pragma once

#include <array>
#include <vector>

#include "LotteryRules.h"
#include "ScenePanelLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
}  // namespace engine

namespace temko {

class PaiDuiLayer : public ScenePanelLayer {
  public:
    static constexpr const char* kSceneFile = "new_paidui.ccbi";
    static constexpr const char* kClassName = "PaiDuiLayer";
    static constexpr int kStartTag = 100;
    static constexpr int kRefreshTag = 101;
    static constexpr float kStepSeconds = 0.1f;  // one highlight step
    static constexpr float kPrizeDelay = 0.5f;   // from the stop to the prize panel
    static constexpr float kOpenSeconds = 0.4f;  // the slide and the jump over the map and title

    // The panel for `kind` over `parent`, detached from its file and laid out; null (logged)
    // when the file cannot be read or lacks what the panel needs. The caller places and adds it.
    static PaiDuiLayer* create(engine::Node* parent, int kind);
    // The same, but the file's root with the panel still inside it (null on failure).
    static engine::Node* scene(engine::Node* parent, int kind);
    // How the map and title screens bring the panel in: from (0, 800) down to (0, 0) in 0.4 s,
    // the settling jump in 0.4 s, added at z-order 10 with no tag and no sound, switching off
    // `blocks`.
    static PanelOpening opening(unsigned blocks);
    // Before the map screen opens the seven-day draw: once a week is over the draw must be
    // bought again (logs "diffDay is %d").
    static void prepareSevenDayDraw();

    void layout();
    void menuStartCallback(engine::Ref* sender);
    void menuRefreshCallback(engine::Ref* sender);
    void menuExitCallback(engine::Ref* sender);
    // One highlight step.
    void cycleAnim();
    // The highlight stopped on the prize: grant it, then the prize panel.
    void endCycleAnim();
    void showItem();

    // Deals the board of the panel's kind.
    void refreshItem();
    void refreshItemCommon();
    void refreshItemSpecial();
    // Draws a prize for the panel's kind and keeps it as the drawn prize.
    void getItem();
    int getItemCommon();
    int getItemSpecial();

    bool onBackKey() override;

    // --- what the panel holds ---
    int getKind() const { return kind_; }
    int getDrawnItem() const { return drawn_; }
    bool isSpinning() const { return spinning_; }
    int getCycleCount() const { return m_cycleCount; }
    // The prize ids of slots 1-18, as the slots carry them.
    lottery::Board board() const;
    engine::Sprite* slot(int number) const;  // 1-18
    engine::Sprite* display() const { return display_.get(); }
    engine::Sprite* highlight() const { return highlight_.get(); }
    engine::Label* tip() const { return tip_.get(); }
    engine::MenuItem* startButton() const { return start_; }
    engine::MenuItem* refreshButton() const { return refresh_; }

    // --- scene-file binding ---
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target,
                                                            const std::string& name) override;

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    PaiDuiLayer();
    // True when the file gave every member the panel cannot do without (logged otherwise).
    bool setupViews() override;

  private:
    static engine::Node* load(engine::Node* parent, int kind, PaiDuiLayer** panel);
    void dealBoard(int kind);
    void setTipForCount(int used);
    // Enables the refresh button when the coins cover the next refresh.
    void enableRefreshIfAffordable();

    std::array<engine::RefPtr<engine::Sprite>, lottery::kSlotCount> slots_;
    engine::RefPtr<engine::Sprite> display_;
    engine::RefPtr<engine::Label> tip_;
    bool spinning_ = false;
    int m_cycleCount = 0;
    engine::RefPtr<engine::Sprite> highlight_;
    int drawn_ = lottery::kNoPrize;
    int kind_ = lottery::kCommon;
    engine::RefPtr<engine::Menu> menu_;
    engine::MenuItem* start_ = nullptr;    // inside menu_
    engine::MenuItem* refresh_ = nullptr;  // inside menu_
};

}  // namespace temko
