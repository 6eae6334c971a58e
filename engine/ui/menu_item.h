// Buttons of a Menu. An item has a tag, an enabled flag and a call-back run
// with the item as sender when a tap ends on it. Image items show their normal,
// pressed or disabled picture; toggles switch between sub-items on each tap.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class Sprite;

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;

    // An item without pictures (give it a content size to make it touchable).
    static MenuItem* create(Callback callback = nullptr);
    // Centre anchor and the call-back; always true.
    bool initWithCallback(Callback callback);

    // A disabled item ignores taps (its menu claims nothing on it).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The finger went down on the item / left it or lifted.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // Runs the call-back (when enabled); the menu calls it when a tap ends on the item.
    virtual void activate();
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // The touchable rectangle in the item's own space (0, 0, content size).
    Rect touchRect() const;
    const char* kind() const override { return "menuitem"; }
    // "normal", "pressed" or "disabled".
    std::string describe() const override;
    // The state word of describe().
    const char* stateName() const;

  protected:
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
    template <class T, class... Params, class... Args>
    friend T* createObject(bool (T::*init)(Params...), Args&&... args);
    MenuItem() = default;

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemImage : public MenuItem {
  public:
    // Pictures by content file; `selected` and `disabled` may be empty (the normal picture
    // then stands in). Null (logged once per file) if a named picture cannot be read.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    // From sprites (or any nodes) the item adopts as its pictures.
    static MenuItemImage* createWithNodes(Node* normal, Node* selected, Node* disabled,
                                          Callback callback);

    // Adopts the pictures as children; false without a normal one.
    bool initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback);

    // Replace a picture (the help pages swap arrows); null clears the pressed / disabled one.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    // The same by content file; false (keeping the old picture) if it cannot be read.
    bool setNormalImage(const std::string& file);
    bool setSelectedImage(const std::string& file);
    bool setDisabledImage(const std::string& file);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    // "state picture", for example "pressed images/an_cd2.png".
    std::string describe() const override;
    // The picture shown now.
    Node* shownImage() const;

  protected:
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
    template <class T, class... Params, class... Args>
    friend T* createObject(bool (T::*init)(Params...), Args&&... args);
    MenuItemImage() = default;

  private:
    void replaceImage(Node*& slot, Node* image);
    void updateImages();

    // Children of the item; only the shown one is visible.
    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

class MenuItemToggle : public MenuItem {
  public:
    // Switches to the next sub-item on each tap, then runs the call-back.
    template <class... Items>
    static MenuItemToggle* create(Callback callback, Items*... items) {
        return createWithItems(std::move(callback), std::vector<MenuItem*>{items...});
    }
    static MenuItemToggle* createWithItems(Callback callback, const std::vector<MenuItem*>& items);

    // Keeps the non-null items (retained) and shows the first; false if none is left.
    bool initWithItems(Callback callback, const std::vector<MenuItem*>& items);

    // Appends another state to switch through.
    void addSubItem(MenuItem* item);
    // The shown sub-item (0-based); out-of-range indexes are ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const;
    const std::vector<MenuItem*>& getSubItems() const { return items_; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    void activate() override;
    // "state index picture" of the shown sub-item, for example "normal 1 images/2an_ye.png".
    std::string describe() const override;

  protected:
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
    template <class T, class... Params, class... Args>
    friend T* createObject(bool (T::*init)(Params...), Args&&... args);
    MenuItemToggle() = default;
    ~MenuItemToggle() override;

  private:
    std::vector<MenuItem*> items_;  // retained
    unsigned index_ = 0;
};

}  // namespace engine
