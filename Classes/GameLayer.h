// The screen on which one level is played: the board of candies, the heads-up
// display around it and the whole state of the running level, from the start
// notice to the passed or failed picture.
//
// Everything runs on the main thread. Steps that follow an animation are chained
// as actions ending in a call-back; the busy state keeps touches and board buttons
// out while the board moves.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BoardRules.h"
#include "GameManager.h"
#include "LevelFile.h"
#include "ScreenLayer.h"
#include "TilePostion.h"
#include "engine/core/node.h"

namespace engine {
class ClippingNode;
class Label;
class Menu;
class ProgressBar;
class Sprite;
}  // namespace engine

namespace temko {

class GameManager;
class PaiDuiLayer;
class TemkoNumber;

class GameLayer : public ScreenLayer {
  public:
    // Something the board did, for tools that trace a game.
    struct BoardEvent {
        enum class Kind { kCleared, kMade };
        Kind kind;
        int x;
        int y;
        int id;  // the id the candy had (cleared) or now has (made)
    };
    using BoardObserver = std::function<void(const BoardEvent&)>;

    // How a level is built. The default is what the game does: the level's own file
    // and a random source seeded from the clock.
    struct Options {
        // A level file (file-system path) played with the level's tables instead of "map/N.tmx".
        std::string levelFile;
        // False keeps the random source as it is, so a seeded run is repeatable.
        bool seedFromClock = true;
        // Told of every candy cleared and every special made, from the pre-level boosters on.
        BoardObserver observer;
    };

    // Busy states.
    static constexpr int kIdle = 0;
    static constexpr int kSwapping = 2;
    static constexpr int kClearing = 3;
    static constexpr int kFalling = 4;
    static constexpr int kEnding = 5;  // the limit is used up; the level ends after a payment
    // Touch states: the rest of this touch is ignored, or a swap may start from its cell.
    static constexpr int kTouchIgnore = 1;
    static constexpr int kTouchMaySwap = 0;

    // A scene holding the board of a level, or null (after a log line naming the file
    // and the reason) when the level or its file cannot be played.
    static engine::Scene* scene(int level);
    static engine::Scene* scene(int level, const Options& options);
    // The layer alone, for callers that build their own scene; null as above.
    static GameLayer* create(int level, const Options& options);

    bool init() override;

    // --- board model ---
    void generateGameMapInfor();
    void showGameMainArea();
    void createTitleSpriteByPosition(int x, int y);
    void createIceSpriteByPosition(int x, int y);
    void createCandySpriteByPosition(int x, int y);
    bool checkIsEqual(int a, int b) const { return board::sameColour(a, b); }
    bool checkIsEqual(int a, int b, int c) const {
        return board::sameColour(a, b) && board::sameColour(a, c);
    }
    bool checkIsEqual(TilePostion a, TilePostion b, TilePostion c) const {
        return board::tilesAreEqual(mask_, candies_, a, b, c);
    }
    tagCandyTileType getCandyTileType(int gid) const {
        return board::candyTileType(gid, firstGid_);
    }
    int getCandySingleGid(int gid) const { return board::candySingleGid(gid, firstGid_); }
    int getCandyFirstGid() const { return firstGid_; }
    int getRandomCandyGID();
    engine::Vec2 getTilePoint(int x, int y) const;
    TilePostion getTilePostion(engine::Vec2 point) const;
    bool checkIsInMap(TilePostion cell) const { return board::isInMap(cell); }
    bool checkTileIsNotNull(TilePostion cell) const {
        return board::tileIsNotNull(mask_, candies_, cell);
    }

    // --- matching and clearing ---
    std::vector<TilePostion> findSameContinuousTileInX(TilePostion cell,
                                                       const BoardGrid& grid) const;
    std::vector<TilePostion> findSameContinuousTileInY(TilePostion cell,
                                                       const BoardGrid& grid) const;
    bool checkIsCanMove(TilePostion cell, const BoardGrid& grid) const {
        return board::checkIsCanMove(cell, grid);
    }
    void cleanCandyByIndex(int x, int y);
    void cleanOneSingle(int x, int y, tagCandyTileType effect);
    void cleanSingleTile(engine::Node* node, engine::Ref* holder);

    // --- swaps ---
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;
    void moveTileBefore(TilePostion a, TilePostion b);
    void moveTile(TilePostion a, TilePostion b);
    void moveObjectToPosition(engine::Node* node, engine::Ref* holder);
    void cleanTile(engine::Node* node, engine::Ref* holder);

    // --- gravity, refill, cascades ---
    void reorganizeAllTiles();
    void createCandySpriteGravityTo(int x, int y);
    void checkAllAndDoClean();
    void playEffectInGameAutoClean();
    void createGameAutoTipSprite();
    void cleanGameAutoTipSprite(engine::Node* sprite);

    // --- special candies ---
    void createSpecialTile(int x, int y, tagCandyTileType kind);
    void randomCreateSpecialTile(tagCandyTileType kind);
    void cleanSpecialTile_kCandyTileTypeXLine(TilePostion cell);
    void cleanSpecialTile_kCandyTileTypeYLine(TilePostion cell);
    void cleanSpecialTile_kCandyTileTypeSingleBomb(TilePostion cell);
    void cleanTileForSingleBomb_first(engine::Node* node, engine::Ref* holder);
    void cleanTileForSingleBomb_second(engine::Node* node, engine::Ref* holder);
    void cleanTileForAllBomb(engine::Node* node, int colour);

    // --- move search, hints, reshuffle ---
    // (a, b) = (2, 3), (3, 2), (4, 1) or (1, 4) names the window; pattern[c][r] = anchor + (c, r).
    std::vector<TilePostion> comparePattern(int a, int b, TilePostion pattern[][4]) const;
    std::vector<TilePostion> checkTileCanMove(TilePostion cell) const;
    std::vector<TilePostion> checkAllTileCanMove() const;
    void findFirstTileCanMoveAndDoEffect(float dt);
    void checkAllTileCanMoveAndDoEffect(float dt);
    void createCandyTips(TilePostion a, TilePostion b, TilePostion c);
    void cleanCandyTips();
    void cleanNoMoveTipAndDoEffect();

    // --- session ---
    void showTargetScore();
    void showCurScore();
    void showLastCanMoveCount();
    void updateCurScore(int points);
    void updateLastCanMoveCount_Step(int delta);
    void updateLastCanMoveCount_Timer(float dt);
    void checkGameOver();
    void createLevelStartTipSprite();
    void cleanLevelStartTipSprite(engine::Node* node, engine::Node* sprite);
    void startGame();
    void gameOver_PassOK();
    void gameOver_PassOK_After();
    void gameOver_PassError();
    void gameOver_PassError_After();
    void enterLevelForUMeng();
    void menuMenuCallback(engine::Ref* sender);
    // The outcome panels, dropped over the board (tags 600 and 700); the reward offer opens
    // them too when it closes.
    void openPassedPanel();
    void openFailedPanel();
    // After a continued level: the no-move check and the hint come back.
    void resumePlay();
    // The stars the running game's score earns (0 below the one-star score).
    int getEarnedStars() const;
    // The lottery after a win: the kind of draw the board opens for a game that earned
    // `earnedStars`, judged on the stored current and finished levels, or kNoLottery.
    static constexpr int kNoLottery = -1;
    static constexpr int kLotteryLastLevel = 59;
    static constexpr int kLotteryEveryWinFrom = 10;  // below this, once per level
    static int lotteryKindAfterWin(const GameManager& store, int earnedStars);
    // Drops the lottery in over the passed panel when the win earns one; the panel or null.
    PaiDuiLayer* openLotteryAfterWin();
    // Stores the score, the level and the ice cleared so far, as the in-level menu does.
    void storeProgressForMenu();
    // Closes the side menu, the help, the exit question, the +5 notice and a booster's
    // quick-buy panel (with a coin or diamond panel over it) when the level ends under them.
    void closeFrontEndPanels();
    // A purchase panel over this board is waiting for the host's payment answer.
    bool awaitingPaymentOverBoard() const;
    // The back key on the board: while the level is played, the exit question (on an idle
    // board); once it is over, back to the map (a lost level costs a stamina unit).
    void onBackKey() override;

    // --- boosters ---
    void menuMenu_jiawubu_Callback(engine::Ref* sender);
    void menuMenu_shuazi_Callback(engine::Ref* sender);
    void menuMenu_jiandao_Callback(engine::Ref* sender);
    void createItemSelectTip(int item, bool unused);
    void cleanItemSelectTip();
    void refreshItem(float dt);

    // --- state, for the panels that continue a level and for tools ---
    int getLevel() const { return level_; }
    int getLevelKind() const { return levelKind_; }
    int getLastCanMoveCount() const { return limitLeft_; }
    int getCurScore() const { return score_; }
    int getBusyState() const { return busy_; }
    void setBusyState(int busy) { busy_ = busy; }
    bool isGameOver() const { return gameOver_; }
    void setGameOver(bool over) { gameOver_ = over; }
    int getSelectedItem() const { return selectedItem_; }
    bool isStarted() const { return started_; }
    // Idle, with no cascade step or blast still to come and no candy still moving.
    bool isBoardSettled() const;
    const BoardGrid& getCellMask() const { return mask_; }
    const BoardGrid& getCandyGrid() const { return candies_; }
    engine::Sprite* getCandySprite(int x, int y) const { return candySprites_[x][y]; }
    const std::array<int, 3>& getStarScores() const { return stars_; }
    // Where the score bar's three stars stand, in points from the bar's left end: at their
    // scores' share of the bar, moved left where near scores would lay one star over the next.
    static std::array<float, 3> starMarks(const std::array<int, 3>& scores);
    const board::Geometry& getGeometry() const { return geometry_; }
    // The hint sprites currently shown (null when none).
    engine::Sprite* getHintSprite(int i) const { return hintSprites_[i]; }
    engine::Sprite* getNoMoveSprite() const { return noMoveSprite_; }
    // The few-moves-left warning effect while it shows, else null.
    engine::Node* getMovesWarning() const { return movesWarning_; }
    // The node that holds the board's moving pieces (candies, their falls, the clearers'
    // beams and the particles of clears), clipped to the used cells' rectangle so none of
    // them shows over the bars above and below the board.
    engine::ClippingNode* getBoardPieces() const { return boardPieces_; }

    ~GameLayer() override;

  private:
    GameLayer() = default;

    // Scheduling keys.
    static constexpr const char* kHintKey = "findFirstTileCanMoveAndDoEffect";
    static constexpr const char* kNoMoveKey = "checkAllTileCanMoveAndDoEffect";
    static constexpr const char* kTimerKey = "updateLastCanMoveCount_Timer";
    static constexpr const char* kGameOverKey = "checkGameOver";
    static constexpr float kPaymentRecheck = 0.25f;  // seconds between looks for the answer
    static constexpr const char* kRefreshKey = "refreshItem";

    // Helpers of the split source files.
    // Adds under the candies the cell's tile of the board sheet map/dx.png starting at x
    // `sheetLeft` (the floor, or an ice layer) and keeps it in `slot`; when the sheet
    // cannot be loaded nothing is added and `slot` is left as it was.
    void addFloorSprite(engine::Sprite*& slot, int x, int y, float sheetLeft);
    engine::Sprite* makeCandySprite(int x, int y);
    void removeCandySprite(int x, int y);
    void placeSpecial(int x, int y, int gid);
    void playCleanEffects(int x, int y, int gid, tagCandyTileType effect);
    // A row (kCandyTileTypeXLine) or column (kCandyTileTypeYLine) clearer at `cell` going
    // off: its sound, its beam and the clears along its line.
    void cleanLineClearer(TilePostion cell, tagCandyTileType kind);
    void crackIce(int x, int y);
    void notify(BoardEvent::Kind kind, int x, int y, int id) const;
    // `parent` null: the layer itself.
    void playParticle(const std::string& file, engine::Vec2 position, float scaleX, float scaleY,
                      float duration, int z, engine::Node* parent = nullptr);
    // Where the board's moving pieces go: the clipped node (the layer if it is missing).
    engine::Node* piecesParent();
    // The used cells' rectangle in the layer's space.
    engine::Rect boardArea() const;
    // Slides a notice picture down from the top edge to the centre, hops, waits `lastWait` and
    // calls `after`; returns the picture (a blank sprite when the file is missing), or null.
    engine::Sprite* runSlideInPicture(const std::string& file,
                                      std::function<void(engine::Node*)> after, float lastWait);
    void scheduleMoveChecks();
    // Drops an outcome panel's container in; with no panel in it, the map instead.
    void openOutcomePanel(engine::Node* container, int tag);
    void cancelMoveChecks();
    // The end of a level: no more move checks, no hint and no few-moves warning.
    void stopPlayHints();
    // Counts a cascade step that `checkAllAndDoClean` runs after `delay`.
    void runCascadeStepAfter(float delay);
    // A cascade step or a bomb's blast is still to come.
    bool cascadeUnderWay() const { return pendingCascadeSteps_ > 0 || pendingBombs_ > 0; }
    // Idle with nothing of a cascade still to come (candies may still be sliding).
    bool boardIdle() const { return busy_ == kIdle && !cascadeUnderWay(); }
    void applyBoosterAt(TilePostion cell);
    void buildBackground();
    void buildScoreBar();
    void buildBoosterBar();
    // Sets `stars` gold stars into the passed banner's sockets, the others stay empty.
    void addEarnedStars(engine::Sprite* banner, int stars);
    void setMenuEnabled(bool enabled);
    void applyPreLevelBoosters();
    void setAllIceNumForLevel();
    int randomInt();
    engine::Vec2 cellCentre(int x, int y) const;
    static engine::Vec2 visibleCentre();
    static engine::Vec2 visibleTopCentre();

    // Level and tables.
    int level_ = 1;
    int levelKind_ = 1;
    int limitLeft_ = 0;
    int firstGid_ = 29;
    std::array<int, 3> stars_{};
    Options options_;
    LevelFile levelFile_;

    // Board.
    BoardGrid mask_;
    BoardGrid candies_;
    BoardGrid ice_;
    engine::Sprite* titleSprites_[kBoardSize][kBoardSize] = {};
    engine::Sprite* candySprites_[kBoardSize][kBoardSize] = {};
    engine::Sprite* iceSprites_[kBoardSize][kBoardSize] = {};
    board::Geometry geometry_;

    // Play state.
    int score_ = 0;
    int busy_ = kIdle;
    bool gameOver_ = false;
    bool started_ = false;
    int touchState_ = kTouchIgnore;
    TilePostion touchStart_;
    // The finger a swap may start from, while it is down: one finger plays at a time.
    std::optional<int> touchFinger_;
    int selectedItem_ = 0;
    TilePostion allBombCell_;
    // Cascade steps already scheduled and bombs whose blasts are still to come: the
    // level is only judged once neither is left.
    int pendingCascadeSteps_ = 0;
    int pendingBombs_ = 0;
    bool starReached_[3] = {false, false, false};

    // Timing.
    float baseDuration_ = 0.22f;
    float fallDuration_ = 0.33f;
    float bounceDuration_ = 0.2f;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;

    // Nodes (children of the layer; the layer keeps them alive).
    engine::Sprite* itemMarker_ = nullptr;
    engine::Sprite* hintSprites_[3] = {nullptr, nullptr, nullptr};
    engine::Sprite* noMoveSprite_ = nullptr;
    engine::Sprite* passSprite_ = nullptr;
    engine::Sprite* failSprite_ = nullptr;
    engine::Node* movesWarning_ = nullptr;
    engine::Label* scoreLabel_ = nullptr;
    engine::Label* targetLabel_ = nullptr;
    engine::Node* limitDisplay_ = nullptr;
    engine::ProgressBar* progressBar_ = nullptr;
    engine::Sprite* starSprites_[3] = {nullptr, nullptr, nullptr};
    engine::Label* itemLabels_[3] = {nullptr, nullptr, nullptr};
    GameManager::ChangeWatch itemsWatch_;  // the counts the item labels show
    engine::Menu* menu_ = nullptr;
    engine::Node* tileBatch_ = nullptr;
    engine::Node* candyBatch_ = nullptr;
    engine::ClippingNode* boardPieces_ = nullptr;
    float shownProgress_ = 0.f;
    BoardObserver observer_;
};

}  // namespace temko
