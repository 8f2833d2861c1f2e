/*
 * Defines the supported languages as fixed numbers and converts between them and their names.
 * ToString uses the number as an index into the name table, and ParseLanguage searches the same
 * table and turns the index back into a language. The enumeration, the count and the table
 * therefore have to change together.
 */
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrel::Localization::Enums {

// Values run from 0 without gaps, as the name table needs. Inserting a language in the middle
// shifts the later numbers and their places in the table.
enum class Language : std::int32_t {
    Belarusian = 0,
    Bulgarian = 1,
    Catalan = 2,
    Czech = 3,
    ChineseSimplified = 4,
    ChineseTraditional = 5,
    Danish = 6,
    Dutch = 7,
    English = 8,
    Estonian = 9,
    Finnish = 10,
    French = 11,
    German = 12,
    Greek = 13,
    Italian = 14,
    Japanese = 15,
    Korean = 16,
    Latvian = 17,
    Norwegian = 18,
    Polish = 19,
    Portuguese = 20,
    Russian = 21,
    SerboCroatian = 22,
    Slovak = 23,
    Slovenian = 24,
    Spanish = 25,
    Swedish = 26,
    Thai = 27,
    Turkish = 28,
    Ukrainian = 29,
    Vietnamese = 30,
};

// One more than the highest value, Vietnamese = 30. If it is raised without a new name, the table
// still compiles but ends in an empty name.
inline constexpr int LanguageCount = 31;
// The language every lookup falls back to.
inline constexpr Language FallbackLanguage = Language::English;

// The enumerator names, indexed by value.
inline constexpr std::array<std::string_view, LanguageCount> LanguageNames = {
    "Belarusian", "Bulgarian",  "Catalan",  "Czech",    "ChineseSimplified", "ChineseTraditional",
    "Danish",     "Dutch",      "English",  "Estonian", "Finnish",           "French",
    "German",     "Greek",      "Italian",  "Japanese", "Korean",            "Latvian",
    "Norwegian",  "Polish",     "Portuguese", "Russian", "SerboCroatian",    "Slovak",
    "Slovenian",  "Spanish",    "Swedish",  "Thai",     "Turkish",           "Ukrainian",
    "Vietnamese",
};

// The enumerator name ("English"); the decimal value for a number outside the enumeration.
inline std::string ToString(Language language) {
    // Both bounds are checked because any number can be cast to the enumeration: English (8) reads
    // LanguageNames[8], while 31 gives "31".
    auto i = static_cast<std::int32_t>(language);
    if (i < 0 || i >= LanguageCount) return std::to_string(i);
    return std::string(LanguageNames[static_cast<std::size_t>(i)]);
}

// The language whose enumerator name is exactly `name`, or none.
inline std::optional<Language> ParseLanguage(std::string_view name) {
    // The index is the enumerator's value, so a match at 12 is German. Case matters: "german"
    // gives none.
    for (std::size_t i = 0; i < LanguageNames.size(); ++i)
        if (LanguageNames[i] == name) return static_cast<Language>(i);
    return std::nullopt;
}

} // namespace Kestrel::Localization::Enums
