/*
 * Declares the text provider for domain trees, which joins a lookup cache, the current language
 * and the change signal behind the internal localization interface.
 */
#pragma once
#include <memory>
#include <string>
#include "localization/Interfaces.h"
#include "localization/LocalizationCache.h"

namespace Kestrel::Localization {

// Texts of a domain tree in the current language, looked up through its cache.
class LocalizationProvider : public ILocalizationInternal {
public:
    LocalizationProvider(std::shared_ptr<LocalizationCache> data, std::shared_ptr<ILocalizationLanguage> language,
                         std::shared_ptr<LanguageChangedSignal> onLanguageChanged);

    std::string GetById(const std::string& id) override;
    std::string Get(const std::string& domain, const std::string& key) override;
    std::string Id(const std::string& domain, const std::string& key) override;
    // The reference stays valid only as long as something still owns the signal; this object holds
    // one share.
    LanguageChangedSignal& OnLanguageChanged() const override { return *_onLanguageChanged; }

private:
    // The constructor refuses null for all three pointers, so the methods use them unchecked.
    std::shared_ptr<LocalizationCache> _data;
    std::shared_ptr<ILocalizationLanguage> _language;
    std::shared_ptr<LanguageChangedSignal> _onLanguageChanged;
};

} // namespace Kestrel::Localization
