package sdk;

public final class VideoAd extends FullscreenAd {
    VideoAd() { super(true); }
}
