// The lottery panel and its prize, exchange and purchase panels, built from the real scene
// files and pictures, with the director's clock stepped by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameManager.h"
#include "LotteryRules.h"
#include "ModalPanel.h"
#include "PaiDuiLayer.h"
#include "PaiDuiPayLayer.h"
#include "engine/assets/scene_format.h"
#include "engine/assets/scene_source.h"
#include "engine/core/director.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"
#include "game/game_test_fixture.h"
#include "getDuihuanLayer.h"
#include "getItemLayer.h"

namespace temko {
namespace {

using namespace lottery;

// 2013-12-25 23:00:00 at UTC+8.
constexpr int64_t kChristmasNight = 1387983600;
// Half of the 0.1 s between two spin steps, so a test can stop the clock between one step and the
// next.
constexpr float kTick = 0.05f;

// Holds a running scene with one screen layer and, under it, a menu tagged ModalPanel::kMenuTag.
// Each test opens panels on that screen, presses their buttons or calls their callbacks, and moves
// time with run(). The clock and the random seed are fixed in SetUp, so draws and boards repeat
// from run to run. The static helpers find panels opened by other panels, which sit inside
// container nodes and not directly under their opener.
class LotteryPanelTest : public testing::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        setClock(kChristmasNight);
        director()->random().srand48(21);
        keepLogs();

        scene_ = engine::Scene::create();
        screen_ = engine::Layer::create();
        menu_ = engine::Menu::create();
        screen_->addChild(menu_, 0, ModalPanel::kMenuTag);
        scene_->addChild(screen_);
        director()->runWithScene(scene_);
    }

    // Adds the panel straight to the screen, without ModalPanel::open, so it neither slides in nor
    // blocks the menu. A null from create is passed on to the test.
    PaiDuiLayer* open(int kind) {
        PaiDuiLayer* panel = PaiDuiLayer::create(screen_, kind);
        if (panel) screen_->addChild(panel, ModalPanel::kPanelZOrder);
        return panel;
    }
    void run(float seconds) {
        // Steps whole ticks. The tolerance keeps rounding in the float sum from adding one tick
        // too many: run(0.1f) gives two steps, since the sum is then about 0.1 and no longer below
        // 0.0999.
        for (float t = 0; t < seconds - 1e-4f; t += kTick) director()->step(kTick);
    }
    // The prize panel the lottery shows, if any.
    static getItemLayer* prizePanel(PaiDuiLayer* lottery) {
        // The lottery's direct child is the container, so each child is asked for the panel inside
        // it. The first match is returned, and null means no prize panel is open.
        for (engine::Node* child : lottery->getChildren())
            if (auto* p = dynamic_cast<getItemLayer*>(ModalPanel::panelIn(child))) return p;
        return nullptr;
    }
    // The exchange panel the prize panel opened, if any.
    static getDuihuanLayer* exchangePanel(getItemLayer* prize) {
        getDuihuanLayer* exchange = nullptr;
        // There is no early return, so with several exchange panels the last child wins. A test
        // that must rule out a second one counts the children itself.
        for (engine::Node* child : prize->getChildren())
            if (auto* e = dynamic_cast<getDuihuanLayer*>(ModalPanel::panelIn(child))) exchange = e;
        return exchange;
    }
    static PaiDuiPayLayer* payPanel(PaiDuiLayer* lottery) {
        // The purchase container carries its own tag, so no search over the children is needed.
        // Null covers both no container and a container holding some other panel.
        engine::Node* container = lottery->getChildByTag(PaiDuiPayLayer::kTag);
        return container ? dynamic_cast<PaiDuiPayLayer*>(ModalPanel::panelIn(container)) : nullptr;
    }
    int effectsPlayed(const std::string& file) const {
        int n = 0;
        for (const engine::AudioCall& call : audio_->calls())
            if (call.op == "playEffect" && call.path == file) ++n;
        return n;
    }
    // Opens panels of `kind` and spins until the draw gives `prize`; the last one stays open.
    PaiDuiLayer* spinFor(int kind, int prize) {
        // The prize is settled as soon as start is pressed, so an unwanted draw is closed before
        // it spins or grants anything, and the coins stay as the test set them. Coins choose the
        // odds: at 450 the 500-coin exchange comes up 40% of the time, at 40 the 100-coin one 60%,
        // so 60 attempts are ample. Null means the panel did not open or no attempt hit.
        for (int attempt = 0; attempt < 60; ++attempt) {
            PaiDuiLayer* lottery = open(kind);
            if (!lottery) return nullptr;
            lottery->startButton()->activate();
            if (lottery->getDrawnItem() == prize) {
                run(7.5f);
                return lottery;
            }
            lottery->menuExitCallback(nullptr);
        }
        return nullptr;
    }

    engine::Scene* scene_ = nullptr;
    engine::Layer* screen_ = nullptr;
    // Switched off by a panel that is opened to block it; only the exit test looks at this.
    engine::Menu* menu_ = nullptr;
};

TEST_F(LotteryPanelTest, OpensWithADealtBoardFromTheSceneFile) {
    PaiDuiLayer* lottery = open(kCommon);
    ASSERT_TRUE(lottery) << (logs_.empty() ? "" : logs_.back());
    EXPECT_EQ(lottery->getParent(), screen_) << "detached from the file's root";
    const std::set<int> common = {10, 11, 5, 2, 1, 0, 4, 8, 7};
    for (int i = 1; i <= 18; ++i) {
        engine::Sprite* slot = lottery->slot(i);
        ASSERT_TRUE(slot);
        // The slot's user value carries its prize id, which must agree with the picture drawn
        // there. Slots count from 1.
        int id = static_cast<int>(slot->getUserValue());
        EXPECT_TRUE(common.count(id)) << "slot " << i << " holds " << id;
        EXPECT_EQ(engine::Sprite::contentName(slot->getTexture()), prizePictures()[id]);
    }
    EXPECT_TRUE(lottery->startButton()->isEnabled());
    // The common kind's refresh waits for a first draw, so only start can be pressed on opening.
    EXPECT_FALSE(lottery->refreshButton()->isEnabled());
    EXPECT_FALSE(lottery->highlight()->isVisible());
    EXPECT_EQ(lottery->tip()->getString(), "刷新消耗金币:10");
    EXPECT_EQ(lottery->getDrawnItem(), kNoPrize);
    EXPECT_NE(std::find(logs_.begin(), logs_.end(), "scene child count is 1"), logs_.end());
    // A new panel deals a new board.
    EXPECT_EQ(commonDrawDate(gm()), (Date{2013, 12, 25}));
}

TEST_F(LotteryPanelTest, TheSameClockDealsTheSameBoard) {
    // Has to be set before each opening, because dealing a board leaves the generator on the
    // clock's seed.
    director()->random().srand48(8);
    lottery::Board first = open(kSevenDay)->board();
    director()->random().srand48(8);
    EXPECT_EQ(open(kSevenDay)->board(), first);
    director()->random().srand48(8);
    // The seed is again 8, so the fill is the same; one second more changes only the order of the
    // slots.
    clock_->advance(1);
    EXPECT_NE(open(kSevenDay)->board(), first) << "the shuffle follows the wall clock";
}

TEST_F(LotteryPanelTest, SpinStopsOnTheDrawnPrizeAndGrantsItOnce) {
    // At levels 1-9 with at most 40 coins the common draw gives 50, 20 or 10 coins, with odds of
    // 60, 30 and 10 in 100. Something is therefore drawn for certain, and it changes the coin
    // count.
    gm().setCurLevel(5);
    gm().setCoin(30);
    PaiDuiLayer* lottery = open(kCommon);
    ASSERT_TRUE(lottery);
    lottery->startButton()->activate();
    ASSERT_TRUE(lottery->isSpinning());
    const int drawn = lottery->getDrawnItem();
    ASSERT_TRUE(drawn == kCoin50 || drawn == kCoin20 || drawn == kCoin10) << drawn;
    EXPECT_FALSE(lottery->startButton()->isEnabled());
    EXPECT_TRUE(lottery->highlight()->isVisible());
    // Worked out from the board beforehand: slot 1 is step 54, slot 18 is step 71.
    const int steps = spinLength(lottery->board(), drawn);
    ASSERT_GE(steps, 54);
    ASSERT_LE(steps, 71);
    // Steps come every 0.1 s; the grant waits for the step that finds the prize.
    run(steps * 0.1f - 0.05f);
    // One tick short of the last step: with 54 steps the clock stands at 5.35 s and the stop is
    // due at 5.4 s. Nothing may be granted yet.
    EXPECT_TRUE(lottery->isSpinning());
    EXPECT_EQ(gm().getCoin(), 30);
    run(0.1f);
    EXPECT_FALSE(lottery->isSpinning());
    EXPECT_EQ(lottery->getCycleCount(), 0);
    EXPECT_EQ(gm().getCoin(), 30 + grantOf(drawn).coins);
    engine::Sprite* stop = lottery->slot(spinStep(steps, lottery->board(), drawn).slot);
    EXPECT_EQ(stop->getUserValue(), drawn);
    EXPECT_EQ(lottery->highlight()->getPosition(), stop->getPosition());
    EXPECT_EQ(lottery->display()->getTexture(), stop->getTexture());
    // The prize panel follows half a second later.
    EXPECT_FALSE(prizePanel(lottery));
    run(0.5f);
    getItemLayer* prize = prizePanel(lottery);
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->getPrize(), drawn);
    EXPECT_TRUE(prize->prizePicture()->isVisible());
    EXPECT_EQ(engine::Sprite::contentName(prize->prizePicture()->getTexture()),
              prizePictures()[drawn]);
    // The draw is used up, so start stays off, while the smallest outcome, 30 + 10 coins, still
    // covers the first refresh at 10.
    EXPECT_FALSE(lottery->startButton()->isEnabled());
    EXPECT_TRUE(lottery->refreshButton()->isEnabled()) << "at least 40 coins after the draw";
    run(5.f);
    EXPECT_EQ(gm().getCoin(), 30 + grantOf(drawn).coins) << "granted once";
    // A coin prize: OK just closes the prize panel.
    prize->menuOKCallback(nullptr);
    EXPECT_FALSE(prizePanel(lottery));
    EXPECT_EQ(lottery->getChildrenCount(), 23u) << "the file's children, nothing left behind";
}

TEST_F(LotteryPanelTest, NothingDrawnRunsTheFullCourseAndGrantsNothing) {
    // At level 60 the common draw gives no prize, so the coins and stamina set here only serve to
    // show that nothing changes.
    gm().setCurLevel(60);
    gm().setCoin(500);
    gm().setActorCurrentSM(3);
    PaiDuiLayer* lottery = open(kCommon);
    ASSERT_TRUE(lottery);
    lottery->startButton()->activate();
    EXPECT_EQ(lottery->getDrawnItem(), kNoPrize);
    run(7.25f);
    EXPECT_TRUE(lottery->isSpinning()) << "step 72 at 7.2 s still runs on";
    // Crosses step 73 at 7.3 s, the last one of a spin without a prize. With 18 slots, step 72 is
    // back at slot 1, so step 73 shows slot 2.
    run(0.1f);
    EXPECT_FALSE(lottery->isSpinning());
    EXPECT_EQ(lottery->highlight()->getPosition(), lottery->slot(2)->getPosition())
        << "step 73 shows slot 2";
    run(2.f);
    EXPECT_FALSE(prizePanel(lottery));
    EXPECT_EQ(gm().getCoin(), 500);
    EXPECT_EQ(gm().getActorCurrentSM(), 3);
}

TEST_F(LotteryPanelTest, RefreshDuringASpinChangesNothing) {
    // Covers the first refresh, which costs 100 in this kind, so the button is on from the start
    // and only the spin can hold the refresh back.
    gm().setCoin(200);
    PaiDuiLayer* lottery = open(kFirstStart);
    ASSERT_TRUE(lottery->refreshButton()->isEnabled());
    lottery->startButton()->activate();
    run(1.f);
    lottery::Board before = lottery->board();
    lottery->refreshButton()->activate();
    EXPECT_EQ(lottery->board(), before);
    EXPECT_EQ(gm().getCoin(), 200);
    // The refresh counter behind kFirstStart; a refused refresh must not count as used.
    EXPECT_EQ(gm().get30TagCount(), 0);
    EXPECT_TRUE(lottery->isSpinning());
}

TEST_F(LotteryPanelTest, CommonRefreshCostsRiseThroughTheDayAndRestartAtMidnight) {
    gm().setCoin(1000);
    PaiDuiLayer* lottery = open(kCommon);
    lottery->refreshButton()->setEnabled(true);  // as after a first draw
    std::vector<int> paid;
    for (int i = 0; i < 6; ++i) {
        int before = gm().getCoin();
        lottery->refreshButton()->activate();
        paid.push_back(before - gm().getCoin());
        EXPECT_TRUE(lottery->startButton()->isEnabled());
        EXPECT_TRUE(lottery->refreshButton()->isEnabled()) << "kind 0 keeps the button";
    }
    EXPECT_EQ(paid, (std::vector<int>{10, 20, 30, 40, 50, 50}));
    EXPECT_EQ(lottery->tip()->getString(), "刷新消耗金币:50");
    lottery->menuExitCallback(nullptr);
    EXPECT_FALSE(lottery->getParent());

    clock_->advance(59 * 60 + 59);  // 23:59:59
    // A newly opened panel reads the day's count from the store, so closing and reopening does not
    // bring the price down.
    EXPECT_EQ(open(kCommon)->tip()->getString(), "刷新消耗金币:50");
    clock_->advance(1);  // midnight
    // The stored draw date no longer matches, so opening sets the count back to 0 and the price to
    // 10.
    PaiDuiLayer* nextDay = open(kCommon);
    EXPECT_EQ(nextDay->tip()->getString(), "刷新消耗金币:10");
    nextDay->refreshButton()->setEnabled(true);
    int before = gm().getCoin();
    nextDay->refreshButton()->activate();
    EXPECT_EQ(before - gm().getCoin(), 10);

    // Too few coins: the button goes off and nothing is taken.
    gm().setCoin(15);
    // One refresh of the new day is used, so this one would cost 20 and 15 coins fall short.
    nextDay->refreshButton()->activate();
    EXPECT_EQ(gm().getCoin(), 15);
    EXPECT_FALSE(nextDay->refreshButton()->isEnabled());
}

TEST_F(LotteryPanelTest, FourthRefreshIsRefusedInKindsOneAndThreeAndCosts300InKindTwo) {
    struct Case {
        int kind;
        std::vector<int> paid;
    };
    const Case cases[] = {
        {kSpecialLevel, {100, 200, 300, 0}},
        {kSevenDay, {100, 200, 300, 0}},
        {kFirstStart, {100, 200, 300, 300}},
    };
    for (const Case& c : cases) {
        // The day's draw already bought.
        applySpecialLevelDayRule(gm(), {2013, 12, 25});
        // False means bought. The day rule above has already stored today's date, so applying it
        // again today leaves this flag alone.
        gm().setSpecialLevelPayOne(false);
        gm().set7Tag(false);
        // More than the dearest run needs, 100 + 200 + 300 + 300 = 900, so a refusal can only come
        // from the limit.
        gm().setCoin(5000);
        PaiDuiLayer* lottery = open(c.kind);
        ASSERT_TRUE(lottery);
        // Kind 2 keeps its start button; the others wait for a refresh.
        EXPECT_EQ(lottery->startButton()->isEnabled(), c.kind == kFirstStart) << "kind " << c.kind;
        EXPECT_TRUE(lottery->refreshButton()->isEnabled()) << "kind " << c.kind;
        std::vector<int> paid;
        for (int i = 0; i < 4; ++i) {
            int before = gm().getCoin();
            // Calls the callback and not the button, so the fourth refusal is the callback's own
            // and does not rest on a button that is switched off.
            lottery->menuRefreshCallback(nullptr);
            paid.push_back(before - gm().getCoin());
        }
        EXPECT_EQ(paid, c.paid) << "kind " << c.kind;
        // The refused refresh is not counted: 3 for kinds 1 and 3, but 4 for kind 2.
        EXPECT_EQ(refreshCount(gm(), c.kind), 3 + (c.kind == kFirstStart)) << "kind " << c.kind;
        EXPECT_EQ(lottery->refreshButton()->isEnabled(), c.kind == kFirstStart)
            << "kind " << c.kind;
        lottery->menuExitCallback(nullptr);
    }
}

TEST_F(LotteryPanelTest, SevenDayDrawIsBoughtWithFortyDiamondsBeforeItSpins) {
    // With no date stored the distance is -1, which counts as a window that is over. A new one
    // starts and the tag is set, meaning the draw has yet to be paid for.
    PaiDuiLayer::prepareSevenDayDraw();  // a fresh installation: the window opens
    EXPECT_TRUE(gm().get7Tag());
    EXPECT_NE(std::find(logs_.begin(), logs_.end(), "diffDay is -1"), logs_.end());
    gm().setDiamond(40);
    gm().setActorCurrentSM(2);
    PaiDuiLayer* lottery = open(kSevenDay);
    EXPECT_TRUE(lottery->startButton()->isEnabled());
    EXPECT_FALSE(lottery->refreshButton()->isEnabled());
    // While the tag is set, start opens the purchase panel in place of spinning.
    lottery->startButton()->activate();
    EXPECT_FALSE(lottery->isSpinning());
    PaiDuiPayLayer* pay = payPanel(lottery);
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->getKind(), PaiDuiPayLayer::kSevenDayDraw);

    // Closed without buying: the draw must still be bought.
    pay->closeButton()->activate();
    EXPECT_FALSE(payPanel(lottery));
    EXPECT_TRUE(gm().get7Tag());
    lottery->startButton()->activate();
    pay = payPanel(lottery);
    ASSERT_TRUE(pay);
    pay->okButton()->activate();
    EXPECT_FALSE(payPanel(lottery));
    EXPECT_EQ(gm().getDiamond(), 0);
    // Buying also fills stamina to its full 5.
    EXPECT_EQ(gm().getActorCurrentSM(), 5);
    EXPECT_FALSE(gm().get7Tag());
    EXPECT_EQ(effectsPlayed("sounds/buy_something.mp3"), 1);
    EXPECT_TRUE(lottery->startButton()->isEnabled());
    lottery->startButton()->activate();
    EXPECT_TRUE(lottery->isSpinning()) << "the next press spins";

    // The week is not over: reopening shows start off, the bought draw having been used.
    clock_->advance(6 * 86400);
    PaiDuiLayer::prepareSevenDayDraw();
    EXPECT_FALSE(gm().get7Tag());
    EXPECT_FALSE(open(kSevenDay)->startButton()->isEnabled());
}

TEST_F(LotteryPanelTest, TooFewDiamondsBuyNothing) {
    // Sets the flag that makes today's draw cost diamonds, as no date was stored before.
    applySpecialLevelDayRule(gm(), {2013, 12, 25});
    gm().setDiamond(39);
    gm().setActorCurrentSM(2);
    PaiDuiLayer* lottery = open(kSpecialLevel);
    lottery->startButton()->activate();
    PaiDuiPayLayer* pay = payPanel(lottery);
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->getKind(), PaiDuiPayLayer::kSpecialLevelDraw);
    audio_->clearCalls();
    pay->okButton()->activate();
    EXPECT_EQ(payPanel(lottery), pay) << "the purchase panel stays open";
    EXPECT_EQ(gm().getDiamond(), 39);
    EXPECT_EQ(gm().getActorCurrentSM(), 2);
    EXPECT_TRUE(gm().getSpecialLevelPayOne());
    EXPECT_EQ(effectsPlayed("sounds/normal.mp3"), 1);
    EXPECT_EQ(effectsPlayed("sounds/buy_something.mp3"), 0);

    gm().setDiamond(41);
    // Two used refreshes, to show that the purchase sets the counter back to 0 along with the
    // flag.
    gm().setSpecialLevelTagCount(2);
    pay->okButton()->activate();
    EXPECT_EQ(gm().getDiamond(), 1);
    EXPECT_FALSE(gm().getSpecialLevelPayOne());
    EXPECT_EQ(gm().getSpecialLevelTagCount(), 0);
    EXPECT_TRUE(lottery->startButton()->isEnabled());
}

TEST_F(LotteryPanelTest, ExchangePanelShowsThePriceAndOnlyCloses) {
    // At 300 to 499 coins this kind can draw the 500-coin exchange, and 450 is short of its price,
    // so the exchange button must be off.
    gm().setCoin(450);
    PaiDuiLayer* lottery = spinFor(kFirstStart, kExchange500);
    ASSERT_TRUE(lottery);
    getItemLayer* prize = prizePanel(lottery);
    ASSERT_TRUE(prize);
    prize->menuOKCallback(nullptr);
    getDuihuanLayer* exchange = exchangePanel(prize);
    ASSERT_TRUE(exchange);
    EXPECT_EQ(exchange->coinsLabel()->getString(), "450");
    EXPECT_EQ(exchange->priceLabel()->getString(), "500");
    EXPECT_EQ(exchange->creditLabel()->getString(), "30");
    EXPECT_FALSE(exchange->exchangeButton()->isEnabled());
    // The grey exchange button lies over the prize panel's OK: a press on it opens no second
    // exchange panel.
    prize->menuOKCallback(nullptr);
    // Counted by hand because exchangePanel() returns one panel however many there are.
    int exchanges = 0;
    for (engine::Node* child : prize->getChildren())
        exchanges += dynamic_cast<getDuihuanLayer*>(ModalPanel::panelIn(child)) != nullptr;
    EXPECT_EQ(exchanges, 1);
    exchange->menuExitCallback(nullptr);
    EXPECT_FALSE(prizePanel(lottery)) << "both panels close";
    EXPECT_EQ(gm().getCoin(), 450);
}

TEST_F(LotteryPanelTest, ExchangeButtonWhereCoinsCoverThePriceOnlyClosesThePanels) {
    gm().setCoin(40);
    PaiDuiLayer* lottery = spinFor(kFirstStart, kExchange100);
    ASSERT_TRUE(lottery);
    // The same amount as the price, which is already enough to turn the button on. Set after the
    // draw, as 100 coins would choose odds without this prize.
    gm().setCoin(100);  // enough by the time the exchange panel opens
    getItemLayer* prize = prizePanel(lottery);
    ASSERT_TRUE(prize);
    prize->menuOKCallback(nullptr);
    getDuihuanLayer* exchange = exchangePanel(prize);
    ASSERT_TRUE(exchange);
    EXPECT_EQ(exchange->priceLabel()->getString(), "100");
    EXPECT_EQ(exchange->creditLabel()->getString(), "10");
    ASSERT_TRUE(exchange->exchangeButton()->isEnabled());
    exchange->exchangeButton()->activate();
    EXPECT_FALSE(prizePanel(lottery));
    EXPECT_EQ(gm().getCoin(), 100);
}

TEST_F(LotteryPanelTest, ExitGivesTheMapBackOnlyForTheSevenDayDraw) {
    for (int kind : {kSevenDay, kFirstStart}) {
        // Switched on again for each kind, so the next check shows that opening the panel turns it
        // off.
        menu_->setEnabled(true);
        PaiDuiLayer* lottery = PaiDuiLayer::create(screen_, kind);
        ASSERT_TRUE(lottery);
        // Closing frees the panel; held here so it can be asked where it went.
        engine::RefPtr<PaiDuiLayer> kept(lottery);
        ModalPanel::open(screen_, lottery, PaiDuiLayer::opening(kBlocksMenu));
        EXPECT_FALSE(menu_->isEnabled());
        EXPECT_EQ(lottery->getPosition(), engine::Vec2(0.f, 800.f));
        run(0.85f);
        EXPECT_EQ(lottery->getPosition(), engine::Vec2(0.f, 0.f));
        EXPECT_EQ(lottery->getZOrder(), ModalPanel::kPanelZOrder);
        EXPECT_TRUE(lottery->onBackKey());
        EXPECT_FALSE(lottery->getParent());
        EXPECT_EQ(menu_->isEnabled(), kind == kSevenDay) << "kind " << kind;
    }
}

TEST_F(LotteryPanelTest, AFileThatDoesNotGiveThePanelWhatItNeedsGivesNull) {
    const std::string root = std::string(CANDY_BINARY_DIR) + "/lottery-bad-scenes";
    std::filesystem::create_directories(root);
    director()->setResourceRoot(root);
    struct Case {
        const char* name;
        const char* source;  // null: no file at all
        const char* logged;
    };
    const Case cases[] = {
        {"MissingFile", nullptr, "new_paidui.ccbi"},
        {"NoPanel", "Node { Layer { } }", "holds no PaiDuiLayer as its first child"},
        {"MissingMembers",
         "Node { Layer { class PaiDuiLayer Sprite { member item1 } Menu { member zhanshi } } }",
         "new_paidui.ccbi lacks item2, item3"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's file, and one left from an earlier run, so the case without a
        // file has none.
        std::filesystem::remove(root + "/new_paidui.ccbi");
        if (c.source) {
            engine::SceneNodeDesc desc;
            std::string error;
            ASSERT_TRUE(engine::parseSceneSource(c.source, desc, error)) << error;
            std::vector<uint8_t> bytes = engine::encodeScene(desc);
            std::ofstream(root + "/new_paidui.ccbi", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        // Each case must find its own message, and the last case's lines stay for the check after
        // the loop.
        logs_.clear();
        EXPECT_EQ(PaiDuiLayer::create(screen_, kCommon), nullptr) << c.name;
        EXPECT_EQ(PaiDuiLayer::scene(screen_, kCommon), nullptr) << c.name;
        bool found = false;
        for (const std::string& line : logs_)
            found = found || line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(found) << c.name << ": " << (logs_.empty() ? "" : logs_.back());
    }
    // The sprite member given a menu is reported by the panel itself.
    bool reported = false;
    for (const std::string& line : logs_)
        reported = reported || line.find("Classes/PaiDuiLayer: member 'zhanshi' is not a sprite") !=
                                   std::string::npos;
    EXPECT_TRUE(reported);
    // No step runs in this test, so the pool is emptied by hand to let go of what the failed loads
    // put in it.
    director()->releasePool().drain();
}

// Draws the open panels offscreen and keeps the pictures in the build folder.
class LotteryPictureTest : public LotteryPanelTest {
  protected:
    // Draws one frame into a picture of its own, saves it and hands it back for pixel checks. The
    // director is given only a plain pointer, so the usual renderer goes back before the caller
    // can free the frame.
    std::unique_ptr<engine::OffscreenRenderer> shoot(const std::string& name) {
        auto frame = engine::OffscreenRenderer::create(engine::Size(480, 800));
        director()->setRenderer(frame.get());
        director()->drawScene();
        director()->setRenderer(&renderer_);
        std::filesystem::create_directories(std::string(CANDY_BINARY_DIR) + "/lottery-shots");
        EXPECT_TRUE(frame->savePng(std::string(CANDY_BINARY_DIR) + "/lottery-shots/" + name));
        return frame;
    }
};

TEST_F(LotteryPictureTest, PanelsDrawTheirSlotsButtonsAndPrize) {
    gm().setCoin(450);
    PaiDuiLayer* lottery = spinFor(kFirstStart, kExchange500);
    ASSERT_TRUE(lottery);
    engine::Sprite* slot1 = lottery->slot(1);
    getItemLayer* prize = prizePanel(lottery);
    ASSERT_TRUE(prize);
    // Hides the container and with it the whole prize panel, giving a picture of the ring alone.
    prize->getParent()->setVisible(false);
    auto ring = shoot("lottery.png");
    prize->getParent()->setVisible(true);
    auto withPrize = shoot("prize.png");
    prize->menuOKCallback(nullptr);
    auto exchange = shoot("exchange.png");
    // The prize panel covers the middle of the ring; slot 1 in the corner stays in sight.
    // (Pixels count from the top-left; design points from the bottom-left.)
    engine::Vec2 corner = slot1->getPosition();
    EXPECT_NE(ring->pixel(150, 300), withPrize->pixel(150, 300));
    EXPECT_EQ(ring->pixel(int(corner.x), 800 - int(corner.y)),
              withPrize->pixel(int(corner.x), 800 - int(corner.y)));
    // The exchange panel's credit box, design (310, 370), is drawn over the prize panel.
    EXPECT_NE(withPrize->pixel(310, 430), exchange->pixel(310, 430));

    // Takes the prize panel's container away together with the exchange panel inside it.
    prize->getParent()->removeFromParent();
    gm().setDiamond(10);
    // Marks the draw as unpaid, so start opens the purchase panel and does not spin.
    gm().set7Tag(true);
    lottery->menuExitCallback(nullptr);
    PaiDuiLayer* seven = open(kSevenDay);
    seven->startButton()->activate();
    ASSERT_TRUE(payPanel(seven));
    shoot("pay.png");
}

}  // namespace
}  // namespace temko
