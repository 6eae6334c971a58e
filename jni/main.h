// The native entry: the hooks the host application calls. The desktop host calls
// the very same functions (with a null environment and object), so the desktop
// and the phone start, pause and restore the game the same way.
#pragma once

#include <jni.h>

extern "C" {
// The loader hook: keeps the VM for later calls into the host; returns the JNI version used.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
// The rendering surface exists (width x height pixels). The first call starts the
// game; later calls (a surface recreated after the background) only restore graphics,
// unless the game has ended (the host finished and started it again in this process):
// then the game starts again on a fresh first scene.
JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeInit(JNIEnv* env, jobject thiz,
                                                                     jint width, jint height);
// One frame: the director advances by 1/60 s and draws.
JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeRender(JNIEnv* env, jobject thiz);
// The host went to the background / came back.
JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeOnPause(JNIEnv* env, jobject thiz);
JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeOnResume(JNIEnv* env, jobject thiz);
// The device's back key, on the rendering thread: posted to the game as "event_key_back".
// True when this press ended the game (the title's back key quits), so the host finishes.
JNIEXPORT jboolean JNICALL Java_org_temko_candy_CandyRenderer_nativeOnBackKey(JNIEnv* env,
                                                                              jobject thiz);
// A finger (`id`) went down, moved, came up or was taken away, at (x, y) surface pixels
// (origin top left, y down), on the rendering thread. The point is mapped into the game's
// frame as the desktop maps window pixels; a finger that goes down outside the frame
// touches nothing. Ignored before the first nativeInit.
JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeTouchesBegin(JNIEnv* env,
                                                                             jobject thiz, jint id,
                                                                             jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeTouchesMove(JNIEnv* env,
                                                                            jobject thiz, jint id,
                                                                            jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeTouchesEnd(JNIEnv* env,
                                                                           jobject thiz, jint id,
                                                                           jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_org_temko_candy_CandyRenderer_nativeTouchesCancel(JNIEnv* env,
                                                                              jobject thiz, jint id,
                                                                              jfloat x, jfloat y);
}

namespace temko {

// What the entry has done so far in this process (hosts and tests read it).
struct NativeEntryStats {
    int applicationsCreated = 0;  // at most 1
    bool launched = false;        // the application reported a successful launch
    int surfaceRestores = 0;      // later surface creations handled
    int relaunches = 0;           // starts again after the game had ended
};
NativeEntryStats nativeEntryStats();

}  // namespace temko
