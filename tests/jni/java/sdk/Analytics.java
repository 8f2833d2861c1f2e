package sdk;

public final class Analytics {
    private Analytics() {}

    public static void sendConversion() { StandIn.analytics.add("{\"method\":\"sendConversion\"}"); }
    public static void sendEvent(String name) {
        StandIn.analytics.add("{\"method\":\"sendEvent\",\"event\":" + StandIn.quote(name) + "}");
    }
    public static void sendEventJson(String name, String json) {
        StandIn.analytics.add("{\"method\":\"sendEventJson\",\"event\":" + StandIn.quote(name) + ",\"json\":" +
                              StandIn.quote(json) + "}");
    }
}
