package sdk;

public final class BannerAd {
    private boolean shown, destroyed;

    public void show(int position, int scene) {
        if (!destroyed) shown = true;
    }
    public void hide() { shown = false; }
    public void destroy() {
        shown = false;
        destroyed = true;
    }
    /** Without fill the banner view stays empty. */
    public int getBannerHeightPX() { return destroyed || !StandIn.fill() ? 0 : 150; }
    boolean visible() { return shown && !destroyed && StandIn.fill(); }
}
