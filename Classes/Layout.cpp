/*
 * Places pictures, labels, buttons and numbers given in design units on a screen of another size.
 * The constructor takes the frame's scale once, and apply uses it for each node's position and
 * size. Pictures, labels and digits go straight into the parent, while buttons and toggles are
 * only placed and must be handed to menu to join the tree. ok_ gathers failures along the way, so
 * a caller can lay out everything first and ask ok once at the end.
 */
#include "Layout.h"

#include "GameManager.h"
#include "TemkoNumber.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/ui/label.h"
#include "engine/ui/menu.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_batch_node.h"

namespace temko {

// Without a parent, ok_ starts out false, so ok reports failure whatever is laid out afterwards.
// scale_ is not refreshed if the visible size changes later.
Layout::Layout(engine::Node* parent) : parent_(parent), scale_(frameScale()), ok_(parent) {
    if (!parent) engine::logAt(engine::LogLevel::Error, "Layout: no parent to lay out in");
}

bool Layout::ok(const std::string& who) const {
    if (!ok_) engine::logAt(engine::LogLevel::Error, "%s: a picture is missing", who.c_str());
    return ok_;
}

engine::Vec2 Layout::frameScale() {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The axes are scaled apart. A visible area twice the design width but equal in height gives
    // {2, 1}, and pictures stretch sideways.
    return {visible.width / kDesignWidth, visible.height / kDesignHeight};
}

// Works from the edges because the visible area need not start at 0: with left at 10 and a width
// of 100, right is 110 and the centre 60.
engine::Vec2 Layout::visibleCentre() { return {(left() + right()) / 2, (bottom() + top()) / 2}; }

float Layout::left() { return engine::Director::getInstance()->getVisibleOrigin().x; }

float Layout::right() { return left() + engine::Director::getInstance()->getVisibleSize().width; }

float Layout::bottom() { return engine::Director::getInstance()->getVisibleOrigin().y; }

float Layout::top() { return bottom() + engine::Director::getInstance()->getVisibleSize().height; }

void Layout::apply(engine::Node* node, const Place& place) const {
    if (!node) return;
    node->setAnchorPoint(place.anchor);
    node->setPosition(at(place.x, place.y));
    // The place's own scale multiplies the frame's: 0.5 on a frame scaled by 2 comes out as 1.
    node->setScale(place.scaleX * scale_.x, place.scaleY * scale_.y);
    // A place without a tag leaves the node's present tag alone.
    if (place.tag != engine::Node::kNoTag) node->setTag(place.tag);
}

bool Layout::addPlaced(engine::Node* node, const Place& place) {
    // False tells the caller that the node did not join the tree. Null is accepted so that a
    // failed create can be passed straight in.
    if (!node || !parent_) return false;
    apply(node, place);
    parent_->addChild(node, place.z);
    return true;
}

engine::Sprite* Layout::picture(const std::string& file, const Place& place) {
    return add(engine::Sprite::create(file), place);
}

engine::Label* Layout::label(const std::string& text, const std::string& font, float size,
                             const Place& place, engine::Color3B colour) {
    engine::Label* label = engine::Label::create(text, font, size);
    if (label) label->setColor(colour);
    return add(label, place);
}

void Layout::fitWidth(engine::Label* label, float width) {
    if (!label) return;
    const float textWidth = label->getContentSize().width;
    // Text is only ever shrunk. A text 40 wide in a width of 30 gets 0.75, and one 20 wide keeps
    // 1. Empty text takes the second branch, so there is no division by zero.
    const float factor = textWidth > width ? width / textWidth : 1.f;
    const engine::Vec2 frame = frameScale();
    // Sets the whole scale, frame included, so any scale the label's place carried is replaced.
    label->setScale(frame.x * factor, frame.y * factor);
}

engine::Label* Layout::badgeCount(int count, float size, const Place& place) {
    engine::Label* shown = label(std::to_string(count), "Arial", size, place);
    fitWidth(shown, kBadgeTextWidth);
    return shown;
}

void Layout::setBadgeCount(engine::Label* label, int count) {
    if (!label) return;
    label->setString(std::to_string(count));
    // Must follow setString, as the width depends on the new text. Going from 100 to 5 brings a
    // shrunken label back to full size.
    fitWidth(label, kBadgeTextWidth);
}

engine::Label* Layout::countLabel(std::span<const int> items,
                                  std::span<engine::Label* const> labels, int itemId) {
    // Items and labels are paired by index, and the shorter list sets the limit. The first match
    // wins.
    for (std::size_t i = 0; i < items.size() && i < labels.size(); ++i) {
        if (items[i] == itemId) return labels[i];
    }
    return nullptr;
}

void Layout::showCounts(std::span<const int> items, std::span<engine::Label* const> labels) {
    GameManager* gm = GameManager::getInstance();
    for (std::size_t i = 0; i < items.size() && i < labels.size(); ++i) {
        // A null label is skipped inside setBadgeCount, so gaps in the list are fine.
        setBadgeCount(labels[i], gm->getItemNum(items[i]));
    }
}

engine::MenuItemImage* Layout::button(const std::string& normal, const std::string& pressed,
                                      engine::MenuItem::Callback callback, const Place& place) {
    engine::MenuItemImage* item =
        engine::MenuItemImage::create(normal, pressed, std::move(callback));
    // The item has no parent yet; its position will count from the menu that takes it in.
    apply(item, place);
    return item;
}

engine::MenuItemImage* Layout::button(const std::string& normal, const std::string& pressed,
                                      const std::string& disabled,
                                      engine::MenuItem::Callback callback, const Place& place) {
    engine::MenuItemImage* item =
        engine::MenuItemImage::create(normal, pressed, disabled, std::move(callback));
    apply(item, place);
    return item;
}

engine::MenuItemToggle* Layout::toggle(engine::MenuItem::Callback callback,
                                       const std::vector<engine::MenuItem*>& states,
                                       const Place& place) {
    engine::MenuItemToggle* item =
        engine::MenuItemToggle::createWithItems(std::move(callback), states);
    apply(item, place);
    return item;
}

TemkoNumber* Layout::number(const std::string& sheet, int glyphCount, float glyphWidth, int value,
                            const Place& place, bool alignRight, bool twoDigits) {
    TemkoNumber* number =
        TemkoNumber::create(sheet, glyphCount, glyphWidth, value, 1.f, 1.f, alignRight, twoDigits);
    Place placed = place;
    // Anchors the right edge at place.x, so a longer number grows to the left. The caller's place
    // is left unchanged because a copy is altered.
    if (alignRight) placed.anchor.x = 1.f;
    return add(number, placed);
}

std::vector<engine::Sprite*> Layout::digits(const std::string& sheet, int value,
                                            const Place& centre, float pitch, float glyph,
                                            float glyphHeight) {
    std::vector<engine::Sprite*> out;
    // Only 0 to 999 can be shown. Other values return an empty list and add nothing to the parent.
    if (!parent_ || value < 0 || value > 999) return out;
    engine::SpriteBatchNode* strip = engine::SpriteBatchNode::create(sheet);
    if (!strip) return out;
    // The strip supplies the texture; the figures themselves are placed through add with the
    // centre's z.
    parent_->addChild(strip, 0, 0);
    std::vector<int> figures;
    if (value >= 100) figures.push_back(value / 100);
    // Tests the whole value, so an inner zero is kept: 305 gives 3, 0, 5, while 47 gives 4, 7.
    if (value >= 10) figures.push_back(value / 10 % 10);
    figures.push_back(value % 10);
    // Centres the row. Two figures with a pitch of 20 around 350 stand at 340 and 360. One figure
    // is always present, even for 0, so size() - 1 cannot wrap.
    const float first = centre.x - pitch * static_cast<float>(figures.size() - 1) / 2.f;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        Place place = centre;
        place.x = first + pitch * static_cast<float>(i);
        // Cuts the figure out of a sheet that holds 0 to 9 side by side: with a glyph 20 wide, a 7
        // starts at 140.
        engine::Sprite* sprite =
            add(engine::Sprite::createWithTexture(
                    strip->getTexture(), engine::Rect(glyph * figures[i], 0.f, glyph, glyphHeight)),
                place);
        if (sprite) out.push_back(sprite);
    }
    return out;
}

engine::Menu* Layout::menu(const std::vector<engine::MenuItem*>& items, int z, int tag) {
    if (!parent_) return nullptr;
    engine::Menu* menu = engine::Menu::createWithArray(items);
    if (!menu) return nullptr;
    // The items were placed in the parent's coordinates, so the menu must sit at its origin or
    // every button would shift.
    menu->setPosition(0.f, 0.f);
    parent_->addChild(menu, z, tag);
    return menu;
}

}  // namespace temko
