/*
 * Holds the current language and announces every setting of it through the shared signal. The
 * constructors settle on a first language with the help of the groups, and NextLanguage and
 * PreviousLanguage step round the available list. All of them end in SetCurrentLanguage, the one
 * place that stores and fires.
 */
#include "localization/LanguageDetector.h"
#include <stdexcept>

namespace Kestrel::Localization {

using Enums::Language;

LanguageDetector::LanguageDetector(std::vector<Language> available, std::shared_ptr<const LanguageGroups> groups,
                                   std::shared_ptr<LanguageChangedSignal> signal, Platform::SystemLanguage os)
    : LanguageDetector(std::move(available), std::move(groups), std::move(signal), LanguageGroups::Convert(os)) {}

LanguageDetector::LanguageDetector(std::vector<Language> available, std::shared_ptr<const LanguageGroups> groups,
                                   std::shared_ptr<LanguageChangedSignal> signal, Language desire)
    : _availableLanguages(std::move(available)), _groups(std::move(groups)), _onLanguageChanged(std::move(signal)) {
    if (!_groups || !_onLanguageChanged)
        throw std::invalid_argument("LanguageDetector needs the language groups and the language signal");
    // Fires while the object is still under construction, so only listeners connected to the
    // signal beforehand hear of the first language.
    SetCurrentLanguage(_groups->FindSubstitution(_availableLanguages, desire));
}

void LanguageDetector::SetCurrentLanguage(Language language) {
    // Stored before firing, so a listener that asks for the current language gets the new one. The
    // language is not checked against the available list.
    _currentLanguage = language;
    _onLanguageChanged->Fire();
}

int LanguageDetector::IndexOfCurrent() const {
    for (size_t i = 0; i < _availableLanguages.size(); ++i)
        if (_availableLanguages[i] == _currentLanguage) return static_cast<int>(i);
    // Possible because SetCurrentLanguage takes any language, and the English fallback may be
    // unavailable too.
    return -1;
}

void LanguageDetector::NextLanguage() {
    if (_availableLanguages.empty()) return;
    int n = static_cast<int>(_availableLanguages.size());
    int i = IndexOfCurrent();
    // With three languages, index 2 leads to (2 + 1) % 3 = 0.
    SetCurrentLanguage(_availableLanguages[static_cast<size_t>(i < 0 ? 0 : (i + 1) % n)]);
}

void LanguageDetector::PreviousLanguage() {
    if (_availableLanguages.empty()) return;
    int n = static_cast<int>(_availableLanguages.size());
    int i = IndexOfCurrent();
    // Adding n keeps the operand from going negative, since -1 % 3 is -1 in C++: with three
    // languages, index 0 leads to (0 - 1 + 3) % 3 = 2.
    SetCurrentLanguage(_availableLanguages[static_cast<size_t>(i < 0 ? n - 1 : (i - 1 + n) % n)]);
}

} // namespace Kestrel::Localization
