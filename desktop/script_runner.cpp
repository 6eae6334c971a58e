#include "desktop/script_runner.h"

#include "engine/platform/log.h"

namespace desktop {
namespace {

engine::Vec2 lerp(engine::Vec2 a, engine::Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Presses at the start, moves once after every frame of the drag, releases at the end (or,
// for a drag that ends in the background, sends the game away with the finger down).
// A drag of no frames still reports its one move, so the end point is always seen moving.
void drag(const ScriptCommand& c, ScriptTarget& target) {
    const int frames = framesFor(c.seconds);
    target.touchBegan(c.from);
    if (frames == 0) target.touchMoved(c.to);
    for (int k = 1; k <= frames; ++k) {
        target.stepFrame();
        // The last move lands exactly on the end point, whatever the float rounding.
        target.touchMoved(k == frames ? c.to : lerp(c.from, c.to, float(k) / float(frames)));
    }
    if (c.background) {
        target.enterBackground();
    } else {
        target.touchEnded(c.to);
    }
}

bool runOne(const ScriptCommand& c, ScriptTarget& target, std::ostream& out, std::string& error) {
    switch (c.kind) {
        case CommandKind::Tap:
            target.touchBegan(c.from);
            target.touchEnded(c.from);
            return true;
        case CommandKind::Drag:
            drag(c, target);
            return true;
        case CommandKind::Wait:
            for (int k = framesFor(c.seconds); k > 0; --k) target.stepFrame();
            return true;
        case CommandKind::Back:
            target.backKey();
            return true;
        case CommandKind::Background:
            target.enterBackground();
            return true;
        case CommandKind::Foreground:
            target.enterForeground();
            return true;
        case CommandKind::Clock:
            target.advanceClock(c.seconds);
            return true;
        case CommandKind::Shot:
            return target.saveShot(c.file, error);
        case CommandKind::Tree:
            out << target.tree() << '\n' << std::flush;
            return true;
        case CommandKind::Pay:
            return target.answerPurchase(c.ok, error);
    }
    return true;
}

}  // namespace

bool runScript(const std::vector<ScriptCommand>& commands, ScriptTarget& target, std::ostream& out,
               std::string& error) {
    for (std::size_t k = 0; k < commands.size(); ++k) {
        const ScriptCommand& c = commands[k];
        std::string reason;
        if (!runOne(c, target, out, reason)) {
            error = "line " + std::to_string(c.line) + ": " + reason;
            return false;
        }
        if (target.gameEnded()) {
            engine::log(
                "desktop: the game ended at script line %d; %zu remaining command(s) skipped",
                c.line, commands.size() - k - 1);
            return true;
        }
    }
    return true;
}

}  // namespace desktop
