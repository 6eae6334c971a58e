/*
 * Holds one texture, which cannot become null once initWithTexture has succeeded, because
 * setTexture ignores null. describe() uses Sprite::contentName, so a batch and a sprite of the
 * same texture report the same name.
 */
#include "engine/ui/sprite_batch_node.h"

#include "engine/assets/texture_cache.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/ui/sprite.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned /*capacity*/) {
    // The cache logs a missing or broken picture once per file.
    Texture* texture = Director::getInstance()->textureCache().addImage(file);
    // Returning here keeps initWithTexture from logging a second message for the same missing
    // picture.
    if (!texture) return nullptr;
    return createWithTexture(texture);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture) {
    return createObject<SpriteBatchNode>(&SpriteBatchNode::initWithTexture, texture);
}

SpriteBatchNode::~SpriteBatchNode() = default;

bool SpriteBatchNode::initWithTexture(Texture* texture) {
    if (!texture) {
        engine::log("SpriteBatchNode: no texture given");
        return false;
    }
    texture_ = texture;
    return true;
}

void SpriteBatchNode::setTexture(Texture* texture) {
    if (texture) texture_ = texture;
}

std::string SpriteBatchNode::describe() const { return Sprite::contentName(texture_.get()); }

}  // namespace engine
