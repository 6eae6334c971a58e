// The short notices of the purchase panels: a picture that drops in, settles with a
// small jump and is handed to a call-back when its time is up (the success tip
// "images/tst1.png", the refusals "images/coinError.png" and "images/itemError.png").
#pragma once

#include <functional>
#include <string>

#include "engine/core/types.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace temko {

struct NoticeMotion {
    engine::Vec2 from, to;  // design points (480 x 800 frame) in the parent
    float move = 0.2f;      // seconds of the drop
    float before = 0.f;     // seconds still before the jump
    float jump = 0.2f;      // seconds of the jump in place (height 10, once)
    float after = 0.f;      // seconds still after it
};

class PurchaseNotice {
  public:
    // The refusal of a purchase: down from the top edge to above the middle, 0.4 s each way.
    static NoticeMotion refusal();

    // Adds `picture` to `parent` at z 2 and runs the motion, then `done(sprite)`. Null,
    // after the texture cache's log line, when the picture cannot be loaded.
    static engine::Sprite* show(engine::Node* parent, const std::string& picture,
                                const NoticeMotion& motion,
                                std::function<void(engine::Sprite*)> done);
};

}  // namespace temko
