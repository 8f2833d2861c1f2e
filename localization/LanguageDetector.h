#pragma once
#include <memory>
#include <vector>
#include "localization/Interfaces.h"
#include "localization/LanguageGroups.h"

namespace Kestrel::Localization {

// Chooses the language at start: the wanted language if the table has it, else its substitute
// (LanguageGroups), else English. Construction sets the language once, firing the signal once.
class LanguageDetector : public ILocalizationLanguage {
public:
    // The wanted language is the operating system's, converted.
    LanguageDetector(std::vector<Enums::Language> availableLanguages, std::shared_ptr<const LanguageGroups> groups,
                     std::shared_ptr<LanguageChangedSignal> onLanguageChanged,
                     Platform::SystemLanguage osLanguage = Platform::CurrentSystemLanguage());
    // A wanted language given outright (the player's stored choice, a command-line override).
    LanguageDetector(std::vector<Enums::Language> availableLanguages, std::shared_ptr<const LanguageGroups> groups,
                     std::shared_ptr<LanguageChangedSignal> onLanguageChanged, Enums::Language desire);

    const std::vector<Enums::Language>& AvailableLanguages() const override { return _availableLanguages; }
    Enums::Language CurrentLanguage() const override { return _currentLanguage; }
    void SetCurrentLanguage(Enums::Language language) override;
    // The next available language, round the list; the first when the current one is not available.
    void NextLanguage() override;
    // The previous one, round the list; the last when the current one is not available.
    void PreviousLanguage() override;

private:
    int IndexOfCurrent() const;

    std::vector<Enums::Language> _availableLanguages;
    std::shared_ptr<const LanguageGroups> _groups;
    std::shared_ptr<LanguageChangedSignal> _onLanguageChanged;
    Enums::Language _currentLanguage = Enums::Language::English;
};

} // namespace Kestrel::Localization
