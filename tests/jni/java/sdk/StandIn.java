package sdk;

import java.util.ArrayList;
import java.util.List;
import java.util.TreeMap;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import kestrel.sdk.Native;
import vaultry.GameMessages;

/**
 * The test's handle on the stand-in SDK: its settings, its clock (set by the test each frame) and
 * what its classes received. Messages leave from the SDK's own thread, as a real SDK's do.
 */
public final class StandIn {
    private StandIn() {}

    static String ads = "fill";
    static long delay = 1_000_000, length = 3_000_000, now = 0; // microseconds
    static final List<FullscreenAd> fullscreens = new ArrayList<>();
    static FullscreenAd showing;
    static BannerAd banner;
    public static final List<String> nativeAds = new ArrayList<>();
    static final List<String> analytics = new ArrayList<>();
    public static final TreeMap<Integer, String> pushes = new TreeMap<>();
    static final List<String> crashes = new ArrayList<>();
    static final List<String> appwall = new ArrayList<>();
    static final List<String> installed = new ArrayList<>();
    public static final List<Integer> clicks = new ArrayList<>(), impressions = new ArrayList<>();
    private static final List<String[]> outbox = new ArrayList<>();
    private static final ExecutorService sdkThread = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "sdk-callbacks");
        t.setDaemon(true);
        return t;
    });

    public static void reset(String adsMode, long delayMicros, long lengthMicros) {
        ads = adsMode;
        delay = delayMicros;
        length = lengthMicros;
        now = 0;
        fullscreens.clear();
        showing = null;
        banner = null;
        nativeAds.clear();
        analytics.clear();
        pushes.clear();
        crashes.clear();
        appwall.clear();
        installed.clear();
        clicks.clear();
        impressions.clear();
        outbox.clear();
        Native.reset();
    }

    public static boolean fill() { return ads.equals("fill"); }

    static void send(String channel, String answer) { outbox.add(new String[] {"ADSDK", channel, answer}); }

    /** Moves the SDK's clock; adverts whose time has come answer, from the SDK's thread. */
    public static void tick(long nowMicros) throws Exception {
        now = nowMicros;
        for (FullscreenAd ad : new ArrayList<>(fullscreens)) ad.update();
        List<String[]> batch = new ArrayList<>(outbox);
        outbox.clear();
        boolean[] delivered = {true};
        sdkThread.submit(() -> {
            for (String[] m : batch) delivered[0] &= GameMessages.send(m[0], m[1], m[2]);
        }).get();
        if (!delivered[0]) throw new IllegalStateException("no game is listening");
    }

    private static java.lang.ref.WeakReference<Object> watched = new java.lang.ref.WeakReference<>(null);

    public static GameActivity newActivity() { return new GameActivity(); }
    /** A fresh object the stand-in keeps no strong hold on, to see when the game lets it go. */
    public static Object watchedObject() {
        Object o = new Object();
        watched = new java.lang.ref.WeakReference<>(o);
        return o;
    }
    public static boolean watchedCollected() throws InterruptedException {
        for (int i = 0; i < 20 && watched.get() != null; ++i) {
            System.gc();
            Thread.sleep(10);
        }
        return watched.get() == null;
    }
    public static int threadCount() { return Thread.activeCount(); }
    public static void addNativeAd(String json) { nativeAds.add(json); }
    public static void installApp(String pkg) { installed.add(pkg); }
    public static void fail(String why) { throw new IllegalStateException(why); }

    public static boolean bannerShown() { return banner != null && banner.visible(); }
    public static String analyticsLines() { return String.join("\n", analytics); }
    public static String pushList() { return String.join("\n", pushes.values()); }
    public static String crashList() { return String.join("\n", crashes); }
    public static String appwallTitles() { return String.join("\n", appwall); }
    public static String clickList() { return join(clicks); }
    public static String impressionList() { return join(impressions); }

    private static String join(List<Integer> xs) {
        StringBuilder b = new StringBuilder();
        for (Integer x : xs) b.append(b.length() == 0 ? "" : ",").append(x);
        return b.toString();
    }

    /** A JSON string literal, for the analytics lines. */
    static String quote(String s) {
        StringBuilder b = new StringBuilder("\"");
        for (char c : s.toCharArray()) {
            if (c == '"' || c == '\\') b.append('\\').append(c);
            else if (c < 0x20) b.append(String.format("\\u%04x", (int) c));
            else b.append(c);
        }
        return b.append('"').toString();
    }
}
