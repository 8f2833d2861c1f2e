#pragma once
#include <memory>
#include <string>
#include "localization/Interfaces.h"
#include "localization/PlainLocalizationData.h"

namespace Kestrel::Localization {

// Texts of the flat table in the current language. Names are composed in one text buffer shared
// by all instances (main thread only).
class PlainLocalizationProvider : public ILocalizationInternal {
public:
    PlainLocalizationProvider(std::shared_ptr<const PlainLocalizationData> data,
                              std::shared_ptr<ILocalizationLanguage> language,
                              std::shared_ptr<LanguageChangedSignal> onLanguageChanged);

    std::string GetById(const std::string& id) override;
    std::string Get(const std::string& domain, const std::string& key) override;
    std::string Id(const std::string& domain, const std::string& key) override;
    LanguageChangedSignal& OnLanguageChanged() const override { return *_onLanguageChanged; }

private:
    std::shared_ptr<Key> Find(const std::string& domain, const std::string& key);

    std::shared_ptr<const PlainLocalizationData> _data;
    std::shared_ptr<ILocalizationLanguage> _language;
    std::shared_ptr<LanguageChangedSignal> _onLanguageChanged;
};

} // namespace Kestrel::Localization
