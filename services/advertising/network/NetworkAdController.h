/*
 * Declares the controller that owns the network's video, interstitial and banner providers and
 * shares the SDK with them and the listener. Everything is created in the constructor, so the
 * getters only return what exists.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include "platform/scene/Scene.h"
#include "services/advertising/Interfaces.h"
#include "services/advertising/network/INetworkSdk.h"
#include "services/advertising/network/NetworkAdListener.h"
#include "services/advertising/network/NetworkProviders.h"

namespace Advertising::Network {

// The advertising controller over an outside network's SDK. The game does not bind it.
class NetworkAdController : public Interfaces::IAdvertiseController {
public:
    // Throws std::invalid_argument when sdk is null and std::logic_error when no listener came up.
    // autopreload is tested bit by bit for video and interstitial; an empty isOnline means that
    // preloads skip the network check.
    NetworkAdController(const std::string& appKey, int autopreload, Platform::Scene& scene,
                        std::shared_ptr<INetworkSdk> sdk, std::function<bool()> isOnline = {});

    // Repeated calls return the same provider, so its callers share one state and one pending
    // callback of each kind.
    std::shared_ptr<Interfaces::IAdvertiseProvider> Video() override { return _videoAd; }
    std::shared_ptr<Interfaces::IAdvertiseProvider> Interstitial() override { return _interstitialAd; }
    std::shared_ptr<Interfaces::IBannerProvider> Banner() override { return _bannerAd; }
    // Not offered by the network: raises a not-implemented error.
    std::shared_ptr<Interfaces::INativeProvider> Native() override;

    Platform::Handle<NetworkAdListener> Listener() const { return _listener; }

private:
    std::shared_ptr<INetworkSdk> _sdk;
    Platform::Handle<NetworkAdListener> _listener;
    bool _autoPreloadVideo = false;
    bool _autoPreloadInterstitial = false;
    std::shared_ptr<NetworkRewardedVideoProvider> _videoAd;
    std::shared_ptr<NetworkInterstitialProvider> _interstitialAd;
    std::shared_ptr<NetworkBannerProvider> _bannerAd;
};

} // namespace Advertising::Network
