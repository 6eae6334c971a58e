package org.temko.candy;

/** Test-only hold on purchases, built into the test library alone. */
public final class PayProbe {
    private PayProbe() {}

    /** Sets coins, diamonds, stamina and the gift pack; no brushes or scissors. */
    public static native void prepare(int coins, int diamonds, int stamina, boolean giftBought);

    /** Opens a purchase panel over the running screen: coin, diamond, gift, reward1, reward2, skip. */
    public static native boolean open(String panel);

    /** Asks for a product through the open panel, as its buy button does. */
    public static native void request(String product);

    /** Closes the open panel, as its close button does. */
    public static native void close();

    /** "key=value" pairs: coins, diamonds, stamina, gift, boosters, open, finished, waiting. */
    public static native String state();
}
