/*
 * Implements buttons as a base item holding the enabled and pressed flags and the call-back, with
 * two kinds built on it. The image item picks again which of its picture children is visible after
 * each state change. The toggle keeps a list of retained sub-items, has only the chosen one as a
 * child, and passes its own state changes on to it. Each override calls the base method, so the
 * flags stay in one place.
 */
#include "engine/ui/menu_item.h"

#include "engine/platform/log.h"
#include "engine/ui/sprite.h"

namespace engine {

// --- MenuItem ---

MenuItem* MenuItem::create(Callback callback) {
    return createObject<MenuItem>(&MenuItem::initWithCallback, std::move(callback));
}

bool MenuItem::initWithCallback(Callback callback) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    markDirty();
}

void MenuItem::selected() {
    if (selected_) return;
    selected_ = true;
    markDirty();
}

void MenuItem::unselected() {
    if (!selected_) return;
    selected_ = false;
    markDirty();
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may remove the item (closing its panel); keep it and the call-back alive.
    RefPtr<MenuItem> keep(this);
    // Running a copy also lets the call-back replace itself through setCallback without destroying
    // the function being executed.
    Callback callback = callback_;
    callback(this);
}

Rect MenuItem::touchRect() const {
    const Size size = getContentSize();
    return Rect(0.f, 0.f, size.width, size.height);
}

const char* MenuItem::stateName() const {
    // Disabled wins over pressed: setEnabled leaves selected_ alone, so both can hold at once.
    if (!enabled_) return "disabled";
    return selected_ ? "pressed" : "normal";
}

std::string MenuItem::describe() const { return stateName(); }

// --- MenuItemImage ---

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
    return create(normal, selected, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    // Each Sprite::create logs its own missing picture (once per file).
    Sprite* normalSprite = Sprite::create(normal);
    if (!normalSprite) return nullptr;
    // These stay null for an empty name, which shownImage treats as a reason to fall back to the
    // normal picture.
    Sprite* selectedSprite = nullptr;
    Sprite* disabledSprite = nullptr;
    if (!selected.empty() && !(selectedSprite = Sprite::create(selected))) return nullptr;
    if (!disabled.empty() && !(disabledSprite = Sprite::create(disabled))) return nullptr;
    return createWithNodes(normalSprite, selectedSprite, disabledSprite, std::move(callback));
}

MenuItemImage* MenuItemImage::createWithNodes(Node* normal, Node* selected, Node* disabled,
                                              Callback callback) {
    return createObject<MenuItemImage>(&MenuItemImage::initWithNodes, normal, selected, disabled,
                                       std::move(callback));
}

bool MenuItemImage::initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal) {
        engine::log("MenuItemImage: no normal picture");
        return false;
    }
    initWithCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// `slot` refers to one of the three picture members, so assigning it updates the item itself.
// Passing the node already in the slot must return early, or it would be removed with cleanup
// before being used again. The closing updateImages hides the new picture if its state is not the
// current one, and brings back the normal one when a slot is cleared.
void MenuItemImage::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // Pictures fill the item from its bottom-left corner.
        image->setAnchorPoint(Vec2(0.f, 0.f));
        image->setPosition(Vec2(0.f, 0.f));
        addChild(image);
    }
    updateImages();
}

void MenuItemImage::setNormalImage(Node* image) {
    if (!image) return;  // an item always has a normal picture
    replaceImage(normalImage_, image);
    // Only the normal picture sets the content size, and with it touchRect; a larger pressed
    // picture does not widen the touchable area.
    setContentSize(image->getContentSize());
}

void MenuItemImage::setSelectedImage(Node* image) { replaceImage(selectedImage_, image); }

void MenuItemImage::setDisabledImage(Node* image) { replaceImage(disabledImage_, image); }

bool MenuItemImage::setNormalImage(const std::string& file) {
    Sprite* sprite = Sprite::create(file);
    if (sprite) setNormalImage(sprite);
    return sprite != nullptr;
}

bool MenuItemImage::setSelectedImage(const std::string& file) {
    Sprite* sprite = Sprite::create(file);
    if (sprite) setSelectedImage(sprite);
    return sprite != nullptr;
}

bool MenuItemImage::setDisabledImage(const std::string& file) {
    Sprite* sprite = Sprite::create(file);
    if (sprite) setDisabledImage(sprite);
    return sprite != nullptr;
}

// The state is matched first and the picture second, so a disabled item without a disabled picture
// shows the normal one, even if it is still flagged as pressed.
Node* MenuItemImage::shownImage() const {
    if (!isEnabled() && disabledImage_) return disabledImage_;
    if (isEnabled() && isSelected() && selectedImage_) return selectedImage_;
    return normalImage_;
}

void MenuItemImage::updateImages() {
    Node* shown = shownImage();
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImages();
}

std::string MenuItemImage::describe() const {
    std::string state = stateName();
    Node* shown = shownImage();
    std::string picture = shown ? shown->describe() : std::string();
    return picture.empty() ? state : state + " " + picture;
}

// --- MenuItemToggle ---

MenuItemToggle* MenuItemToggle::createWithItems(Callback callback,
                                                const std::vector<MenuItem*>& items) {
    return createObject<MenuItemToggle>(&MenuItemToggle::initWithItems, std::move(callback), items);
}

MenuItemToggle::~MenuItemToggle() {
    // Balances the retain made for each entry in addSubItem.
    for (MenuItem* item : items_) item->release();
}

bool MenuItemToggle::initWithItems(Callback callback, const std::vector<MenuItem*>& items) {
    initWithCallback(std::move(callback));
    for (MenuItem* item : items) {
        // A sub-item whose picture failed to load is null; the toggle goes on without it.
        if (item) addSubItem(item);
    }
    if (items_.empty()) {
        engine::log("MenuItemToggle: no items");
        return false;
    }
    // index_ starts at 0, so setSelectedIndex(0) would return at once as unchanged and show
    // nothing. The largest unsigned value is out of range, which also makes getSelectedItem return
    // null, so no old child is removed.
    index_ = ~0u;
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    // Sub-items that are not shown are not children of the toggle, so this reference is what keeps
    // them alive while they wait.
    item->retain();
    items_.push_back(item);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return index_ < items_.size() ? items_[index_] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= items_.size() || index == index_) return;
    // Removed without cleanup, since the sub-item stays in items_ and may be shown again.
    if (MenuItem* old = getSelectedItem()) removeChild(old, false);
    index_ = index;
    MenuItem* item = items_[index];
    addChild(item);
    // The menu tests touches against the toggle and not its sub-items, so the toggle takes the
    // size of whatever it shows.
    const Size size = item->getContentSize();
    setContentSize(size);
    // The shown sub-item covers the toggle exactly.
    item->setPosition(item->getAnchorPointInPoints());
    // Brings in line a sub-item that was added after the toggle had been enabled or disabled.
    item->setEnabled(isEnabled());
    markDirty();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : items_) item->setEnabled(enabled);
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    // Only the shown sub-item is pressed. Menu releases the toggle before calling activate, so the
    // outgoing sub-item does not keep its pressed look.
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

// The enabled test comes first because the base class makes its own only after the switch. The
// index moves before the call-back runs, so the call-back reads the new state. With three
// sub-items, index 2 goes to (2 + 1) % 3 = 0; with a single one the index stays 0 and the
// call-back still runs.
void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    if (!items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

std::string MenuItemToggle::describe() const {
    std::string text = std::string(stateName()) + " " + std::to_string(index_);
    if (MenuItem* item = getSelectedItem()) {
        // The sub-item's own description starts with its state; keep only its picture.
        std::string inner = item->describe();
        // The space is kept as the separator: "normal a.png" adds " a.png", giving "normal 1
        // a.png". A description without a space is a bare state and adds nothing.
        std::size_t space = inner.find(' ');
        if (space != std::string::npos) text += inner.substr(space);
    }
    return text;
}

}  // namespace engine
