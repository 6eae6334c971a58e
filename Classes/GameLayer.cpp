// Building a level's board: the level file, the candy grid, the geometry and the
// sprites of cells and candies.
#include "GameLayer.h"

#include <algorithm>

#include "BoardModel.h"
#include "ExitGameLayer.h"
#include "GameManager.h"
#include "Layout.h"
#include "LevelTables.h"
#include "MapLayer.h"
#include "MusicHelper.h"
#include "engine/core/clip_node.h"
#include "engine/core/director.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_batch_node.h"

namespace temko {

namespace {

// The tile size as a float, for the rectangles and spans computed below.
constexpr float kTile = static_cast<float>(kTileSize);

}  // namespace

engine::Scene* GameLayer::scene(int level) { return scene(level, Options{}); }

engine::Scene* GameLayer::scene(int level, const Options& options) {
    GameLayer* layer = create(level, options);
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->addChild(layer);
    return scene;
}

GameLayer* GameLayer::create(int level, const Options& options) {
    // A level file named in the options is used as it stands; otherwise the path is derived from
    // the level number. It is worked out before the checks so that their log lines can name it.
    std::string path = options.levelFile.empty()
                           ? engine::Director::getInstance()->fullPath(levelFilePath(level))
                           : options.levelFile;
    // This has to come first: the first gid, kind, limit and star scores below are all looked up
    // by level number.
    if (!level_tables::isKnownLevel(level)) {
        engine::logAt(engine::LogLevel::Error, "GameLayer: %s: level %d has no tables",
                      path.c_str(), level);
        return nullptr;
    }
    LevelFile file;
    std::string reason;
    if (!readLevelFile(path, level_tables::firstGid(level), &file, &reason)) {
        engine::logAt(engine::LogLevel::Error, "GameLayer: %s: %s", path.c_str(), reason.c_str());
        return nullptr;
    }
    // Built by hand because init needs the level, its file, the first gid and the options already
    // in place: it draws the score bars and generates the board from them.
    GameLayer* layer = new GameLayer();
    layer->touchState_ = kTouchIgnore;
    layer->level_ = level;
    layer->levelKind_ = level_tables::kind(level);
    layer->limitLeft_ = level_tables::limit(level);
    layer->firstGid_ = level_tables::firstGid(level);
    layer->stars_ = level_tables::starScores(level);
    layer->options_ = options;
    layer->observer_ = options.observer;
    layer->levelFile_ = file;
    if (!layer->init()) {
        // The layer has not been handed to the autorelease pool yet, so it is deleted directly
        // here; doing so after autorelease would free it twice.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameLayer::~GameLayer() = default;

bool GameLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    // Seeding must precede generateGameMapInfor, which draws random candies. Without this option
    // the generator goes on from its present state, so a caller who seeds it can get the same
    // board again.
    if (options_.seedFromClock) {
        director->random().seedFromTime(director->clock().now());
    }
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);

    engine::Vec2 frame = Layout::frameScale();
    // Stored before anything is built, since tile positions, sprite scales and the clip area use
    // both factors.
    scaleX_ = frame.x;
    scaleY_ = frame.y;

    buildBackground();
    buildScoreBar();
    buildBoosterBar();
    showTargetScore();
    showCurScore();
    showLastCanMoveCount();

    tileBatch_ = engine::SpriteBatchNode::create("map/dx.png");
    candyBatch_ = engine::SpriteBatchNode::create("map/candy.png");
    if (tileBatch_) addChild(tileBatch_, 0);
    if (candyBatch_) addChild(candyBatch_, 0);
    // At z 2 the clipped candies lie above the floor and ice sprites, which are added at z 1.
    boardPieces_ = engine::ClippingNode::create();
    if (boardPieces_) addChild(boardPieces_, 2);
    generateGameMapInfor();
    // The clip area is computed from geometry_, so it can only be set once the line above has
    // measured the board.
    if (boardPieces_) boardPieces_->setClipRect(boardArea());
    showGameMainArea();
    enterLevelForUMeng();

    if (MusicHelper::getInstance()->getIsPlayMusic()) {
        MusicHelper::getInstance()->playBackgroundMusic(3);
    }
    applyPreLevelBoosters();
    scheduleRefresh([this](float dt) { refreshItem(dt); }, kRefreshKey);
    createLevelStartTipSprite();
    return true;
}

int GameLayer::randomInt() {
    // Random candies draw from the director's generator, the one init may seed, and not from a
    // separate source.
    return static_cast<int>(engine::Director::getInstance()->random().lrand48());
}

// The remainder picks one of the plain colours: with a first gid of 1, remainder 0 gives gid 1 and
// remainder 2 gives gid 3.
int GameLayer::getRandomCandyGID() { return firstGid_ + randomInt() % kCandyColours; }

void GameLayer::generateGameMapInfor() {
    // The generator is passed in as a callback, so the starting grid uses the same random stream
    // as later candies.
    BoardState start = startingBoard(levelFile_, level_, firstGid_, [this] { return randomInt(); });
    mask_ = start.mask;
    candies_ = start.candies;
    ice_ = start.ice;
    setAllIceNumForLevel();
    // Measured from the candy grid, so candies_ must be filled first. Every tile position and the
    // clip area depend on the result.
    geometry_ = board::measureBoard(candies_);
}

void GameLayer::showGameMainArea() {
    // Floor, ice and candies go in separate passes. Floor and ice share z 1, so ice has to be
    // added later to lie on top. A mask value of 1 marks a cell that gets a floor and a candy; ice
    // depends on its own grid.
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
            if (mask_[x][y] == 1) createTitleSpriteByPosition(x, y);
        }
    }
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
            if (ice_[x][y] != 0) createIceSpriteByPosition(x, y);
        }
    }
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
            if (mask_[x][y] == 1) createCandySpriteByPosition(x, y);
        }
    }
}

void GameLayer::createTitleSpriteByPosition(int x, int y) {
    addFloorSprite(titleSprites_[x][y], x, y, 0.f);
}

void GameLayer::createIceSpriteByPosition(int x, int y) {
    // The ice value picks the tile in the sheet's single row: 1 starts at the left edge, 2 one
    // tile further right. The caller skips 0, which would give a negative offset.
    addFloorSprite(iceSprites_[x][y], x, y, static_cast<float>((ice_[x][y] - 1) * kTileSize));
}

// slot refers to the caller's array entry and is written only on success, so a failed load leaves
// it as it was.
void GameLayer::addFloorSprite(engine::Sprite*& slot, int x, int y, float sheetLeft) {
    engine::Sprite* sprite =
        engine::Sprite::create("map/dx.png", engine::Rect(sheetLeft, 0, kTile, kTile));
    if (!sprite) return;
    sprite->setPosition(getTilePoint(x, y));
    // getTilePoint gives the cell's lower-left corner, so the anchor is moved there from the
    // centre.
    sprite->setAnchorPoint({0.f, 0.f});
    sprite->setScale(scaleX_, scaleY_);
    addChild(sprite, 1);
    slot = sprite;
}

engine::Sprite* GameLayer::makeCandySprite(int x, int y) {
    // An empty cell gets its candy here, and the choice is written back to the grid so that the
    // board logic and the picture agree.
    if (candies_[x][y] == kEmptyCellGid) candies_[x][y] = getRandomCandyGID();
    int gid = candies_[x][y];
    engine::Sprite* sprite = nullptr;
    if (gid == kColourBombGid) {
        sprite = engine::Sprite::create("map/candy_bomb.png");
    } else {
        // The sheet has one column per colour, and each further row starts kCandyColours gids
        // later. An offset of kCandyColours + 1 is therefore column 1, row 1.
        int offset = gid - firstGid_;
        engine::Rect rect(static_cast<float>((offset % kCandyColours) * kTileSize),
                          static_cast<float>((offset / kCandyColours) * kTileSize), kTile, kTile);
        sprite = engine::Sprite::create("map/candy.png", rect);
    }
    // A missing picture must not leave a candy without its sprite: the board logic
    // treats a cell without a sprite as already cleared.
    if (!sprite) sprite = engine::Sprite::create();
    // The empty sprite above has already stood in for a missing picture; null here means that not
    // even that could be made.
    if (!sprite) return nullptr;
    sprite->setAnchorPoint({0.f, 0.f});
    sprite->setScale(scaleX_, scaleY_);
    return sprite;
}

void GameLayer::createCandySpriteByPosition(int x, int y) {
    // The old sprite goes first, so a cell cannot end up with two. If the new one fails, the slot
    // stays null.
    removeCandySprite(x, y);
    engine::Sprite* sprite = makeCandySprite(x, y);
    if (!sprite) return;
    sprite->setPosition(getTilePoint(x, y));
    piecesParent()->addChild(sprite, 2);
    candySprites_[x][y] = sprite;
}

void GameLayer::removeCandySprite(int x, int y) {
    if (candySprites_[x][y]) {
        candySprites_[x][y]->removeFromParentAndCleanup(true);
        // The parent may have held the last reference, so the pointer is cleared at once;
        // isBoardSettled and later removals test it.
        candySprites_[x][y] = nullptr;
    }
}

engine::Vec2 GameLayer::getTilePoint(int x, int y) const {
    board::Point p = board::tilePoint(geometry_, scaleX_, scaleY_, x, y);
    return {p.x, p.y};
}

TilePostion GameLayer::getTilePostion(engine::Vec2 point) const {
    // Uses the same geometry and scales as getTilePoint, so the point must be in the same scaled
    // coordinates.
    return board::tilePostion(geometry_, scaleX_, scaleY_, {point.x, point.y});
}

engine::Node* GameLayer::piecesParent() {
    // Without the clipping node the candies go straight onto this layer, unclipped but still
    // playable.
    if (boardPieces_) return boardPieces_;
    return this;
}

engine::Rect GameLayer::boardArea() const {
    // Origin and spans are in design units and each axis has its own scale: an originX of 15 at a
    // scale of 2 puts the left edge at 30.
    const float left = geometry_.originX * scaleX_;
    const float bottom = geometry_.originY * scaleY_;
    return engine::Rect(left, bottom, static_cast<float>(geometry_.columnSpan) * kTile * scaleX_,
                        static_cast<float>(geometry_.rowSpan) * kTile * scaleY_);
}

engine::Vec2 GameLayer::cellCentre(int x, int y) const {
    // The offset from corner to centre is in design units and is scaled per axis: 25 at a scale of
    // 2 is 50 points.
    return getTilePoint(x, y) + engine::Vec2(25.f * scaleX_, 25.f * scaleY_);
}

std::vector<TilePostion> GameLayer::findSameContinuousTileInX(TilePostion cell,
                                                              const BoardGrid& grid) const {
    return board::findSameContinuousTileInX(cell, grid).toVector();
}

std::vector<TilePostion> GameLayer::findSameContinuousTileInY(TilePostion cell,
                                                              const BoardGrid& grid) const {
    return board::findSameContinuousTileInY(cell, grid).toVector();
}

void GameLayer::notify(BoardEvent::Kind kind, int x, int y, int id) const {
    // The observer is optional; without one, events are dropped here and callers need no test.
    if (observer_) observer_(BoardEvent{kind, x, y, id});
}

bool GameLayer::isBoardSettled() const {
    // An idle board is not enough: a candy may still be running an action. Cells without a sprite
    // are passed over in the loop.
    if (!boardIdle()) return false;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            if (candySprites_[x][y] && candySprites_[x][y]->getNumberOfRunningActions() > 0) {
                return false;
            }
        }
    }
    return true;
}

void GameLayer::onBackKey() {
    // While a level is in play the key opens the question only on an idle board; during a move it
    // does nothing.
    if (!gameOver_) {
        // A level in play is only given up through the exit question, as from the side menu.
        if (boardIdle()) {
            // Progress is stored before the question opens.
            storeProgressForMenu();
            ExitGameLayer::openOver(this, level_);
        }
        return;
    }
    // Leaving a lost level costs a stamina unit; starting one costs nothing. The map is
    // built with the stamina before the charge.
    replaceRunning(MapLayer::scene(), "GameLayer", "map", [this] {
        GameManager* gm = GameManager::getInstance();
        // A level that reached its first star is not charged. The test for more than 0 keeps
        // stamina from going negative: 3 becomes 2, and 0 stays 0.
        if (gameOver_ && score_ < stars_[0] && gm->getActorCurrentSM() > 0) {
            gm->setActorCurrentSM(gm->getActorCurrentSM() - 1);
        }
    });
}

}  // namespace temko
