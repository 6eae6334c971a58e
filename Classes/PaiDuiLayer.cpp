/*
 * Runs a prize lottery on a panel read from a scene file: a board of pictures is dealt, a prize is
 * drawn, a highlight moves over the slots to it, and the prize is granted and shown. The kind set
 * in load decides which deal and draw are used, when Start leads to a purchase panel, and whether
 * refreshes are limited. Rules and prices come from the lottery functions, which work on the
 * coins, flags and counts in GameManager. A spin leaves Start off until a paid refresh deals a new
 * board, and spinning_ keeps both buttons from acting meanwhile.
 */
#include "PaiDuiLayer.h"

#include <string>

#include "GameManager.h"
#include "Layout.h"
#include "PaiDuiPayLayer.h"
#include "engine/core/action_composite.h"
#include "engine/core/action_instant.h"
#include "engine/core/action_interval.h"
#include "engine/core/director.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"
#include "getItemLayer.h"

namespace temko {
namespace {

constexpr const char* kSource = "Classes/PaiDuiLayer";

// The director's generator as the lottery's random source; the reseed reads the director's
// wall clock, so a run with a set clock deals the same boards.
class DirectorRandom : public lottery::RandomSource {
  public:
    long next() override { return engine::Director::getInstance()->random().lrand48(); }
    void reseed(int64_t seconds) override {
        engine::Director::getInstance()->random().seedFromTime(seconds);
    }
};

lottery::Date today() {
    engine::Clock& clock = engine::Director::getInstance()->clock();
    return lottery::localDate(clock.localTime(clock.now()));
}

int64_t wallClock() { return engine::Director::getInstance()->clock().now(); }

GameManager& store() { return *GameManager::getInstance(); }

}  // namespace

PaiDuiLayer::PaiDuiLayer() = default;

// kind_ is set only after the read, so code that runs during the read cannot use it; layout comes
// last because it needs kind_ and the views setupViews has checked. *panel is filled after that,
// so a failure at any step leaves it null.
engine::Node* PaiDuiLayer::load(engine::Node* parent, int kind, PaiDuiLayer** panel) {
    *panel = nullptr;
    PaiDuiLayer* found = nullptr;
    // A new panel: the common refresh counter restarts on a new day, whatever the kind.
    engine::Node* root = readScene<PaiDuiLayer>(kSceneFile, kClassName, &found, [](PaiDuiLayer&) {
        lottery::applyCommonDayRule(store(), today());
    });
    if (!root) return nullptr;
    engine::log("scene child count is %d", static_cast<int>(root->getChildrenCount()));
    if (!found) {
        engine::logAt(engine::LogLevel::Error, "%s: %s holds no %s as its first child", kSource,
                      kSceneFile, kClassName);
        return nullptr;
    }
    found->parent_ = parent;
    found->kind_ = kind;
    if (!found->setupViews()) return nullptr;
    found->layout();
    *panel = found;
    return root;
}

PaiDuiLayer* PaiDuiLayer::create(engine::Node* parent, int kind) {
    PaiDuiLayer* panel = nullptr;
    engine::Node* root = load(parent, kind, &panel);
    if (!root || !panel) return nullptr;
    // Out of the file's root, kept alive by the release pool until the caller adds it.
    panel->retain();
    root->removeChild(panel, false);
    panel->autorelease();
    return panel;
}

engine::Node* PaiDuiLayer::scene(engine::Node* parent, int kind) {
    PaiDuiLayer* panel = nullptr;
    engine::Node* root = load(parent, kind, &panel);
    return panel ? root : nullptr;
}

// The container starts 800 design units up and drops to the origin; with a y scale of 1.5 it
// starts at 1200. Having no tag, it cannot be picked out by ModalPanel::close, so menuExitCallback
// closes it by its own pointer.
PanelOpening PaiDuiLayer::opening(unsigned blocks) {
    return PanelOpening::dropIn(engine::Node::kNoTag, {0.f, 0.f},
                                {0.f, 800.f * Layout::frameScale().y}, kOpenSeconds)
        .untagged()
        .silent()
        .blocking(blocks);
}

void PaiDuiLayer::prepareSevenDayDraw() {
    GameManager& gm = store();
    lottery::Date now = today();
    engine::log("diffDay is %d",
                static_cast<int>(lottery::sevenDayDistance(lottery::sevenDayDate(gm), now)));
    lottery::applySevenDayRule(gm, now);
}

// Gathers the missing names first, so one log line lists them together, such as "item3, tip".
// Without a menu its two items cannot be looked up, and only "menu" is reported. layout uses these
// members with no null check, so load stops when this returns false.
bool PaiDuiLayer::setupViews() {
    std::string missing;
    auto need = [&](bool bound, const std::string& name) {
        if (!bound) missing += (missing.empty() ? "" : ", ") + name;
    };
    for (int i = 0; i < lottery::kSlotCount; ++i)
        need(bool(slots_[i]), "item" + std::to_string(i + 1));
    need(bool(display_), "zhanshi");
    need(bool(tip_), "tip");
    need(bool(highlight_), "selected");
    need(bool(menu_), "menu");
    if (menu_) {
        start_ = dynamic_cast<engine::MenuItem*>(menu_->getChildByTag(kStartTag));
        refresh_ = dynamic_cast<engine::MenuItem*>(menu_->getChildByTag(kRefreshTag));
        need(start_ != nullptr, "menu item 100");
        need(refresh_ != nullptr, "menu item 101");
    }
    if (missing.empty()) return true;
    engine::logAt(engine::LogLevel::Error, "%s: %s lacks %s", kSource, kSceneFile, missing.c_str());
    return false;
}

void PaiDuiLayer::layout() {
    centreBackground();
    refresh_->setEnabled(false);
    highlight_->setVisible(false);
    GameManager& gm = store();
    const int kind = kind_;
    // The day rule runs before the count and the flag are read, so whatever it changes already
    // shows in the tip and the buttons below.
    if (kind == lottery::kSpecialLevel) lottery::applySpecialLevelDayRule(gm, today());
    refreshItem();
    const int used = lottery::refreshCount(gm, kind);
    setTipForCount(used);
    switch (kind) {
        case lottery::kCommon:
            break;
        case lottery::kSpecialLevel:
            // With the flag set, Start is left on and opens the purchase panel; without it a paid
            // refresh is the way to a draw, so Start goes off until menuRefreshCallback turns it
            // on.
            if (!gm.getSpecialLevelPayOne()) {
                start_->setEnabled(false);
                if (lottery::refreshAllowed(kind, used)) enableRefreshIfAffordable();
            }
            break;
        case lottery::kFirstStart:
            enableRefreshIfAffordable();
            break;
        case lottery::kSevenDay:
            if (!gm.get7Tag()) {
                start_->setEnabled(false);
                enableRefreshIfAffordable();
            }
            break;
        default:
            break;
    }
}

// Coins equal to the price are enough: 50 coins at a price of 50 enable the button, the same
// boundary menuRefreshCallback uses.
void PaiDuiLayer::enableRefreshIfAffordable() {
    const int used = lottery::refreshCount(store(), kind_);
    refresh_->setEnabled(store().getCoin() >= lottery::refreshCost(kind_, used));
}

void PaiDuiLayer::setTipForCount(int used) {
    tip_->setString(lottery::refreshTip(lottery::refreshCost(kind_, used)));
}

lottery::Board PaiDuiLayer::board() const {
    lottery::Board ids{};
    for (int i = 0; i < lottery::kSlotCount; ++i)
        ids[i] = static_cast<int>(slots_[i]->getUserValue());
    return ids;
}

engine::Sprite* PaiDuiLayer::slot(int number) const {
    if (number < 1 || number > lottery::kSlotCount) return nullptr;
    return slots_[number - 1].get();
}

// A prize id serves twice, as the index of its picture and as the sprite's user value. board()
// reads that value back for the spin, so the two have to be set together, or the spin would work
// on prizes other than those shown.
void PaiDuiLayer::dealBoard(int kind) {
    DirectorRandom random;
    lottery::Board ids = lottery::dealBoard(kind, random, wallClock());
    for (int i = 0; i < lottery::kSlotCount; ++i) {
        slots_[i]->setTexture(lottery::prizePictures()[ids[i]]);
        slots_[i]->setUserValue(ids[i]);
    }
}

void PaiDuiLayer::refreshItem() {
    if (kind_ == lottery::kCommon) {
        refreshItemCommon();
    } else {
        refreshItemSpecial();
    }
}

void PaiDuiLayer::refreshItemCommon() { dealBoard(lottery::kCommon); }
// Serves each kind other than kCommon, so first-start and seven-day draws get the special board
// too.
void PaiDuiLayer::refreshItemSpecial() { dealBoard(lottery::kSpecialLevel); }

void PaiDuiLayer::getItem() {
    drawn_ = kind_ == lottery::kCommon ? getItemCommon() : getItemSpecial();
}

int PaiDuiLayer::getItemCommon() {
    DirectorRandom random;
    GameManager& gm = store();
    lottery::Draw draw = lottery::drawCommon(gm.getCurLevel(), gm.getCoin(), random);
    engine::log("random is %d", draw.roll);
    engine::log("itemID is %d", draw.prizeId);
    return draw.prizeId;
}

int PaiDuiLayer::getItemSpecial() {
    DirectorRandom random;
    lottery::Draw draw = lottery::drawSpecial(store().getCoin(), random);
    engine::log("itemID is %d", draw.prizeId);
    return draw.prizeId;
}

void PaiDuiLayer::menuStartCallback(engine::Ref*) {
    engine::log("start");
    if (spinning_) return;
    GameManager& gm = store();
    if ((kind_ == lottery::kSpecialLevel && gm.getSpecialLevelPayOne()) ||
        (kind_ == lottery::kSevenDay && gm.get7Tag())) {
        const int payKind = kind_ == lottery::kSpecialLevel ? PaiDuiPayLayer::kSpecialLevelDraw
                                                            : PaiDuiPayLayer::kSevenDayDraw;
        if (engine::Node* pay = PaiDuiPayLayer::scene(this, payKind)) {
            // Off while the purchase panel is open (it lies outside the panel's picture, so
            // a second press would open a second panel and charge twice); it gives it back.
            start_->setEnabled(false);
            pay->setAnchorPoint({0.5f, 0.5f});
            addChild(pay, ModalPanel::kPanelZOrder, PaiDuiPayLayer::kTag);
        }
        return;
    }
    highlight_->setVisible(true);
    start_->setEnabled(false);
    spinning_ = true;
    // The prize is fixed before the first step, because cycleAnim hands drawn_ to spinStep from
    // the start; the animation has no say in the outcome.
    getItem();
    cycleAnim();
}

// One step of the spin; it schedules itself again after kStepSeconds until spinStep reports found
// or over. The count is 0 on the first step, 1 on the second, and returns to 0 at either end for
// the next spin. Step slots are numbered from 1, so slot 3 is slots_[2].
void PaiDuiLayer::cycleAnim() {
    engine::log("m_cycleCount is %d", m_cycleCount);
    lottery::SpinStep step = lottery::spinStep(m_cycleCount, board(), drawn_);
    engine::Sprite* shown = slots_[step.slot - 1].get();
    highlight_->setPosition(shown->getPosition());
    display_->setTexture(shown->getTexture());
    if (step.over) {
        spinning_ = false;
        m_cycleCount = 0;
        return;
    }
    if (!step.found) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kStepSeconds),
                                           engine::CallFunc::create([this] { cycleAnim(); })));
        ++m_cycleCount;
        return;
    }
    endCycleAnim();
    spinning_ = false;
    m_cycleCount = 0;
}

void PaiDuiLayer::endCycleAnim() {
    // Granted before the delay, so the player has the prize even if the panel is closed before
    // showItem runs.
    lottery::grantPrize(store(), drawn_);
    runAction(engine::Sequence::create(engine::DelayTime::create(kPrizeDelay),
                                       engine::CallFunc::create([this] { showItem(); })));
}

void PaiDuiLayer::showItem() {
    if (engine::Node* prize = getItemLayer::scene(this)) addChild(prize, ModalPanel::kPanelZOrder);
    const int used = lottery::refreshCount(store(), kind_);
    // A limited kind gets back here the button that menuRefreshCallback switched off, provided its
    // count still allows a refresh and the coins suffice.
    if (lottery::refreshAllowed(kind_, used)) {
        enableRefreshIfAffordable();
    } else {
        refresh_->setEnabled(false);
    }
}

void PaiDuiLayer::menuRefreshCallback(engine::Ref*) {
    if (spinning_) return;
    GameManager& gm = store();
    const int used = lottery::refreshCount(gm, kind_);
    const int cost = lottery::refreshCost(kind_, used);
    const bool limited = kind_ == lottery::kSpecialLevel || kind_ == lottery::kSevenDay;
    if (limited) {
        // One paid board per draw: refresh waits for the next draw to end.
        refresh_->setEnabled(false);
        if (!lottery::refreshAllowed(kind_, used) || gm.getCoin() < cost) return;
    } else if (gm.getCoin() < cost) {
        // For the other kinds the button stays on after a paid board, so boards can be bought in a
        // row until the coins fall below the price.
        refresh_->setEnabled(false);
        return;
    }
    // The price belongs to the count before this refresh: with used at 2 the player pays
    // refreshCost(kind_, 2), 3 is stored, and the tip then shows the price for 3. Coins and count
    // share one writeTogether because the count sets the next price.
    gm.writeTogether([&] {
        gm.setCoin(gm.getCoin() - cost);
        lottery::setRefreshCount(gm, kind_, used + 1);
    });
    refreshItem();
    start_->setEnabled(true);
    setTipForCount(used + 1);
}

void PaiDuiLayer::menuExitCallback(engine::Ref*) {
    engine::log("exit");
    // Over the map screen the seven-day draw gives back what the map switched off for it.
    ModalPanel::closeContainer(this, kind_ == lottery::kSevenDay);
}

// The back key takes the exit button's path; the sender can be null because the callback ignores
// it.
bool PaiDuiLayer::onBackKey() {
    menuExitCallback(nullptr);
    return true;
}

// Binds the scene file's nodes to members by name; setupViews reports unbound ones by the same
// names, so a renamed node has to change in both. Start and refresh are found by tag instead.
bool PaiDuiLayer::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) {
    if (target != this) return false;
    auto sprite = [&](engine::RefPtr<engine::Sprite>& member) {
        return bindMember(member, node, name, "sprite", kSource);
    };
    if (name == "paidui_layer") return sprite(background_);
    if (name == "zhanshi") return sprite(display_);
    if (name == "selected") return sprite(highlight_);
    // The file counts its slots from 1: "item1" goes to slots_[0].
    for (int number = 1; number <= lottery::kSlotCount; ++number)
        if (name == "item" + std::to_string(number)) return sprite(slots_[number - 1]);
    if (name == "tip") return bindMember(tip_, node, name, "text label", kSource);
    if (name == "menu") return bindMember(menu_, node, name, "menu", kSource);
    return false;
}

// A button name not listed here, or another target, gets an empty function.
std::function<void(engine::Ref*)> PaiDuiLayer::onResolveMenuSelector(engine::Ref* target,
                                                                     const std::string& name) {
    if (target != this) return {};
    if (name == "start") return [this](engine::Ref* sender) { menuStartCallback(sender); };
    if (name == "refresh") return [this](engine::Ref* sender) { menuRefreshCallback(sender); };
    if (name == "exit") return [this](engine::Ref* sender) { menuExitCallback(sender); };
    return {};
}

}  // namespace temko
