// The layout kit: every screen and panel places its pictures, labels, buttons and
// digit numbers through it, in the 480 x 800 design frame.
//
// A design point (x, y) lands at (x * sx, y * sy) in the parent, where (sx, sy) is
// the visible size divided by (480, 800), and every widget is stretched by
// (sx, sy) on top of its own scale factors. Widgets are anchored at their centre
// unless the Place says otherwise.
//
//   Layout layout(this);
//   layout.require(layout.picture("images/gamebg.jpg", {.x = 240, .y = 400}));
//   auto* ok = layout.button("images/an_ok.png", "images/an_ok2.png", cb, {.x = 240, .y = 120});
//   layout.menu({ok}, 2);
//   if (!layout.ok("TipLayer")) return false;  // a required picture is missing (logged)
//
// A picture that cannot be loaded is logged once per file (by the texture cache) and
// its placement returns null, which the caller checks; `require` marks placements the
// screen cannot do without, and `ok()` says whether all of them succeeded.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "DesignFrame.h"
#include "ModalPanel.h"
#include "engine/core/node.h"
#include "engine/core/types.h"
#include "engine/ui/menu_item.h"

namespace engine {
class Label;
class Menu;
class Sprite;
}  // namespace engine

namespace temko {

class TemkoNumber;

// Where and how one widget sits in the design frame.
struct Place {
    float x = 0.f, y = 0.f;  // design position (480 x 800 frame, origin bottom-left)
    engine::Vec2 anchor{0.5f, 0.5f};
    float scaleX = 1.f, scaleY = 1.f;  // factors on top of the frame's scale
    int z = 0;
    int tag = -1;  // -1: no tag
};

class Layout {
  public:
    // Widgets are added to `parent`; the frame scale comes from the director's visible size.
    explicit Layout(engine::Node* parent);

    // (sx, sy) = visible size / (480, 800).
    static engine::Vec2 frameScale();
    float sx() const { return scale_.x; }
    float sy() const { return scale_.y; }
    engine::Node* parent() const { return parent_; }

    // A design point in the parent's points.
    engine::Vec2 at(float x, float y) const { return {x * scale_.x, y * scale_.y}; }
    // The visible area in the parent's points (the parent sits at the screen's origin).
    static engine::Vec2 visibleCentre();
    static float left();
    static float right();
    static float top();
    static float bottom();

    // Gives `node` the place's position, anchor, scale (times the frame's) and tag; not added.
    void apply(engine::Node* node, const Place& place) const;
    // The same, then adds `node` to the parent with the place's z-order. Null when `node` is
    // null or the layout has no parent.
    template <class T>
    T* add(T* node, const Place& place) {
        return addPlaced(node, place) ? node : nullptr;
    }

    // A picture added to the parent; null (logged once per file) when it fails to load.
    engine::Sprite* picture(const std::string& file, const Place& place);
    // A text label added to the parent, tinted `colour`; null after a log line without a font.
    engine::Label* label(const std::string& text, const std::string& font, float size,
                         const Place& place, engine::Color3B colour = {255, 255, 255});
    // Scales a label placed at the frame's scale down so its text is at most `width` design
    // points wide (a counter that must stay clear of the buttons beside it); a text that
    // fits keeps the frame's scale. Call it again after each change of the text.
    static void fitWidth(engine::Label* label, float width);
    // How wide a count may be inside its badge (images/djsl.png, 36 points).
    static constexpr float kBadgeTextWidth = 32.f;
    // A count shown on a badge: a label that shrinks to stay inside it.
    engine::Label* badgeCount(int count, float size, const Place& place);
    // Shows `count` on a badge's label, shrinking it to stay inside the badge.
    static void setBadgeCount(engine::Label* label, int count);
    // Labels showing how many of each of `items` the player holds, `labels[i]` for `items[i]`
    // (a label may be null): the label of `itemId`, null when it is not one of the items.
    static engine::Label* countLabel(std::span<const int> items,
                                     std::span<engine::Label* const> labels, int itemId);
    // Sets each of those labels to the stored count of its item (as badge counts).
    static void showCounts(std::span<const int> items, std::span<engine::Label* const> labels);
    // Buttons are not added to the parent; put them in a menu with menu().
    engine::MenuItemImage* button(const std::string& normal, const std::string& pressed,
                                  engine::MenuItem::Callback callback, const Place& place);
    // The same with a picture for the disabled state.
    engine::MenuItemImage* button(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, engine::MenuItem::Callback callback,
                                  const Place& place);
    // A toggle switching through `states` (unplaced items; nulls skipped), not added either.
    engine::MenuItemToggle* toggle(engine::MenuItem::Callback callback,
                                   const std::vector<engine::MenuItem*>& states,
                                   const Place& place);
    // A digit-picture number added to the parent. A right-aligned number is anchored at the
    // middle of its right edge (the place's anchor y is kept), so it grows to the left.
    TemkoNumber* number(const std::string& sheet, int glyphCount, float glyphWidth, int value,
                        const Place& place, bool alignRight = false, bool twoDigits = false);
    // The decimal digits of `value` (0-999, no leading zeros) cut from a strip of the ten
    // glyphs 0-9, each `glyph` pixels wide and `glyphHeight` high, side by side `pitch`
    // design units apart and centred on the place's x. The strip's batch node is added at
    // z 0 with tag 0 as the texture source. Empty (logged) when the strip cannot be loaded.
    std::vector<engine::Sprite*> digits(const std::string& sheet, int value, const Place& centre,
                                        float pitch = 30.f, float glyph = 32.f,
                                        float glyphHeight = 43.f);
    // A menu at the origin holding `items` (nulls skipped), added to the parent with z and tag.
    engine::Menu* menu(const std::vector<engine::MenuItem*>& items, int z = 0,
                       int tag = ModalPanel::kMenuTag);

    // Marks a placement the screen cannot do without: a null turns ok() false.
    template <class T>
    T* require(T* node) {
        if (!node) ok_ = false;
        return node;
    }
    // False once a required placement failed (or the layout has no parent).
    bool ok() const { return ok_; }
    // The same, logging "<who>: a picture is missing" when false.
    bool ok(const std::string& who) const;

  private:
    bool addPlaced(engine::Node* node, const Place& place);

    engine::Node* parent_;
    engine::Vec2 scale_;
    bool ok_;
};

}  // namespace temko
