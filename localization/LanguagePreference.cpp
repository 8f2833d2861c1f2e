/*
 * Reads and writes the player's stored language as an enumerator name, which still fits if the
 * numbers of the enumeration change.
 */
#include "localization/LanguagePreference.h"
#include <algorithm>

namespace Kestrel::Localization {

std::optional<Enums::Language> LanguagePreference::Read(const Cloud::DataService::IDataService& store,
                                                        const std::vector<Enums::Language>& available) {
    if (!store.Has(StoreKey)) return std::nullopt;
    auto language = Enums::ParseLanguage(store.GetString(StoreKey));
    // The text may name a real language that the current table no longer offers; it then counts as
    // no choice, and the stored entry stays untouched.
    if (!language || std::find(available.begin(), available.end(), *language) == available.end()) return std::nullopt;
    return language;
}

void LanguagePreference::Write(Cloud::DataService::IDataService& store, Enums::Language language) {
    store.SetString(StoreKey, Enums::ToString(language));
    store.Save();
}

} // namespace Kestrel::Localization
