// The panels' base class. How panels are opened and closed is told in ModalPanel.h.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/ui/menu.h"

namespace temko {

struct PanelOpening;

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
    // The device's back key while this panel is the topmost one: does what the panel's
    // close or cancel control does, as if tapped (menuCloseCallback here), and returns
    // true. A panel with no such control overrides this to return false, and the key
    // goes on to the panel under it, then to the screen.
    virtual bool onBackKey();

    engine::Node* getPanelParent() const { return parent_; }
    int getPanelTag() const { return tag_; }

    // A menu under the panel that would take taps meant for the panel (the passed panel's
    // buttons under the lottery, the failed panel's under its quick-buy panel): switched off
    // now if it is on, and on again when the panel leaves, however it leaves.
    void holdWhileOpen(engine::Menu* menu);
    void onExit() override;
    // Opens a panel over this one's parent as ModalPanel::open does (the coin or diamond
    // panel a purchase short of money brings, a booster's buy panel): this panel's own menu
    // (tag 50) waits while it is open, since it may hide this panel and a tap on its blank
    // parts would press the buttons under them.
    void openOverThis(engine::Node* container, const PanelOpening& opening);

  protected:
    PanelLayer() = default;
    // Lays the panel out; false when it cannot be shown.
    virtual bool setupViews() = 0;
    // False for panels whose source switched nothing off (the quick-buy panels' source 1).
    virtual bool reenablesParentOnClose() const { return true; }

    engine::Node* parent_ = nullptr;  // outlives the panel; not retained
    int tag_ = 0;

  private:
    std::vector<engine::RefPtr<engine::Menu>> held_;  // switched off by holdWhileOpen
};

}  // namespace temko
