/*
 * Sets out the contracts through which code uses advertising without naming an SDK. A controller
 * hands out the providers for video, interstitial, banner and native ads. The full-screen kinds
 * share one interface and answer through a callback, while banner and native calls return a value
 * directly or nothing.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "services/advertising/Enums.h"

namespace Advertising::Interfaces {

// Answers a show or preload; may be empty, and is called at most once.
using ResultCallback = std::function<void(Enums::Result)>;

// A full-screen advertisement: interstitial or rewarded video.
class IAdvertiseProvider {
public:
    virtual ~IAdvertiseProvider() = default;
    // An implementation must test the callback before calling it, since calling an empty
    // std::function throws.
    virtual void Show(ResultCallback onShowResult) = 0;
    virtual void Preload(ResultCallback onPreloadResult) = 0;
    virtual bool IsReady() const = 0;
    virtual Enums::AdState GetState() const = 0;
};

class IBannerProvider {
public:
    // Virtual, like the other destructors here, so that an implementation can be deleted through
    // its interface pointer.
    virtual ~IBannerProvider() = default;
    virtual void Show(Enums::BannerPosition position, std::int32_t scene) = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual std::int32_t GetBannerHeight() = 0;
};

class INativeProvider {
public:
    virtual ~INativeProvider() = default;
    virtual void LoadMore() = 0;
    virtual std::int32_t Total() = 0;
    virtual std::string GetCurrentJSON() = 0;
    virtual std::int32_t GetCurrentIndex() = 0;
    // An integer index picks the native advertisement that a click or an impression is reported
    // for.
    virtual void SendClick(std::int32_t index) = 0;
    virtual void SendImpression(std::int32_t index) = 0;
    virtual void Clean() = 0;
    virtual bool IsPackageExists(const std::string& package) = 0;
};

// Each call returns the same provider every time.
class IAdvertiseController {
public:
    virtual ~IAdvertiseController() = default;
    virtual std::shared_ptr<IAdvertiseProvider> Video() = 0;
    virtual std::shared_ptr<IAdvertiseProvider> Interstitial() = 0;
    virtual std::shared_ptr<IBannerProvider> Banner() = 0;
    virtual std::shared_ptr<INativeProvider> Native() = 0;
};

} // namespace Advertising::Interfaces
