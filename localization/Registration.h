#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Kestrel::Localization {

// "TextLocalization" (fields "_key", "_id"; operation "Set" with domain and key) and
// "UiLabelLocalization".
void RegisterLocalizationComponents(Platform::ComponentRegistry& registry);

} // namespace Kestrel::Localization
