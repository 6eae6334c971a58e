// The director: the one engine object the whole game reaches globally. It runs
// one scene at a time, steps the clock the host gives it, and owns the engine's
// services (scheduler, actions, touches, textures, settings, audio, analytics,
// notifications, wall clock, random source, resource paths).
//
// The host drives it: it calls `step(dt)` once per frame with the elapsed
// seconds. Tests call `step` with exact times and never sleep.
#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/types.h"

namespace engine {

class ActionManager;
class Analytics;
class AudioEngine;
class Clock;
class NotificationCenter;
class Random48;
class Renderer;
class Scheduler;
class SettingsStore;
class TextureCache;
class TouchDispatcher;

class Director {
  public:
    static Director* getInstance();
    // The director if one exists, else null (never creates one; for destructors).
    static Director* existingInstance();
    // Drops the running scene and every service, as at process start (tests use it between cases).
    static void resetInstance();

    // --- view ---
    // True once the host has given the director a frame size (the first surface).
    bool hasView() const { return hasView_; }
    // The host's surface size in points; also the visible size (one point per pixel of the design).
    void setFrameSize(Size size);
    Size getFrameSize() const { return frameSize_; }
    Size getVisibleSize() const { return frameSize_; }
    Vec2 getVisibleOrigin() const { return {}; }

    // --- scenes ---
    void runWithScene(Scene* scene);
    // The new scene becomes the running one at once; the old one exits and is released.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const;
    // Ends the run: the host closes after the current frame.
    void end();
    bool isEnded() const { return ended_; }
    // A new run after `end()`: the host started the game again in the same process.
    void clearEnded() { ended_ = false; }

    // --- animation ---
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // --- the frame ---
    // One frame: queued touches are delivered, scheduled functions and actions advance
    // by dt seconds, finished background texture loads are handed over, the release
    // pool is drained, and the scene is drawn if anything on screen changed.
    // While animation is stopped nothing advances and nothing is drawn.
    void step(float dt);
    // Draws the running scene now, whether or not anything changed.
    void drawScene();
    // Something on screen changed: the next step draws.
    void markDirty() { dirty_ = true; }
    // True when something on screen changed since the last drawn frame. A running action
    // that changes nothing (a delay, a jump's pause) draws nothing.
    bool needsRedraw() const;
    // True while any action runs: the host must keep stepping frames, even when none draws.
    bool hasRunningActions() const;
    // Seconds until the next scheduled call is due (for hosts that sleep on a still screen);
    // negative when nothing is scheduled.
    float secondsUntilNextTimer() const;
    unsigned long frameCount() const { return frames_; }
    // Increases whenever the running scene is replaced; touch dispatch uses it to
    // drop the rest of a frame's events meant for the old scene.
    unsigned sceneGeneration() const { return sceneGeneration_; }

    // --- services (never null once the director exists; defaults are test backends) ---
    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actionManager() { return *actions_; }
    TouchDispatcher& touchDispatcher() { return *touches_; }
    TextureCache& textureCache() { return *textures_; }
    NotificationCenter& notificationCenter() { return *notifications_; }
    ReleasePool& releasePool() { return pool_; }
    Clock& clock() { return *clock_; }
    Random48& random() { return *random_; }
    SettingsStore& settings() { return *settings_; }
    AudioEngine& audio() { return *audio_; }
    Analytics& analytics() { return *analytics_; }

    // Replacing a service hands its ownership to the director.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }  // not owned
    Renderer* getRenderer() const { return renderer_; }
    void setClock(std::unique_ptr<Clock> clock);
    void setSettings(std::unique_ptr<SettingsStore> settings);
    void setAudio(std::unique_ptr<AudioEngine> audio);
    void setAnalytics(std::unique_ptr<Analytics> analytics);

    // --- resources ---
    // Folder that relative content paths ("images/x.png") are read from.
    // Kept absolute, so a path resolved once (a picture found next to a particle file) resolves
    // to itself again.
    void setResourceRoot(std::string root);
    const std::string& getResourceRoot() const { return resourceRoot_; }
    // Absolute path of a content file (absolute paths are returned unchanged).
    std::string fullPath(const std::string& relative) const;

    ~Director();

  private:
    Director();
    // Ends the running scene and drops every action, schedule and pooled object.
    void shutdown();

    bool hasView_ = false;
    Size frameSize_{480.f, 800.f};
    bool ended_ = false;
    bool animating_ = true;
    bool dirty_ = true;
    double animationInterval_ = 1.0 / 60.0;
    unsigned long frames_ = 0;
    unsigned sceneGeneration_ = 0;
    RefPtr<Scene> runningScene_;
    Renderer* renderer_ = nullptr;
    std::string resourceRoot_ = ".";
    ReleasePool pool_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<NotificationCenter> notifications_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Random48> random_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<Analytics> analytics_;
};

}  // namespace engine
