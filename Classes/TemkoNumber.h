// A number drawn with digit pictures, for counters and countdowns.
//
// The picture is a horizontal strip of `glyphCount` glyphs of equal width: glyph i
// is the rectangle (i * glyphWidth, 0, glyphWidth, strip height), glyphs 0-9 are the
// digits 0-9, and an 11th glyph, when the strip has one, is the minus sign (without
// it a negative value is shown without its sign).
//
// Layout: one sprite per character, side by side from the left, each centred in its
// glyphWidth-wide cell; the content size is characters * glyphWidth by the strip
// height (before the node's scale). The node is anchored at its centre, or at the
// middle of its right edge when `alignRight` is set, so a right-aligned counter
// grows to the left as digits are added. `twoDigits` shows at least two digits
// ("07"), for minutes and seconds of a countdown.
#pragma once

#include <string>

#include "engine/core/node.h"

namespace temko {

class TemkoNumber : public engine::Node {
  public:
    // Null (after a log line) when the picture cannot be read or the glyph layout does not fit it.
    static TemkoNumber* create(const std::string& picture, int glyphCount, float glyphWidth,
                               int value, float scaleX = 1.f, float scaleY = 1.f,
                               bool alignRight = false, bool twoDigits = false);

    bool init(const std::string& picture, int glyphCount, float glyphWidth, int value, float scaleX,
              float scaleY, bool alignRight, bool twoDigits);

    // Shows another value (the content size follows the number of characters).
    void setValue(int value);
    int getValue() const { return value_; }
    // The characters shown, e.g. "-12" or "07".
    const std::string& getText() const { return text_; }

    const char* kind() const override { return "number"; }
    std::string describe() const override { return text_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    TemkoNumber() = default;

  private:
    std::string format(int value) const;
    void layout();

    std::string picture_;
    int glyphCount_ = 10;
    float glyphWidth_ = 0.f;
    float glyphHeight_ = 0.f;
    bool alignRight_ = false;
    bool twoDigits_ = false;
    int value_ = 0;
    std::string text_;
};

}  // namespace temko
