/*
 * Turns a POSIX locale name into a SystemLanguage. The environment lookup picks the value of one
 * variable and hands it to the parser, which cuts off codeset and modifier, splits the rest into
 * parts and matches the first part against a table of codes. Chinese is settled by the later parts
 * instead, so it has no row in the table.
 */
#include "platform/core/SystemLanguage.h"
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Platform {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, so the char goes through
    // unsigned char first.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// ISO 639 codes (two-letter, and the old codes some systems still use) of the languages we know.
const std::vector<std::pair<std::string_view, SystemLanguage>>& Codes() {
    using L = SystemLanguage;
    static const std::vector<std::pair<std::string_view, SystemLanguage>> codes = {
        {"af", L::Afrikaans}, {"ar", L::Arabic},     {"eu", L::Basque},     {"be", L::Belarusian},
        {"bg", L::Bulgarian}, {"ca", L::Catalan},    {"cs", L::Czech},      {"da", L::Danish},
        {"nl", L::Dutch},     {"en", L::English},    {"et", L::Estonian},   {"fo", L::Faroese},
        {"fi", L::Finnish},   {"fr", L::French},     {"de", L::German},     {"el", L::Greek},
        {"he", L::Hebrew},    {"iw", L::Hebrew},     {"hu", L::Hungarian},  {"is", L::Icelandic},
        {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian},   {"ja", L::Japanese},
        {"ko", L::Korean},    {"lv", L::Latvian},    {"lt", L::Lithuanian}, {"nb", L::Norwegian},
        {"nn", L::Norwegian}, {"no", L::Norwegian},  {"pl", L::Polish},     {"pt", L::Portuguese},
        {"ro", L::Romanian},  {"ru", L::Russian},    {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian},
        {"bs", L::SerboCroatian}, {"sk", L::Slovak}, {"sl", L::Slovenian},  {"es", L::Spanish},
        {"sv", L::Swedish},   {"th", L::Thai},       {"tr", L::Turkish},    {"uk", L::Ukrainian},
        {"vi", L::Vietnamese},
    };
    return codes;
}

} // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 style hyphens too.
    std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    size_t pos = 0;
    // An empty name still yields one empty part, which keeps parts.front() valid below. A trailing
    // separator works too: for "en_" pos becomes 3, equal to the size, and one more empty part is
    // added.
    while (pos <= name.size()) {
        size_t end = name.find_first_of("_-", pos);
        parts.push_back(std::string(name.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos)));
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    std::string language = Lower(parts.front());
    if (language.empty() || language == "c" || language == "posix") return SystemLanguage::Unknown;
    if (language == "zh") {
        // The first part that decides wins: "zh-Hant-CN" meets "hant" before "cn" and gives
        // ChineseTraditional.
        for (size_t i = 1; i < parts.size(); ++i) {
            std::string p = Lower(parts[i]);
            if (p == "cn" || p == "sg" || p == "hans") return SystemLanguage::ChineseSimplified;
            if (p == "tw" || p == "hk" || p == "hant") return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::Chinese;
    }
    // The whole part has to match, so "fil" is not taken for "fi".
    for (auto& [code, lang] : Codes())
        if (code == language) return lang;
    return SystemLanguage::Unknown;
}

SystemLanguage CurrentSystemLanguage(const std::function<const char*(const char*)>& getenv) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv ? getenv(variable) : std::getenv(variable);
        // The first variable with a value decides, even when its language is unknown: LC_ALL=C
        // with LANG=uk_UA gives Unknown.
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

} // namespace Platform
