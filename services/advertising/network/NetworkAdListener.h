#pragma once
#include <functional>
#include <memory>
#include "platform/scene/Component.h"
#include "services/advertising/Enums.h"
#include "services/advertising/network/INetworkSdk.h"

namespace Advertising::Network {

// The one live receiver of the network SDK's callbacks, kept through scene loads. It turns them
// into state changes and show results of the two full-screen providers.
class NetworkAdListener : public Platform::Component,
                          public IRewardedVideoAdListener,
                          public IInterstitialAdListener {
public:
    static constexpr const char* ObjectName = "NetworkAdListener";
    static Platform::Handle<NetworkAdListener> Instance();

    std::function<void(Enums::AdState)> OnVideoStateChange;
    std::function<void(Enums::Result)> OnVideoResult;
    std::function<void(Enums::AdState)> OnInterstitialStateChange;
    std::function<void(Enums::Result)> OnInterstitialResult;

    void SetSdk(std::shared_ptr<INetworkSdk> sdk) { _sdk = std::move(sdk); }

    void Awake() override;
    std::string TypeLabel() const override { return "NetworkAdListener"; }
    // When the application regains focus the network SDK resumes.
    void OnApplicationFocus(bool hasFocus);

    void OnRewardedVideoLoaded(bool precache) override;
    void OnRewardedVideoFailedToLoad() override;
    void OnRewardedVideoShown() override {}
    void OnRewardedVideoFinished(double amount, const std::string& name) override;
    void OnRewardedVideoClosed(bool finished) override;

    void OnInterstitialLoaded(bool precache) override;
    void OnInterstitialFailedToLoad() override;
    void OnInterstitialShown() override {}
    void OnInterstitialClicked() override {}
    void OnInterstitialClosed() override;

private:
    static Platform::Handle<NetworkAdListener>& InstanceRef();
    std::shared_ptr<INetworkSdk> _sdk;
};

} // namespace Advertising::Network
