/*
 * Declares the network's full-screen and banner providers. The shared full-screen base does the
 * work for one advert kind, and the interstitial and rewarded classes only fix that kind. State
 * moves from Loading to Ready or NotReady on the listener's events, and to Idle on a show.
 */
#pragma once
#include <functional>
#include <memory>
#include "services/advertising/Interfaces.h"
#include "services/advertising/network/INetworkSdk.h"

namespace Advertising::Network {

// A full-screen advert of the network SDK. Starts Loading when the network caches by itself
// (auto-preload), Idle otherwise, so that a first Preload can start a load.
class NetworkFullscreenAdvertiseProvider : public Interfaces::IAdvertiseProvider {
public:
    // The SDK must not be null, as the methods call it without a check. adType is a single
    // NetworkAdType flag.
    NetworkFullscreenAdvertiseProvider(std::shared_ptr<INetworkSdk> sdk, int adType, bool autopreload,
                                       std::function<bool()> isOnline = {});

    void Show(Interfaces::ResultCallback onShowResult) override;
    void Preload(Interfaces::ResultCallback onPreloadResult) override;
    // May differ from GetState() == Ready, because it queries the SDK instead of the stored state.
    bool IsReady() const override;
    Enums::AdState GetState() const override { return _currentState; }

    // Called through the controller's listener hooks, not by users of the advert; it also answers
    // a waiting preload, with Success only for Ready.
    void OnStateChange(Enums::AdState state);
    void OnShowResult(Enums::Result result);

private:
    std::shared_ptr<INetworkSdk> _sdk;
    int _adType;
    bool _autopreload;
    std::function<bool()> _isOnline;
    Enums::AdState _currentState;
    // Empty when no show is waiting for its result.
    Interfaces::ResultCallback _onShowResult;
    // Empty when no preload is waiting; with auto-preload it is never filled.
    Interfaces::ResultCallback _preloadAction;
};

class NetworkInterstitialProvider : public NetworkFullscreenAdvertiseProvider {
public:
    NetworkInterstitialProvider(std::shared_ptr<INetworkSdk> sdk, bool autopreload, std::function<bool()> isOnline = {})
        : NetworkFullscreenAdvertiseProvider(std::move(sdk), NetworkAdType::Interstitial, autopreload,
                                             std::move(isOnline)) {}
};

class NetworkRewardedVideoProvider : public NetworkFullscreenAdvertiseProvider {
public:
    NetworkRewardedVideoProvider(std::shared_ptr<INetworkSdk> sdk, bool autopreload, std::function<bool()> isOnline = {})
        : NetworkFullscreenAdvertiseProvider(std::move(sdk), NetworkAdType::RewardedVideo, autopreload,
                                             std::move(isOnline)) {}
};

class NetworkBannerProvider : public Interfaces::IBannerProvider {
public:
    explicit NetworkBannerProvider(std::shared_ptr<INetworkSdk> sdk) : _sdk(std::move(sdk)) {}
    // Top and bottom centre only; the vertical positions are ignored.
    void Show(Enums::BannerPosition position, std::int32_t scene) override;
    void Hide() override;
    void Destroy() override;
    // Always 0, so a layout cannot learn the banner's real height from here.
    std::int32_t GetBannerHeight() override { return 0; }

private:
    std::shared_ptr<INetworkSdk> _sdk;
};

} // namespace Advertising::Network
