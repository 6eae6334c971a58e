/*
 * Runs a notice as one action sequence on its own sprite: move in, optional pause, hop, optional
 * pause, call-back. The sprite is not removed at the end, so taking it away is left to `done`.
 */
#include "PurchaseNotice.h"

#include "DesignFrame.h"
#include "Layout.h"
#include "engine/core/action_composite.h"
#include "engine/core/action_instant.h"
#include "engine/core/action_interval.h"
#include "engine/ui/sprite.h"

namespace temko {

NoticeMotion PurchaseNotice::refusal() {
    // In the 480 x 800 frame the picture goes from y 800 to 400 + 120 = 520, and `done` is due
    // after 0.4 + 0.2 + 0.4 + 0.2 = 1.2 s.
    return {.from = {kDesignWidth / 2, kDesignHeight},
            .to = {kDesignWidth / 2, kDesignHeight / 2 + 120.f},
            .move = 0.4f,
            .before = 0.2f,
            .jump = 0.4f,
            .after = 0.2f};
}

engine::Sprite* PurchaseNotice::show(engine::Node* parent, const std::string& picture,
                                     const NoticeMotion& motion,
                                     std::function<void(engine::Sprite*)> done) {
    Layout layout(parent);
    engine::Sprite* sprite =
        layout.picture(picture, {.x = motion.from.x, .y = motion.from.y, .z = 2});
    if (!sprite) return nullptr;
    // The target is converted by the same Layout that placed the sprite, because MoveTo does not
    // take design points.
    std::vector<engine::FiniteTimeAction*> steps{
        engine::MoveTo::create(motion.move, layout.at(motion.to.x, motion.to.y))};
    if (motion.before > 0.f) steps.push_back(engine::DelayTime::create(motion.before));
    steps.push_back(engine::JumpBy::create(motion.jump, engine::Vec2(0.f, 0.f), 10.f, 1));
    if (motion.after > 0.f) steps.push_back(engine::DelayTime::create(motion.after));
    steps.push_back(engine::CallFuncN::create([done = std::move(done)](engine::Node* node) {
        if (done) done(static_cast<engine::Sprite*>(node));
    }));
    sprite->runAction(engine::Sequence::createWithVector(steps));
    return sprite;
}

}  // namespace temko
