#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include "localization/LanguageGroups.h"
#include "localization/PlainLocalizationData.h"

namespace Platform {
class Container;
}

namespace Kestrel::Localization {

// Where the language at start comes from, besides the stored choice.
struct LocalizationSettings {
    std::optional<Enums::Language> language; // wanted for this run only (--lang)
    Platform::SystemLanguage system = Platform::CurrentSystemLanguage();
};

// Binds the localization services: the language signal, the table, its languages, the language
// groups, the data service over the store, then the text provider, the language detector and the
// facade, each a single instance under its own type and its interfaces. Needs Platform::IPrefs.
//
// The language at start: the run's override if given, else the player's stored choice (when it is a
// language of the table), else the operating system's; then the groups' substitutions.
class LocalizationInstaller {
public:
    static constexpr const char* TableFile = "localization/game.json";
    static constexpr const char* GroupsFile = "localization/groups.json";

    using Settings = LocalizationSettings;

    LocalizationInstaller(std::shared_ptr<PlainLocalizationData> data, std::shared_ptr<LanguageGroups> groups,
                          Settings settings = {});
    // Reads the table and the groups of an asset folder; a missing or broken file throws
    // std::runtime_error naming it.
    static LocalizationInstaller Load(const std::filesystem::path& assetDir, Settings settings = {});

    void InstallBindings(Platform::Container& container) const;

    std::shared_ptr<PlainLocalizationData> _data;
    std::shared_ptr<LanguageGroups> _groups;
    Settings _settings;
};

} // namespace Kestrel::Localization
