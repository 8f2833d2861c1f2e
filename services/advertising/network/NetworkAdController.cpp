/*
 * Builds the whole network advertising setup in one constructor: listener first, then SDK settings
 * and start, then the providers, and last the hooks that carry the listener's events to the
 * providers. After that the controller only hands the providers out.
 */
#include "services/advertising/network/NetworkAdController.h"
#include <stdexcept>

namespace Advertising::Network {

NetworkAdController::NetworkAdController(const std::string& appKey, int autopreload, Platform::Scene& scene,
                                         std::shared_ptr<INetworkSdk> sdk, std::function<bool()> isOnline)
    : _sdk(std::move(sdk)) {
    if (!_sdk) throw std::invalid_argument("NetworkAdController needs the network SDK");
    auto object = scene.CreateObject(NetworkAdListener::ObjectName);
    object->AddComponent<NetworkAdListener>();
    // Read from Instance rather than from AddComponent: when an earlier listener is still alive,
    // the new one destroys its object in Awake and the earlier one is used.
    _listener = NetworkAdListener::Instance();
    if (!_listener) throw std::logic_error("The network advertising listener did not start");
    _listener->SetSdk(_sdk);

    _autoPreloadVideo = (autopreload & AutoPreload::Video) != 0;
    _autoPreloadInterstitial = (autopreload & AutoPreload::Interstitial) != 0;

    // A provider gets the same flag as the SDK for its kind, because with auto-preload it refuses
    // Preload and relies on the SDK to load.
    _sdk->SetAutoCache(NetworkAdType::RewardedVideo, _autoPreloadVideo);
    _sdk->SetAutoCache(NetworkAdType::Interstitial, _autoPreloadInterstitial);
    _sdk->SetAutoCache(NetworkAdType::Banner, true);
    _sdk->SetTabletBanners(true);
    _sdk->SetBannerAnimation(false);
    _sdk->SetBannerBackground(false);
    _sdk->Initialize(appKey, NetworkAdType::RewardedVideo | NetworkAdType::Interstitial | NetworkAdType::Banner);
    auto listener = _listener.Lock();
    _sdk->SetRewardedVideoCallbacks(std::weak_ptr<IRewardedVideoAdListener>(listener));
    _sdk->SetInterstitialCallbacks(std::weak_ptr<IInterstitialAdListener>(listener));

    _videoAd = std::make_shared<NetworkRewardedVideoProvider>(_sdk, _autoPreloadVideo, isOnline);
    _interstitialAd = std::make_shared<NetworkInterstitialProvider>(_sdk, _autoPreloadInterstitial, isOnline);
    _bannerAd = std::make_shared<NetworkBannerProvider>(_sdk);

    // The hooks hold the providers weakly, since the listener is kept through scene loads and may
    // outlive this controller; events then go nowhere. A later controller that finds the same
    // listener replaces these hooks with its own.
    std::weak_ptr<NetworkRewardedVideoProvider> video = _videoAd;
    std::weak_ptr<NetworkInterstitialProvider> interstitial = _interstitialAd;
    listener->OnVideoStateChange = [video](Enums::AdState s) {
        if (auto p = video.lock()) p->OnStateChange(s);
    };
    listener->OnVideoResult = [video](Enums::Result r) {
        if (auto p = video.lock()) p->OnShowResult(r);
    };
    listener->OnInterstitialStateChange = [interstitial](Enums::AdState s) {
        if (auto p = interstitial.lock()) p->OnStateChange(s);
    };
    listener->OnInterstitialResult = [interstitial](Enums::Result r) {
        if (auto p = interstitial.lock()) p->OnShowResult(r);
    };
}

std::shared_ptr<Interfaces::INativeProvider> NetworkAdController::Native() {
    throw std::logic_error("The method or operation is not implemented.");
}

} // namespace Advertising::Network
