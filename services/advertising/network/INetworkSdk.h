/*
 * Sets the boundary between the advertising code and an outside network's SDK. Requests go out
 * through INetworkSdk with advert kinds given as bit flags, and outcomes come back later through
 * the two listener interfaces, which have to be registered first.
 */
#pragma once
#include <memory>
#include <string>

namespace Advertising::Network {

// Advert kinds of the outside network's SDK, as bit flags.
struct NetworkAdType {
    // Each kind is its own bit, so kinds combine with |: Interstitial | RewardedVideo | Banner is
    // 1 + 2 + 4 = 7.
    static constexpr int Interstitial = 1;
    static constexpr int RewardedVideo = 2;
    static constexpr int Banner = 4;
    // The two placed kinds are what the banner provider passes to Show; it hides either one with
    // plain Banner.
    static constexpr int BannerTop = 8;
    static constexpr int BannerBottom = 16;
};

class IRewardedVideoAdListener {
public:
    virtual ~IRewardedVideoAdListener() = default;
    virtual void OnRewardedVideoLoaded(bool precache) = 0;
    virtual void OnRewardedVideoFailedToLoad() = 0;
    virtual void OnRewardedVideoShown() = 0;
    virtual void OnRewardedVideoFinished(double amount, const std::string& name) = 0;
    virtual void OnRewardedVideoClosed(bool finished) = 0;
};

class IInterstitialAdListener {
public:
    virtual ~IInterstitialAdListener() = default;
    virtual void OnInterstitialLoaded(bool precache) = 0;
    virtual void OnInterstitialFailedToLoad() = 0;
    virtual void OnInterstitialShown() = 0;
    virtual void OnInterstitialClicked() = 0;
    virtual void OnInterstitialClosed() = 0;
};

// What the network controller uses of the outside advertising network's SDK. Listeners are held
// weakly: the SDK calls them while they live.
class INetworkSdk {
public:
    virtual ~INetworkSdk() = default;
    // Takes a mask, as Initialize does; the controller calls it once for each kind because the
    // settings differ.
    virtual void SetAutoCache(int adTypes, bool autoCache) = 0;
    virtual void SetTabletBanners(bool enabled) = 0;
    virtual void SetBannerAnimation(bool enabled) = 0;
    virtual void SetBannerBackground(bool enabled) = 0;
    virtual void Initialize(const std::string& appKey, int adTypes) = 0;
    // Being weak, the registration does not keep the listener alive; someone else must own it.
    virtual void SetRewardedVideoCallbacks(std::weak_ptr<IRewardedVideoAdListener> listener) = 0;
    virtual void SetInterstitialCallbacks(std::weak_ptr<IInterstitialAdListener> listener) = 0;
    virtual bool Show(int adType) = 0;
    virtual void Cache(int adType) = 0;
    virtual bool IsLoaded(int adType) = 0;
    virtual void Hide(int adType) = 0;
    virtual void OnResume() = 0;
};

} // namespace Advertising::Network
