/*
 * Holds the table of English language names and codes and looks entries up in it. The three public
 * searches differ only in the field they compare and share one linear scan. Ids, names and codes
 * are each unique in the table, so its order does not affect the results.
 */
#include "localization/LanguageName.h"

namespace Kestrel::Localization {

using Enums::Language;

// The names are not always the enumerator names: SerboCroatian is listed as "Serbian", so a search
// by the name "SerboCroatian" finds nothing. The size has to follow the number of rows; too large
// a size leaves default entries with an empty name and code at the end.
const std::array<LanguageName, 29> LanguageName::All = {{
    {Language::Belarusian, "Belarusian", "be"},
    {Language::Bulgarian, "Bulgarian", "bg"},
    {Language::Catalan, "Catalan", "ca"},
    {Language::Czech, "Czech", "cs"},
    {Language::Danish, "Danish", "da"},
    {Language::Dutch, "Dutch", "nl"},
    {Language::English, "English", "en"},
    {Language::Estonian, "Estonian", "et"},
    {Language::Finnish, "Finnish", "fi"},
    {Language::French, "French", "fr"},
    {Language::German, "German", "de"},
    {Language::Greek, "Greek", "el"},
    {Language::Italian, "Italian", "it"},
    {Language::Japanese, "Japanese", "ja"},
    {Language::Korean, "Korean", "ko"},
    {Language::Latvian, "Latvian", "lv"},
    {Language::Norwegian, "Norwegian", "nb"},
    {Language::Polish, "Polish", "pl"},
    {Language::Portuguese, "Portuguese", "pt"},
    {Language::Russian, "Russian", "ru"},
    {Language::SerboCroatian, "Serbian", "sr"},
    {Language::Slovak, "Slovak", "sk"},
    {Language::Slovenian, "Slovenian", "sl"},
    {Language::Spanish, "Spanish", "es"},
    {Language::Swedish, "Swedish", "sv"},
    {Language::Thai, "Thai", "th"},
    {Language::Turkish, "Turkish", "tr"},
    {Language::Ukrainian, "Ukrainian", "uk"},
    {Language::Vietnamese, "Vietnamese", "vi"},
}};

namespace {
// Returns a copy of the entry, so callers may change it without touching the table.
template <class Pred>
std::optional<LanguageName> FindFirst(Pred pred) {
    for (const auto& entry : LanguageName::All)
        if (pred(entry)) return entry;
    return std::nullopt;
}
} // namespace

// Gives none for ChineseSimplified and ChineseTraditional, which have no row, so callers have to
// handle a valid language without an entry.
std::optional<LanguageName> LanguageName::FindById(Enums::Language id) {
    return FindFirst([&](const LanguageName& e) { return e.Id == id; });
}
// Case matters: "en" finds English, "EN" finds nothing.
std::optional<LanguageName> LanguageName::FindByCode(const std::string& code) {
    return FindFirst([&](const LanguageName& e) { return e.Code == code; });
}
std::optional<LanguageName> LanguageName::FindByName(const std::string& name) {
    return FindFirst([&](const LanguageName& e) { return e.Name == name; });
}

} // namespace Kestrel::Localization
