package sdk.push.local;

import sdk.StandIn;

/** Local notifications by id; a new one with the same id replaces the old. */
public final class PushManager {
    private PushManager() {}

    private static void put(int id, String method, long delay, long repeat, int hour, String title, String message) {
        StandIn.pushes.put(id, id + "\t" + method + "\t" + delay + "\t" + repeat + "\t" + hour + "\t" + title + "\t" + message);
    }

    public static void StartPush(int id, long delay, String title, String message) {
        put(id, "StartPush", delay, 0, -1, title, message);
    }
    public static void StartRepeatPush(int id, long start, long repeat, String title, String message) {
        put(id, "StartRepeatPush", start, repeat, -1, title, message);
    }
    public static void StartPushInTime(int id, int hour, String title, String message) {
        put(id, "StartPushInTime", 0, 0, hour, title, message);
    }
    public static void StopPush(int id) { StandIn.pushes.remove(id); }
}
