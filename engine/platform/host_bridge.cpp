#include "engine/platform/host_bridge.h"

#include "engine/platform/log.h"

namespace engine {
namespace {

// The host's VM, like the director, is one per process.
JavaVM*& javaVM() {
    static JavaVM* vm = nullptr;
    return vm;
}

// Detaches a thread the bridge attached when that thread ends.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

// Reports and clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

}  // namespace

void HostBridge::setJavaVM(JavaVM* vm) { javaVM() = vm; }

JavaVM* HostBridge::getJavaVM() { return javaVM(); }

JNIEnv* HostBridge::getEnv() {
    JavaVM* vm = javaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) {
        logAt(LogLevel::Error, "host bridge: GetEnv failed (%d)", static_cast<int>(rc));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        logAt(LogLevel::Error, "host bridge: cannot attach this thread to the VM");
        return nullptr;
    }
    thread_local ThreadAttachment attachment;
    attachment.vm = vm;
    return env;
}

StaticMethodInfo HostBridge::getStaticMethodInfo(const char* className, const char* methodName,
                                                 const char* signature) {
    StaticMethodInfo info;
    JNIEnv* env = getEnv();
    if (!env) {
        logAt(LogLevel::Warning, "host bridge: no VM for %s.%s", className, methodName);
        return info;
    }
    // A failed lookup leaves its exception (NoClassDefFoundError, NoSuchMethodError) pending,
    // and the host would have it thrown at it from the native call that led here.
    jclass cls = env->FindClass(className);
    if (clearException(env) || !cls) {
        logAt(LogLevel::Error, "host bridge: class %s not found", className);
        return info;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (clearException(env) || !method) {
        logAt(LogLevel::Error, "host bridge: static method %s.%s%s not found", className,
              methodName, signature);
        env->DeleteLocalRef(cls);
        return info;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return info;
}

bool HostBridge::callStaticVoidMethod(const char* className, const char* methodName,
                                      const std::string& argument) {
    StaticMethodInfo info = getStaticMethodInfo(className, methodName, "(Ljava/lang/String;)V");
    if (!info.ok()) return false;
    JNIEnv* env = info.env;
    jstring text = env->NewStringUTF(argument.c_str());
    bool ok = text != nullptr;
    if (ok) env->CallStaticVoidMethod(info.classID, info.methodID, text);
    if (clearException(env)) {
        logAt(LogLevel::Error, "host bridge: %s.%s threw", className, methodName);
        ok = false;
    }
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(info.classID);
    return ok;
}

}  // namespace engine
