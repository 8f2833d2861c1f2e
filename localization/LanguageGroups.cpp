/*
 * Decides which language stands in for one that the table lacks. Convert first turns the operating
 * system's language into one of the enumeration; FindSubstitution then follows the group rules
 * until it meets an available language. The rules are either the built-in pair of groups or come
 * from a JSON file, which LoadFile reads and Parse checks member by member. Parse builds the
 * result only after the whole document has passed, so a bad file yields an exception and never a
 * partial set of rules.
 */
#include "localization/LanguageGroups.h"
#include "platform/core/JsonText.h"
#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <nlohmann/json.hpp>

namespace Kestrel::Localization {

using Enums::Language;
using Platform::SystemLanguage;

LanguageGroups::LanguageGroups()
    : _groups{{{Language::Ukrainian, Language::Belarusian}, Language::Russian},
              {{Language::Danish, Language::Dutch}, Language::German}} {}

// Pairs are spelled out rather than cast, so the result does not depend on the two enumerations
// using the same numbers. A language added to ours needs its own case here, or it ends up as
// English.
Language LanguageGroups::Convert(SystemLanguage os) {
    switch (os) {
    case SystemLanguage::Belarusian: return Language::Belarusian;
    case SystemLanguage::Bulgarian: return Language::Bulgarian;
    case SystemLanguage::Catalan: return Language::Catalan;
    case SystemLanguage::Czech: return Language::Czech;
    case SystemLanguage::Danish: return Language::Danish;
    case SystemLanguage::Dutch: return Language::Dutch;
    case SystemLanguage::English: return Language::English;
    case SystemLanguage::Estonian: return Language::Estonian;
    case SystemLanguage::Finnish: return Language::Finnish;
    case SystemLanguage::French: return Language::French;
    case SystemLanguage::German: return Language::German;
    case SystemLanguage::Greek: return Language::Greek;
    case SystemLanguage::Italian: return Language::Italian;
    case SystemLanguage::Japanese: return Language::Japanese;
    case SystemLanguage::Korean: return Language::Korean;
    case SystemLanguage::Latvian: return Language::Latvian;
    case SystemLanguage::Norwegian: return Language::Norwegian;
    case SystemLanguage::Polish: return Language::Polish;
    case SystemLanguage::Portuguese: return Language::Portuguese;
    case SystemLanguage::Russian: return Language::Russian;
    case SystemLanguage::SerboCroatian: return Language::SerboCroatian;
    case SystemLanguage::Slovak: return Language::Slovak;
    case SystemLanguage::Slovenian: return Language::Slovenian;
    case SystemLanguage::Spanish: return Language::Spanish;
    case SystemLanguage::Swedish: return Language::Swedish;
    case SystemLanguage::Thai: return Language::Thai;
    case SystemLanguage::Turkish: return Language::Turkish;
    case SystemLanguage::Ukrainian: return Language::Ukrainian;
    case SystemLanguage::Vietnamese: return Language::Vietnamese;
    case SystemLanguage::ChineseSimplified: return Language::ChineseSimplified;
    case SystemLanguage::ChineseTraditional: return Language::ChineseTraditional;
    default: return Language::English;
    }
}

// With only English and German available, Danish is missing, its substitute German is found at the
// first step and returned. With only English, Ukrainian goes to Russian, which has no built-in
// group and so goes on to English.
Language LanguageGroups::FindSubstitution(const std::vector<Language>& available, Language desire) const {
    auto has = [&](Language l) { return std::find(available.begin(), available.end(), l) != available.end(); };
    Language candidate = desire;
    if (has(candidate)) return candidate;
    // The limit ends chains that never reach an available language, such as two groups that name
    // each other as substitute, or English standing in for itself while it is not available.
    for (int step = 0; step < 10; ++step) {
        candidate = FindSubstitution(candidate);
        if (has(candidate)) return candidate;
    }
    return Language::English;
}

// The order of the groups matters: a language listed in two of them gets the substitute of the
// earlier one.
Language LanguageGroups::FindSubstitution(Language desire) const {
    for (const auto& group : _groups)
        if (std::find(group.Desire.begin(), group.Desire.end(), desire) != group.Desire.end()) return group.Substitution;
    return Language::English;
}

// Checks go from the outside in, and the first problem found ends the parsing. An empty "_groups"
// array is accepted and leaves no rules, so every substitution is then English; the built-in
// groups are not brought back.
LanguageGroups LanguageGroups::Parse(const std::string& text, const std::string& source) {
    using Json = nlohmann::json;
    // Always throws, so the code after a failed check can rely on what was checked. The source
    // comes first in the message, which lets the reader see which file is meant.
    auto fail = [&](const std::string& member, const std::string& what) -> void {
        throw std::runtime_error(source + ": member \"" + member + "\" " + what);
    };
    Json root;
    try {
        root = Platform::ParseJson(text);
    } catch (const Json::parse_error& e) {
        // Turns the library's parse error into the std::runtime_error the other checks throw, so
        // callers have one type to catch for a bad document.
        throw std::runtime_error(source + ": not valid JSON (" + e.what() + ")");
    }
    if (!root.is_object()) throw std::runtime_error(source + ": the document must be a JSON object");
    // Refusing unknown members makes a misspelled name show up instead of being ignored.
    for (auto& [k, v] : root.items())
        if (k != "_groups") fail(k, "is not expected");
    if (!root.contains("_groups")) fail("_groups", "is missing");
    const Json& list = root["_groups"];
    if (!list.is_array()) fail("_groups", "must be an array");
    // The path names the exact spot in the message: the second wanted language of the first group
    // is "_groups[0].Desire[1]".
    auto language = [&](const Json& j, const std::string& path) {
        if (!j.is_string()) fail(path, "must be a language name");
        auto l = Enums::ParseLanguage(j.get<std::string>());
        if (!l) fail(path, "names no language: " + Platform::JsonText(j));
        return *l;
    };
    std::vector<LanguageGroup> groups;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string path = "_groups[" + std::to_string(i) + "]";
        const Json& g = list[i];
        if (!g.is_object()) fail(path, "must be an object");
        for (auto& [k, v] : g.items())
            if (k != "Desire" && k != "Substitution") fail(path + "." + k, "is not expected");
        // Both members must be known to exist before g[...] below: g is const, and reading a
        // missing member of a const JSON object with [] is undefined behaviour in nlohmann::json.
        if (!g.contains("Desire")) fail(path + ".Desire", "is missing");
        if (!g.contains("Substitution")) fail(path + ".Substitution", "is missing");
        if (!g["Desire"].is_array()) fail(path + ".Desire", "must be an array");
        LanguageGroup group;
        // An empty Desire array passes and gives a group that matches no language.
        for (size_t d = 0; d < g["Desire"].size(); ++d)
            group.Desire.push_back(language(g["Desire"][d], path + ".Desire[" + std::to_string(d) + "]"));
        group.Substitution = language(g["Substitution"], path + ".Substitution");
        groups.push_back(std::move(group));
    }
    return LanguageGroups(std::move(groups));
}

LanguageGroups LanguageGroups::LoadFile(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser unchanged, without newline translation on Windows.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    // The file's path serves as the source, so it opens every error message from Parse.
    return Parse(text.str(), file.string());
}

} // namespace Kestrel::Localization
