#pragma once
#include <array>
#include <optional>
#include <string>
#include "localization/Language.h"

namespace Kestrel::Localization {

// A language's English name and two-letter code.
struct LanguageName {
    Enums::Language Id = Enums::Language::English;
    std::string Name;
    std::string Code;
    bool operator==(const LanguageName&) const = default;

    // Every language but the two Chinese ones.
    static const std::array<LanguageName, 29> All;

    // The first entry of All with that id, code or name (compared exactly), or none.
    static std::optional<LanguageName> FindById(Enums::Language id);
    static std::optional<LanguageName> FindByCode(const std::string& code);
    static std::optional<LanguageName> FindByName(const std::string& name);
};

} // namespace Kestrel::Localization
