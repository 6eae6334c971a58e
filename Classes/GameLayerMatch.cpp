// Lines and special candies: what clears when a line is found, its score and
// effects, the specials a long or crossing line leaves, and what each special
// clears when it goes off.
#include <algorithm>
#include <cstdio>

#include "GameLayer.h"
#include "GameManager.h"
#include "MusicHelper.h"
#include "TilePostionPointer.h"
#include "engine/assets/particle_system.h"
#include "engine/core/action.h"
#include "engine/core/action_composite.h"
#include "engine/core/action_interval.h"
#include "engine/ui/sprite.h"

namespace temko {

namespace {

// The pattern must hold exactly one %d, which n fills: "images/tile_score_%d.png" with 2 gives
// "images/tile_score_2.png". snprintf cuts a result longer than 95 characters instead of
// overrunning the buffer, so a longer path would come back shortened.
std::string numbered(const char* pattern, int n) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

// With calm effects on, a special goes off as a soft ring that swells and fades on its
// cell instead of a burst of sparks or a beam across the board.
bool calmEffects() { return GameManager::getInstance()->getReducedFlashing(); }

// Does nothing without a parent or when the picture cannot be created. The fade-in and the
// swelling run side by side, so the longer 0.45 s counts; with the 0.3 s fade-out the ring lives
// 0.75 s, then removes itself, and no caller has to keep a pointer to it.
void playCalmGlow(engine::Node* parent, engine::Vec2 centre, float scaleX, float scaleY) {
    engine::Sprite* ring = parent ? engine::Sprite::create("images/tiletips.png") : nullptr;
    if (!ring) return;
    ring->setPosition(centre);
    ring->setAnchorPoint({0.5f, 0.5f});
    ring->setScale(0.9f * scaleX, 0.9f * scaleY);
    ring->setOpacity(0);
    parent->addChild(ring, 3);
    ring->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(0.25f, 150),
                              engine::ScaleTo::create(0.45f, 1.25f * scaleX, 1.25f * scaleY)),
        engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
}

}  // namespace

// A file that cannot be loaded just shows nothing. The position is in the coordinates of the node
// that receives the effect: the given parent, or this layer when parent is null. The system
// removes itself when it finishes, so nobody stores it.
void GameLayer::playParticle(const std::string& file, engine::Vec2 position, float scaleX,
                             float scaleY, float duration, int z, engine::Node* parent) {
    engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
    if (!particles) return;
    particles->setPosition(position);
    particles->setScale(scaleX, scaleY);
    particles->setDuration(duration);
    particles->setAutoRemoveOnFinish(true);
    (parent ? parent : this)->addChild(particles, z);
}

// Callback form of cleanCandyByIndex. The cast is unchecked, so the holder has to be a
// TilePostionPointer.
void GameLayer::cleanSingleTile(engine::Node*, engine::Ref* holder) {
    auto* cell = static_cast<TilePostionPointer*>(holder);
    cleanCandyByIndex(cell->getTilePostion().x, cell->getTilePostion().y);
}

// The whole result is worked out before the first candy goes, so the clears below cannot change
// which cells and specials were found. Line clearers go off within this call; bombs only start
// their timed sequence here.
void GameLayer::cleanCandyByIndex(int x, int y) {
    // The model's rule decides what goes; the layer plays it cell by cell.
    const board::LineClear clear = board::linesThrough({x, y}, mask_, candies_, firstGid_);
    for (TilePostion c : clear.cleared) cleanOneSingle(c.x, c.y, kCandyTileTypeNormal);
    for (TilePostion c : clear.rowClearers) cleanSpecialTile_kCandyTileTypeXLine(c);
    for (TilePostion c : clear.columnClearers) cleanSpecialTile_kCandyTileTypeYLine(c);
    for (TilePostion c : clear.bombs) cleanSpecialTile_kCandyTileTypeSingleBomb(c);
    // Placed last: a line clearer set off above may sweep through (x, y) and would remove the new
    // special along with the rest.
    if (clear.made != 0) placeSpecial(x, y, clear.made);
}

void GameLayer::placeSpecial(int x, int y, int gid) {
    candies_[x][y] = gid;
    createCandySpriteByPosition(x, y);
    // A line searched from a colour bomb adds to 28 and may leave a plain candy.
    if (getCandyTileType(gid) != kCandyTileTypeNormal) notify(BoardEvent::Kind::kMade, x, y, gid);
}

// Clears made by lines and specials all come through here, one cell at a time. Off-map, empty and
// missing cells return early, so where two blasts overlap the second visit finds kEmptyCellGid and
// adds no points. Nothing here sets a special off; cleanCandyByIndex does that from its own lists.
void GameLayer::cleanOneSingle(int x, int y, tagCandyTileType effect) {
    if (!board::isInMap(x, y)) return;
    int gid = candies_[x][y];
    if (gid == kEmptyCellGid || gid == kNoCellGid) return;
    notify(BoardEvent::Kind::kCleared, x, y, gid);
    updateCurScore(kPointsPerCandy);
    playCleanEffects(x, y, gid, effect);
    removeCandySprite(x, y);
    candies_[x][y] = kEmptyCellGid;
    crackIce(x, y);
}

// The points picture and the stars play for each cleared candy, calm effects or not; only the
// burst that follows depends on the effect. The picture is a random one of four and does not
// reflect the points scored.
void GameLayer::playCleanEffects(int x, int y, int gid, tagCandyTileType effect) {
    engine::Vec2 top = getTilePoint(x, y) + engine::Vec2(25.f * scaleX_, 50.f * scaleY_);
    engine::Sprite* points =
        engine::Sprite::create(numbered("images/tile_score_%d.png", randomInt() % 4));
    if (points) {
        points->setPosition(top);
        points->setAnchorPoint({0.5f, 0.5f});
        points->setScale(scaleX_, scaleY_);
        addChild(points, 3);
        // Removed once faded, so a long level does not pile up invisible pictures.
        points->runAction(engine::Sequence::create(engine::FadeIn::create(0.3f),
                                                   engine::FadeOut::create(0.1f),
                                                   engine::RemoveSelf::create()));
    }
    playParticle("effects/huoquxingxing.plist", top, 0.5f * scaleX_, 0.5f * scaleY_, 0.1f, 3,
                 piecesParent());

    engine::Vec2 centre = cellCentre(x, y);
    // Offset of the candy's colour from the first gid, capped at 5 to choose the effect file. With
    // firstGid_ 1, a single gid of 3 gives 2 and an offset of 7 becomes 5.
    int colour = std::min(getCandySingleGid(gid) - firstGid_, 5);
    // Plain line clears keep their usual burst; only cells cleared by a special get the glow.
    if (effect != kCandyTileTypeNormal && calmEffects()) {
        playCalmGlow(piecesParent(), centre, scaleX_, scaleY_);
        return;
    }
    // Tested first, so a colour bomb shows the same burst whatever cleared it. The row and column
    // effects match no branch, because cleanLineClearer has already played one beam for the whole
    // line.
    if (gid == kColourBombGid) {
        playParticle("effects/candy_clean_normal_0.plist", centre, 0.8f * scaleX_, 0.8f * scaleY_,
                     0.2f, 3, piecesParent());
    } else if (effect == kCandyTileTypeNormal) {
        playParticle(numbered("effects/candy_clean_normal_%d.plist", colour), centre,
                     0.8f * scaleX_, 0.8f * scaleY_, 0.2f, 3, piecesParent());
    } else if (effect == kCandyTileTypeSingleBomb) {
        playParticle(numbered("effects/candy_clean_singlebomb_%d.plist", colour), centre,
                     0.5f * scaleX_, 0.5f * scaleY_, 0.05f, 3, piecesParent());
    } else if (effect == kCandyTileTypeAllBomb) {
        playParticle(numbered("effects/candy_clean_allbomb_%d.plist", colour), centre, scaleX_,
                     scaleY_, 0.2f, 3, piecesParent());
    }
}

// An unchanged value means there was nothing to crack, and the sprite stays. Otherwise the old
// sprite goes, its pointer is reset, and a new one is made only while some ice is left.
void GameLayer::crackIce(int x, int y) {
    int cracked = board::crackedIce(ice_[x][y]);
    if (cracked == ice_[x][y]) return;
    ice_[x][y] = cracked;
    if (iceSprites_[x][y]) iceSprites_[x][y]->removeFromParentAndCleanup(true);
    iceSprites_[x][y] = nullptr;
    if (ice_[x][y] != 0) createIceSpriteByPosition(x, y);
}

// Kinds other than the four specials are ignored. The new gid is derived from the candy now in the
// cell, so that candy should be a plain one; randomCreateSpecialTile checks this before calling.
void GameLayer::createSpecialTile(int x, int y, tagCandyTileType kind) {
    if (!board::isInMap(x, y)) return;
    if (kind != kCandyTileTypeXLine && kind != kCandyTileTypeYLine &&
        kind != kCandyTileTypeSingleBomb && kind != kCandyTileTypeAllBomb) {
        return;
    }
    placeSpecial(x, y, board::specialGid(candies_[x][y], kind));
}

// Also puts specials back after a re-roll, one call for each. If no cell holds a plain candy,
// nothing is placed.
void GameLayer::randomCreateSpecialTile(tagCandyTileType kind) {
    auto fits = [this](int x, int y) {
        return mask_[x][y] == 1 && board::isPlainCandy(candies_[x][y], firstGid_);
    };
    for (int i = 0; i < 10; ++i) {
        // The remainders bring both draws onto the board: with a board size of 9, 20 and 31 give x
        // 2 and y 4.
        int a = randomInt(), b = randomInt();
        if (fits(a % kBoardSize, b % kBoardSize)) {
            createSpecialTile(a % kBoardSize, b % kBoardSize, kind);
            return;
        }
    }
    // Ten misses are possible on a board with few plain candies, so a scan then takes the first
    // cell that fits.
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
            if (fits(x, y)) {
                createSpecialTile(x, y, kind);
                return;
            }
        }
    }
}

void GameLayer::cleanSpecialTile_kCandyTileTypeXLine(TilePostion cell) {
    cleanLineClearer(cell, kCandyTileTypeXLine);
}

void GameLayer::cleanSpecialTile_kCandyTileTypeYLine(TilePostion cell) {
    cleanLineClearer(cell, kCandyTileTypeYLine);
}

// Row and column clearers differ only in the beam file and the cell list. The kind is passed on as
// the effect, so with calm effects each cleared cell glows as well.
void GameLayer::cleanLineClearer(TilePostion cell, tagCandyTileType kind) {
    MusicHelper::getInstance()->playEffect(kEffectClearTile);
    if (!board::isInMap(cell)) return;
    const bool row = kind == kCandyTileTypeXLine;
    // The beam's colour is drawn either way, so calm effects leave the game's draws alone.
    const int beam = randomInt() % 6;
    if (calmEffects()) {
        playCalmGlow(piecesParent(), cellCentre(cell.x, cell.y), scaleX_, scaleY_);
    } else {
        playParticle(numbered(row ? "effects/candy_clean_xLine_%d.plist"
                                  : "effects/candy_clean_yLine_%d.plist",
                              beam),
                     cellCentre(cell.x, cell.y), scaleX_, scaleY_, 0.15f, 3, piecesParent());
    }
    // Collected in full before any cell is emptied, since the search reads the same candies_ that
    // the loop changes.
    const std::vector<TilePostion> line = row ? board::rowClearerCells(cell, mask_, candies_)
                                              : board::columnClearerCells(cell, mask_, candies_);
    for (TilePostion c : line) cleanOneSingle(c.x, c.y, kind);
}

// Two blasts with a fall between them. With baseDuration_ at 0.2 s, the first comes at 0.2 s, the
// refill at 0.6 s and the second at 1.0 s. pendingBombs_ stays raised until the second blast is
// done, so stopping this layer's actions earlier would leave it raised.
void GameLayer::cleanSpecialTile_kCandyTileTypeSingleBomb(TilePostion cell) {
    if (!board::isInMap(cell)) return;
    ++pendingBombs_;
    auto first = engine::CallFuncND::createWithObject(
        [this](engine::Node* n, engine::Ref* h) { cleanTileForSingleBomb_first(n, h); },
        TilePostionPointer::create(cell));
    // The second centre is fixed now from the bomb's own cell; it does not follow candies that
    // move in the meantime.
    auto second = engine::CallFuncND::createWithObject(
        [this](engine::Node* n, engine::Ref* h) {
            cleanTileForSingleBomb_second(n, h);
            --pendingBombs_;
        },
        TilePostionPointer::create(board::bombSecondBlastCentre(cell)));
    runAction(engine::Sequence::create(engine::DelayTime::create(baseDuration_), first,
                                       engine::DelayTime::create(baseDuration_ * 2),
                                       engine::CallFunc::create([this] { reorganizeAllTiles(); }),
                                       engine::DelayTime::create(baseDuration_ * 2), second));
}

void GameLayer::cleanTileForSingleBomb_first(engine::Node*, engine::Ref* holder) {
    MusicHelper::getInstance()->playEffect(kEffectClearTile);
    TilePostion bomb = static_cast<TilePostionPointer*>(holder)->getTilePostion();
    for (TilePostion c : board::bombFirstBlastCells(bomb, mask_, candies_)) {
        cleanOneSingle(c.x, c.y, kCandyTileTypeSingleBomb);
    }
}

// The cells are looked up when the blast fires, so it takes whatever reorganizeAllTiles has left
// in the block, not the candies that were there when the bomb was set off.
void GameLayer::cleanTileForSingleBomb_second(engine::Node*, engine::Ref* holder) {
    MusicHelper::getInstance()->playEffect(kEffectClearTile);
    TilePostion centre = static_cast<TilePostionPointer*>(holder)->getTilePostion();
    for (TilePostion c : board::blastBlockCells(centre, mask_, candies_)) {
        cleanOneSingle(c.x, c.y, kCandyTileTypeSingleBomb);
    }
}

// Only the colour comes as an argument; the bomb's cell is read from allBombCell_, which must be
// set before this callback runs.
void GameLayer::cleanTileForAllBomb(engine::Node*, int colour) {
    MusicHelper::getInstance()->playEffect(kEffectClearBomb);
    for (TilePostion c :
         board::colourBombTargets(colour, allBombCell_, mask_, candies_, firstGid_)) {
        cleanOneSingle(c.x, c.y, kCandyTileTypeAllBomb);
    }
}

}  // namespace temko
