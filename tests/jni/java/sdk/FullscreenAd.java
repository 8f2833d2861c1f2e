package sdk;

/** A full-screen advert: loads when made and on preloadAd, answers READY or FAIL after the delay. */
public abstract class FullscreenAd {
    private final boolean video;
    private boolean loaded;
    private long loadDue = -1, showEnd = -1;

    FullscreenAd(boolean video) {
        this.video = video;
        StandIn.fullscreens.add(this);
        preloadAd();
    }

    private String channel() { return video ? "VIDEO" : "INTERSTITIAL"; }

    public void preloadAd() { loadDue = StandIn.now + StandIn.delay; }

    public void showAd() {
        if (showEnd >= 0 || !loaded || (StandIn.showing != null && StandIn.showing != this)) return;
        loaded = false;
        StandIn.showing = this;
        showEnd = StandIn.now + StandIn.length;
    }

    void update() {
        if (loadDue >= 0 && StandIn.now >= loadDue) {
            loadDue = -1;
            loaded = StandIn.fill();
            StandIn.send(channel(), loaded ? "READY" : "FAIL");
        }
        if (showEnd >= 0 && StandIn.now >= showEnd) {
            showEnd = -1;
            StandIn.showing = null;
            if (video) StandIn.send(channel(), "REWARD");
            StandIn.send(channel(), "SHOWED");
        }
    }
}
