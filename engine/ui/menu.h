// A layer of buttons. It asks for touches before ordinary layers (priority
// -128) and swallows the touches it claims: a finger that goes down on an
// enabled item presses it, moving shows the item under the finger pressed, and
// lifting on an item runs its call-back. A disabled or hidden menu, and a
// finger that misses every enabled item, claim nothing.
//
// A new menu sits at the centre of the screen; its items are positioned
// relative to its bottom-left corner (most screens put the menu at (0, 0)).
#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/ui/menu_item.h"

namespace engine {

class Menu : public Layer {
  public:
    // A menu holding the given items (nulls are skipped).
    template <class... Items>
    static Menu* create(Items*... items) {
        return createWithArray(std::vector<MenuItem*>{items...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    // Centres the menu, registers it for touches and adds the items in order.
    bool initWithArray(const std::vector<MenuItem*>& items);

    // A disabled menu claims no touches; a pressed item is released.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Stacks the items top to bottom around the menu's origin, `padding` points apart.
    void alignItemsVertically(float padding = 5.f);
    // Lines the items up left to right around the menu's origin, `padding` points apart.
    void alignItemsHorizontally(float padding = 5.f);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

    // The enabled, visible item under a world point (topmost first), or null.
    MenuItem* itemAt(Vec2 worldPoint) const;
    // The item pressed by the finger now, or null.
    MenuItem* getSelectedItem() const { return selected_; }
    const char* kind() const override { return "menu"; }
    std::string describe() const override { return enabled_ ? "enabled" : "disabled"; }

  protected:
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
    template <class T, class... Params, class... Args>
    friend T* createObject(bool (T::*init)(Params...), Args&&... args);
    Menu() = default;

  private:
    void unpress(MenuItem*& item);

    bool enabled_ = true;
    bool tracking_ = false;
    MenuItem* selected_ = nullptr;  // a child; cleared when it is removed
};

}  // namespace engine
