/*
 * Creates the holders and manages the one reference they own. The cells are stored as plain
 * copies, while SpriteMoveToPostionPointer also takes a reference on its sprite in init() and
 * gives it back in its destructor.
 */
#include "TilePostionPointer.h"

#include "engine/core/node.h"

namespace temko {

TilePostionPointer* TilePostionPointer::create(TilePostion cell) {
    return engine::createObject<TilePostionPointer>(cell);
}

SpriteMoveToPostionPointer* SpriteMoveToPostionPointer::create(engine::Node* sprite,
                                                               TilePostion cell) {
    return engine::createObject<SpriteMoveToPostionPointer>(sprite, cell);
}

bool SpriteMoveToPostionPointer::init(engine::Node* sprite, TilePostion cell) {
    // The sprite may leave the board before the call-back runs; keep it valid until then.
    sprite_ = sprite;
    if (sprite_) sprite_->retain();
    cell_ = cell;
    return true;
}

SpriteMoveToPostionPointer::~SpriteMoveToPostionPointer() {
    // Balances the retain() in init(); sprite_ is null when no sprite was given, and then there is
    // nothing to release.
    if (sprite_) sprite_->release();
}

MoveTilePostionPointer* MoveTilePostionPointer::create(TilePostion first, TilePostion second) {
    return engine::createObject<MoveTilePostionPointer>(first, second);
}

}  // namespace temko
