/*
 * Makes a static call into Java through JNI and hands out the calling thread's JNI environment.
 * The purchase request uses the environment that came with its method lookup; the other two
 * functions serve native threads that need one of their own.
 */
#include "MMGame.h"

#include "engine/platform/host_bridge.h"
#include "engine/platform/log.h"

namespace {

constexpr const char* kHelperClass = "org/temko/sns/MMSNSHelper";
constexpr const char* kSource = "Classes/MMGame";
constexpr int kLookupLine = 26;

}  // namespace

extern "C" {

bool showBuyItemActivity(const char* name) {
    engine::StaticMethodInfo info = engine::HostBridge::getStaticMethodInfo(
        kHelperClass, "showBuyItemActivity", "(Ljava/lang/String;)V");
    if (!info.ok()) {
        engine::log("%s %d: error to get methodInfo", kSource, kLookupLine);
        return false;
    }
    JNIEnv* env = info.env;
    jstring text = env->NewStringUTF(name ? name : "");
    bool taken = text != nullptr;
    if (taken) env->CallStaticVoidMethod(info.classID, info.methodID, text);
    // This also catches the error a failed NewStringUTF leaves pending. It is cleared here so that
    // it does not surface in later JNI or Java code.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        engine::logAt(engine::LogLevel::Error, "%s: showBuyItemActivity threw", kSource);
        taken = false;
    }
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(info.classID);
    return taken;
}

JNIEnv* getEnv() {
    JavaVM* vm = engine::HostBridge::getJavaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // A thread already attached gets its existing environment; otherwise it is attached, which
    // lasts until it is detached.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) return env;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        engine::logAt(engine::LogLevel::Error, "%s: cannot attach this thread to the VM", kSource);
        return nullptr;
    }
    return env;
}

void detachEnv() {
    if (JavaVM* vm = engine::HostBridge::getJavaVM()) vm->DetachCurrentThread();
}

}  // extern "C"
