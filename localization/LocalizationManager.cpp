/*
 * Serves texts to game code by passing each request on to a text provider, and lets callers hear
 * of language changes through that provider's signal. It stores no texts and no listeners itself.
 */
#include "localization/LocalizationManager.h"
#include <stdexcept>
#include "localization/Detail.h"

namespace Kestrel::Localization {

LocalizationManager::LocalizationManager(std::shared_ptr<ILocalizationInternal> localizationInternal)
    : _localizationInternal(std::move(localizationInternal)) {
    if (!_localizationInternal) throw std::invalid_argument("LocalizationManager needs a text provider");
}

// "Menu.Buttons:Ok" becomes domain "Menu.Buttons" and key "Ok". The ':' is checked first because
// parts[1] is read without looking at the size.
std::string LocalizationManager::Get(const std::string& domainKey) {
    if (domainKey.find(':') == std::string::npos)
        throw std::invalid_argument("Key need to contain a Domain and Key value name, like \"Domain.Subdomain:Key\"!");
    auto parts = Detail::Split(domainKey, ':');
    return Get(parts[0], parts[1]);
}

std::string LocalizationManager::Get(const std::string& domain, const std::string& key) {
    return _localizationInternal->Get(domain, key);
}

// The listener gets no arguments and has to call Get again for its texts. The returned connection
// is what Unlisten needs.
Platform::Connection LocalizationManager::Listen(std::function<void()> listener) {
    return _localizationInternal->OnLanguageChanged().Listen(std::move(listener));
}

void LocalizationManager::Unlisten(Platform::Connection& listening) { listening.Disconnect(); }

} // namespace Kestrel::Localization
