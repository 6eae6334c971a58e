// Small reference-counted holders that carry cells to the call-backs run at the
// end of board animations. The action that carries one keeps it alive until the
// call-back has run.
#pragma once

#include "TilePostion.h"
#include "engine/core/ref.h"

namespace engine {
class Node;
}

namespace temko {

// One cell.
class TilePostionPointer : public engine::Ref {
  public:
    static TilePostionPointer* create(TilePostion cell);
    bool init(TilePostion cell) {
        cell_ = cell;
        return true;
    }
    TilePostion getTilePostion() const { return cell_; }

  private:
    TilePostion cell_;
};

// A candy sprite and the cell it moves to.
class SpriteMoveToPostionPointer : public engine::Ref {
  public:
    static SpriteMoveToPostionPointer* create(engine::Node* sprite, TilePostion cell);
    bool init(engine::Node* sprite, TilePostion cell);
    ~SpriteMoveToPostionPointer() override;
    engine::Node* getSprite() const { return sprite_; }
    TilePostion getTilePostion() const { return cell_; }

  private:
    engine::Node* sprite_ = nullptr;  // retained
    TilePostion cell_;
};

// The two cells of a swap.
class MoveTilePostionPointer : public engine::Ref {
  public:
    static MoveTilePostionPointer* create(TilePostion first, TilePostion second);
    bool init(TilePostion first, TilePostion second) {
        first_ = first;
        second_ = second;
        return true;
    }
    TilePostion getFirst() const { return first_; }
    TilePostion getSecond() const { return second_; }

  private:
    TilePostion first_;
    TilePostion second_;
};

}  // namespace temko
