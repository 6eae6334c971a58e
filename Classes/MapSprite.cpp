/*
 * Builds the world map as its tile pictures arrive, then moves the player token and lets a finger
 * scroll the result. init asks for the tiles, loadedImageCallBack counts them in, and the last one
 * runs loadedNextStep, which builds the level nodes, and then PlayRoleMove, which stands the token
 * or starts a chain of hops ending in finishWalk. x0_ and y0_ hold the settled scroll origin that
 * drags start from and hops aim for, while the layer's own position is what cull reads. A level
 * tap leads to the start panel, the gift-pack offer, a notice or the stamina panel.
 */
#include "MapSprite.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "GameManager.h"
#include "Layout.h"
#include "MapLayer.h"
#include "MapProgress.h"
#include "MusicHelper.h"
#include "StartGameLayer.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/action_composite.h"
#include "engine/core/action_instant.h"
#include "engine/core/action_interval.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/render/texture.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_batch_node.h"

namespace temko {
namespace {

constexpr const char* kSource = "Classes/MapSprite";
constexpr float kTileSize = 400.f;
constexpr int kTilesPerRow = 3;
constexpr float kStarsBelow = 30.f;
constexpr float kDigitWidth = 19.f;
constexpr float kDigitHeight = 32.f;
constexpr int kNodeZOrder = 2;
constexpr int kTokenZOrder = 3;
constexpr float kTokenAbove = 20.f;
constexpr unsigned kStartTipHops = 3;
constexpr float kHopHeight = 30.f;
// How far past the screen edge a level node still counts as on screen (design units).
constexpr float kNodeMargin = 60.f;
// The per-frame cull of a walk is scheduled under this key, so that finishWalk can stop it by
// name.
constexpr const char* kWalkCullKey = "walkCull";

// The button picture of a level: timed levels have their own.
const char* buttonPicture(int level) {
    static constexpr int kTimed[] = {2,  3,  4,  5,  6,  8,  11, 15, 19,
                                     21, 25, 29, 31, 35, 39, 41, 45, 49};
    return std::find(std::begin(kTimed), std::end(kTimed), level) != std::end(kTimed)
               ? "images/mapicon2.png"
               : "images/mapicon1.png";
}

// The digits of a level number and their offsets from the node's x (design units).
std::vector<std::pair<int, float>> numberDigits(int level) {
    // The digits sit 16 units apart and centred on the node: 42 puts the 4 at -8 and the 2 at +8,
    // while 100 puts its digits at -16, 0 and +16.
    if (level >= 100)
        return {{level / 100 % 10, -16.f}, {level / 10 % 10, 0.f}, {level % 10, 16.f}};
    if (level >= 10) return {{level / 10, -8.f}, {level % 10, 8.f}};
    return {{level, 0.f}};
}

}  // namespace

MapSprite* MapSprite::create(MapLayer* parent) { return engine::createObject<MapSprite>(parent); }

// The release here pairs with the retain in init, and only while loadedNextStep has not already
// done it. Once loaded_ is set, the map's child list owns the content layer, and another release
// would be one too many.
MapSprite::~MapSprite() {
    *alive_ = false;
    // Gone before the last tile arrived: the content layer was never handed to the map.
    if (content_ && !loaded_) content_->release();
}

bool MapSprite::init(MapLayer* parent) {
    if (!Layer::init() || !parent) return false;
    parent_ = parent;
    engine::Vec2 scale = Layout::frameScale();
    sx_ = scale.x;
    sy_ = scale.y;
    GameManager* gm = GameManager::getInstance();
    map_progress::Clamped finished = map_progress::finishedLevel(gm->getFinishedLevel());
    if (finished.changed) {
        engine::logAt(engine::LogLevel::Warning,
                      "%s: stored finishedLevel %d is outside 1-100; the map shows %d", kSource,
                      gm->getFinishedLevel(), finished.value);
    }
    map_progress::Clamped current = map_progress::currentLevel(gm->getCurLevel());
    if (current.changed) {
        engine::logAt(engine::LogLevel::Warning,
                      "%s: stored curLevel %d is outside 1-100; the map uses %d", kSource,
                      gm->getCurLevel(), current.value);
    }
    finished_ = finished.value;
    // One more than the highest level passed, so it reaches 101 when all 100 are passed. Code that
    // needs a real level has to cap it first, as PlayRoleMove does.
    openLimit_ = finished_ + 1;
    // The map opens centred on the level after the one last played: 7 played gives 8, and 100
    // stays at 100.
    focusLevel_ = std::min(current.value + 1, map_progress::kLevels);
    levelNodes_.resize(map_progress::kLevels);
    setTouchEnabled(true);

    content_ = engine::Layer::create();
    if (!content_) return false;
    content_->retain();  // held until the last tile is in, then owned by the map

    // These two belong to the map screen and not to the map, so they keep their place whatever the
    // map's scroll is, and have to be removed separately when the last tile is in.
    Layout screen(parent_);
    loadingPicture_ = screen.picture(
        "images/loading.jpg", {.x = kDesignWidth / 2, .y = kDesignHeight / 2, .z = kLoadingZOrder});
    loadingIcon_ =
        screen.picture("images/loadingicon.png",
                       {.x = kDesignWidth / 2, .y = kDesignHeight / 2 + 70.f, .z = kLoadingZOrder});
    if (loadingIcon_) {
        loadingIcon_->runAction(engine::RepeatForever::create(engine::FadeOut::create(1.f)));
    }

    engine::TextureCache& cache = engine::Director::getInstance()->textureCache();
    // The callbacks hold the flag weakly, so a pending picture does not keep it alive. Either a
    // cleared flag or one already gone means the map is no longer there, and `this` is not
    // touched.
    std::weak_ptr<bool> alive = alive_;
    for (int n = 1; n <= kTileCount; ++n) {
        char file[32];
        std::snprintf(file, sizeof file, "images/map_%d.jpg", n);
        cache.addImageAsync(file, [this, alive](engine::Texture* texture) {
            if (auto flag = alive.lock(); flag && *flag) loadedImageCallBack(texture);
        });
    }
    return true;
}

void MapSprite::loadedImageCallBack(engine::Texture* texture) {
    // Calls beyond the last tile are dropped. Without this, loadedNextStep could run again,
    // building a second menu and releasing the content layer twice.
    if (tilesLoaded_ >= kTileCount) return;
    // The tile number is the count of arrivals, not something read from the picture, so correct
    // placement depends on the callbacks coming in the order init asked for them. A missing
    // picture is counted too: the others keep their places and the loading still ends.
    const int n = ++tilesLoaded_;
    if (texture) {
        // Rows run left to right from the bottom of the map. The fifth tile has column 4 % 3 = 1
        // and row 4 / 3 = 1, so its corner goes to (400 sx, 400 sy).
        const int column = (n - 1) % kTilesPerRow;
        const int row = (n - 1) / kTilesPerRow;
        if (engine::Sprite* tile = engine::Sprite::createWithTexture(texture)) {
            tile->setAnchorPoint({0.f, 0.f});
            tile->setPosition(sx_ * kTileSize * column, sy_ * kTileSize * row);
            tile->setScale(sx_, sy_);
            content_->addChild(tile, 0);
            tiles_.push_back(tile);
        }
    } else {
        engine::logAt(engine::LogLevel::Warning, "%s: tile %d of the world map is missing", kSource,
                      n);
    }
    if (n < kTileCount) return;
    if (loadingIcon_) loadingIcon_->removeFromParentAndCleanup(true);
    if (loadingPicture_) loadingPicture_->removeFromParentAndCleanup(true);
    loadingIcon_ = loadingPicture_ = nullptr;
    // The order matters: PlayRoleMove adds a level node, which needs the menu and digit texture
    // made by loadedNextStep, and its walk needs the scroll origin set there.
    loadedNextStep();
    PlayRoleMove();
}

void MapSprite::loadedNextStep() {
    engine::Vec2 scale = Layout::frameScale();
    sx_ = scale.x;
    sy_ = scale.y;
    x0_ = y0_ = 0.f;
    if (engine::SpriteBatchNode* sheet = engine::SpriteBatchNode::create("images/font4.png")) {
        addChild(sheet, 0, kDigitSheetTag);
        digitSheet_ = sheet->getTexture();
    }
    levelMenu_ = engine::Menu::create();
    if (levelMenu_) {
        levelMenu_->setPosition(0.f, 0.f);
        levelMenu_->setAnchorPoint({0.f, 0.f});
    }
    // Builds the passed levels only. With 7 passed, openLimit_ is 8 and the loop makes 1 to 7; the
    // node of level 8 is left to PlayRoleMove, or to finishWalk once the token has arrived.
    for (int level = 1; level < openLimit_; ++level) addLevelNode(level);
    if (levelMenu_) content_->addChild(levelMenu_, 1, kLevelMenuTag);
    content_->setAnchorPoint({0.f, 0.f});
    content_->setPosition(0.f, 0.f);
    // The map must own the content layer before the reference taken in init is given up, or the
    // layer could be destroyed in between.
    addChild(content_, 1, kContentTag);
    content_->release();
    loaded_ = true;

    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    map_progress::Origin o = map_progress::originCentring(map_progress::nodeOf(focusLevel_), sx_,
                                                          sy_, visible.width, visible.height);
    x0_ = o.x;
    y0_ = o.y;
    placeMap(x0_, y0_);
}

void MapSprite::addLevelNode(int level) {
    if (level < 1 || level > map_progress::kLevels) return;
    LevelNode& node = levelNodes_[level - 1];
    // A level that already has its button is left alone, so PlayRoleMove can ask for level 100
    // again after loadedNextStep has built it.
    if (node.button) return;
    const MapPoint p = map_progress::nodeOf(level);
    const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
    if (levelMenu_) {
        auto* button = engine::MenuItemImage::create(
            buttonPicture(level), buttonPicture(level),
            [this](engine::Ref* sender) { menuStartGameCallback(sender); });
        if (button) {
            button->setAnchorPoint({0.5f, 0.5f});
            button->setPosition(x * sx_, y * sy_);
            button->setScale(sx_, sy_);
            // The tag carries the level number to menuStartGameCallback, which has no other way to
            // tell the buttons apart.
            button->setTag(level);
            levelMenu_->addChild(button);
            node.button = button;
        }
    }
    // The count becomes part of a file name, so it is kept to 0-3, from x0.png to x3.png.
    const int stars = std::clamp(GameManager::getInstance()->getLevelStar(level), 0, 3);
    if (engine::Sprite* sprite =
            engine::Sprite::create("images/x" + std::to_string(stars) + ".png")) {
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(x * sx_, (y - kStarsBelow) * sy_);
        sprite->setScale(sx_, sy_);
        // Stars and digits are children of the map itself, at a z above the content layer that
        // holds the buttons, so they draw over them. Both use the same coordinates because the
        // content layer stays at (0, 0).
        addChild(sprite, kNodeZOrder);
        node.stars = sprite;
    }
    if (!digitSheet_) return;
    for (auto [digit, offset] : numberDigits(level)) {
        // The sheet holds the digits side by side from 0, each 19 wide: digit 7 is cut out
        // starting at x 133.
        engine::Sprite* sprite = engine::Sprite::createWithTexture(
            digitSheet_, engine::Rect(kDigitWidth * digit, 0.f, kDigitWidth, kDigitHeight));
        if (!sprite) continue;
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition((x + offset) * sx_, y * sy_);
        sprite->setScale(sx_, sy_);
        addChild(sprite, kNodeZOrder);
        node.digits.push_back(sprite);
    }
}

engine::Node* MapSprite::levelButton(int level) const {
    if (level < 1 || level > static_cast<int>(levelNodes_.size())) return nullptr;
    return levelNodes_[level - 1].button;
}

engine::Vec2 MapSprite::tokenPoint(int level) const {
    const MapPoint p = map_progress::nodeOf(level);
    // The token is anchored at the middle of its bottom edge, so its foot stands 20 units above
    // the node's centre. Level 0 uses the start point (100, 172), which puts the foot at (100,
    // 192) before scaling.
    return {p.x * sx_, (p.y + kTokenAbove) * sy_};
}

void MapSprite::PlayRoleMove() {
    GameManager* gm = GameManager::getInstance();
    const int newest = std::min(openLimit_, map_progress::kLevels);
    if (!token_) {
        token_ = engine::Sprite::create("images/ext_role.png");
        if (token_) {
            token_->setAnchorPoint({0.5f, 0.f});
            token_->setScale(sx_, sy_);
            addChild(token_, kTokenZOrder);
        }
    }
    // No walk is due when all levels are passed or when the walk to the newest level has been
    // recorded by finishWalk before. The start tip appears only while there is still an unpassed
    // level to point at.
    if (openLimit_ > map_progress::kLevels || gm->getRoleIsFinished(newest)) {
        // Every open level has its button already; the token stands on the newest.
        addLevelNode(newest);
        tokenLevel_ = newest;
        if (token_) token_->setPosition(tokenPoint(tokenLevel_));
        if (openLimit_ <= map_progress::kLevels) addStartTip(newest);
        cull();
        return;
    }
    tokenLevel_ = finished_;
    if (token_) token_->setPosition(tokenPoint(tokenLevel_));
    // From here isWalking() is true, and onTouchBegan refuses touches until finishWalk sets the
    // target back to 0.
    walkTarget_ = newest;
    walkLevels_.clear();
    // In this branch newest is finished_ + 1, so the list holds one level: with 7 passed it is
    // just 8, reached from the node of 7.
    for (int level = finished_ + 1; level <= newest; ++level) walkLevels_.push_back(level);
    if (levelMenu_) levelMenu_->setEnabled(false);
    // A hop scrolls the map with an action that does not go through placeMap, so visibility has to
    // be refreshed every frame of the walk.
    schedule([this](float) { cull(); }, kWalkCullKey);
    hopTo(0);
}

// Each hop's closing callback starts the next one, and an index past the list ends the walk. After
// finishWalk has emptied the list, a late callback lands here too and does no harm, since
// finishWalk returns when no target is set.
void MapSprite::hopTo(std::size_t index) {
    if (index >= walkLevels_.size()) {
        finishWalk();
        return;
    }
    const int level = walkLevels_[index];
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    map_progress::Origin o = map_progress::originCentring(map_progress::nodeOf(level), sx_, sy_,
                                                          visible.width, visible.height);
    // The map scrolls only when the centred origin changes, over the same 0.35 seconds as the
    // jump. x0_ and y0_ take the destination at once, ahead of the layer's position.
    if (o.x != x0_ || o.y != y0_) {
        x0_ = o.x;
        y0_ = o.y;
        runAction(engine::MoveTo::create(kHopSeconds, engine::Vec2(x0_, y0_)));
    }
    auto next = [this, index, level] {
        tokenLevel_ = level;
        hopTo(index + 1);
    };
    // Without a token picture a delay of the same length takes the place of the jump, so the walk
    // still finishes and the level buttons come back on.
    if (!token_) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kHopSeconds),
                                           engine::CallFunc::create(next)));
        return;
    }
    token_->runAction(engine::Sequence::create(
        engine::JumpTo::create(kHopSeconds, tokenPoint(level), kHopHeight * sy_, 1),
        engine::CallFunc::create(next)));
}

void MapSprite::finishWalk() {
    const int level = walkTarget_;
    // Reached at the end of the last hop and from onExit in mid-walk. The target is cleared
    // straight away, so a second call does nothing.
    if (level <= 0) return;
    walkTarget_ = 0;
    walkLevels_.clear();
    unschedule(kWalkCullKey);
    if (token_) {
        // When the walk is cut short, this drops the rest of the jump and its callback before the
        // token is put on its final place.
        token_->stopAllActions();
        token_->setPosition(tokenPoint(level));
    }
    tokenLevel_ = level;
    // Records the walk as shown, so the next PlayRoleMove for this level stands the token on it at
    // once.
    GameManager::getInstance()->setRoleIsFinished(level);
    addLevelNode(level);
    // A panel that came during the walk found the level buttons off and does not hold them;
    // they come back when the last panel over the map has gone.
    if (!ModalPanel::openPanels(getParent()).empty()) {
        nodesOwed_ = true;
    } else if (levelMenu_) {
        levelMenu_->setEnabled(true);
    }
    addStartTip(level);
    cull();
}

void MapSprite::addStartTip(int level) {
    if (startTip_) return;
    engine::Sprite* tip = engine::Sprite::create("images/ext_map_start_tip.png");
    if (!tip) return;
    const MapPoint p = map_progress::nodeOf(level);
    // Above the token standing on the node, the hand pointing down at them.
    tip->setAnchorPoint({0.5f, 0.f});
    tip->setPosition(p.x * sx_, (p.y + kTokenAbove + 66.f) * sy_);
    tip->setScale(sx_, sy_);
    // A few hops to catch the eye, then it points still, so a map at rest draws nothing.
    tip->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::JumpBy::create(0.6f, engine::Vec2(0.f, 0.f), 8.f * sy_, 1),
                                 engine::DelayTime::create(0.6f)),
        kStartTipHops));
    addChild(tip, kTokenZOrder);
    startTip_ = tip;
}

void MapSprite::removeStartTip() {
    if (!startTip_) return;
    startTip_->removeFromParentAndCleanup(true);
    startTip_ = nullptr;
}

void MapSprite::menuStartGameCallback(engine::Ref* sender) {
    GameManager* gm = GameManager::getInstance();
    // The checks go from the offer that replaces any level, through whether the level can be
    // played, to stamina. A level that cannot be played therefore gives its notice even when no
    // stamina is left.
    if (gm->isOpenPresentGift()) {
        parent_->openPresentGift();
        return;
    }
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int level = node ? node->getTag() : -1;
    if (level == -1) return;
    if (!MapLayer::levelIsPlayable(level)) {
        parent_->showLevelNotice(level);
        return;
    }
    // Stamina is only looked at here, not spent.
    if (gm->getActorCurrentSM() > 0) {
        MusicHelper::getInstance()->playEffect(kEffectClick);
        runAction(engine::Sequence::create(engine::CallFuncN::create(
            [this, level](engine::Node* target) { cleanTstTipAndDoEffect(target, level); })));
        return;
    }
    parent_->openStaminaPanel(true);
}

void MapSprite::cleanTstTipAndDoEffect(engine::Node*, int level) {
    removeStartTip();
    // The panel starts at (0, 0) and comes to rest 680 units lower. It is silent because the tap
    // has already played the click.
    ModalPanel::open(
        parent_, StartGameLayer::scene(parent_, level),
        PanelOpening::dropIn(kStartPanelTag, {0.f, -680.f * sy_}, {0.f, 0.f}, panelDropSeconds_)
            .blocking(kBlocksMenu | kBlocksMapNodes)
            .silent());
}

// --- dragging ---

bool MapSprite::onTouchBegan(const engine::Touch& touch) {
    // A false answer leaves the touch unclaimed. While one finger drags, state_ is kGrabbed, so a
    // second finger is turned away here.
    if (state_ != kIdle || !loaded_ || blocked_ || isWalking()) return false;
    touchStart_ = touch.getLocation();
    touchId_ = touch.id;
    state_ = kGrabbed;
    return true;
}

// Only the finger that grabbed the map drags it; another finger's moves (the dispatcher still
// sends a finger it gave the map, after a panel let go of it) are not the drag's.
void MapSprite::onTouchMoved(const engine::Touch& touch) {
    if (touch.id != touchId_) return;
    if (!engine::assertLog(state_ == kGrabbed, kSource, "MapSprite - Unexpected state!")) return;
    engine::Vec2 d = touch.getLocation() - touchStart_;
    // The offset is measured from where the finger went down, and x0_ and y0_ keep the drag's
    // starting origin until it ends. From x0_ -100 with sx 1, a move of +150 is held at 0, and
    // coming back to +30 gives -70, with nothing lost to the clamp.
    placeMap(map_progress::clampX(x0_ + d.x, sx_), map_progress::clampY(y0_ + d.y, sy_));
}

void MapSprite::onTouchEnded(const engine::Touch& touch) {
    if (touch.id != touchId_) return;
    if (!engine::assertLog(state_ == kGrabbed, kSource, "MapSprite - Unexpected state!")) return;
    finishDrag(touch.getLocation());
}

void MapSprite::onTouchCancelled(const engine::Touch& touch) {
    if (touch.id == touchId_ && state_ == kGrabbed) finishDrag(touch.getLocation());
}

void MapSprite::finishDrag(engine::Vec2 location) {
    engine::Vec2 d = location - touchStart_;
    x0_ = map_progress::clampX(x0_ + d.x, sx_);
    y0_ = map_progress::clampY(y0_ + d.y, sy_);
    state_ = kIdle;
    // An empty id equals no finger, so later events of the same touch are ignored.
    touchId_.reset();
}

void MapSprite::placeMap(float x, float y) {
    // The position is set first because cull works out the visible window from it.
    setPosition(x, y);
    cull();
}

void MapSprite::setBlockedByPanel(bool blocked) {
    if (blocked && state_ == kGrabbed) {
        // A panel opened mid-drag: the map stays where the finger left it.
        x0_ = getPositionX();
        y0_ = getPositionY();
        state_ = kIdle;
        touchId_.reset();
    }
    blocked_ = blocked;
}

void MapSprite::onPanelsClosed() {
    if (!nodesOwed_) return;
    nodesOwed_ = false;
    if (levelMenu_) levelMenu_->setEnabled(true);
}

void MapSprite::onExit() {
    // Leaving mid-walk: the token has arrived by the time the player is back.
    if (isWalking()) finishWalk();
    if (state_ == kGrabbed) state_ = kIdle;
    Layer::onExit();
}

// --- drawing only what is on screen ---

void MapSprite::cull() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The negated position gives the part of the map on screen. At (-300, -1000) with 480 x 800
    // visible, it spans x 300-780 and y 1000-1800, which at scale 1 shows two columns and three
    // rows, 6 tiles.
    const float left = -getPositionX(), bottom = -getPositionY();
    const float right = left + visible.width, top = bottom + visible.height;
    for (engine::Sprite* tile : tiles_) {
        const float x = tile->getPositionX(), y = tile->getPositionY();
        tile->setVisible(x < right && x + kTileSize * sx_ > left && y < top &&
                         y + kTileSize * sy_ > bottom);
    }
    const float mx = kNodeMargin * sx_, my = kNodeMargin * sy_;
    for (LevelNode& node : levelNodes_) {
        // Levels not built yet have neither button nor stars and are skipped. One position decides
        // for the whole node, so its button, stars and digits appear and vanish together.
        engine::Node* anchor = node.button ? node.button : node.stars;
        if (!anchor) continue;
        const engine::Vec2 p = anchor->getPosition();
        // The position is the picture's centre, so the margin keeps a node drawn while only its
        // edge shows.
        const bool shown =
            p.x > left - mx && p.x < right + mx && p.y > bottom - my && p.y < top + my;
        if (node.button) node.button->setVisible(shown);
        if (node.stars) node.stars->setVisible(shown);
        for (engine::Node* digit : node.digits) digit->setVisible(shown);
    }
}

int MapSprite::visibleTileCount() const {
    return static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(),
                                          [](engine::Sprite* t) { return t->isVisible(); }));
}

}  // namespace temko
