package org.temko.candy;

/** Test-only window into the native side of the game, built into the test library alone. */
public final class HostProbe {
    private HostProbe() {}

    /** Starts counting the posts of a notification name. */
    public static native void watch(String notification);

    /** "key=value" pairs separated by spaces describing the game's native state. */
    public static native String describe();

    /**
     * Has the native side call {@link #record} with the text through the game's host bridge,
     * once from the calling thread and once from a fresh native thread; true when both calls went through.
     */
    public static native boolean bridgeRoundTrip(String text);

    /**
     * Has the native side call {@code static void method(String)} of the class (a name such as
     * "org/temko/candy/HostProbe") through the game's host bridge; true when the call went through.
     */
    public static native boolean bridgeCall(String className, String method, String text);

    /** What the native side delivered through the bridge, in order. */
    public static final java.util.List<String> recorded =
            java.util.Collections.synchronizedList(new java.util.ArrayList<>());

    /** Called from native code through the host bridge. */
    public static void record(String text) {
        recorded.add(text);
    }
}
