#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "localization/Language.h"
#include "platform/core/SystemLanguage.h"

namespace Kestrel::Localization {

// A player who wants a language of Desire that the table lacks gets Substitution instead.
struct LanguageGroup {
    std::vector<Enums::Language> Desire;
    Enums::Language Substitution = Enums::Language::English;
    bool operator==(const LanguageGroup&) const = default;
};

// The substitution rules, walked in order. File (assets/localization/groups.json):
//   {"_groups": [{"Desire": ["Ukrainian", "Belarusian"], "Substitution": "Russian"}, ...]}
class LanguageGroups {
public:
    // A new asset: Ukrainian and Belarusian get Russian, Danish and Dutch German.
    LanguageGroups();
    explicit LanguageGroups(std::vector<LanguageGroup> groups) : _groups(std::move(groups)) {}

    const std::vector<LanguageGroup>& Groups() const { return _groups; }

    // The operating system's language as one of ours: same-named languages map to themselves,
    // every other one (Chinese without a script, Arabic, Hungarian, an unknown one...) to English.
    static Enums::Language Convert(Platform::SystemLanguage osLanguage);
    // desire if available, else its substitute if available, and so on for at most ten steps;
    // English after that, available or not.
    Enums::Language FindSubstitution(const std::vector<Enums::Language>& availableLanguages,
                                     Enums::Language desire) const;
    // The Substitution of the first group whose Desire holds desire; English when none does.
    Enums::Language FindSubstitution(Enums::Language desire) const;

    // A file that is not valid JSON, lacks a member, has another member, or names no language
    // throws std::runtime_error naming the file and the member.
    static LanguageGroups LoadFile(const std::filesystem::path& file);
    static LanguageGroups Parse(const std::string& text, const std::string& source);

private:
    std::vector<LanguageGroup> _groups;
};

} // namespace Kestrel::Localization
