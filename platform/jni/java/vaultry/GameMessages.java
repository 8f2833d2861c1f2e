package vaultry;

/** Carries the phone-side SDK's messages to the game's scene objects (registered by the game). */
public final class GameMessages {
    private GameMessages() {}

    /**
     * Posts {@code method(arg)} for the scene object {@code to}; the game delivers it on its main
     * thread at the start of the next frame. Any thread may call it. False when no game listens.
     */
    public static native boolean send(String to, String method, String arg);
}
