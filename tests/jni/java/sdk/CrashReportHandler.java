package sdk;

public final class CrashReportHandler {
    private CrashReportHandler() {}

    public static void sendCrash(String message, String stackTrace) { StandIn.crashes.add(message + "\t" + stackTrace); }
}
