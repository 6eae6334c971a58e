/*
 * Draws the part of a sprite's picture that matches a percentage. The percentage, midpoint and
 * change rate are reduced by shownFraction to a rectangle in fractions of the bar, and draw
 * applies that rectangle to both the texture area and the local corners, so the picture is cropped
 * and not squeezed. The sprite is not added as a child; it only supplies the texture, size, tint,
 * opacity and blend mode.
 */
#include "engine/ui/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/clip_node.h"
#include "engine/platform/log.h"

namespace engine {

ProgressBar* ProgressBar::create(Sprite* sprite) {
    return createObject<ProgressBar>(&ProgressBar::initWithSprite, sprite);
}

bool ProgressBar::initWithSprite(Sprite* sprite) {
    if (!sprite) {
        engine::log("ProgressBar: no sprite given");
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressBar::setSprite(Sprite* sprite) {
    // Null is ignored, so a bar that has a sprite keeps it. The percentage carries over to a new
    // sprite.
    if (!sprite || sprite == sprite_.get()) return;
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
    markDirty();
}

void ProgressBar::setMidpoint(Vec2 midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
    markDirty();
}

void ProgressBar::setBarChangeRate(Vec2 rate) {
    rate_ = {std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f)};
    markDirty();
}

void ProgressBar::setPercentage(float percent) {
    // Clamping does not remove a NaN, so non-finite input is turned into 0 first; even positive
    // infinity gives an empty bar.
    percent = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) : 0.f;
    if (percent == percentage_) return;
    percentage_ = percent;
    markDirty();
}

// The result runs from 0 to 1 on each axis, with y going up. At 25% with rate (1, 0) and midpoint
// (0, 0.5), x spans -0.125 to 0.125 and is pushed to 0 to 0.25, while y covers 0 to 1: the left
// quarter is shown.
Rect ProgressBar::shownFraction() const {
    const float alpha = percentage_ / 100.f;
    // An axis that does not take part (rate 0) is always fully shown.
    const float halfX = ((1.f - rate_.x) + alpha * rate_.x) / 2.f;
    const float halfY = ((1.f - rate_.y) + alpha * rate_.y) / 2.f;
    auto span = [](float mid, float half, float& lo, float& hi) {
        lo = mid - half;
        hi = mid + half;
        // Growth that would leave the bar is pushed back inside from that edge.
        if (lo < 0.f) hi -= lo, lo = 0.f;
        // The excess is taken from `lo` before `hi` is overwritten. Around midpoint 1, a span of
        // 0.875 to 1.125 becomes 0.75 to 1.
        if (hi > 1.f) lo -= hi - 1.f, hi = 1.f;
        lo = std::max(lo, 0.f);
    };
    float x0, x1, y0, y1;
    span(midpoint_.x, halfX, x0, x1);
    span(midpoint_.y, halfY, y0, y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& world, float opacity) {
    if (!sprite_ || !sprite_->getTexture() || opacity <= 0.f) return;
    const Rect f = shownFraction();
    if (f.size.width <= 0.f || f.size.height <= 0.f) return;
    const Size size = getContentSize();
    // The sprite may use only part of its texture, so fractions are scaled within this rectangle.
    // For one starting at y 10 with height 100, the bottom quarter begins at 10 + 0.75 * 100 = 85
    // and is 25 high.
    const Rect tex = sprite_->getTextureRect();
    Quad quad;
    quad.texture = sprite_->getTexture();
    // Texture rows run downwards, so the bar's bottom fraction is the rectangle's lower part.
    quad.source = Rect(tex.minX() + f.minX() * tex.size.width,
                       tex.minY() + (1.f - f.maxY()) * tex.size.height,
                       f.size.width * tex.size.width, f.size.height * tex.size.height);
    const Rect local(f.minX() * size.width, f.minY() * size.height, f.size.width * size.width,
                     f.size.height * size.height);
    const Vec2 corners[4] = {{local.minX(), local.minY()},
                             {local.maxX(), local.minY()},
                             {local.maxX(), local.maxY()},
                             {local.minX(), local.maxY()}};
    for (int i = 0; i < 4; ++i) quad.corners[i] = world.apply(corners[i]);
    // The bar takes the tint of its sprite and its own cascaded opacity.
    const Color3B c = sprite_->getColor();
    // Adding 0.5 makes the cast below round to nearest: half opacity gives 127.5 + 0.5 = 128. The
    // clamp caps the sum at 255.5, which still fits a byte once truncated.
    const float a = std::clamp(opacity * sprite_->getOpacity() / 255.f, 0.f, 1.f) * 255.f + 0.5f;
    quad.color = {c.r, c.g, c.b, static_cast<uint8_t>(a)};
    quad.blend = sprite_->getBlendMode();
    drawQuadInPlace(renderer, quad);
}

std::string ProgressBar::describe() const {
    char percent[32];
    std::snprintf(percent, sizeof percent, "%g%%", percentage_);
    std::string picture = sprite_ ? sprite_->describe() : std::string();
    return picture.empty() ? percent : picture + " " + percent;
}

}  // namespace engine
