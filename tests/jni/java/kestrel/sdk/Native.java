package kestrel.sdk;

import sdk.StandIn;

/** Hands out the stand-in's native ads one by one after refresh. */
public final class Native {
    private Native() {}

    private static boolean initialized;
    private static int served;

    public static void reset() {
        initialized = false;
        served = 0;
    }
    public static void refresh() {
        initialized = true;
        served = 0;
    }
    public static boolean isInitialized() { return initialized; }
    public static int total() { return StandIn.fill() ? StandIn.nativeAds.size() : 0; }
    public static String get() {
        if (!initialized || !StandIn.fill() || served >= StandIn.nativeAds.size()) return "";
        return StandIn.nativeAds.get(served++);
    }
    public static void click(int index) { StandIn.clicks.add(index); }
    public static void itVisible(int index) { StandIn.impressions.add(index); }
}
