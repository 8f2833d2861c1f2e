#pragma once
#include <memory>
#include <string>
#include <vector>
#include "localization/Key.h"

namespace Kestrel::Localization {

// The flat table the running game reads: keys named by their full dotted name (Tips.Get).
// Lookups scan every key, so a duplicate name or id is always noticed.
class PlainLocalizationData {
public:
    PlainLocalizationData() = default;
    explicit PlainLocalizationData(std::vector<Enums::Language> languages, std::vector<std::shared_ptr<Key>> keys = {});

    const std::vector<Enums::Language>& Languages() const { return _languages; }
    const std::vector<std::shared_ptr<Key>>& Keys() const { return _keys; }

    // The one key with that id: none throws std::out_of_range, several std::runtime_error.
    std::shared_ptr<Key> Get(const std::string& uid) const;
    // None when absent; several throw std::runtime_error.
    std::shared_ptr<Key> FindById(const std::string& uid) const;
    std::shared_ptr<Key> Find(const std::string& search) const;

    // Appends a copy of a ready key; a taken name or id throws std::invalid_argument.
    std::shared_ptr<Key> Add(const Key& key);
    // Appends a new key with a fresh id and one empty value per language; a taken name throws
    // std::invalid_argument.
    std::shared_ptr<Key> Add(const std::string& name);
    std::string GenerateId() const;

    bool operator==(const PlainLocalizationData& other) const;

private:
    std::vector<Enums::Language> _languages;
    std::vector<std::shared_ptr<Key>> _keys;
};

} // namespace Kestrel::Localization
