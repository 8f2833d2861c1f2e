/*
 * Wraps one advertising controller, either built here from a native SDK context or handed in, and
 * binds the wrapper in the container.
 */
#include "services/advertising/AdvertiseManager.h"
#include <stdexcept>
#include "platform/di/Container.h"

namespace Advertising {

AdvertiseManager::AdvertiseManager(AdSDK::AdSDKController::Context context, int autopreload, std::string)
    : Controller(std::make_shared<AdSDK::AdSDKController>(autopreload, std::move(context))) {}

AdvertiseManager::AdvertiseManager(std::shared_ptr<Interfaces::IAdvertiseController> controller)
    : Controller(std::move(controller)) {
    if (!Controller) throw std::invalid_argument("AdvertiseManager needs a controller");
}

void AdvertiseInstaller::Install(Platform::Container& container, AdSDK::AdSDKController::Context context) {
    // The lambda holds its own copy of the context, as the factory can run after Install has
    // returned.
    container.Bind<AdvertiseManager>().FromMethod([context](Platform::Container&) {
        return std::make_shared<AdvertiseManager>(context, AutoPreloadFlags);
    });
}

} // namespace Advertising
