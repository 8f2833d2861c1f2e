/*
 * Forwards banner and native advertisement calls to named methods of the object behind the bridge.
 * Nothing is cached, so each query asks the native side again.
 */
#include "services/advertising/adsdk/AdSDKBannerProvider.h"

namespace Advertising::AdSDK {

void AdSDKBannerProvider::Show(Enums::BannerPosition position, std::int32_t scene) {
    // The position travels as its enum number, for example VerticalLeftCenter as 2, so renumbering
    // the enum would change what the native method receives.
    _bridge->Invoke("show", {static_cast<std::int32_t>(position), scene});
}
void AdSDKBannerProvider::Hide() { _bridge->Invoke("hide"); }
void AdSDKBannerProvider::Destroy() { _bridge->Invoke("destroy"); }
// The template argument names the type the native result is read as; it has to fit the native
// method's return.
std::int32_t AdSDKBannerProvider::GetBannerHeight() { return _bridge->Invoke<std::int32_t>("getBannerHeightPX"); }

void AdSDKNativeProvider::LoadMore() { _bridge->Invoke("loadMore"); }
std::int32_t AdSDKNativeProvider::Total() { return _bridge->Invoke<std::int32_t>("getTotalCount"); }
std::string AdSDKNativeProvider::GetCurrentJSON() { return _bridge->Invoke<std::string>("getCurrentJSON"); }
std::int32_t AdSDKNativeProvider::GetCurrentIndex() { return _bridge->Invoke<std::int32_t>("getCurrentIndex"); }
void AdSDKNativeProvider::SendClick(std::int32_t index) { _bridge->Invoke("sendClick", {index}); }
void AdSDKNativeProvider::SendImpression(std::int32_t index) { _bridge->Invoke("sendImpression", {index}); }
void AdSDKNativeProvider::Clean() { _bridge->Invoke("clean"); }
bool AdSDKNativeProvider::IsPackageExists(const std::string&) { return _bridge->Invoke<bool>("isPackageExists"); }

} // namespace Advertising::AdSDK
