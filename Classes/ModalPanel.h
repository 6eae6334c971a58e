// The modal panel pattern, in one place so no panel repeats it.
//
// A panel class derives from PanelLayer and builds itself with `buildScene`, which
// wraps it in a fresh container node. The opener hands the container to
// `ModalPanel::open` with a PanelOpening that says, as data, how this panel comes in:
// the effect played (effect 1 unless told otherwise, or none), the motion (slide in
// then settle with a small jump; slide only; move by an offset; or placed with no
// motion), the durations, and which of the parent's widgets are switched off while
// it is open (its menu, tag 50; the map screen's world map, tag 60: its touch and its
// level-node menu, the map's child tag 1's child tag 50; or nothing). The container is
// added to the parent with z-order 10 and the panel's tag. What was really switched off
// is remembered on the container, so `ModalPanel::close` gives back exactly that, once:
// a second close finds no child with the tag and does nothing.
//
//   engine::Node* ShopLayer::scene(engine::Node* parent) {
//       return buildScene<ShopLayer>(parent, kTag);
//   }
//   // in the map screen's shop button:
//   ModalPanel::open(this, ShopLayer::scene(this),
//                    PanelOpening::dropIn(ShopLayer::kTag, {0, -(h / 2 - 300 * sy)})
//                        .blocking(kBlocksMenu | kBlocksWorldMap));
//
// docs/panel-openings.md lists every opening of the game as such a call.
#pragma once

#include <initializer_list>
#include <vector>

#include "MusicHelper.h"
#include "PanelLayer.h"  // the panels it opens and hands out
#include "engine/core/node.h"
#include "engine/core/types.h"

namespace temko {

// The parent's widgets a panel switches off while it is open (bits, combined with |).
enum PanelBlocks : unsigned {
    kBlocksNothing = 0,
    kBlocksMenu = 1,        // the parent's menu, tag 50
    kBlocksMapTouch = 2,    // the map screen's world map (tag 60): its touch
    kBlocksMapNodes = 4,    // the world map's level-node menu (child tag 1's child tag 50)
    kBlocksSecondMenu = 8,  // the parent's second menu, tag 51, when it has one
    kBlocksWorldMap = kBlocksMapTouch | kBlocksMapNodes,  // the whole world map
};

// How a panel's container comes to rest.
enum class PanelMotion {
    kSlideThenJump,  // start, move to the resting place, then a jump in place (height 10, once)
    kSlide,          // start, move to the resting place
    kMoveBy,         // start, move by the offset (the resting place is start + offset)
    kPlaced,         // set at the resting place at once
};

// Implemented by a world map whose touch is not a plain layer's touch switch.
class PanelBlockable {
  public:
    virtual ~PanelBlockable() = default;
    virtual void setBlockedByPanel(bool blocked) = 0;
    // Whether a panel holds the map now; a map that is already held is left to that panel.
    virtual bool isBlockedByPanel() const { return false; }
    // The last panel over the screen holding the map has closed.
    virtual void onPanelsClosed() {}
};

struct PanelOpening {
    // The effect value of an opening that plays nothing.
    static constexpr int kSilent = 0;
    static constexpr float kDefaultSeconds = 0.2f;

    PanelOpening() = default;
    // Slide from `start` to `resting`, then the settling jump; 0.2 s each.
    PanelOpening(int tag_, engine::Vec2 resting, engine::Vec2 start, unsigned blocks_ = kBlocksMenu)
        : tag(tag_), restingPosition(resting), startPosition(start), blocks(blocks_) {}

    // Named openings; each blocks the parent's menu and plays effect 1 until told otherwise.
    // Slide from `start` to `resting` in `seconds`, then the jump in place in `seconds`.
    static PanelOpening dropIn(int tag, engine::Vec2 resting, engine::Vec2 start = {},
                               float seconds = kDefaultSeconds);
    // Slide from `start` to `resting` in `seconds`, no jump.
    static PanelOpening slide(int tag, engine::Vec2 resting, engine::Vec2 start = {},
                              float seconds = kDefaultSeconds);
    // Move by `offset` from `start` in `seconds`.
    static PanelOpening moveBy(int tag, engine::Vec2 offset, float seconds = kDefaultSeconds,
                               engine::Vec2 start = {});
    // Set at `at`, no motion.
    static PanelOpening placed(int tag, engine::Vec2 at = {});

    // Chained changes, so an opening reads as one expression.
    PanelOpening& blocking(unsigned what) {
        blocks = what;
        return *this;
    }
    PanelOpening& withEffect(int id) {
        effect = id;
        return *this;
    }
    PanelOpening& silent() { return withEffect(kSilent); }
    PanelOpening& lasting(float move, float jump) {
        moveDuration = move;
        jumpDuration = jump;
        return *this;
    }
    // Added with no tag (the lottery over the map and the title screens).
    PanelOpening& untagged() {
        tag = engine::Node::kNoTag;
        return *this;
    }
    // Comes in place of the parent's panels with these tags (the side menu's help and
    // exit question): they are closed first, giving back what they held, so this
    // opening takes those widgets over and its own close gives them back.
    PanelOpening& replacing(std::initializer_list<int> tags) {
        replaces.assign(tags.begin(), tags.end());
        return *this;
    }

    // Where the container is when the motion has ended.
    engine::Vec2 endPosition() const {
        return motion == PanelMotion::kMoveBy ? startPosition + offset : restingPosition;
    }
    // Seconds from the opening until the container rests.
    float totalDuration() const;

    int tag = 0;                   // the panel's tag on the parent (engine::Node::kNoTag: none)
    engine::Vec2 restingPosition;  // where the container comes to rest (parent space)
    engine::Vec2 startPosition;    // where it starts, off-screen
    float moveDuration = kDefaultSeconds;  // seconds of the slide or move
    float jumpDuration = kDefaultSeconds;  // seconds of the settling jump (height 10, one jump)
    unsigned blocks = kBlocksMenu;  // what to switch off; kBlocksNothing when the source did not
    int effect = kEffectClick;      // the effect played on opening; kSilent for none
    PanelMotion motion = PanelMotion::kSlideThenJump;
    engine::Vec2 offset;        // the move of kMoveBy
    std::vector<int> replaces;  // tags of the parent's panels closed before this one opens
};

class ModalPanel {
  public:
    // The tag of a screen's or a panel's own menu of buttons (what kBlocksMenu switches off).
    static constexpr int kMenuTag = 50;
    static constexpr int kSecondMenuTag = 51;
    static constexpr int kWorldMapTag = 60;
    static constexpr int kWorldMapNodesTag = 1;
    static constexpr int kPanelZOrder = 10;
    static constexpr float kJumpHeight = 10.f;

    // Switches the parent's widgets off, plays the opening's effect, starts the motion
    // and adds `container` to `parent` at z-order 10 with the opening's tag. A null
    // container or parent is refused with a log line, and so is a second panel with a tag
    // the parent already has a panel under.
    static void open(engine::Node* parent, engine::Node* container, const PanelOpening& opening);
    // Gives the parent back what the opening switched off (unless `reenable` is false)
    // and removes the child with `tag`. False, doing nothing, when no such child exists.
    static bool close(engine::Node* parent, int tag, bool reenable = true);
    // The same for an opened container found by itself (panels added with no tag).
    // False, doing nothing, when it is not on a parent.
    static bool closeContainer(engine::Node* container, bool reenable = true);
    // Switches the given widgets of a parent on or off.
    static void setParentInput(engine::Node* parent, unsigned blocks, bool enabled);
    // What an opened container switched off on its parent (kBlocksNothing when not opened).
    static unsigned blockedBy(const engine::Node* container);

    // The panel a child of a screen holds: the child itself, or the panel inside a container.
    static PanelLayer* panelIn(engine::Node* child);
    // The panels open over `screen`, topmost first: later and higher children before
    // earlier and lower ones, and a panel opened over a panel before the panel under it.
    static std::vector<PanelLayer*> openPanels(engine::Node* screen);
};

}  // namespace temko
