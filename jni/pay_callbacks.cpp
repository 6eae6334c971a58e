#include "jni/pay_callbacks.h"

#include <string>

#include "PayHelper.h"
#include "engine/platform/log.h"

namespace {

// Hands the host's answer to PayHelper, which runs it on the game's thread.
void deliver(JNIEnv* env, jstring name, bool ok) {
    if (!env || !name) {
        engine::logAt(engine::LogLevel::Error, "jni/pay_callbacks: an answer without a product");
        return;
    }
    const char* chars = env->GetStringUTFChars(name, nullptr);
    if (!chars) return;  // out of memory: the VM has an exception pending for the host
    engine::log("nativeString%s:", chars);
    temko::PayHelper::getInstance()->hostAnswered(ok, chars);
    env->ReleaseStringUTFChars(name, chars);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_temko_sns_MMSNSHelper_buyItemOKAndroidCallBack(JNIEnv* env, jclass,
                                                                               jstring name) {
    deliver(env, name, true);
}

JNIEXPORT void JNICALL Java_org_temko_sns_MMSNSHelper_buyItemErrorAndroidCallBack(JNIEnv* env,
                                                                                  jclass,
                                                                                  jstring name) {
    deliver(env, name, false);
}

}  // extern "C"
