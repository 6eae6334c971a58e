/*
 * Plays levels from start to finish and checks when they end, what they store and how boosters
 * act. A typical test gives items to GameManager, opens a board that has one known swap, cuts the
 * remaining moves with a negative step, makes the swap by touch, and steps until the board settles
 * or the game is over. Results are then read from the layer, from GameManager and from the sounds
 * the silent engine recorded. Items are set before opening, because the pre-level ones are spent
 * while the scene is built.
 */
#include <algorithm>

#include "GameManager.h"
#include "LevelTables.h"
#include "engine/platform/log.h"
#include "game/game_layer_harness.h"

namespace temko::testing {
namespace {

using Kind = GameLayer::BoardEvent::Kind;

class GameLayerSessionTest : public GameLayerTest {
  protected:
    // A line of four in the top row is one swap away: (2, 1) up to (2, 0).
    static std::array<std::string, 9> lineOfFourRows() {
        // Three cells of the still board become "a": (1, 0), (3, 0) and (2, 1). Row 0 then reads
        // "aaca", and moving the "a" at (2, 1) up past the "c" gives "aaaa", while the "c" that
        // comes down completes no line.
        auto rows = stillRows();
        rows[0] = "aacaefabc";
        rows[1] = "deaabcdef";
        return rows;
    }
    // Counts exact path matches among the effects played since the fixture was set up, so sounds
    // from opening the level are included.
    int plays(const std::string& file) const {
        auto files = effectFiles();
        return static_cast<int>(std::count(files.begin(), files.end(), file));
    }
};

TEST_F(GameLayerSessionTest, MovesLevelEndsOnlyAfterTheLastCascadeAndStoresItsScore) {
    ASSERT_TRUE(openStarted(23, lineOfFourRows()));
    // The step is added to the count, so with 50 moves left this adds -49 and leaves 1.
    layer_->updateLastCanMoveCount_Step(-(layer_->getLastCanMoveCount() - 1));
    ASSERT_EQ(layer_->getLastCanMoveCount(), 1);

    drag({2, 1}, {2, 0});
    // The move is charged at once, with no frame stepped, so the count is already 0 while the
    // candies are still clearing.
    EXPECT_EQ(layer_->getLastCanMoveCount(), 0);
    step(0.6f);
    EXPECT_FALSE(layer_->isGameOver()) << "the cascade is still running";
    stepUntil([&] { return layer_->isGameOver(); }, 20.f);
    int score = layer_->getCurScore();
    // Four candies at 60 points each make 240. Refilled candies are random and may add more, so
    // this is a lower bound.
    EXPECT_GE(score, 240);
    float endedAt = time_;
    for (const auto& e : eventsOf(Kind::kCleared)) EXPECT_LE(e.time, endedAt);
    step(3.f);
    EXPECT_EQ(layer_->getCurScore(), score) << "nothing scores after the end";

    GameManager* gm = GameManager::getInstance();
    // The score and the current level are stored even though the level was failed; only the
    // finished level stays where it was.
    EXPECT_EQ(gm->getLevelScore(23), score);
    EXPECT_EQ(gm->getCurLevel(), 23);
    EXPECT_EQ(gm->getFinishedLevel(), 0) << "24000 is the one-star score";
    // Counted three seconds after the end, so a repeated ending would show up as a second sound.
    EXPECT_EQ(plays("sounds/chuangguan_shibai.mp3"), 1);

    // The finished board takes no swap.
    int before = gid(4, 4);
    drag({4, 4}, {5, 4});
    step(1.f);
    EXPECT_EQ(gid(4, 4), before);
}

TEST_F(GameLayerSessionTest, PassedLevelStoresStarsAndKeepsTheHighestFinishedLevel) {
    // A level above 32 is already finished, so passing 32 must not lower the stored value.
    GameManager::getInstance()->setFinishedLevel(40);
    ASSERT_TRUE(openStarted(32, lineOfFourRows()));  // moves level
    const std::array<int, 3> t = level_tables::starScores(32);
    // The swap scores at least 240, so the total reaches at least 180 points above the two-star
    // score.
    layer_->updateCurScore(t[1] - 60);  // the swap below brings two stars
    layer_->updateLastCanMoveCount_Step(-(layer_->getLastCanMoveCount() - 1));
    drag({2, 1}, {2, 0});
    stepUntil([&] { return layer_->isGameOver(); }, 20.f);
    GameManager* gm = GameManager::getInstance();
    // A lucky cascade can carry the score to the third star, so the expected count is taken from
    // the final score.
    int stars = layer_->getCurScore() >= t[2] ? 3 : 2;
    EXPECT_EQ(gm->getLevelStar(32), stars);
    EXPECT_EQ(gm->getLevelScore(32), layer_->getCurScore());
    EXPECT_EQ(gm->getFinishedLevel(), 40);
    EXPECT_EQ(plays("sounds/chuangguan_chenggong.mp3"), 1);
}

TEST_F(GameLayerSessionTest, TimedLevelWhoseClockRunsOutDuringACascadeEndsWhenItSettles) {
    ASSERT_TRUE(openStarted(21, lineOfFourRows()));  // 60 seconds
    stepUntil([&] { return layer_->getLastCanMoveCount() == 1; }, 70.f);
    // The ten-second warning plays once. The tick has played nine times by the time the count
    // reads 1, and the check at the end of the test finds a tenth.
    EXPECT_EQ(plays("sounds/game_time_tip_last10min.mp3"), 1);
    EXPECT_EQ(plays("sounds/game_time_tip_auto.mp3"), 9);
    // Moves on to shortly before the next one-second tick, so the clock reaches 0 while the swap's
    // cascade is still running. Swapping earlier could let the board settle first, and the delayed
    // ending would not be tested.
    step(0.7f);
    drag({2, 1}, {2, 0});
    EXPECT_EQ(layer_->getLastCanMoveCount(), 1) << "swaps do not count on a timed level";
    stepUntil([&] { return layer_->getLastCanMoveCount() == 0; }, 2.f);
    EXPECT_NE(layer_->getBusyState(), GameLayer::kIdle);
    EXPECT_FALSE(layer_->isGameOver());
    stepUntil([&] { return layer_->isGameOver(); }, 20.f);
    EXPECT_EQ(GameManager::getInstance()->getLevelScore(21), layer_->getCurScore());
    EXPECT_EQ(plays("sounds/game_time_tip_auto.mp3"), 10);
}

TEST_F(GameLayerSessionTest, TimedLevelEndsOnTheTickAfterZeroWhenTheBoardIsIdle) {
    ASSERT_TRUE(openStarted(21, lineOfFourRows()));
    stepUntil([&] { return layer_->getLastCanMoveCount() == 0; }, 70.f);
    EXPECT_FALSE(layer_->isGameOver());
    // One more tick of a second, with a small margin for the sum of 1/60 s frames.
    step(1.05f);
    EXPECT_TRUE(layer_->isGameOver());
}

TEST_F(GameLayerSessionTest, ExtraMovesBoosterAddsFiveAndOnlyOnMovesLevels) {
    GameManager* gm = GameManager::getInstance();
    gm->setItemNum(1001, 1);
    ASSERT_TRUE(openStarted(23, lineOfFourRows()));
    // Leaves 3 moves, so one booster gives 3 + 5 = 8. The second press finds no stock and changes
    // nothing.
    layer_->updateLastCanMoveCount_Step(-(layer_->getLastCanMoveCount() - 3));
    layer_->menuMenu_jiawubu_Callback(nullptr);
    EXPECT_EQ(layer_->getLastCanMoveCount(), 8);
    EXPECT_EQ(gm->getItemNum(1001), 0);
    layer_->menuMenu_jiawubu_Callback(nullptr);
    EXPECT_EQ(layer_->getLastCanMoveCount(), 8) << "none left";
}

TEST_F(GameLayerSessionTest, WarningShowsWithFiveMovesLeftAndGoesAboveFive) {
    GameManager::getInstance()->setItemNum(1001, 1);
    ASSERT_TRUE(openStarted(23, lineOfFourRows()));
    // Leaves 6 moves, just above the limit, so the swap below is what brings the warning up.
    layer_->updateLastCanMoveCount_Step(-(layer_->getLastCanMoveCount() - 6));
    EXPECT_EQ(layer_->getMovesWarning(), nullptr);
    drag({2, 1}, {2, 0});
    EXPECT_EQ(layer_->getLastCanMoveCount(), 5);
    ASSERT_NE(layer_->getMovesWarning(), nullptr);
    EXPECT_EQ(layer_->getMovesWarning()->getParent(), layer_);
    stepUntil([&] { return layer_->isBoardSettled(); }, 20.f);
    layer_->menuMenu_jiawubu_Callback(nullptr);
    EXPECT_EQ(layer_->getLastCanMoveCount(), 10);
    EXPECT_EQ(layer_->getMovesWarning(), nullptr);
    // 10 - 11 would be -1. Such a step is refused as a whole: the count stays at 10 and is not cut
    // to 0.
    layer_->updateLastCanMoveCount_Step(-11);
    EXPECT_EQ(layer_->getLastCanMoveCount(), 10) << "moves never go below 0";
}

// Nodes kept alive past their removal, to see whether the layer let go of them.
struct Held {
    engine::Node* node = nullptr;
    // Takes a reference of its own, which the destructor gives back. Null is accepted, and onLayer
    // then answers false.
    explicit Held(engine::Node* n) : node(n) {
        if (node) node->retain();
    }
    ~Held() {
        if (node) node->release();
    }
    // Reading the parent of a removed node is valid only because the reference keeps the node
    // alive.
    bool onLayer(const GameLayer* layer) const { return node && node->getParent() == layer; }
};

TEST_F(GameLayerSessionTest, LastMoveTakesTheWarningAndTheHintAwayWithTheLevel) {
    ASSERT_TRUE(openStarted(23, lineOfFourRows()));
    layer_->updateLastCanMoveCount_Step(-(layer_->getLastCanMoveCount() - 1));
    // With one move left the warning is already up; ten and a half seconds without a swap are
    // enough for the hint to appear too.
    step(10.5f);
    // Both nodes must be held before the last move, since the layer's getters return null once it
    // has let go of them.
    Held warning(layer_->getMovesWarning());
    Held hint(layer_->getHintSprite(0));
    ASSERT_TRUE(warning.onLayer(layer_));
    ASSERT_TRUE(hint.onLayer(layer_));

    drag({2, 1}, {2, 0});
    stepUntil([&] { return layer_->isGameOver(); }, 20.f);
    EXPECT_FALSE(warning.onLayer(layer_));
    EXPECT_FALSE(hint.onLayer(layer_));
    EXPECT_EQ(layer_->getMovesWarning(), nullptr);
    step(12.f);  // past the passed or failed picture: no hint comes back
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layer_->getHintSprite(i), nullptr) << i;
}

TEST_F(GameLayerSessionTest, ClockRunningOutTakesTheHintAwayWithTheLevel) {
    ASSERT_TRUE(openStarted(21, lineOfFourRows()));
    step(10.5f);
    Held hint(layer_->getHintSprite(0));
    ASSERT_TRUE(hint.onLayer(layer_));
    // About 50 of the 60 seconds remain here, plus the tick after zero, so the limit of 60 is
    // enough.
    stepUntil([&] { return layer_->isGameOver(); }, 60.f);
    EXPECT_FALSE(hint.onLayer(layer_));
    step(12.f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layer_->getHintSprite(i), nullptr) << i;
}

TEST_F(GameLayerSessionTest, ExtraMovesBoosterNeverUsedOnATimedLevel) {
    GameManager* gm = GameManager::getInstance();
    gm->setItemNum(1001, 2);
    ASSERT_TRUE(openStarted(21, lineOfFourRows()));
    int limit = layer_->getLastCanMoveCount();
    layer_->menuMenu_jiawubu_Callback(nullptr);
    // Neither the time nor the stock may change: a refused press must not cost an item.
    EXPECT_EQ(layer_->getLastCanMoveCount(), limit);
    EXPECT_EQ(gm->getItemNum(1001), 2);
}

TEST_F(GameLayerSessionTest, BrushTurnsATouchedPlainCandyIntoASpecialOfItsColour) {
    GameManager* gm = GameManager::getInstance();
    gm->setItemNum(1002, 1);
    gm->setItemNum(1003, 1);
    ASSERT_TRUE(openStarted(23, lineOfFourRows()));
    // Choosing a booster only selects it. The scissors are dropped for the brush without being
    // used, so their stock is still 1 at the end.
    layer_->menuMenu_jiandao_Callback(nullptr);
    EXPECT_EQ(layer_->getSelectedItem(), 1003);
    layer_->menuMenu_shuazi_Callback(nullptr);
    EXPECT_EQ(layer_->getSelectedItem(), 1002) << "the brush replaces the scissors";

    int plain = gid(6, 6);
    auto& touches = engine::Director::getInstance()->touchDispatcher();
    touches.dispatchBegan(0, centreOf({6, 6}));
    touches.dispatchEnded(0, centreOf({6, 6}));
    // Read without stepping a frame, because the brush changes the grid during the touch itself.
    int now = gid(6, 6);
    // getCandySingleGid maps a special back to the plain candy of its colour, so equality here
    // means that the colour was kept.
    EXPECT_EQ(layer_->getCandySingleGid(now), plain);
    EXPECT_NE(layer_->getCandyTileType(now), kCandyTileTypeNormal);
    EXPECT_NE(layer_->getCandyTileType(now), kCandyTileTypeAllBomb);
    EXPECT_EQ(layer_->getSelectedItem(), 0);
    EXPECT_EQ(gm->getItemNum(1002), 0);
    EXPECT_EQ(gm->getItemNum(1003), 1);
    EXPECT_EQ(layer_->getLastCanMoveCount(), 50) << "no move used";
}

TEST_F(GameLayerSessionTest, ScissorsIgnoreSpecialsAndCutAPlainCandyThenTheColumnFalls) {
    GameManager* gm = GameManager::getInstance();
    gm->setItemNum(1003, 2);
    auto rows = lineOfFourRows();
    // This is the still board's last row with a capital "E" at (4, 8), which makes that candy a
    // special of the same colour.
    rows[8] = "abcdEfabc";
    ASSERT_TRUE(openStarted(23, rows));
    layer_->menuMenu_jiandao_Callback(nullptr);
    auto& touches = engine::Director::getInstance()->touchDispatcher();
    touches.dispatchBegan(0, centreOf({4, 8}));
    EXPECT_EQ(layer_->getSelectedItem(), 1003) << "a special is not cut";
    EXPECT_TRUE(eventsOf(Kind::kCleared).empty());

    // The first touch was never ended, so the second one comes from another finger id.
    touches.dispatchBegan(1, centreOf({6, 6}));
    ASSERT_EQ(eventsOf(Kind::kCleared).size(), 1u);
    // The cell is emptied and scored within the touch; the fall and the refill need the frames
    // stepped below.
    EXPECT_EQ(gid(6, 6), kEmptyCellGid);
    EXPECT_EQ(layer_->getCurScore(), 60);
    EXPECT_EQ(gm->getItemNum(1003), 1);
    EXPECT_EQ(layer_->getSelectedItem(), 0);
    stepUntil([&] { return layer_->isBoardSettled(); }, 20.f);
    EXPECT_GT(gid(6, 6), 0);
    EXPECT_EQ(layer_->getLastCanMoveCount(), 50);
}

TEST_F(GameLayerSessionTest, PressingTheSelectedBoosterAgainPutsItAway) {
    GameManager::getInstance()->setItemNum(1002, 1);
    ASSERT_TRUE(openStarted(23, lineOfFourRows()));
    layer_->menuMenu_shuazi_Callback(nullptr);
    layer_->menuMenu_shuazi_Callback(nullptr);
    // Putting the booster away must leave the stock untouched, as nothing was used.
    EXPECT_EQ(layer_->getSelectedItem(), 0);
    EXPECT_EQ(GameManager::getInstance()->getItemNum(1002), 1);
}

TEST_F(GameLayerSessionTest, PreLevelBoostersPlaceTheirSpecialsAndAreUsedUp) {
    GameManager* gm = GameManager::getInstance();
    gm->setItemNum(1005, 2);
    gm->setItemNum(1006, 1);
    // open() is enough here, because the specials are placed while the scene is built. The
    // observer is passed in the options, so it already hears those events.
    ASSERT_TRUE(open(23, lineOfFourRows()));
    auto made = eventsOf(Kind::kMade);
    ASSERT_EQ(made.size(), 3u);
    // The two specials of item 1005 come first, each a line or a single bomb, and the colour bomb
    // of item 1006 follows. The grid must hold each id at the place its event names.
    for (int i = 0; i < 2; ++i) {
        tagCandyTileType kind = layer_->getCandyTileType(made[i].event.id);
        EXPECT_TRUE(kind == kCandyTileTypeXLine || kind == kCandyTileTypeYLine ||
                    kind == kCandyTileTypeSingleBomb);
        EXPECT_EQ(gid(made[i].event.x, made[i].event.y), made[i].event.id);
    }
    EXPECT_EQ(made[2].event.id, kColourBombGid);
    EXPECT_EQ(gm->getItemNum(1005), 0);
    EXPECT_EQ(gm->getItemNum(1006), 0);
}

// A damaged store's huge counts place one special per cell at most, with a warning,
// and the board starts.
TEST_F(GameLayerSessionTest, HugePreLevelCountsStopAtTheBoardsCells) {
    std::vector<std::string> warnings;
    engine::setLogSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
    // The counts are written straight to the settings store, bypassing setItemNum, under the keys
    // the item counts are read from.
    auto& store = engine::Director::getInstance()->settings();
    store.setIntegerForKey("levelId1005", INT32_MAX);
    store.setIntegerForKey("levelId1006", 500);
    GameLayer* layer = openStarted(23, lineOfFourRows());
    // The sink refers to the local list, so it is removed before the assertion below can leave the
    // function.
    engine::setLogSink(nullptr);
    ASSERT_TRUE(layer);
    // 9 x 9 = 81 is the total for both boosters together, so no cell is given two specials.
    EXPECT_EQ(eventsOf(Kind::kMade).size(), 81u) << "every cell, once";
    auto said = [&](const std::string& part) {
        return std::any_of(warnings.begin(), warnings.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(said("booster 1005")) << "the warning names the item";
    EXPECT_TRUE(said("count 500 of booster 1006"));
    // The whole count is used up, including the copies for which there was no cell.
    EXPECT_EQ(GameManager::getInstance()->getItemNum(1005), 0);
    EXPECT_EQ(GameManager::getInstance()->getItemNum(1006), 0);
}

TEST_F(GameLayerSessionTest, StarsLightAsTheScorePassesThem) {
    ASSERT_TRUE(openStarted(23, lineOfFourRows()));  // 24000 / 26000 / 28000
    // Effects before this index belong to opening the level and are left out of the counts below.
    size_t before = effectFiles().size();
    // The jump from 0 passes both 24000 and 26000, yet the star sound plays once. The next 60
    // points reach no star and stay silent; 2000 more make 28060, which passes 28000 and plays it
    // a second time.
    layer_->updateCurScore(26000);  // passes the first star in the same jump
    auto files = effectFiles();
    EXPECT_EQ(std::count(files.begin() + static_cast<long>(before), files.end(),
                         "sounds/huoquxingxing.mp3"),
              1);
    layer_->updateCurScore(60);
    files = effectFiles();
    EXPECT_EQ(std::count(files.begin() + static_cast<long>(before), files.end(),
                         "sounds/huoquxingxing.mp3"),
              1);
    layer_->updateCurScore(2000);
    files = effectFiles();
    EXPECT_EQ(std::count(files.begin() + static_cast<long>(before), files.end(),
                         "sounds/huoquxingxing.mp3"),
              2);
    EXPECT_FALSE(layer_->isGameOver()) << "reaching three stars does not end the level";
}

}  // namespace
}  // namespace temko::testing
