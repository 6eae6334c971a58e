// The bridge to the host's Java virtual machine: holds the VM the host hands over
// at load time, gives each thread its JNIEnv, and finds and calls static methods
// of the host's classes. Without a VM (desktop, tests) every call reports failure.
#pragma once

#include <jni.h>

#include <string>

namespace engine {

// A static method found by `HostBridge::getStaticMethodInfo`.
struct StaticMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // a local reference; the caller deletes it
    jmethodID methodID = nullptr;
    bool ok() const { return env && classID && methodID; }
};

class HostBridge {
  public:
    // Records the host's VM (null forgets it).
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread to the VM when needed; null without a
    // VM.
    static JNIEnv* getEnv();
    // Looks up a static method ("org/temko/sns/MMSNSHelper", "showBuyItemActivity",
    // "(Ljava/lang/String;)V"); an unfound class or method logs and returns an info with ok()
    // false.
    static StaticMethodInfo getStaticMethodInfo(const char* className, const char* methodName,
                                                const char* signature);
    // Calls `static void methodName(String)` of `className`; false (after a log line) on failure.
    static bool callStaticVoidMethod(const char* className, const char* methodName,
                                     const std::string& argument);
};

}  // namespace engine
