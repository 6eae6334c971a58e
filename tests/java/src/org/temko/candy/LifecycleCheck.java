package org.temko.candy;

import java.util.HashMap;
import java.util.Map;

/**
 * Drives the game library the way the phone's host does: load it, create the surface,
 * render, go to the background, come back with a recreated surface, quit with the back
 * key, start again in the same process and tap through the touch hooks. Exits non-zero
 * with a message on the first expectation that does not hold.
 */
public final class LifecycleCheck {
    private static int failures = 0;

    private static Map<String, String> state() {
        Map<String, String> values = new HashMap<>();
        for (String pair : HostProbe.describe().trim().split("\\s+")) {
            int eq = pair.indexOf('=');
            if (eq > 0) values.put(pair.substring(0, eq), pair.substring(eq + 1));
        }
        return values;
    }

    private static void expect(String stage, Map<String, String> state, String key, String value) {
        String actual = state.get(key);
        if (!value.equals(actual)) {
            System.err.println(stage + ": expected " + key + "=" + value + ", got " + actual
                    + " (" + state + ")");
            failures++;
        }
    }

    private static void frames(CandyRenderer renderer, int n) {
        for (int i = 0; i < n; i++) renderer.nativeRender();
    }

    private static void backKey(CandyRenderer renderer, String stage, boolean ends) {
        if (renderer.nativeOnBackKey() != ends) {
            System.err.println(stage + ": the back key " + (ends ? "did not end" : "ended") + " the game");
            failures++;
        }
    }

    // A finger at surface pixels (y down): down, a small slide, then cancelled or lifted.
    private static void press(CandyRenderer renderer, int x, int y, boolean cancelled) {
        renderer.nativeTouchesBegin(0, x, y);
        renderer.nativeTouchesMove(0, x + 2, y - 2);
        if (cancelled) {
            renderer.nativeTouchesCancel(0, x + 2, y - 2);
        } else {
            renderer.nativeTouchesEnd(0, x + 2, y - 2);
        }
        frames(renderer, 30);
    }

    public static void main(String[] args) {
        System.loadLibrary("candy_native");
        HostProbe.watch("event_come_to_foreground");
        HostProbe.watch("event_key_back");
        Map<String, String> s = state();
        expect("loaded", s, "vm", "1");
        expect("loaded", s, "applications", "0");

        CandyRenderer renderer = new CandyRenderer();
        press(renderer, 40, 760, false);  // before the first surface: ignored
        expect("touch before the surface", state(), "applications", "0");
        renderer.nativeInit(480, 800);
        for (int i = 0; i < 3; i++) renderer.nativeRender();
        s = state();
        expect("first surface", s, "applications", "1");
        expect("first surface", s, "launched", "1");
        expect("first surface", s, "frame", "480x800");
        expect("first surface", s, "scene", "1");
        expect("first surface", s, "interval_ms", "16.667");
        expect("first surface", s, "analytics_started", "1");
        expect("first surface", s, "restores", "0");
        expect("first surface", s, "event_come_to_foreground", "0");
        String firstScene = s.get("scene_id");

        renderer.nativeOnPause();
        s = state();
        expect("background", s, "animating", "0");
        renderer.nativeOnResume();
        renderer.nativeInit(480, 800);  // the surface is recreated after the background
        renderer.nativeRender();
        s = state();
        expect("second surface", s, "animating", "1");
        expect("second surface", s, "applications", "1");
        expect("second surface", s, "restores", "1");
        expect("second surface", s, "event_come_to_foreground", "1");
        expect("second surface", s, "scene_id", firstScene);
        expect("second surface", s, "analytics_starts", "1");

        // Calls into the host go through the bridge from the rendering thread and from others.
        if (!HostProbe.bridgeRoundTrip("héllo 糖")) {
            System.err.println("bridge: a call into the host failed");
            failures++;
        }
        if (!HostProbe.recorded.equals(java.util.List.of("héllo 糖", "héllo 糖 (thread)"))) {
            System.err.println("bridge: host received " + HostProbe.recorded);
            failures++;
        }
        // A class or method the host lacks: the call reports failure and throws nothing at the host.
        String[][] missing = {
            {"org/temko/candy/NoSuchHelper", "record"},
            {"org/temko/candy/HostProbe", "noSuchMethod"},
        };
        for (String[] call : missing) {
            try {
                if (HostProbe.bridgeCall(call[0], call[1], "lost")) {
                    System.err.println("bridge: " + call[0] + "." + call[1] + " reported a call");
                    failures++;
                }
            } catch (Throwable t) {
                System.err.println("bridge: " + call[0] + "." + call[1] + " threw into the host: " + t);
                failures++;
            }
        }

        // The back key reaches the game; on the title, with nothing open, it quits.
        boolean ended = renderer.nativeOnBackKey();
        expect("back key", state(), "event_key_back", "1");
        if (!ended) {
            System.err.println("back key: the title did not end the game");
            failures++;
        }
        backKey(renderer, "back key after the end", false);

        // The host finished; the player starts the game again in the same process.
        renderer.nativeOnPause();
        renderer.nativeOnResume();
        renderer.nativeInit(480, 800);
        frames(renderer, 3);
        s = state();
        expect("relaunch", s, "applications", "1");
        expect("relaunch", s, "relaunches", "1");
        expect("relaunch", s, "restores", "1");
        expect("relaunch", s, "ended", "0");
        expect("relaunch", s, "analytics_started", "1");
        expect("relaunch", s, "analytics_starts", "2");
        if (firstScene.equals(s.get("scene_id"))) {
            System.err.println("relaunch: the game went on in the scene it quit on");
            failures++;
        }

        // Fingers through the touch hooks: the title's side-menu button sits at the bottom left.
        press(renderer, 40, 760, true);
        expect("cancelled press", state(), "panels", "0");
        press(renderer, 40, 40, false);  // the top left, where nothing is
        expect("tap on nothing", state(), "panels", "0");
        press(renderer, 40, 760, false);
        expect("tap on the side menu", state(), "panels", "2");
        backKey(renderer, "back on the open menu", false);
        frames(renderer, 30);
        expect("back on the open menu", state(), "panels", "0");
        backKey(renderer, "back on the relaunched title", true);

        if (failures > 0) {
            System.err.println("lifecycle check: " + failures + " failed expectation(s)");
            System.exit(1);
        }
        System.out.println("lifecycle check passed: " + HostProbe.describe());
    }
}
