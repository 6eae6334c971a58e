package org.temko.candy;

/** The host-side renderer: calls the game's native hooks when its surface is created and on every frame. */
public final class CandyRenderer {
    public native void nativeInit(int width, int height);

    public native void nativeRender();

    public native void nativeOnPause();

    public native void nativeOnResume();

    /** The device's back key; true when it ended the game, so the host finishes. */
    public native boolean nativeOnBackKey();
}
