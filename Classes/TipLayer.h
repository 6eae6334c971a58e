// The notice over the board when the five-moves booster is pressed on a timed
// level: extra moves do nothing there. One button closes it and gives the board its
// menu back.
//
// Its pictures are laid out 380 design units below where they rest; the board moves
// the container up by as much (tag 940).
#pragma once

#include "PanelLayer.h"

namespace engine {
class MenuItem;
}

namespace temko {

class TipLayer : public PanelLayer {
  public:
    static constexpr int kTag = 940;
    static constexpr float kRiseHeight = 380.f;

    static engine::Node* scene(engine::Node* parent);

    engine::MenuItem* okItem() const { return okItem_; }

  protected:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
    friend class PanelLayer;
    TipLayer() = default;
    bool setupViews() override;

  private:
    engine::MenuItem* okItem_ = nullptr;
};

}  // namespace temko
