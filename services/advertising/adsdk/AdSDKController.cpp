/*
 * Connects the advertising interfaces to a native SDK proxy taken from the activity. The
 * constructor sets up the listener, the proxy and the crash handler in that order, since later
 * steps use earlier ones, and then creates the providers chosen for preloading. Other providers
 * are created on first request and kept. State changes arrive at the listener as strings and are
 * passed on to the video or interstitial provider.
 */
#include "services/advertising/adsdk/AdSDKController.h"
#include <stdexcept>
#include "services/bridge/NativeBridges.h"

namespace Advertising::AdSDK {

using Rarivarir::Bridge::NativeBridges;

AdSDKController::AdSDKController(int autopreload, Context context) : _context(std::move(context)) {
    // Both are dereferenced below, so a missing one is refused before a scene object is created.
    if (!_context.scene || !_context.scheduler)
        throw std::invalid_argument("AdSDKController needs a scene and a scheduler");
    auto object = _context.scene->CreateObject("AdSDKListener");
    object->AddComponent<AdSDKListener>();
    // The live instance: this new one, or the one already alive (the new object then removes itself).
    _sdkListener = AdSDKListener::Instance();
    if (!_sdkListener) throw std::logic_error("The advertising listener did not start");

    _proxy = NativeBridges::ForActivity()->Get<Platform::Native::NativeObject>("proxy");
    _proxyBridge = NativeBridges::ForObject(_proxy);

    // Attached to the live listener's object, not to the local one, which may be about to remove
    // itself.
    _crashHandler = std::make_unique<Rarivarir::Utils::CrashHandler>(_sdkListener->gameObject().Self(),
                                                                      *_context.scheduler);

    if (autopreload & AutoPreload::Video) {
        // The flag must be set before Video() is called, because the provider takes it on
        // construction and is then kept. With autopreload 3, both this test (3 & 2) and the next
        // (3 & 1) pass.
        _autoPreloadVideo = true;
        Video();
    }
    if (autopreload & AutoPreload::Interstitial) {
        _autoPreloadInterstitial = true;
        Interstitial();
    }
}

// The listener outlives the controller; its callbacks hold the providers weakly and go quiet.
AdSDKController::~AdSDKController() = default;

// Calls the named init method on the proxy and wraps the native object it returns in a bridge of
// its own.
std::shared_ptr<Rarivarir::Bridge::INativeBridge> AdSDKController::WrapFromProxy(const std::string& initMethod) {
    return NativeBridges::ForObject(_proxyBridge->Invoke<Platform::Native::NativeObject>(initMethod));
}

std::shared_ptr<Interfaces::IAdvertiseProvider> AdSDKController::Video() {
    if (!_videoAd) {
        auto provider = std::make_shared<AdSDKVideoProvider>(WrapFromProxy("initVideo"), _autoPreloadVideo,
                                                             _sdkListener, *_context.scheduler, _context.isOnline);
        std::weak_ptr<AdSDKVideoProvider> weak = provider;
        // Locking gives the callback a share in the provider, so it cannot be destroyed while
        // ListenState runs; once it is gone, the state is dropped.
        _sdkListener->OnVideoStateChange = [weak](const std::string& state) {
            if (auto p = weak.lock()) p->ListenState(state);
        };
        _videoAd = provider;
    }
    return _videoAd;
}

std::shared_ptr<Interfaces::IAdvertiseProvider> AdSDKController::Interstitial() {
    if (!_interstitalAd) {
        auto provider = std::make_shared<AdSDKInterstitialProvider>(
            WrapFromProxy("initInterstitial"), _autoPreloadInterstitial, _sdkListener, *_context.scheduler,
            _context.isOnline);
        std::weak_ptr<AdSDKInterstitialProvider> weak = provider;
        // Set only when the provider is created, so repeated calls to Interstitial() leave the
        // callback alone.
        _sdkListener->OnInterstitalStateChange = [weak](const std::string& state) {
            if (auto p = weak.lock()) p->ListenState(state);
        };
        _interstitalAd = provider;
    }
    return _interstitalAd;
}

std::shared_ptr<Interfaces::IBannerProvider> AdSDKController::Banner() {
    if (!_bannerAd) _bannerAd = std::make_shared<AdSDKBannerProvider>(WrapFromProxy("initBanner"));
    return _bannerAd;
}

std::shared_ptr<Interfaces::INativeProvider> AdSDKController::Native() {
    // This object is read from a field of the proxy, not made by an init method, so WrapFromProxy
    // does not apply.
    if (!_nativeAd)
        _nativeAd = std::make_shared<AdSDKNativeProvider>(
            NativeBridges::ForObject(_proxyBridge->Get<Platform::Native::NativeObject>("nativeAd")));
    return _nativeAd;
}

void AdSDKController::showAppwall(const std::string& title) {
    // Invoked on the proxy's class instead of on the proxy object.
    NativeBridges::ForClassOf(_proxy)->Invoke("showAppwall", {title});
}

} // namespace Advertising::AdSDK
