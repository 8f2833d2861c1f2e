package sdk;

public final class AdProxy {
    private VideoAd video;
    private InterstitialAd interstitial;
    private BannerAd banner;
    public final NativeAdList nativeAd = new NativeAdList();

    public VideoAd initVideo() {
        if (video == null) video = new VideoAd();
        return video;
    }
    public InterstitialAd initInterstitial() {
        if (interstitial == null) interstitial = new InterstitialAd();
        return interstitial;
    }
    public BannerAd initBanner() {
        if (banner == null) banner = StandIn.banner = new BannerAd();
        return banner;
    }
    public static void showAppwall(String title) { StandIn.appwall.add(title); }
}
