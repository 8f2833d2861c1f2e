#include "localization/Registration.h"
#include "localization/TextLocalization.h"
#include "localization/UiLabelLocalization.h"
#include "platform/serial/Registry.h"

namespace Kestrel::Localization {

void RegisterLocalizationComponents(Platform::ComponentRegistry& registry) {
    registry.Register<TextLocalization>("TextLocalization")
        .Field("_key", &TextLocalization::_key)
        .Field("_id", &TextLocalization::_id)
        .Op("Set", &TextLocalization::Set);
    registry.Register<UiLabelLocalization>("UiLabelLocalization");
}

} // namespace Kestrel::Localization
