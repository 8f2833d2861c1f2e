#include "localization/TextLocalization.h"
#include <exception>
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace Kestrel::Localization {

void TextLocalization::Inject(Platform::Container& container) {
    if (auto provider = container.TryResolve<ILocalizationInternal>()) Construct(provider);
}

void TextLocalization::Construct(std::shared_ptr<ILocalizationInternal> localization) {
    Dispose();
    _localization = std::move(localization);
    if (!_localization) return;
    std::weak_ptr<Platform::Component> self = weak_from_this();
    _onLanguageChanged = _localization->OnLanguageChanged().Listen([self] {
        if (auto c = self.lock()) static_cast<TextLocalization&>(*c).RefreshFromSignal();
    });
}

void TextLocalization::Set(const std::string& domain, const std::string& key) {
    if (!_localization) return;
    _id = _localization->Id(domain, key);
    _key = key;
    Refresh();
}

void TextLocalization::Dispose() { _onLanguageChanged.Disconnect(); }

void TextLocalization::Refresh() {
    if (!_listener || !_localization || !IsOk()) return;
    _listener(_localization->GetById(_id));
}

void TextLocalization::RefreshFromSignal() {
    try {
        Refresh();
    } catch (const std::exception& e) {
        Platform::Log::Exception(e.what(), "  at TextLocalization.Refresh () on '" + gameObject().Path() + "'");
    }
}

} // namespace Kestrel::Localization
