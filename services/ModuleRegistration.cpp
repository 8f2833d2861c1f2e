/*
 * Makes five component types known to the scene registry under string names, so that authored data
 * can refer to them. Each registration chains the fields it exposes, pairing a name with a member
 * pointer.
 */
#include "services/ModuleRegistration.h"
#include "services/crosspromo/CrossPromoManager.h"
#include "services/crosspromo/CrossPromoObject.h"
#include "services/nativeads/NativeBanner.h"
#include "services/trade/CurrencyRedraw.h"

void RegisterModuleComponents(Platform::ComponentRegistry& registry) {
    using namespace FernwaySDK::CrossPromo;
    using Kestrel::NativeAdvertising::NativeBanner;
    using Kestrel::Trade::UI::CurrencyRedraw;
    // The quoted names are separate from the C++ identifiers: renaming a member leaves its string
    // as it was, and changing a string breaks the match with data that uses the old one.
    registry.Register<CrossPromoManager>("CrossPromoManager")
        .Field("folderPath", &CrossPromoManager::folderPath)
        .Field("applicationIdentifier", &CrossPromoManager::applicationIdentifier)
        .Field("formatImage", &CrossPromoManager::formatImage);
    // Besides its fields, this type exposes a method, OnClick, as an operation that can be named.
    registry.Register<CrossPromoObject>("CrossPromoObject")
        .Field("priority", &CrossPromoObject::priority)
        .Field("picture", &CrossPromoObject::picture)
        .Field("image", &CrossPromoObject::image)
        .Op("OnClick", &CrossPromoObject::OnClick);
    registry.Register<NativeBanner>("NativeBanner")
        .Field("_image", &NativeBanner::_image)
        .Field("_title", &NativeBanner::_title)
        .Field("_description", &NativeBanner::_description);
    registry.Register<Kestrel::NativeAdvertising::NativeAdvertiseTest>("NativeAdvertiseTest")
        .Field("_json", &Kestrel::NativeAdvertising::NativeAdvertiseTest::_json)
        .Field("_renderer", &Kestrel::NativeAdvertising::NativeAdvertiseTest::_renderer);
    registry.Register<CurrencyRedraw>("CurrencyRedraw")
        .Field("_format", &CurrencyRedraw::_format)
        .Field("_perSecond", &CurrencyRedraw::_perSecond);
}
