/*
 * Reads and writes the texts of one key by language. Get and Set both go through IndexOf, which
 * also enforces the rule of one value per language.
 */
#include "localization/Key.h"
#include <stdexcept>

namespace Kestrel::Localization {

int Key::IndexOf(Enums::Language language) const {
    int found = -1;
    for (std::size_t i = 0; i < Values.size(); ++i) {
        if (Values[i].Language != language) continue;
        // Looking past the first match is what reveals a second value, so Get and Set throw rather
        // than pick one.
        if (found >= 0)
            throw std::runtime_error("Key \"" + Name + "\" has more than one value for " + Enums::ToString(language));
        found = static_cast<int>(i);
    }
    return found;
}

// Tells a missing value from an empty text, which Get returns alike. It does not check for
// duplicates.
bool Key::Exists(Enums::Language language) const {
    for (const auto& v : Values)
        if (v.Language == language) return true;
    return false;
}

std::string Key::Get(Enums::Language language) const {
    int i = IndexOf(language);
    return i >= 0 ? Values[static_cast<std::size_t>(i)].Text : std::string();
}

void Key::Set(Enums::Language language, const std::string& text) {
    int i = IndexOf(language);
    if (i >= 0) Values[static_cast<std::size_t>(i)].Text = text;
    else Values.push_back(Value{language, text});
}

} // namespace Kestrel::Localization
