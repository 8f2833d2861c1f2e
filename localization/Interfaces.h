#pragma once
#include <functional>
#include <string>
#include <vector>
#include "localization/Language.h"
#include "localization/LocalizationSignal.h"
#include "platform/core/Event.h"

namespace Kestrel::Localization {

// What game code asks for texts.
class ILocalization {
public:
    virtual ~ILocalization() = default;
    // domainKey is Domain.Subdomain:Key.
    virtual std::string Get(const std::string& domainKey) = 0;
    // Calls listener after every change of language, until Unlisten.
    virtual Platform::Connection Listen(std::function<void()> listener) = 0;
    virtual void Unlisten(Platform::Connection& listening) = 0;
};

// The text provider behind the facade and the text components.
class ILocalizationInternal {
public:
    virtual ~ILocalizationInternal() = default;
    // The text of the one key with that id in the current language; no key or several throw.
    virtual std::string GetById(const std::string& id) = 0;
    // The text of domain.key in the current language; a name that matches no key throws std::out_of_range.
    virtual std::string Get(const std::string& domain, const std::string& key) = 0;
    // The id of domain.key; a name that matches no key throws std::out_of_range.
    virtual std::string Id(const std::string& domain, const std::string& key) = 0;
    virtual LanguageChangedSignal& OnLanguageChanged() const = 0;
};

// The current language and the languages to choose from.
class ILocalizationLanguage {
public:
    virtual ~ILocalizationLanguage() = default;
    virtual const std::vector<Enums::Language>& AvailableLanguages() const = 0;
    virtual Enums::Language CurrentLanguage() const = 0;
    // Stores the language, then fires OnLanguageChanged (also when it did not change).
    virtual void SetCurrentLanguage(Enums::Language language) = 0;
    virtual void NextLanguage() = 0;
    virtual void PreviousLanguage() = 0;
};

} // namespace Kestrel::Localization
