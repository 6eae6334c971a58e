package org.temko.sns;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * The host's payment helper as the test host provides it: it records every purchase the
 * game asks for and answers the way a test tells it to (at once from inside the request,
 * or later: success, error, twice, after the panel closed, from another thread), or throws
 * instead of showing the dialog.
 */
public final class MMSNSHelper {
    private MMSNSHelper() {}

    /** Names the game asked for, in order. */
    public static final List<String> requests = Collections.synchronizedList(new ArrayList<>());

    /** When true, a request is answered with success from inside the request itself. */
    public static volatile boolean answerInside = false;

    /** When true, the dialog cannot be shown: a request throws and is not recorded. */
    public static volatile boolean throwOnRequest = false;

    /** Called by the game (Classes/MMGame) to show the payment dialog for a product. */
    public static void showBuyItemActivity(String name) {
        if (throwOnRequest) throw new IllegalStateException("no payment dialog for " + name);
        requests.add(name);
        if (answerInside) buyItemOKAndroidCallBack(name);
    }

    /** The last product asked for, or null. */
    public static String lastRequest() {
        synchronized (requests) {
            return requests.isEmpty() ? null : requests.get(requests.size() - 1);
        }
    }

    /** Answers from a fresh thread and waits for that thread to end. */
    public static void answerFromAnotherThread(String name, boolean... outcomes) throws InterruptedException {
        Thread host = new Thread(() -> {
            for (boolean ok : outcomes) {
                if (ok) {
                    buyItemOKAndroidCallBack(name);
                } else {
                    buyItemErrorAndroidCallBack(name);
                }
            }
        });
        host.start();
        host.join();
    }

    public static native void buyItemOKAndroidCallBack(String name);

    public static native void buyItemErrorAndroidCallBack(String name);
}
