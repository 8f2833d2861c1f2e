#include "localization/PlainLocalizationProvider.h"
#include <stdexcept>

namespace Kestrel::Localization {

namespace {
std::string& SharedBuilder() {
    static std::string builder;
    return builder;
}
} // namespace

PlainLocalizationProvider::PlainLocalizationProvider(std::shared_ptr<const PlainLocalizationData> data,
                                                     std::shared_ptr<ILocalizationLanguage> language,
                                                     std::shared_ptr<LanguageChangedSignal> signal)
    : _data(std::move(data)), _language(std::move(language)), _onLanguageChanged(std::move(signal)) {
    if (!_data || !_language || !_onLanguageChanged)
        throw std::invalid_argument("PlainLocalizationProvider needs a table, a language and the language signal");
}

std::shared_ptr<Key> PlainLocalizationProvider::Find(const std::string& domain, const std::string& key) {
    std::string& name = SharedBuilder();
    name.clear();
    name.append(domain).append(".").append(key);
    auto found = _data->Find(name);
    if (!found) throw std::out_of_range("No key named \"" + name + "\"");
    return found;
}

std::string PlainLocalizationProvider::GetById(const std::string& id) {
    return _data->Get(id)->Get(_language->CurrentLanguage());
}

std::string PlainLocalizationProvider::Get(const std::string& domain, const std::string& key) {
    return Find(domain, key)->Get(_language->CurrentLanguage());
}

std::string PlainLocalizationProvider::Id(const std::string& domain, const std::string& key) {
    return Find(domain, key)->Id;
}

} // namespace Kestrel::Localization
