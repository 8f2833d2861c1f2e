#pragma once
#include <string>
#include <vector>
#include "localization/Language.h"

namespace Kestrel::Localization {

// One text of a key in one language.
struct Value {
    Enums::Language Language = Enums::Language::English;
    std::string Text;
    bool operator==(const Value&) const = default;
};

// A localized text: a name, a generated id that scene components refer to, and at most one
// value per language.
struct Key {
    std::string Name;
    std::string Id;
    std::vector<Value> Values;

    bool Exists(Enums::Language language) const;
    // The text in that language; empty when the key has none. Two values for it throw std::runtime_error.
    std::string Get(Enums::Language language) const;
    // Replaces the text in that language, or appends a value for it at the end.
    void Set(Enums::Language language, const std::string& text);

    bool operator==(const Key&) const = default;

private:
    // Index of the one value for that language, -1 when there is none.
    int IndexOf(Enums::Language language) const;
};

} // namespace Kestrel::Localization
