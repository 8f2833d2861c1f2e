#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The operating system's language as the engine reports it.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, ChineseSimplified, ChineseTraditional,
    Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian,
    Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
    Unknown,
};

// The language of a POSIX locale name ("uk_UA.UTF-8", "zh_TW", "sr_RS@latin", "zh-Hans-CN").
// Chinese needs a region or script to tell its forms apart (zh_CN/zh_SG/Hans: simplified,
// zh_TW/zh_HK/Hant: traditional, zh alone: Chinese); nb, nn and no are Norwegian; sr, hr and bs
// SerboCroatian. "C", "POSIX", an empty name or an unknown language give Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The language of the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; Unknown
// when none is. getenv may be replaced (tests).
SystemLanguage CurrentSystemLanguage(
    const std::function<const char*(const char*)>& getenv = nullptr);

} // namespace Platform
