#include "desktop/offscreen.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "desktop/frame_clock.h"
#include "desktop/game_input.h"
#include "desktop/launch.h"
#include "desktop/pay_relay.h"
#include "desktop/script_runner.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/director.h"
#include "engine/core/tree_dump.h"
#include "engine/render/offscreen_renderer.h"

namespace desktop {
namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "candy: %s\n", message.c_str());
    return 1;
}

// The game as a script sees it. Frames are not drawn as they run, only when a
// picture is asked for, so scripts run as fast as the logic allows.
class OffscreenSession : public ScriptTarget {
  public:
    OffscreenSession(engine::OffscreenRenderer& renderer, GameInput& input,
                     engine::ManualClock* clock)
        : renderer_(renderer), input_(input), time_(clock) {}

    void stepFrame() override {
        engine::Director* director = engine::Director::getInstance();
        director->step(static_cast<float>(FrameClock::kFrameSeconds));
        // Pictures asked for in the background are in by the end of the frame, so a script
        // replays the same way on a fast or a slow machine.
        director->textureCache().waitForAsyncLoads();
        time_.frame(FrameClock::kFrameSeconds);
        input_.frame();
    }
    void touchBegan(engine::Vec2 p) override { input_.touchBegan(toSurface(p)); }
    void touchMoved(engine::Vec2 p) override { input_.touchMoved(toSurface(p)); }
    void touchEnded(engine::Vec2 p) override { input_.touchEnded(toSurface(p)); }
    void backKey() override { input_.backKey(); }
    void enterBackground() override { input_.enterBackground(); }
    void enterForeground() override { input_.enterForeground(); }
    void advanceClock(double seconds) override;
    bool saveShot(const std::string& file, std::string& error) override;
    std::string tree() override;
    bool gameEnded() override { return engine::Director::getInstance()->isEnded(); }
    bool answerPurchase(bool ok, std::string& error) override {
        return desktop::answerPurchase(ok, error);
    }

  private:
    // Script points are in the 480x800 design frame; the surface may be another size.
    static engine::Vec2 toSurface(engine::Vec2 p) {
        engine::Size size = engine::Director::getInstance()->getVisibleSize();
        return {p.x * size.width / kSurfaceWidth, p.y * size.height / kSurfaceHeight};
    }

    engine::OffscreenRenderer& renderer_;
    GameInput& input_;
    FrameTimeKeeper time_;
};

void OffscreenSession::advanceClock(double seconds) {
    time_.frame(seconds);
    input_.clockMoved(seconds);
}

bool OffscreenSession::saveShot(const std::string& file, std::string& error) {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* stepping = director->getRenderer();
    director->setRenderer(&renderer_);
    director->drawScene();
    director->setRenderer(stepping);
    if (!renderer_.savePng(file)) {
        error = "cannot save the picture " + file;
        return false;
    }
    return true;
}

std::string OffscreenSession::tree() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? engine::dumpNodeTree(*scene) : "null";
}

// Reads the whole script; false after the error line. A script is a regular file or a named
// pipe: a pipe is a stream by design (a test or a tool can feed commands as it goes), so its
// reading waits for the writer. Folders and devices are refused.
bool readScript(const std::string& path, std::vector<ScriptCommand>& commands) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        fail("cannot read the script " + path);
        return false;
    }
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
        fail("the script " + path + " is not a file" +
             (S_ISDIR(info.st_mode) ? " but a folder" : ""));
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        fail("cannot read the script " + path);
        return false;
    }
    ScriptResult parsed = parseScript(in);
    if (in.bad()) {
        fail("cannot read the script " + path);
        return false;
    }
    if (!parsed.error.empty()) {
        fail(path + ": " + parsed.error);
        return false;
    }
    commands = std::move(parsed.commands);
    return true;
}

}  // namespace

int runOffscreen(const HostOptions& options, const SessionServices& services,
                 InputRecorder* recorder) {
    // However the run ends, the game and its services go before this returns, so the settings
    // store is closed (its journal folded back into the file) while the data folder is held.
    struct EndOfRun {
        ~EndOfRun() { engine::Director::resetInstance(); }
    } endOfRun;
    // A bad script is reported before the game spends any time starting.
    std::vector<ScriptCommand> commands;
    if (!options.script.empty() && !readScript(options.script, commands)) return 1;
    auto renderer = engine::OffscreenRenderer::create(engine::Size(kSurfaceWidth, kSurfaceHeight));
    if (!renderer) return fail("cannot create the offscreen frame");
    // Nodes give their textures back to the renderer, so the scene goes before it.
    EndOfRun sceneFirst;
    // The game starts with a real surface, as on a device; frames then run without
    // drawing until a picture is asked for.
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(renderer.get());
    std::string error;
    if (!launchGame(options, error)) return fail(error);
    director->setRenderer(nullptr);

    GameInput input(recorder);
    OffscreenSession session(*renderer, input, services.manualClock);
    if (!options.script.empty()) {
        if (!runScript(commands, session, std::cout, error))
            return fail(options.script + ": " + error);
        return 0;
    }
    for (int frame = 0; frame < options.frames && !session.gameEnded(); ++frame) {
        session.stepFrame();
    }
    if (!options.screenshot.empty() && !session.saveShot(options.screenshot, error)) {
        return fail(error);
    }
    return 0;
}

}  // namespace desktop
