/*
 * Draws an integer as a row of sprites cut from one strip of digit pictures. init() checks the
 * strip and stores its measurements before anything is drawn, because format() and layout() depend
 * on them. format() turns the value into text and layout() turns the text into sprites; setValue()
 * repeats the pair when the text changes.
 */
#include "TemkoNumber.h"

#include <cstdlib>

#include "engine/assets/texture_cache.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"

namespace temko {

namespace {
// Index of the eleventh glyph, so a strip needs a glyphCount of at least 11 to show a sign.
constexpr int kMinusGlyph = 10;
}  // namespace

TemkoNumber* TemkoNumber::create(const std::string& picture, int glyphCount, float glyphWidth,
                                 int value, float scaleX, float scaleY, bool alignRight,
                                 bool twoDigits) {
    return engine::createObject<TemkoNumber>(picture, glyphCount, glyphWidth, value, scaleX, scaleY,
                                             alignRight, twoDigits);
}

bool TemkoNumber::init(const std::string& picture, int glyphCount, float glyphWidth, int value,
                       float scaleX, float scaleY, bool alignRight, bool twoDigits) {
    if (!Node::init()) return false;
    engine::Texture* strip = engine::Director::getInstance()->textureCache().addImage(picture);
    if (!strip) {
        engine::log("Classes/TemkoNumber: %s cannot be read", picture.c_str());
        return false;
    }
    // All ten digits must be present. The half pixel absorbs fractional widths: ten glyphs of
    // 32.04 need 320.4 and pass on a 320 px strip, while 32.1 needs 321 and fails.
    if (glyphCount < 10 || glyphWidth <= 0.f || glyphCount * glyphWidth > strip->width() + 0.5f) {
        engine::log("Classes/TemkoNumber: %s is %d px wide, too narrow for %d glyphs of %g px",
                    picture.c_str(), strip->width(), glyphCount, glyphWidth);
        return false;
    }
    picture_ = picture;
    glyphCount_ = glyphCount;
    glyphWidth_ = glyphWidth;
    glyphHeight_ = static_cast<float>(strip->height());
    alignRight_ = alignRight;
    twoDigits_ = twoDigits;
    setScale(scaleX, scaleY);
    setAnchorPoint(alignRight ? engine::Vec2(1.f, 0.5f) : engine::Vec2(0.5f, 0.5f));
    value_ = value;
    text_ = format(value);
    layout();
    return true;
}

void TemkoNumber::setValue(int value) {
    value_ = value;
    std::string text = format(value);
    // value_ is already updated, so getValue() is right even when the picture stays the same, as
    // for 5 and -5 on a strip without a minus.
    if (text == text_) return;
    text_ = std::move(text);
    layout();
}

std::string TemkoNumber::format(int value) const {
    // Widened first because the magnitude of the lowest int does not fit in an int.
    long long magnitude = std::llabs(static_cast<long long>(value));
    std::string digits = std::to_string(magnitude);
    // Padding comes before the sign, so -7 becomes "-07".
    if (twoDigits_ && digits.size() < 2) digits.insert(0, "0");
    if (value < 0 && glyphCount_ > kMinusGlyph) digits.insert(0, "-");
    return digits;
}

void TemkoNumber::layout() {
    removeAllChildren();
    for (std::size_t i = 0; i < text_.size(); ++i) {
        int glyph = text_[i] == '-' ? kMinusGlyph : text_[i] - '0';
        engine::Rect rect(static_cast<float>(glyph) * glyphWidth_, 0.f, glyphWidth_, glyphHeight_);
        engine::Sprite* sprite = engine::Sprite::create(picture_, rect);
        // Positions come from i, so a skipped character leaves a gap and the others stay in place.
        if (!sprite) continue;  // already logged by the sprite
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        sprite->setPosition((static_cast<float>(i) + 0.5f) * glyphWidth_, glyphHeight_ * 0.5f);
        addChild(sprite);
    }
    setContentSize(engine::Size(static_cast<float>(text_.size()) * glyphWidth_, glyphHeight_));
}

}  // namespace temko
