/*
 * Declares two adapters that implement the banner and native interfaces on top of a native bridge,
 * which is their only state.
 */
#pragma once
#include <memory>
#include "services/advertising/Interfaces.h"
#include "services/bridge/INativeBridge.h"

namespace Advertising::AdSDK {

class AdSDKBannerProvider : public Interfaces::IBannerProvider {
public:
    // The provider shares ownership of the bridge, which therefore lives at least as long as the
    // provider does.
    explicit AdSDKBannerProvider(std::shared_ptr<Rarivarir::Bridge::INativeBridge> bridge) : _bridge(std::move(bridge)) {}
    void Show(Enums::BannerPosition position, std::int32_t scene) override;
    void Hide() override;
    void Destroy() override;
    std::int32_t GetBannerHeight() override;

private:
    std::shared_ptr<Rarivarir::Bridge::INativeBridge> _bridge;
};

class AdSDKNativeProvider : public Interfaces::INativeProvider {
public:
    // AdSDKController passes a bridge to the object in the proxy's "nativeAd" field here, whereas
    // the banner's bridge wraps what "initBanner" returns.
    explicit AdSDKNativeProvider(std::shared_ptr<Rarivarir::Bridge::INativeBridge> bridge) : _bridge(std::move(bridge)) {}
    void LoadMore() override;
    std::int32_t Total() override;
    std::string GetCurrentJSON() override;
    std::int32_t GetCurrentIndex() override;
    void SendClick(std::int32_t index) override;
    void SendImpression(std::int32_t index) override;
    void Clean() override;
    // The native query takes no argument; the package name does not reach it.
    bool IsPackageExists(const std::string& package) override;

private:
    std::shared_ptr<Rarivarir::Bridge::INativeBridge> _bridge;
};

} // namespace Advertising::AdSDK
