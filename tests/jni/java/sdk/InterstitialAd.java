package sdk;

public final class InterstitialAd extends FullscreenAd {
    InterstitialAd() { super(false); }
}
