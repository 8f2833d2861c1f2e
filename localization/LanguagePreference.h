#pragma once
#include <optional>
#include <vector>
#include "localization/Language.h"
#include "services/data/IDataService.h"

namespace Kestrel::Localization {

// The player's choice of language, kept in the store under "language" as the enumerator name
// ("German"). It is written only when the player chooses.
struct LanguagePreference {
    static constexpr const char* StoreKey = "language";

    // The stored choice if it is one of the available languages; none otherwise (nothing stored,
    // another kind of entry, a name that is no language or not one of the table's).
    static std::optional<Enums::Language> Read(const Cloud::DataService::IDataService& store,
                                               const std::vector<Enums::Language>& availableLanguages);
    // Stores the choice and makes it durable.
    static void Write(Cloud::DataService::IDataService& store, Enums::Language language);
};

} // namespace Kestrel::Localization
