package org.temko.candy;

import java.util.HashMap;
import java.util.Map;
import org.temko.sns.MMSNSHelper;

/**
 * Purchases through a real virtual machine: the game asks the host's payment helper for a
 * product, the helper records the name it was sent and answers through the native
 * call-backs; the grant, the panel's closing and every odd answer are checked in the store.
 * Exits non-zero with a message on the first expectation that does not hold.
 */
public final class PayCheck {
    private static int failures = 0;
    private static CandyRenderer renderer;

    private static Map<String, String> state() {
        Map<String, String> values = new HashMap<>();
        for (String pair : PayProbe.state().trim().split("\\s+")) {
            int eq = pair.indexOf('=');
            if (eq > 0) values.put(pair.substring(0, eq), pair.substring(eq + 1));
        }
        return values;
    }

    private static void expect(String stage, String key, Object value) {
        Map<String, String> s = state();
        String actual = s.get(key);
        if (!String.valueOf(value).equals(actual)) {
            System.err.println(stage + ": expected " + key + "=" + value + ", got " + actual + " (" + s + ")");
            failures++;
        }
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) renderer.nativeRender();
    }

    private static void start(String stage, String panel, String product, String sent) {
        PayProbe.prepare(100, 7, 0, false);
        if (!PayProbe.open(panel)) {
            System.err.println(stage + ": the " + panel + " panel did not open");
            failures++;
        }
        PayProbe.request(product);
        if (!sent.equals(MMSNSHelper.lastRequest())) {
            System.err.println(stage + ": the host was sent " + MMSNSHelper.lastRequest() + ", not " + sent);
            failures++;
        }
        expect(stage, "waiting", sent);
    }

    // One row of the grant table: request, success, the counters and the panel closed.
    private static void grantRow(String panel, String product, String sent, int coins, int diamonds,
                                 int boosters, boolean giftPack) {
        String stage = product + " from " + panel;
        start(stage, panel, product, sent);
        MMSNSHelper.buyItemOKAndroidCallBack(sent);
        expect(stage, "coins", 100 + coins);
        expect(stage, "diamonds", 7 + diamonds);
        expect(stage, "boosters", boosters);
        expect(stage, "stamina", giftPack ? 5 : 0);
        expect(stage, "gift", giftPack ? 1 : 0);
        expect(stage, "open", 0);
        expect(stage, "waiting", "");
        frames(2);
    }

    public static void main(String[] args) throws InterruptedException {
        System.loadLibrary("candy_native");
        renderer = new CandyRenderer();
        renderer.nativeInit(480, 800);
        frames(3);

        grantRow("coin", "BuyCoin", "BuyCoin", 42, 0, 0, false);
        grantRow("gift", "PresentGift", "BuyCoin", 372, 30, 0, true);
        grantRow("diamond", "BuyDiamond_1", "BuyDiamond_1", 0, 30, 0, false);
        grantRow("diamond", "BuyDiamond_2", "BuyDiamond_2", 50, 50, 0, false);
        grantRow("diamond", "BuyDiamond_3", "BuyDiamond_3", 100, 90, 0, false);
        grantRow("diamond", "BuyDiamond_4", "BuyDiamond_4", 200, 300, 0, false);
        grantRow("reward2", "RewardCoin_Type2", "BuyDiamond_1", 50, 0, 5, false);
        grantRow("reward1", "RewardCoin_Type1", "PassOneGameLayer", 15, 0, 2, false);

        // An error changes nothing and the panel stays; a success after it is for no request.
        start("error", "coin", "BuyCoin", "BuyCoin");
        MMSNSHelper.buyItemErrorAndroidCallBack("BuyCoin");
        expect("error", "coins", 100);
        expect("error", "open", 1);
        MMSNSHelper.buyItemOKAndroidCallBack("BuyCoin");
        expect("error then success", "coins", 100);
        PayProbe.close();
        frames(2);

        // Twice: the second success grants nothing more.
        start("twice", "diamond", "BuyDiamond_4", "BuyDiamond_4");
        MMSNSHelper.buyItemOKAndroidCallBack("BuyDiamond_4");
        MMSNSHelper.buyItemOKAndroidCallBack("BuyDiamond_4");
        expect("twice", "diamonds", 307);
        expect("twice", "coins", 300);
        frames(2);

        // Late: the panel closed while the dialog ran; its success matches no panel.
        start("late", "gift", "PresentGift", "BuyCoin");
        PayProbe.close();
        frames(2);
        MMSNSHelper.buyItemOKAndroidCallBack("BuyCoin");
        expect("late", "coins", 100);
        expect("late", "gift", 0);

        // From another thread: nothing runs until the game's next frame, then in arrival order.
        start("thread", "coin", "BuyCoin", "BuyCoin");
        MMSNSHelper.answerFromAnotherThread("BuyCoin", true);
        expect("thread, before the frame", "coins", 100);
        expect("thread, before the frame", "open", 1);
        frames(1);
        expect("thread, after the frame", "coins", 142);
        expect("thread, after the frame", "open", 0);
        start("thread, error first", "coin", "BuyCoin", "BuyCoin");
        MMSNSHelper.answerFromAnotherThread("BuyCoin", false, true);
        frames(1);
        expect("thread, error first", "coins", 100);
        expect("thread, error first", "open", 1);
        PayProbe.close();
        frames(2);

        // A host that answers from inside the request: the grant waits for the next frame.
        MMSNSHelper.answerInside = true;
        start("inside", "diamond", "BuyDiamond_2", "BuyDiamond_2");
        expect("inside, before the frame", "diamonds", 7);
        frames(1);
        expect("inside, after the frame", "diamonds", 57);
        expect("inside, after the frame", "open", 0);
        MMSNSHelper.answerInside = false;

        // A host that throws took no request: it ends as failed and the next press asks again.
        MMSNSHelper.throwOnRequest = true;
        PayProbe.prepare(100, 7, 0, false);
        PayProbe.open("coin");
        PayProbe.request("BuyCoin");
        expect("host threw", "waiting", "");
        expect("host threw", "open", 1);
        MMSNSHelper.throwOnRequest = false;
        int asked = MMSNSHelper.requests.size();
        PayProbe.request("BuyCoin");
        if (MMSNSHelper.requests.size() != asked + 1) {
            System.err.println("after a throw: the next press did not reach the host");
            failures++;
        }
        MMSNSHelper.buyItemOKAndroidCallBack("BuyCoin");
        expect("after a throw", "coins", 142);
        expect("after a throw", "open", 0);
        frames(2);

        // The skip offer: the level is recorded as passed and the map replaces the screen.
        start("skip", "skip", "PassOneGameLayer", "PassOneGameLayer");
        MMSNSHelper.buyItemOKAndroidCallBack("PassOneGameLayer");
        frames(2);
        expect("skip", "finished", 9);
        expect("skip", "coins", 100);

        if (failures > 0) {
            System.err.println("pay check: " + failures + " failed expectation(s)");
            System.exit(1);
        }
        System.out.println("pay check passed: " + MMSNSHelper.requests.size() + " requests");
    }
}
