/*
 * Holds the process-wide director, runs its frame and changes its scenes. The constructor gives
 * the services their defaults, and the setters here swap some of them for the host's own. Each
 * step() passes through touches, timers, actions, loaded textures and the release pool before it
 * draws, and it draws only when dirty_ is set. A scene change takes effect at once, inside the
 * call that asks for it. Teardown goes through shutdown(), which needs the services alive and the
 * director still registered.
 */
#include "engine/core/director.h"

#include <filesystem>

#include "engine/assets/texture_cache.h"
#include "engine/core/action_manager.h"
#include "engine/core/scheduler.h"
#include "engine/input/touch.h"
#include "engine/platform/analytics.h"
#include "engine/platform/audio.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/notification_center.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

Director* g_director = nullptr;

}  // namespace

Director* Director::getInstance() {
    if (!g_director) new Director();  // the constructor registers itself
    return g_director;
}

Director* Director::existingInstance() { return g_director; }

void Director::resetInstance() {
    Director* d = g_director;
    if (!d) return;
    d->shutdown();
    // From here on destructors of leftover objects no longer reach the director.
    g_director = nullptr;
    // The destructor sees that g_director no longer points here and does not run shutdown() a
    // second time.
    delete d;
}

Director::Director() {
    // Registered first, so services built below may already ask for the director.
    g_director = this;
    scheduler_ = std::make_unique<Scheduler>();
    actions_ = std::make_unique<ActionManager>();
    touches_ = std::make_unique<TouchDispatcher>();
    textures_ = std::make_unique<TextureCache>();
    notifications_ = std::make_unique<NotificationCenter>();
    clock_ = std::make_unique<SystemClock>();
    random_ = std::make_unique<Random48>(0);
    settings_ = std::make_unique<MemorySettingsStore>();
    audio_ = std::make_unique<SilentAudioEngine>();
    analytics_ = std::make_unique<Analytics>();
    // Analytics times follow the director's clock, whichever clock is set later.
    analytics_->setTimeSource([this] { return clock_->now(); });
}

Director::~Director() {
    if (g_director == this) {
        shutdown();
        g_director = nullptr;
    }
}

void Director::shutdown() {
    touches_->reset();
    if (runningScene_) {
        // The local reference keeps the scene alive through its exit, while getRunningScene()
        // already returns null to its call-backs.
        RefPtr<Scene> scene = runningScene_;
        runningScene_.reset();
        scene->onExit();
        scene->cleanup();
    }
    actions_->removeAllActions();
    scheduler_->unscheduleAll();
    // Releasing objects can autorelease others; drain until nothing is left.
    for (int round = 0; round < 64 && pool_.size() > 0; ++round) pool_.drain();
}

// --- view ---

void Director::setFrameSize(Size size) {
    // Set before the size check: a host whose first surface is exactly the default 480 by 800
    // would otherwise leave hasView() false.
    hasView_ = true;
    if (size == frameSize_) return;
    frameSize_ = size;
    markDirty();
}

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    if (!scene) {
        log("engine/core/director: runWithScene with a null scene");
        return;
    }
    runningScene_ = scene;
    ++sceneGeneration_;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    markDirty();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("engine/core/director: replaceScene with a null scene");
        return;
    }
    // Without this, replacing the running scene with itself would clean up the very scene that is
    // then entered.
    if (scene == runningScene_.get()) return;
    // Holds the old scene once runningScene_ lets go of it, so onExit() and cleanup() still have a
    // live object.
    RefPtr<Scene> old = runningScene_;
    runningScene_ = scene;
    ++sceneGeneration_;
    if (old) {
        old->onExit();
        old->cleanup();
        // The caller is often a call-back inside the old scene: it dies at the end of the frame.
        old->retain();
        old->autorelease();
    }
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    markDirty();
}

Scene* Director::getRunningScene() const { return runningScene_.get(); }

void Director::end() { ended_ = true; }

// --- animation ---

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
    animating_ = true;
    // Nothing was drawn by step() while animation was stopped, so a redraw is requested even if no
    // node changes now.
    markDirty();
}

// --- the frame ---

void Director::step(float dt) {
    if (!animating_) return;
    // A negative dt must not run timers or actions backwards; the frame still goes ahead with 0.
    if (dt < 0.f) dt = 0.f;
    ++frames_;
    touches_->dispatchQueued();
    scheduler_->update(dt);
    actions_->update(dt);
    textures_->deliverLoaded();
    pool_.drain();
    // Without a renderer dirty_ stays set, so the first running step after one is attached draws.
    if (renderer_ && needsRedraw()) drawScene();
}

void Director::drawScene() {
    if (!renderer_) return;
    // Cleared first: a node that changes while drawing asks for the next frame.
    dirty_ = false;
    renderer_->beginFrame();
    if (runningScene_) runningScene_->visit(*renderer_, AffineTransform::identity(), 1.f);
    renderer_->endFrame();
}

bool Director::needsRedraw() const { return dirty_; }

bool Director::hasRunningActions() const { return actions_->hasRunningActions(); }

float Director::secondsUntilNextTimer() const { return scheduler_->secondsUntilNextTimer(); }

// --- services ---

void Director::setClock(std::unique_ptr<Clock> clock) {
    // Null brings back the default, so clock() still has an object to return. The time source set
    // in the constructor reads clock_ on each call and so follows the swap.
    clock_ = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

void Director::setSettings(std::unique_ptr<SettingsStore> settings) {
    settings_ = settings ? std::move(settings) : std::make_unique<MemorySettingsStore>();
}

void Director::setAudio(std::unique_ptr<AudioEngine> audio) {
    audio_ = audio ? std::move(audio) : std::make_unique<SilentAudioEngine>();
}

void Director::setAnalytics(std::unique_ptr<Analytics> analytics) {
    analytics_ = analytics ? std::move(analytics) : std::make_unique<Analytics>();
}

// --- resources ---

void Director::setResourceRoot(std::string root) {
    std::error_code error;
    // Normalizing works on the text alone: with /game as the working directory, "data/../assets"
    // becomes "/game/assets". If absolute() fails, the root is kept as given.
    std::filesystem::path absolute = std::filesystem::absolute(root, error);
    resourceRoot_ = error ? std::move(root) : absolute.lexically_normal().string();
}

std::string Director::fullPath(const std::string& relative) const {
    if (relative.empty() || relative.front() == '/') return relative;
    if (resourceRoot_.empty()) return relative;
    // A root can end in a slash, as "/" itself does, and then no second one is added.
    if (resourceRoot_.back() == '/') return resourceRoot_ + relative;
    return resourceRoot_ + "/" + relative;
}

}  // namespace engine
