/*
 * Turns one finger's touch into presses and call-backs for the MenuItem children of a layer. A
 * claimed touch sets tracking_, and selected_ points at the child shown as pressed; moves shift
 * that press from item to item, and an end, a cancel or leaving the stage clears both. The align
 * methods only place the children, measuring them by their scaled content size.
 */
#include "engine/ui/menu.h"

#include "engine/core/director.h"

namespace engine {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createObject<Menu>(&Menu::initWithArray, items);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    setPosition(Vec2(visible.width / 2.f, visible.height / 2.f));
    setTouchPriority(TouchDispatcher::kMenuPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Rising z values draw later items over earlier ones, which also makes itemAt find them first
    // where two overlap.
    int z = 0;
    for (MenuItem* item : items) {
        if (item) addChild(item, z++);
    }
    return true;
}

void Menu::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // tracking_ stays set, so the finger remains claimed until it lifts; while the menu is
    // disabled its moves find no item and its lift runs nothing.
    if (!enabled) unpress(selected_);
    markDirty();
}

void Menu::unpress(MenuItem*& item) {
    if (item) item->unselected();
    item = nullptr;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const auto& children = getChildren();
    // Children are in drawing order: the last one drawn is on top and is asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->touchRect().contains(item->convertToNodeSpace(worldPoint))) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Touch& touch) {
    if (!enabled_ || !isVisible() || tracking_) return false;
    MenuItem* item = itemAt(touch.getLocation());
    if (!item) return false;
    tracking_ = true;
    selected_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(const Touch& touch) {
    if (!tracking_) return;
    MenuItem* item = enabled_ ? itemAt(touch.getLocation()) : nullptr;
    if (item == selected_) return;
    unpress(selected_);
    selected_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(const Touch& touch) {
    if (!tracking_) return;
    tracking_ = false;
    // Copied first because unpress nulls selected_. Releasing before activate also means the
    // call-back sees an item that is no longer pressed.
    MenuItem* item = selected_;
    unpress(selected_);
    // Lifting on an item that is still there and enabled runs it; the menu may go meanwhile.
    if (item && enabled_ && itemAt(touch.getLocation()) == item) {
        RefPtr<Menu> keep(this);
        item->activate();
    }
}

void Menu::onTouchCancelled(const Touch&) {
    tracking_ = false;
    unpress(selected_);
}

void Menu::onExit() {
    tracking_ = false;
    unpress(selected_);
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // selected_ is a plain pointer, so it is cleared while the child is still there to be
    // released.
    if (child && child == selected_) unpress(selected_);
    Layer::removeChild(child, cleanup);
}

void Menu::alignItemsVertically(float padding) {
    const auto& children = getChildren();
    // Starting at minus one padding cancels the gap added after the last item. Two items 40 high
    // with padding 5 give 85, so their centres land at 22.5 and -22.5.
    float height = -padding;
    for (Node* child : children)
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.f;
    for (Node* child : children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0.f, y - h / 2.f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    const auto& children = getChildren();
    float width = -padding;
    for (Node* child : children)
        width += child->getContentSize().width * child->getScaleX() + padding;
    // Positions are item centres, which suits the centre anchor items start with. Widths 30 and 50
    // with padding 10 total 90, so x starts at -45 and the centres are -30 and 20.
    float x = -width / 2.f;
    for (Node* child : children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2.f, 0.f));
        x += w + padding;
    }
}

}  // namespace engine
