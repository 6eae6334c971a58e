// Call-backs that come at awkward moments: a purchase answer while the screen that asked
// is being replaced, or from another thread just before it; the world map's background
// tiles arriving after the map has gone; a lottery spin whose screen is replaced before
// the highlight stops. Nothing may be granted twice or to a panel that has gone, and
// nothing may touch a screen that is no longer there.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "BoardModel.h"
#include "BuyCoinLayer.h"
#include "BuyDiamondLayer.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "MapLayer.h"
#include "MapSprite.h"
#include "PaiDuiLayer.h"
#include "PassOneGameLayer.h"
#include "PayHelper.h"
#include "PresentGiftLayer.h"
#include "RewardCoinLayer.h"
#include "ScreenLayer.h"
#include "engine/core/action_manager.h"
#include "engine/core/scheduler.h"
#include "engine/input/touch.h"
#include "game/map_test_harness.h"
#include "getItemLayer.h"

namespace temko {
namespace {

class OddCallbacks : public testing::MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        PayHelper::getInstance()->reset();
        PayHelper::getInstance()->setHostRelay([](const std::string&) {});
    }
    void TearDown() override {
        PayHelper::getInstance()->setHostRelay(nullptr);
        PayHelper::getInstance()->reset();
        MapTest::TearDown();
    }

    struct Possessions {
        int coins, diamonds, stamina, boosters, finished;
        bool gift;
        bool operator==(const Possessions&) const = default;
    };
    static Possessions possessions() {
        return {
            gm().getCoin(),           gm().getDiamond(),
            gm().getActorCurrentSM(), gm().getItemNum(kItemShuazi) + gm().getItemNum(kItemJiandao),
            gm().getFinishedLevel(),  gm().getPresentGift()};
    }

    // A purchase panel of `kind` over `screen`, asking for `product`.
    static PayPanel* askFrom(MapLayer* screen, PayPanelKind kind, const char* product) {
        engine::Node* container = nullptr;
        int tag = 0;
        switch (kind) {
            case PayPanelKind::kCoinPanel:
                tag = BuyCoinLayer::kTag, container = BuyCoinLayer::scene(screen, false);
                break;
            case PayPanelKind::kGiftPanel:
                tag = PresentGiftLayer::kTag, container = PresentGiftLayer::scene(screen);
                break;
            case PayPanelKind::kDiamondPanel:
                tag = BuyDiamondLayer::kTag, container = BuyDiamondLayer::scene(screen, false);
                break;
            case PayPanelKind::kRewardOffer:
                tag = RewardCoinLayer::kTag, container = RewardCoinLayer::scene(screen, 1);
                break;
            case PayPanelKind::kSkipOffer:
                tag = PassOneGameLayer::kTag, container = PassOneGameLayer::scene(screen, 7);
                break;
        }
        if (!container) return nullptr;
        ModalPanel::open(screen, container, PanelOpening::placed(tag).silent());
        auto* panel = dynamic_cast<PayPanel*>(ModalPanel::panelIn(container));
        if (panel) PayHelper::getInstance()->buyItem(product, panel);
        return panel;
    }
};

struct Asking {
    PayPanelKind panel;
    const char* product;  // as the panel asks
    const char* answer;   // as the host answers
};
const Asking kAskings[] = {
    {PayPanelKind::kCoinPanel, "BuyCoin", "BuyCoin"},
    {PayPanelKind::kGiftPanel, "PresentGift", "BuyCoin"},
    {PayPanelKind::kDiamondPanel, "BuyDiamond_4", "BuyDiamond_4"},
    {PayPanelKind::kRewardOffer, "RewardCoin_Type1", "PassOneGameLayer"},
    {PayPanelKind::kSkipOffer, "PassOneGameLayer", "PassOneGameLayer"},
};

// The screen that asked is replaced (the player started a level, or left for the title)
// while the host's dialog runs; the success arrives in the same frame, on the game's
// thread after the change or from another thread just before it.
TEST_F(OddCallbacks, APurchaseAnsweredAroundASceneChangeGrantsNothing) {
    for (const Asking& asking : kAskings) {
        for (bool fromAnotherThread : {false, true}) {
            SCOPED_TRACE(std::string(asking.product) + (fromAnotherThread ? " (thread)" : ""));
            gm().setCoin(10);
            gm().setDiamond(10);
            gm().setActorCurrentSM(0);
            MapLayer* screen = openLoadedMap();
            ASSERT_NE(screen, nullptr);
            ASSERT_NE(askFrom(screen, asking.panel, asking.product), nullptr);
            const Possessions before = possessions();
            engine::Scene* next = engine::Scene::create();
            if (fromAnotherThread) {
                std::thread host(
                    [&] { PayHelper::getInstance()->hostAnswered(true, asking.answer); });
                host.join();
                director()->replaceScene(next);
            } else {
                director()->replaceScene(next);
                PayHelper::getInstance()->hostAnswered(true, asking.answer);
            }
            step(3 * kFrame);
            EXPECT_EQ(possessions(), before);
            EXPECT_EQ(director()->getRunningScene(), next) << "no grant may change the screen";
            EXPECT_EQ(gm().getCurLayer(), nullptr);
            // A second answer for the same request, later still, is ignored too.
            PayHelper::getInstance()->hostAnswered(true, asking.answer);
            step(kFrame);
            EXPECT_EQ(possessions(), before);
        }
    }
}

// Asked, the screen changed, the same panel opened again on the new screen and asked
// again; the host answers both requests: only the one in flight is granted, once.
TEST_F(OddCallbacks, ARequestRepeatedOnANewScreenIsGrantedOnce) {
    gm().setCoin(10);
    ASSERT_NE(askFrom(openLoadedMap(), PayPanelKind::kCoinPanel, "BuyCoin"), nullptr);
    director()->replaceScene(MapLayer::scene());
    director()->textureCache().waitForAsyncLoads();
    step(kFrame);
    MapLayer* again = MapLayer::running();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(askFrom(again, PayPanelKind::kCoinPanel, "BuyCoin"), nullptr);
    std::thread host([] {
        PayHelper::getInstance()->hostAnswered(true, "BuyCoin");
        PayHelper::getInstance()->hostAnswered(true, "BuyCoin");
    });
    host.join();
    step(kFrame);
    EXPECT_EQ(gm().getCoin(), 52);
    EXPECT_EQ(again->getChildByTag(BuyCoinLayer::kTag), nullptr) << "the asking panel closed";
}

// The map asks for its 30 tiles in the background; the player leaves before they arrive.
TEST_F(OddCallbacks, MapTilesArrivingAfterTheMapHasGoneTouchNothing) {
    director()->runWithScene(engine::Scene::create());
    step(kFrame);
    const std::size_t emptyNodes = engine::Node::liveCount();

    // Three maps opened and left in a row, none of them given its tiles.
    for (int i = 0; i < 3; ++i) {
        engine::Scene* map = MapLayer::scene();
        ASSERT_NE(map, nullptr);
        director()->replaceScene(map);
        director()->drawScene();
        ASSERT_NE(MapLayer::running()->getWorldMap(), nullptr);
        EXPECT_EQ(MapLayer::running()->getWorldMap()->getTilesLoaded(), 0);
        director()->replaceScene(engine::Scene::create());
        step(kFrame);
    }
    EXPECT_EQ(engine::Node::liveCount(), emptyNodes) << "the maps are gone before their tiles";
    EXPECT_GT(director()->textureCache().pendingAsyncLoads(), 0u)
        << "the case needs tiles still on their way";
    director()->textureCache().waitForAsyncLoads();
    step(kFrame);
    EXPECT_EQ(engine::Node::liveCount(), emptyNodes) << "late tiles made sprites for no map";

    // A map opened now gets its own tiles, all of them, once.
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getWorldMap()->getTilesLoaded(), MapSprite::kTileCount);
}

// The same while a map that stays is waiting too: only it gets the tiles, each once.
TEST_F(OddCallbacks, OnlyTheMapOnScreenTakesTilesWhenAnEarlierOneLeftFirst) {
    ASSERT_NE(openMap(), nullptr);
    director()->replaceScene(MapLayer::scene());
    director()->drawScene();
    MapLayer* staying = MapLayer::running();
    ASSERT_NE(staying, nullptr);
    step(kFrame);
    director()->textureCache().waitForAsyncLoads();
    step(kFrame);
    EXPECT_EQ(staying->getWorldMap()->getTilesLoaded(), MapSprite::kTileCount);
}

// The lottery's screen is replaced while the highlight runs: the prize is never granted
// to the gone panel, and its prize panel never comes.
TEST_F(OddCallbacks, ALotterySpinCutOffByASceneChangeGrantsNothing) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        SCOPED_TRACE(attempt);
        gm().setCoin(30);
        gm().setActorCurrentSM(3);
        gm().setItemNum(kItemShuazi, 0);
        gm().setItemNum(kItemJiandao, 0);
        MapLayer* screen = openLoadedMap();
        ASSERT_NE(screen, nullptr);
        PaiDuiLayer* lottery = PaiDuiLayer::create(screen, 0);
        ASSERT_NE(lottery, nullptr);
        screen->addChild(lottery, ModalPanel::kPanelZOrder);
        const Possessions before = possessions();
        lottery->menuStartCallback(nullptr);
        ASSERT_TRUE(lottery->isSpinning());
        step(0.3f * (attempt + 1));  // cut off at a different point of the spin each time
        ASSERT_TRUE(lottery->isSpinning());
        director()->replaceScene(engine::Scene::create());
        step(10.f);
        EXPECT_EQ(possessions(), before);
    }
}

// The prize is granted as the highlight stops and its panel follows half a second later;
// the player leaves the lottery in between: the grant stays single and no prize panel comes
// for the gone lottery.
TEST_F(OddCallbacks, LeavingTheLotteryBetweenTheGrantAndItsPrizePanel) {
    gm().setCoin(30);
    gm().setActorCurrentSM(3);
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    finishWalk();
    step(3.f);  // the map at rest: its token and start tip in place
    const std::size_t nodesBefore = engine::Node::liveCount();
    PaiDuiLayer* lottery = PaiDuiLayer::create(screen, 0);
    ASSERT_NE(lottery, nullptr);
    screen->addChild(lottery, ModalPanel::kPanelZOrder);
    const Possessions before = possessions();
    lottery->menuStartCallback(nullptr);
    for (int frame = 0; frame < 60 * 10 && lottery->isSpinning(); ++frame) step(kFrame);
    ASSERT_FALSE(lottery->isSpinning());
    const Possessions granted = possessions();
    EXPECT_FALSE(granted == before) << "a common draw on level 1 always grants something";
    for (engine::Node* child : lottery->getChildren())
        ASSERT_EQ(dynamic_cast<getItemLayer*>(ModalPanel::panelIn(child)), nullptr)
            << "the prize panel is not there yet";
    lottery->menuExitCallback(nullptr);
    step(2.f);
    EXPECT_EQ(possessions(), granted) << "granted once";
    EXPECT_EQ(engine::Node::liveCount(), nodesBefore) << "nothing of the lottery stays";
}

// A swap's clears, falls and refills are chained call-backs on the board; the screen is
// replaced while they run: none of them runs on the gone board, and nothing is stored.
TEST_F(OddCallbacks, ABoardReplacedInTheMiddleOfACascade) {
    director()->runWithScene(engine::Scene::create());
    step(kFrame);
    const std::size_t emptyNodes = engine::Node::liveCount();
    for (int cut = 1; cut <= 6; ++cut) {
        SCOPED_TRACE(cut);
        engine::Scene* scene = GameLayer::scene(1);
        ASSERT_NE(scene, nullptr);
        director()->replaceScene(scene);
        auto* board = dynamic_cast<GameLayer*>(ScreenLayer::running());
        ASSERT_NE(board, nullptr);
        for (int frame = 0; frame < 600 && !(board->isStarted() && board->isBoardSettled());
             ++frame)
            step(kFrame);
        BoardState state;
        state.mask = board->getCellMask();
        state.candies = board->getCandyGrid();
        state.firstGid = board->getCandyFirstGid();
        auto moves = legalMoves(state);
        ASSERT_FALSE(moves.empty());
        auto [a, b] = moves[cut % moves.size()];
        auto centre = [&](TilePostion c) {
            return board->getTilePoint(c.x, c.y) + engine::Vec2(25.f, 25.f);
        };
        auto& touches = director()->touchDispatcher();
        touches.dispatchBegan(0, centre(a));
        touches.dispatchMoved(0, centre(b));
        touches.dispatchEnded(0, centre(b));
        step(0.12f * cut);  // somewhere in the swap, the clear or the falls
        ASSERT_FALSE(board->isBoardSettled()) << "the cut must come while the board moves";
        director()->replaceScene(engine::Scene::create());
        step(5.f);
        EXPECT_EQ(engine::Node::liveCount(), emptyNodes);
        EXPECT_EQ(director()->actionManager().actionCount(), 0u);
        EXPECT_EQ(director()->scheduler().size(), 0u);
        EXPECT_EQ(gm().getLevelScore(1), 0) << "a level left in the middle stores no result";
    }
}

}  // namespace
}  // namespace temko
