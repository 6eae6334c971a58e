/*
 * Shows a rectangle of a texture as one tinted quad. The create functions end in initWithTexture,
 * which refuses a null texture; the file variants first fetch theirs from the Director's texture
 * cache. setTextureRect is where the shown rectangle changes, and it makes the content size
 * follow. At draw time the rectangle picks the texture pixels and the content size sets the area
 * they cover, so a content size set separately stretches the picture.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/texture_cache.h"
#include "engine/core/clip_node.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"

namespace engine {

// initWithFile is overloaded, so the parameter types are spelled out to select the version that
// takes only a file.
Sprite* Sprite::create(const std::string& file) {
    return createObject<Sprite, const std::string&>(&Sprite::initWithFile, file);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createObject<Sprite, const std::string&, const Rect&>(&Sprite::initWithFile, file, rect);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    // bounds() needs a texture, so null goes on with an empty rectangle and initWithTexture logs
    // and refuses it.
    if (!texture) return createWithTexture(nullptr, Rect());
    return createWithTexture(texture, texture->bounds());
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return createObject<Sprite>(&Sprite::initWithTexture, texture, rect);
}

Sprite::~Sprite() = default;

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    // The cache logs a missing or broken picture once per file.
    Texture* texture = Director::getInstance()->textureCache().addImage(file);
    // Stops before bounds() is called through null.
    if (!texture) return false;
    return initWithTexture(texture, texture->bounds());
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture* texture = Director::getInstance()->textureCache().addImage(file);
    if (!texture) return false;
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) {
        engine::log("Sprite: no texture given");
        return false;
    }
    init();
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (texture == texture_.get()) return;
    texture_ = texture;
    setTextureRect(texture ? texture->bounds() : Rect());
}

bool Sprite::setTexture(const std::string& file) {
    Texture* texture = Director::getInstance()->textureCache().addImage(file);
    // The pointer overload accepts null and would clear the picture, so a failed load must return
    // before reaching it.
    if (!texture) return false;
    setTexture(texture);
    return true;
}

// The content size is compared as well: if it was changed since, setting the same rectangle again
// still restores it.
void Sprite::setTextureRect(const Rect& rect) {
    // A screen that sets the same picture part every frame (a digit, a counter) draws nothing.
    if (rect == rect_ && getContentSize() == rect.size) return;
    rect_ = rect;
    setContentSize(rect.size);
    markDirty();
}

void Sprite::setFlipX(bool flip) {
    if (flipX_ == flip) return;
    flipX_ = flip;
    markDirty();
}

void Sprite::setFlipY(bool flip) {
    if (flipY_ == flip) return;
    flipY_ = flip;
    markDirty();
}

void Sprite::setBlendMode(BlendMode mode) {
    if (blend_ == mode) return;
    blend_ = mode;
    markDirty();
}

// Each corner goes through the world transform by itself, so rotation and skew carry over to the
// quad. Unflipped, the corners run bottom-left, bottom-right, top-right, top-left. With flipX on a
// bar 100 wide, corner 0 lands at local x = 100 instead of 0; both flips together equal a half
// turn.
void Sprite::makeQuad(Quad& quad, const AffineTransform& world, const Rect& local,
                      float opacity) const {
    const Vec2 bl = world.apply({local.minX(), local.minY()});
    const Vec2 br = world.apply({local.maxX(), local.minY()});
    const Vec2 tr = world.apply({local.maxX(), local.maxY()});
    const Vec2 tl = world.apply({local.minX(), local.maxY()});
    // corners[i] is where the source rectangle's corner i lands; flipping swaps the targets.
    if (flipX_ && flipY_) {
        quad.corners[0] = tr, quad.corners[1] = tl, quad.corners[2] = bl, quad.corners[3] = br;
    } else if (flipX_) {
        quad.corners[0] = br, quad.corners[1] = bl, quad.corners[2] = tl, quad.corners[3] = tr;
    } else if (flipY_) {
        quad.corners[0] = tl, quad.corners[1] = tr, quad.corners[2] = br, quad.corners[3] = bl;
    } else {
        quad.corners[0] = bl, quad.corners[1] = br, quad.corners[2] = tr, quad.corners[3] = tl;
    }
    const Color3B c = getColor();
    // Adding 0.5 makes the cast round to nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255.
    // The clamp keeps the result within a byte.
    const float a = std::clamp(opacity, 0.f, 1.f) * 255.f + 0.5f;
    quad.color = {c.r, c.g, c.b, static_cast<uint8_t>(a)};
    quad.blend = blend_;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, float opacity) {
    if (!texture_ || opacity <= 0.f) return;
    const Size size = getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) return;
    Quad quad;
    quad.texture = texture_.get();
    quad.source = rect_;
    makeQuad(quad, world, Rect(0.f, 0.f, size.width, size.height), opacity);
    drawQuadInPlace(renderer, quad);
}

std::string Sprite::contentName(const Texture* texture) {
    if (!texture) return {};
    const std::string& path = texture->path();
    std::string root = Director::getInstance()->getResourceRoot();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // The character after the root must be a slash, so that with root "/res" the path "/res/a.png"
    // becomes "a.png" while "/resources/a.png" stays whole.
    if (!root.empty() && path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '/') {
        return path.substr(root.size() + 1);
    }
    return path;
}

std::string Sprite::describe() const { return contentName(texture_.get()); }

}  // namespace engine
