// The modal panel pattern, in one place so no panel repeats it.
//
// A panel class derives from PanelLayer and builds itself with `buildScene`, which
// wraps it in a fresh container node. The opener hands the container to
// `ModalPanel::open`, which switches off the parent's widgets (its menu, tag 50,
// and on the map screen the world map, tag 60: its touch and its level-node menu,
// the map's child tag 1's child tag 50), plays effect 1, slides the container in
// and adds it to the parent with z-order 10 and the panel's tag. What was switched
// off is remembered on the container, so `ModalPanel::close` gives back exactly
// that, once: a second close finds no child with the tag and does nothing.
//
//   engine::Node* ShopLayer::scene(engine::Node* parent, int from) {
//       return buildScene<ShopLayer>(parent, kTag, [&](ShopLayer& p) { p.from_ = from; });
//   }
//   // in the opener:
//   ModalPanel::open(this, ShopLayer::scene(this, 0), PanelOpening(ShopLayer::kTag, rest,
//   offScreen));
#pragma once

#include <functional>

#include "engine/core/node.h"
#include "engine/core/types.h"

namespace temko {

// The parent's widgets a panel switches off while it is open.
enum PanelBlocks : unsigned {
    kBlocksNothing = 0,
    kBlocksMenu = 1,      // the parent's menu, tag 50
    kBlocksWorldMap = 2,  // the map screen's world map, tag 60, and its level-node menu
};

// Implemented by a world map whose touch is not a plain layer's touch switch.
class PanelBlockable {
  public:
    virtual ~PanelBlockable() = default;
    virtual void setBlockedByPanel(bool blocked) = 0;
};

struct PanelOpening {
    PanelOpening() = default;
    PanelOpening(int tag_, engine::Vec2 resting, engine::Vec2 start, unsigned blocks_ = kBlocksMenu)
        : tag(tag_), restingPosition(resting), startPosition(start), blocks(blocks_) {}

    int tag = 0;                    // the panel's tag on the parent
    engine::Vec2 restingPosition;   // where the container comes to rest (parent space)
    engine::Vec2 startPosition;     // where it starts, off-screen
    float moveDuration = 0.2f;      // seconds of the slide in
    float jumpDuration = 0.2f;      // seconds of the settling jump (height 10, one jump)
    unsigned blocks = kBlocksMenu;  // what to switch off; kBlocksNothing when the source did not
};

class ModalPanel {
  public:
    static constexpr int kMenuTag = 50;
    static constexpr int kWorldMapTag = 60;
    static constexpr int kWorldMapNodesTag = 1;
    static constexpr int kPanelZOrder = 10;
    static constexpr float kJumpHeight = 10.f;

    // Switches the parent's widgets off, plays effect 1 and slides `container` in over
    // `parent`. A null container or parent is refused with a log line.
    static void open(engine::Node* parent, engine::Node* container, const PanelOpening& opening);
    // Gives the parent back what the opener switched off (unless `reenable` is false)
    // and removes the child with `tag`. False, doing nothing, when no such child exists.
    static bool close(engine::Node* parent, int tag, bool reenable = true);
    // Switches the given widgets of a parent on or off.
    static void setParentInput(engine::Node* parent, unsigned blocks, bool enabled);
};

// Base of every panel: remembers the parent it was opened over and its own tag,
// and closes itself through ModalPanel.
class PanelLayer : public engine::Layer {
  public:
    // Builds the container with a fresh panel P: `configure` stores the arguments,
    // then `setupViews` lays the panel out. A panel that fails to lay itself out is
    // left out, and the container comes back empty.
    template <class P>
    static engine::Node* buildScene(engine::Node* parent, int tag,
                                    const std::function<void(P&)>& configure = {}) {
        engine::Node* container = engine::Node::create();
        P* panel = engine::createObject<P>();
        if (!container || !panel) return container;
        panel->parent_ = parent;
        panel->tag_ = tag;
        if (configure) configure(*panel);
        if (static_cast<PanelLayer*>(panel)->setupViews()) container->addChild(panel);
        return container;
    }

    // The close button: effect 1, then closeCallBack.
    virtual void menuCloseCallback(engine::Ref* sender);
    // Gives the parent its widgets back (unless the panel was opened from a source that
    // switched nothing off) and removes the panel's container from the parent.
    virtual void closeCallBack();

    engine::Node* getPanelParent() const { return parent_; }
    int getPanelTag() const { return tag_; }

  protected:
    PanelLayer() = default;
    // Lays the panel out; false when it cannot be shown.
    virtual bool setupViews() = 0;
    // False for panels whose source switched nothing off (the quick-buy panels' source 1).
    virtual bool reenablesParentOnClose() const { return true; }

    engine::Node* parent_ = nullptr;  // outlives the panel; not retained
    int tag_ = 0;
};

}  // namespace temko
