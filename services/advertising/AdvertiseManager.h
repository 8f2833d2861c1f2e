#pragma once
#include <memory>
#include <string>
#include "platform/di/Container.h"
#include "services/advertising/Interfaces.h"
#include "services/advertising/adsdk/AdSDKController.h"

namespace Advertising {

// The game's one way to advertising: Controller with its providers.
class AdvertiseManager {
public:
    // Creates the native-SDK controller with the AutoPreload flags. key is an advertising network's
    // application key, which this controller does not read.
    explicit AdvertiseManager(AdSDK::AdSDKController::Context context, int autopreload = 0, std::string key = {});
    // Over any other controller (the network controller, or a test double).
    explicit AdvertiseManager(std::shared_ptr<Interfaces::IAdvertiseController> controller);

    const std::shared_ptr<Interfaces::IAdvertiseController> Controller;
};

// Binds AdvertiseManager as a single instance, created with both auto-preload flags when first needed.
class AdvertiseInstaller {
public:
    static constexpr int AutoPreloadFlags = AutoPreload::Interstitial | AutoPreload::Video;
    static void Install(Platform::Container& container, AdSDK::AdSDKController::Context context);
};

} // namespace Advertising
