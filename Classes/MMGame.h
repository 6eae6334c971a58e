// The bridge to the host's payment helper, the Java class "org/temko/sns/MMSNSHelper":
// a purchase request goes out through its static "showBuyItemActivity", and its two
// native call-backs (jni/pay_callbacks.cpp) bring the answer back to PayHelper.
#pragma once

#include <jni.h>

extern "C" {
// Hands a product name to the host's payment dialog; true when the host took it. Without
// the host class or method it logs "Classes/MMGame 26: error to get methodInfo" and returns
// false, as it does when the host's method threw.
bool showBuyItemActivity(const char* name);
// The calling thread's environment of the host's VM (version 1.4), attaching the thread
// when it is not attached yet; null when there is no VM or the thread cannot attach.
JNIEnv* getEnv();
// Detaches the calling thread from the host's VM.
void detachEnv();
}
