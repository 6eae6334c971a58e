#include "jni/main.h"

#include <memory>

#include "AppDelegate.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/director.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/log.h"
#include "engine/platform/notification_center.h"
#include "engine/render/null_renderer.h"

namespace temko {
namespace {

// The entry owns the application for the life of the process, like the host owns the VM.
struct NativeEntry {
    std::unique_ptr<AppDelegate> application;
    std::unique_ptr<engine::NullRenderer> fallbackRenderer;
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

void restoreGraphics() {
    auto* director = engine::Director::getInstance();
    director->textureCache().reloadAllTextures();
    director->notificationCenter().postNotification("event_come_to_foreground");
    director->markDirty();
    ++entry().stats.surfaceRestores;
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
    if (!engine::Director::getInstance()->hasView()) {
        temko::startGame(width, height);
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
    director->notificationCenter().postNotification("event_key_back");
    return director->isEnded() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
