#include "jni/main.h"

#include <cmath>
#include <memory>

#include "AppDelegate.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/director.h"
#include "engine/input/touch.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/letterbox.h"
#include "engine/platform/log.h"
#include "engine/platform/notification_center.h"
#include "engine/render/null_renderer.h"

namespace temko {
namespace {

// The entry owns the application for the life of the process, like the host owns the VM.
struct NativeEntry {
    std::unique_ptr<AppDelegate> application;
    std::unique_ptr<engine::NullRenderer> fallbackRenderer;
    int surfaceWidth = 0, surfaceHeight = 0;  // the latest surface, in pixels
    NativeEntryStats stats;
};

NativeEntry& entry() {
    static NativeEntry* e = new NativeEntry();
    return *e;
}

void startGame(int width, int height) {
    auto* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    if (entry().application) {
        // The director was reset under a running process (tests do): the one application stays.
        engine::logAt(engine::LogLevel::Warning, "jni/main: the application already exists");
        return;
    }
    if (!director->getRenderer()) {
        // No host renderer (a headless host): draw into a recording renderer.
        entry().fallbackRenderer = std::make_unique<engine::NullRenderer>(director->getFrameSize());
        director->setRenderer(entry().fallbackRenderer.get());
    }
    entry().application = std::make_unique<AppDelegate>();
    ++entry().stats.applicationsCreated;
    entry().stats.launched = entry().application->run() == 0;
    if (!entry().stats.launched)
        engine::logAt(engine::LogLevel::Error, "jni/main: the game did not start");
}

// A new surface has lost what the old one held.
void reloadGraphics() {
    auto* director = engine::Director::getInstance();
    director->textureCache().reloadAllTextures();
    director->markDirty();
}

void restoreGraphics() {
    reloadGraphics();
    engine::Director::getInstance()->notificationCenter().postNotification(
        "event_come_to_foreground");
    ++entry().stats.surfaceRestores;
}

// The host finished after the game ended and starts it again in this process: the game
// plays on from a fresh first scene, not from the screen it quit on.
void relaunchGame() {
    engine::Director::getInstance()->clearEnded();
    reloadGraphics();
    if (!entry().application->relaunch())
        engine::logAt(engine::LogLevel::Error, "jni/main: the game did not start again");
    ++entry().stats.relaunches;
}

// A finger event in surface pixels, mapped into the game's frame the way the desktop maps
// window pixels. The frame takes the first surface's size (the screens stretch their 480 x 800
// design to it), so this only flips y until a surface of another size comes.
void deliverTouch(engine::TouchPhase phase, jint id, jfloat x, jfloat y) {
    if (!entry().application) return;
    auto* director = engine::Director::getInstance();
    const auto box = engine::Letterbox::fit(entry().surfaceWidth, entry().surfaceHeight,
                                            director->getFrameSize());
    const int px = static_cast<int>(std::floor(x));
    const int py = static_cast<int>(std::floor(y));
    engine::TouchDispatcher& touches = director->touchDispatcher();
    if (phase != engine::TouchPhase::Began) {
        // A finger that slid off the frame stays on its edge.
        touches.dispatch(phase, id, box.toDesignClamped(px, py));
    } else if (auto point = box.toDesign(px, py)) {
        touches.dispatchBegan(id, *point);
    }
}

}  // namespace

NativeEntryStats nativeEntryStats() { return entry().stats; }

}  // namespace temko

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::HostBridge::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                     jint height) {
    temko::entry().surfaceWidth = width;
    temko::entry().surfaceHeight = height;
    engine::Director* director = engine::Director::getInstance();
    if (!director->hasView()) {
        temko::startGame(width, height);
    } else if (director->isEnded() && temko::entry().application) {
        temko::relaunchGame();
    } else {
        temko::restoreGraphics();
    }
}

JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeRender(JNIEnv*, jobject) {
    engine::Director::getInstance()->step(1.f / 60.f);
}

JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeOnPause(JNIEnv*, jobject) {
    if (temko::entry().application) temko::entry().application->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeOnResume(JNIEnv*, jobject) {
    if (temko::entry().application) temko::entry().application->applicationWillEnterForeground();
}

JNIEXPORT jboolean JNICALL Java_org_temko_candy_CandyRenderer_nativeOnBackKey(JNIEnv*, jobject) {
    engine::Director* director = engine::Director::getInstance();
    // The director stays ended until the game starts again, so only a change tells.
    const bool endedBefore = director->isEnded();
    director->notificationCenter().postNotification("event_key_back");
    return !endedBefore && director->isEnded() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeTouchesBegin(JNIEnv*, jobject,
                                                                             jint id, jfloat x,
                                                                             jfloat y) {
    temko::deliverTouch(engine::TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeTouchesMove(JNIEnv*, jobject,
                                                                            jint id, jfloat x,
                                                                            jfloat y) {
    temko::deliverTouch(engine::TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeTouchesEnd(JNIEnv*, jobject,
                                                                           jint id, jfloat x,
                                                                           jfloat y) {
    temko::deliverTouch(engine::TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeTouchesCancel(JNIEnv*, jobject,
                                                                              jint id, jfloat x,
                                                                              jfloat y) {
    temko::deliverTouch(engine::TouchPhase::Cancelled, id, x, y);
}

}  // extern "C"
