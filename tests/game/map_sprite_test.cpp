// The world map: the loading picture before the tiles, the tiles in order, the level
// nodes, the token walk, dragging and its clamps, and tapping a level.
#include <string>

#include "MapProgress.h"
#include "ModalPanel.h"
#include "PaiDuiLayer.h"
#include "ShopLayer.h"
#include "engine/ui/menu.h"
#include "engine/ui/sprite.h"
#include "game/map_test_harness.h"

namespace temko {
namespace {

using testing::MapTest;

class MapSpriteTest : public MapTest {};

// The node's live position, which follows the finger during a drag. The tests read getScrollOrigin
// as well, the origin the map holds once the finger is up or has been let go.
engine::Vec2 origin(MapSprite* map) { return map->getPosition(); }

TEST_F(MapSpriteTest, LoadingPictureFirstThenTheThirtyTilesInOrder) {
    // The tile loads are still pending when openMap returns, which is what lets the loading
    // picture be seen; most other tests start from openLoadedMap.
    MapLayer* screen = openMap();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(drew("images/loading.jpg"));
    EXPECT_TRUE(drew("images/loadingicon.png"));
    EXPECT_FALSE(drew("images/map_1.jpg"));
    MapSprite* map = screen->getWorldMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(screen->getChildByTag(MapSprite::kTag), map);
    EXPECT_EQ(map->getZOrder(), MapSprite::kZOrder);
    EXPECT_EQ(map->getChildByTag(MapSprite::kContentTag), nullptr) << "no content before the tiles";
    EXPECT_FALSE(map->isLoaded());

    // Runs the pending loads to their end. The content node appears through them alone, before
    // another frame is stepped.
    director()->textureCache().waitForAsyncLoads();
    EXPECT_EQ(map->getTilesLoaded(), 30);
    engine::Node* content = map->getChildByTag(MapSprite::kContentTag);
    ASSERT_NE(content, nullptr);
    std::vector<engine::Sprite*> tiles;
    // The level menu hangs under the same content node, so the cast picks out the tiles while
    // keeping the children's order.
    for (engine::Node* child : content->getChildren()) {
        if (auto* tile = dynamic_cast<engine::Sprite*>(child)) tiles.push_back(tile);
    }
    ASSERT_EQ(tiles.size(), 30u);
    for (int n = 1; n <= 30; ++n) {
        engine::Sprite* tile = tiles[n - 1];
        EXPECT_EQ(engine::Sprite::contentName(tile->getTexture()),
                  "images/map_" + std::to_string(n) + ".jpg");
        // Tiles fill rows of three from the bottom left. Tile 5 has (5 - 1) % 3 = 1 and (5 - 1) /
        // 3 = 1 in whole numbers, so it stands at (400, 400).
        EXPECT_FLOAT_EQ(tile->getPositionX(), 400.f * ((n - 1) % 3)) << n;
        EXPECT_FLOAT_EQ(tile->getPositionY(), 400.f * ((n - 1) / 3)) << n;
        EXPECT_EQ(tile->getZOrder(), 0);
    }
    ASSERT_NE(map->getLevelMenu(), nullptr);
    EXPECT_EQ(content->getChildByTag(MapSprite::kLevelMenuTag), map->getLevelMenu());
    EXPECT_NE(map->getChildByTag(MapSprite::kDigitSheetTag), nullptr);
    // drew() answers for a rendered frame, so the loading pictures go and the tiles show only
    // after this step.
    step(kFrame);
    EXPECT_FALSE(drew("images/loading.jpg"));
    EXPECT_FALSE(drew("images/loadingicon.png"));
    EXPECT_TRUE(drew("images/map_1.jpg"));
    EXPECT_FALSE(drew("images/map_30.jpg")) << "the top of the map is off screen";
    // At the bottom of the map a view of 480 by 800 over tiles of 400 touches two columns and two
    // rows.
    EXPECT_EQ(map->visibleTileCount(), 4) << "only the tiles in view are drawn";
}

TEST_F(MapSpriteTest, FreshInstallationTokenWalksInFromTheStartAndOpensLevelOne) {
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    MapSprite* map = screen->getWorldMap();
    // Nothing marks level 1 as reached yet, so the token has to walk there first.
    EXPECT_TRUE(map->isWalking());
    EXPECT_EQ(map->levelButton(1), nullptr) << "no button until the token arrives";
    EXPECT_FALSE(map->getLevelMenu()->isEnabled());
    ASSERT_NE(map->getToken(), nullptr);
    const engine::Vec2 startPoint = map->getToken()->getPosition();
    // The token may already have taken a frame or so of its walk, hence the margin of 15.
    EXPECT_NEAR(startPoint.x, map_progress::kStartPoint.x, 15.f);

    // Touches on the map are ignored while it walks.
    const engine::Vec2 before = origin(map);
    drag({300, 400}, {100, 100});
    EXPECT_EQ(origin(map), before);

    // From the start point to level 1 is a single hop; the two extra frames let the arrival be
    // handled.
    step(MapSprite::kHopSeconds + 2 * kFrame);
    EXPECT_FALSE(map->isWalking());
    ASSERT_NE(map->levelButton(1), nullptr);
    EXPECT_EQ(map->levelButton(1)->getTag(), 1);
    EXPECT_FLOAT_EQ(map->levelButton(1)->getPositionX(), 215.f);
    EXPECT_FLOAT_EQ(map->levelButton(1)->getPositionY(), 207.f);
    // The token rests 20 above its node: 207 + 20 = 227.
    EXPECT_EQ(map->getToken()->getPosition(), engine::Vec2(215.f, 227.f));
    EXPECT_EQ(map->getTokenLevel(), 1);
    // Arrival stores this mark, and the mark is what keeps the next visit below from walking
    // again.
    EXPECT_TRUE(gm().getRoleIsFinished(1));
    EXPECT_TRUE(map->getLevelMenu()->isEnabled());
    EXPECT_NE(map->getStartTip(), nullptr);
    // With no level finished only level 1 is open.
    EXPECT_EQ(map->levelButton(2), nullptr);
    step(kFrame);
    EXPECT_TRUE(drew("images/mapicon1.png"));
    EXPECT_TRUE(drew("images/x0.png"));
    EXPECT_TRUE(drew("images/font4.png"));

    // It walks once: the next visit shows the button at once.
    director()->replaceScene(MapLayer::scene());
    director()->textureCache().waitForAsyncLoads();
    step(kFrame);
    EXPECT_FALSE(worldMap()->isWalking());
    EXPECT_NE(worldMap()->levelButton(1), nullptr);
}

TEST_F(MapSpriteTest, AfterAFirstPassTheTokenWalksFromThePreviousNode) {
    gm().setFinishedLevel(3);
    gm().setCurLevel(3);
    // Levels 1 to 3 are marked as reached and 4 is not, which leaves exactly one hop to walk.
    for (int level = 1; level <= 3; ++level) gm().setRoleIsFinished(level);
    gm().setLevelStar(1, 3);
    gm().setLevelStar(2, 1);
    gm().setLevelStar(3, 7);  // a damaged count shows the nearest picture
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    MapSprite* map = screen->getWorldMap();
    // Both are one past the stored 3: the highest open level and the level the view centres on.
    EXPECT_EQ(map->getOpenLimit(), 4);
    EXPECT_EQ(map->getFocusLevel(), 4);
    for (int level = 1; level <= 3; ++level) EXPECT_NE(map->levelButton(level), nullptr) << level;
    EXPECT_EQ(map->levelButton(4), nullptr);
    EXPECT_TRUE(map->isWalking());
    EXPECT_EQ(map->getTokenLevel(), 3) << "it sets off from level 3";
    // Level 3 stands at x 437 and level 4 at 656. The lower bound is inclusive because the token
    // may not have moved yet.
    EXPECT_GE(map->getToken()->getPositionX(), 437.f);
    EXPECT_LT(map->getToken()->getPositionX(), 656.f);
    step(kFrame);
    for (const char* picture : {"images/x3.png", "images/mapicon2.png"}) {
        EXPECT_TRUE(drew(picture)) << picture;
    }
    finishWalk();
    ASSERT_NE(map->levelButton(4), nullptr);
    EXPECT_EQ(map->getToken()->getPosition(), engine::Vec2(656.f, 298.f));
    // Only the level walked to is marked; 5 must stay unmarked so that its own walk can still
    // come.
    EXPECT_TRUE(gm().getRoleIsFinished(4));
    EXPECT_FALSE(gm().getRoleIsFinished(5));
}

TEST_F(MapSpriteTest, LeavingMidWalkFinishesTheWalk) {
    // Nine levels finished open level 10, which has no mark, so a walk to it starts.
    gm().setFinishedLevel(9);
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->getWorldMap()->isWalking());
    // An empty scene takes the map away in mid-walk. The mark for level 10 has to be stored at
    // that point, or the walk would be repeated on the next visit.
    director()->replaceScene(engine::Scene::create());
    step(kFrame);
    EXPECT_TRUE(gm().getRoleIsFinished(10));
    director()->replaceScene(MapLayer::scene());
    director()->textureCache().waitForAsyncLoads();
    step(kFrame);
    EXPECT_FALSE(worldMap()->isWalking());
    EXPECT_NE(worldMap()->levelButton(10), nullptr);
    EXPECT_EQ(worldMap()->getTokenLevel(), 10);
}

// A panel opened while the token walks finds the level buttons off and does not hold them:
// they stay off under it once the walk has ended, and come back when it closes. The shop
// holds the map's touch; the lottery leaves the map free to drag.
TEST_F(MapSpriteTest, APanelOpenedMidWalkGivesTheLevelButtonsBack) {
    struct Case {
        const char* name;
        void (*open)(MapLayer*);
        void (*close)(MapLayer*);
    };
    const Case cases[] = {
        {"shop", [](MapLayer* s) { s->menuShopCallback(nullptr); },
         [](MapLayer* s) { ModalPanel::close(s, ShopLayer::kTag); }},
        {"lottery", [](MapLayer* s) { s->menuDuiCallback(nullptr); },
         [](MapLayer* s) {
             // The lottery is found by its type among the screen's children. The lambda returns
             // straight after closing it, since closing may change the very list the loop runs
             // over.
             for (engine::Node* child : s->getChildren())
                 if (auto* lottery = dynamic_cast<PaiDuiLayer*>(ModalPanel::panelIn(child)))
                     return lottery->menuExitCallback(nullptr);
         }},
    };
    int finished = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before has marked its level as reached, so the finished count goes up by one
        // to get a new walk: to level 2 for the shop, to level 3 for the lottery.
        gm().setFinishedLevel(++finished);  // a walk to the next level each time
        MapLayer* screen = openLoadedMap();
        ASSERT_NE(screen, nullptr);
        MapSprite* map = screen->getWorldMap();
        ASSERT_TRUE(map->isWalking());
        c.open(screen);
        // The end of a walk normally switches the level buttons on. Here it comes under an open
        // panel and must leave them off, or a level could be tapped through the panel.
        finishWalk();
        EXPECT_FALSE(map->getLevelMenu()->isEnabled()) << "not under the panel";
        c.close(screen);
        // The panel found the buttons off when it opened. Putting back that old state would leave
        // them dead for good, so closing has to switch them on.
        EXPECT_TRUE(map->getLevelMenu()->isEnabled());
    }
}

TEST_F(MapSpriteTest, LevelButtonsCountAndNumbers) {
    gm().setFinishedLevel(100);
    gm().setCurLevel(100);
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    MapSprite* map = screen->getWorldMap();
    EXPECT_FALSE(map->isWalking()) << "every level is open; nothing to walk to";
    // One button for each of the 100 levels and none for a level 101, although the open limit is
    // one past the finished level.
    EXPECT_EQ(map->getLevelMenu()->getChildrenCount(), 100u);
    EXPECT_EQ(map->getTokenLevel(), 100);
    EXPECT_EQ(map->getStartTip(), nullptr);
    // Level 100's number: three digits 16 apart, centred on the node.
    int digits = 0;
    for (engine::Node* child : map->getChildren()) {
        // All level numbers share the same digit sheet, so the texture finds the digits and the
        // height 3681 picks out those of level 100.
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (!sprite || engine::Sprite::contentName(sprite->getTexture()) != "images/font4.png")
            continue;
        if (sprite->getPositionY() != 3681.f) continue;
        ++digits;
        const float x = sprite->getPositionX();
        // The middle digit sits on the node's x of 388 and the outer two 16 to either side, at 372
        // and 404.
        EXPECT_TRUE(x == 372.f || x == 388.f || x == 404.f) << x;
        const float glyph = sprite->getTextureRect().origin.x;
        // The leftmost digit is the 1, cut at 19 in the sheet; both zeros are cut at 0.
        EXPECT_FLOAT_EQ(glyph, x == 372.f ? 19.f : 0.f);
    }
    EXPECT_EQ(digits, 3);
}

TEST_F(MapSpriteTest, DraggingPastEveryEdgeStopsAtTheEdgeAndTheNextDragStartsThere) {
    // With level 1 marked as reached there is no walk, during which the map would ignore the
    // touches.
    gm().setRoleIsFinished(1);
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    MapSprite* map = screen->getWorldMap();
    // The focus is level 2, and 240 - 320 = -80 centres it in x, while y stops at the bottom
    // clamp.
    ASSERT_EQ(origin(map), engine::Vec2(-80.f, 0.f)) << "level 2 in the middle";
    struct Case {
        engine::Vec2 from, to;
        engine::Vec2 expected;
    };
    // The cases run in order and each starts where the last one stopped. The first moves x by 150,
    // from -80 to 70, which stops at 0. The fourth starts from (-720, -3200) and gives (-670,
    // -3140); had the overshoot of the third been kept, the map would not move there at all.
    const Case cases[] = {
        {{300, 400}, {450, 700}, {0.f, 0.f}},             // past the left and bottom edges
        {{400, 700}, {100, 150}, {-300.f, -550.f}},       // inside
        {{460, 700}, {-4000, -9000}, {-720.f, -3200.f}},  // past the right and top edges
        {{100, 100}, {150, 160}, {-670.f, -3140.f}},      // the next drag starts from the edge
        {{100, 100}, {2000, 9000}, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        engine::TouchDispatcher& touches = director()->touchDispatcher();
        touches.dispatchBegan(0, c.from);
        // The touch alone grabs the map, before any movement.
        EXPECT_EQ(map->getState(), MapSprite::kGrabbed);
        touches.dispatchMoved(0, c.to);
        // The clamp holds during the move as well, so the map never shows past its edge and
        // springs back.
        EXPECT_EQ(origin(map), c.expected) << "while moving, to " << c.to.x << "," << c.to.y;
        touches.dispatchEnded(0, c.to);
        EXPECT_EQ(map->getState(), MapSprite::kIdle);
        EXPECT_EQ(map->getScrollOrigin(), c.expected);
        EXPECT_EQ(origin(map), c.expected);
    }
}

TEST_F(MapSpriteTest, ASecondFingerDuringADragIsNotClaimed) {
    gm().setRoleIsFinished(1);
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    MapSprite* map = screen->getWorldMap();
    engine::TouchDispatcher& touches = director()->touchDispatcher();
    touches.dispatchBegan(0, {400, 700});
    touches.dispatchMoved(0, {400, 600});
    touches.dispatchBegan(1, {100, 300});
    // Followed, this finger would pull the map down by another 200; y stays at the -100 the first
    // finger made.
    touches.dispatchMoved(1, {100, 100});
    EXPECT_EQ(origin(map), engine::Vec2(-80.f, -100.f)) << "the second finger moves nothing";
    // Lifting a finger the map never claimed must not end the drag of the one it did.
    touches.dispatchEnded(1, {100, 100});
    EXPECT_EQ(map->getState(), MapSprite::kGrabbed) << "the first drag goes on";
    touches.dispatchMoved(0, {400, 500});
    touches.dispatchEnded(0, {400, 500});
    // Measured from the first finger's start, 700 to 500, so the whole drag comes to -200.
    EXPECT_EQ(map->getScrollOrigin(), engine::Vec2(-80.f, -200.f));
}

// A panel that opens mid-drag lets go of the finger. When it has gone, another finger may
// grab the map; the first one, still down, then moves nothing, and the map does not jump to
// where it would stand measured from the new finger's start.
TEST_F(MapSpriteTest, AFingerAPanelLetGoOfMovesNothingAfterwards) {
    gm().setRoleIsFinished(1);
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    MapSprite* map = screen->getWorldMap();
    engine::TouchDispatcher& touches = director()->touchDispatcher();
    touches.dispatchBegan(0, {400, 700});
    touches.dispatchMoved(0, {400, 600});
    // Stands in for a panel opening, without needing a real one.
    map->setBlockedByPanel(true);
    // Sent while blocked, this move is dropped. Letting go has already fixed the scroll origin at
    // the last accepted position, y -100, with no lift of the finger.
    touches.dispatchMoved(0, {400, 550});
    map->setBlockedByPanel(false);
    EXPECT_EQ(map->getScrollOrigin(), engine::Vec2(-80.f, -100.f));
    touches.dispatchBegan(1, {240, 600});
    // Measured from the new finger's start at (240, 600), this touch would shift the map by (160,
    // -60) and throw it to (0, -160).
    touches.dispatchMoved(0, {400, 540});
    EXPECT_EQ(origin(map), engine::Vec2(-80.f, -100.f)) << "the let-go finger moves nothing";
    touches.dispatchEnded(0, {400, 540});
    EXPECT_EQ(map->getState(), MapSprite::kGrabbed) << "the new finger's drag goes on";
    touches.dispatchMoved(1, {240, 550});
    touches.dispatchEnded(1, {240, 550});
    // Only the second finger's own 50 points are added to the -100.
    EXPECT_EQ(map->getScrollOrigin(), engine::Vec2(-80.f, -150.f));
}

TEST_F(MapSpriteTest, FocusLevelNearACornerPlacesTheMapExactlyAtTheClamps) {
    struct Case {
        int curLevel;
        engine::Vec2 expected;
    };
    // The focus is one past curLevel. Level 96 at (1000, 3651) gives -760 and -3251, and both are
    // clamped; level 14 at (215, 622) gives 25, stopped at 0, and -222, which stands.
    const Case cases[] = {
        {95, {-720.f, -3200.f}},  // focus 96 at (1000, 3651): the top-right corner
        {13, {0.f, -222.f}},      // focus 14 at (215, 622): the left edge
        {23, {-720.f, -464.f}},   // focus 24 at (1037, 864)
    };
    for (const Case& c : cases) {
        gm().setCurLevel(c.curLevel);
        // With all levels finished there is no walk and every level is open, so only curLevel
        // decides where the map stands.
        gm().setFinishedLevel(100);
        director()->replaceScene(MapLayer::scene());
        director()->textureCache().waitForAsyncLoads();
        step(kFrame);
        ASSERT_NE(worldMap(), nullptr);
        EXPECT_EQ(worldMap()->getScrollOrigin(), c.expected) << c.curLevel;
        EXPECT_EQ(origin(worldMap()), c.expected) << c.curLevel;
    }
}

TEST_F(MapSpriteTest, ADamagedStoreIsClampedForTheMapAndLeftAsItIs) {
    gm().setFinishedLevel(250);
    gm().setCurLevel(-4);
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    MapSprite* map = screen->getWorldMap();
    // 250 is brought to 100 and the limit is one past that; -4 is brought to 1, so the focus is 2.
    EXPECT_EQ(map->getOpenLimit(), 101);
    EXPECT_EQ(map->getFocusLevel(), 2);
    EXPECT_EQ(map->getLevelMenu()->getChildrenCount(), 100u);
    // The log names the stored number, not the clamped one.
    EXPECT_TRUE(logged("finishedLevel 250"));
    EXPECT_TRUE(logged("curLevel -4"));
    // Clamping is for display only. Opening the map must not write its own numbers over the
    // player's store.
    EXPECT_EQ(gm().getFinishedLevel(), 250);
    EXPECT_EQ(gm().getCurLevel(), -4);
}

TEST_F(MapSpriteTest, TappingALevelWithStaminaDropsTheStartPanel) {
    // Two finished levels open the third, and all three are marked as reached, so no walk holds
    // back the tap.
    gm().setFinishedLevel(2);
    for (int level = 1; level <= 3; ++level) gm().setRoleIsFinished(level);
    MapLayer* screen = openLoadedMap();
    ASSERT_NE(screen, nullptr);
    MapSprite* map = screen->getWorldMap();
    ASSERT_NE(map->getStartTip(), nullptr);
    // Emptied so that the count below holds only the sound of this tap.
    audio_->clearCalls();
    tap(map->levelButton(2));
    engine::Node* panel = screen->getChildByTag(500);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getZOrder(), 10);
    EXPECT_EQ(map->getStartTip(), nullptr) << "the start tip goes when a level is chosen";
    EXPECT_EQ(playedEffects("sounds/normal.mp3"), 1);
    // While the start panel is up, both the top bar and the level buttons are held, so a second
    // level cannot be chosen beneath it.
    EXPECT_FALSE(screen->getMenu()->isEnabled());
    EXPECT_FALSE(map->getLevelMenu()->isEnabled());
    // The panel drops for 0.4 seconds; the extra frame lets it come to rest before its position is
    // compared exactly.
    step(0.4f + kFrame);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0.f, -680.f));
    EXPECT_EQ(gm().getActorCurrentSM(), 5) << "opening the panel takes no stamina";
}

TEST_F(MapSpriteTest, TappingALevelWithoutStaminaOpensNoStartPanel) {
    struct Case {
        bool giftPack;
        bool giftOffer;
    };
    // A player who has the gift pack meets the stamina panel, tag 300; one who has not is offered
    // the pack, tag 960.
    for (Case c : {Case{true, false}, Case{false, true}}) {
        gm().setFinishedLevel(1);
        gm().setRoleIsFinished(2);
        gm().setActorCurrentSM(0);
        gm().setPresentGift(c.giftPack);
        // Emptied each round, so an offer logged in one case cannot count in the next.
        logs_.clear();
        director()->replaceScene(MapLayer::scene());
        director()->textureCache().waitForAsyncLoads();
        step(kFrame);
        MapLayer* screen = MapLayer::running();
        tap(worldMap()->levelButton(1));
        // Longer than the start panel's drop of 0.4 seconds, so a panel that was merely late would
        // be caught.
        step(0.5f);
        EXPECT_EQ(screen->getChildByTag(500), nullptr);
        EXPECT_EQ(logged("openPresentGift"), c.giftOffer);
        // In its place the stamina panel (need-buy), or the gift pack while it is offered;
        // either holds the top bar and the level nodes until it closes.
        EXPECT_NE(screen->getChildByTag(c.giftOffer ? 960 : 300), nullptr);
        // The two panels exclude each other: the one that does not belong to the case must be
        // absent.
        EXPECT_EQ(screen->getChildByTag(c.giftOffer ? 300 : 960), nullptr);
        EXPECT_FALSE(screen->getMenu()->isEnabled());
        EXPECT_FALSE(worldMap()->getLevelMenu()->isEnabled());
    }
}

}  // namespace
}  // namespace temko
