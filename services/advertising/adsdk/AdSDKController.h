#pragma once
#include <functional>
#include <memory>
#include <string>
#include "platform/native/Native.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Tasks.h"
#include "services/advertising/Interfaces.h"
#include "services/advertising/adsdk/AdSDKBannerProvider.h"
#include "services/advertising/adsdk/AdSDKFullscreenAdveriseProvider.h"
#include "services/advertising/adsdk/AdSDKListener.h"
#include "services/bridge/INativeBridge.h"
#include "services/crash/CrashHandler.h"

namespace Advertising::AdSDK {

// The advertising controller over the phone's native SDK, reached through the native bridge.
class AdSDKController : public Interfaces::IAdvertiseController {
public:
    // What the controller needs of the engine. The scene and scheduler must outlive it.
    struct Context {
        Platform::Scene* scene = nullptr;
        Platform::Scheduler* scheduler = nullptr; // runs the advertising timers and the crash-report loop
        std::function<bool()> isOnline;           // network reachability; empty: always online
    };

    // autopreload: AutoPreload flags. Creates the listener object, reads the activity's "proxy",
    // starts the crash handler and creates the auto-preloading providers at once.
    AdSDKController(int autopreload, Context context);
    ~AdSDKController() override;

    std::shared_ptr<Interfaces::IAdvertiseProvider> Video() override;
    std::shared_ptr<Interfaces::IAdvertiseProvider> Interstitial() override;
    std::shared_ptr<Interfaces::IBannerProvider> Banner() override;
    std::shared_ptr<Interfaces::INativeProvider> Native() override;
    void showAppwall(const std::string& title);

    Platform::Handle<AdSDKListener> Listener() const { return _sdkListener; }
    Rarivarir::Utils::CrashHandler& Crashes() { return *_crashHandler; }

private:
    std::shared_ptr<Rarivarir::Bridge::INativeBridge> WrapFromProxy(const std::string& initMethod);

    Context _context;
    Platform::Handle<AdSDKListener> _sdkListener;
    Platform::Native::NativeObject _proxy;
    std::shared_ptr<Rarivarir::Bridge::INativeBridge> _proxyBridge;
    std::unique_ptr<Rarivarir::Utils::CrashHandler> _crashHandler;
    std::shared_ptr<AdSDKVideoProvider> _videoAd;
    std::shared_ptr<AdSDKInterstitialProvider> _interstitalAd;
    std::shared_ptr<AdSDKBannerProvider> _bannerAd;
    std::shared_ptr<AdSDKNativeProvider> _nativeAd;
    bool _autoPreloadVideo = false;
    bool _autoPreloadInterstitial = false;
};

} // namespace Advertising::AdSDK
