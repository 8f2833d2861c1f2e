/*
 * Looks up keys of a domain tree through the cache and returns their text in the current language,
 * or their id. The language is asked for on each call and the cache holds keys, not texts, so a
 * language change needs no clearing. An unknown key throws std::out_of_range.
 */
#include "localization/LocalizationProvider.h"
#include <stdexcept>

namespace Kestrel::Localization {

LocalizationProvider::LocalizationProvider(std::shared_ptr<LocalizationCache> data,
                                           std::shared_ptr<ILocalizationLanguage> language,
                                           std::shared_ptr<LanguageChangedSignal> signal)
    : _data(std::move(data)), _language(std::move(language)), _onLanguageChanged(std::move(signal)) {
    if (!_data || !_language || !_onLanguageChanged)
        throw std::invalid_argument("LocalizationProvider needs a table, a language and the language signal");
}

std::string LocalizationProvider::GetById(const std::string& id) {
    auto key = _data->FindById(id);
    if (!key) throw std::out_of_range("No key with id \"" + id + "\"");
    return key->Get(_language->CurrentLanguage());
}

std::string LocalizationProvider::Get(const std::string& domain, const std::string& key) {
    auto found = _data->Find(domain, key);
    // Concat only builds the message here, such as "Menu.Buttons.Ok"; the lookup takes domain and
    // key apart.
    if (!found) throw std::out_of_range("No key named \"" + LocalizationCache::Concat(domain, key) + "\"");
    return found->Get(_language->CurrentLanguage());
}

// Does not ask for the language, so the id stays the same across language changes.
std::string LocalizationProvider::Id(const std::string& domain, const std::string& key) {
    auto found = _data->Find(domain, key);
    if (!found) throw std::out_of_range("No key named \"" + LocalizationCache::Concat(domain, key) + "\"");
    return found->Id;
}

} // namespace Kestrel::Localization
