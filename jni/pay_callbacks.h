// The native methods of the host's payment helper "org/temko/sns/MMSNSHelper": the host
// calls one of them when a purchase asked through showBuyItemActivity has ended.
#pragma once

#include <jni.h>

extern "C" {
// The purchase of `name` succeeded.
JNIEXPORT void JNICALL Java_org_temko_sns_MMSNSHelper_buyItemOKAndroidCallBack(JNIEnv* env,
                                                                               jclass cls,
                                                                               jstring name);
// The purchase of `name` failed or was cancelled.
JNIEXPORT void JNICALL Java_org_temko_sns_MMSNSHelper_buyItemErrorAndroidCallBack(JNIEnv* env,
                                                                                  jclass cls,
                                                                                  jstring name);
}
