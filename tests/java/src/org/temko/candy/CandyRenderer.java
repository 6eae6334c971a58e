package org.temko.candy;

/** The host-side renderer: calls the game's native hooks when its surface is created and on every frame. */
public final class CandyRenderer {
    public native void nativeInit(int width, int height);

    public native void nativeRender();

    public native void nativeOnPause();

    public native void nativeOnResume();

    /** The device's back key; true when this press ended the game, so the host finishes. */
    public native boolean nativeOnBackKey();

    /** A finger went down, moved, came up or was taken away, at surface pixels (y down). */
    public native void nativeTouchesBegin(int id, float x, float y);

    public native void nativeTouchesMove(int id, float x, float y);

    public native void nativeTouchesEnd(int id, float x, float y);

    public native void nativeTouchesCancel(int id, float x, float y);
}
