/*
 * Holds a flat list of keys and finds them by name or id with a linear scan. Both adding methods
 * refuse a name that is already taken, which keeps later lookups unambiguous. The constructor
 * takes its list as given, so repeats in it show up only when they are looked up.
 */
#include "localization/PlainLocalizationData.h"
#include <stdexcept>
#include "localization/Detail.h"

namespace Kestrel::Localization {

namespace {
// Scans to the end even after a match, because a second match must throw; null means there was
// none. The field only words the error.
template <class Match>
std::shared_ptr<Key> Single(const std::vector<std::shared_ptr<Key>>& keys, const char* field, const std::string& what,
                            Match match) {
    std::shared_ptr<Key> found;
    for (const auto& k : keys) {
        if (!match(*k)) continue;
        if (found) throw std::runtime_error("More than one key with " + std::string(field) + " \"" + what + "\"");
        found = k;
    }
    return found;
}
} // namespace

PlainLocalizationData::PlainLocalizationData(std::vector<Enums::Language> languages,
                                             std::vector<std::shared_ptr<Key>> keys)
    : _languages(std::move(languages)), _keys(std::move(keys)) {}

// The strict form of FindById: a missing id throws instead of giving null.
std::shared_ptr<Key> PlainLocalizationData::Get(const std::string& uid) const {
    auto key = FindById(uid);
    if (!key) throw std::out_of_range("No key with id \"" + uid + "\"");
    return key;
}

std::shared_ptr<Key> PlainLocalizationData::FindById(const std::string& uid) const {
    return Single(_keys, "id", uid, [&](const Key& k) { return k.Id == uid; });
}

std::shared_ptr<Key> PlainLocalizationData::Find(const std::string& search) const {
    return Single(_keys, "name", search, [&](const Key& k) { return k.Name == search; });
}

std::shared_ptr<Key> PlainLocalizationData::Add(const Key& key) {
    for (const auto& k : _keys)
        if (k->Name == key.Name) throw std::invalid_argument("Key wit name \"" + key.Name + "\" is exists");
    for (const auto& k : _keys)
        if (k->Id == key.Id) throw std::invalid_argument("Key with id \"" + key.Id + "\" is exists");
    // The table keeps its own copy, so later changes to the caller's key do not reach it; changes
    // through the returned pointer do.
    auto added = std::make_shared<Key>(key);
    _keys.push_back(added);
    return added;
}

std::shared_ptr<Key> PlainLocalizationData::Add(const std::string& name) {
    if (Find(name)) throw std::invalid_argument("Key \"" + name + "\" already exists");
    auto key = std::make_shared<Key>();
    key->Name = name;
    key->Id = GenerateId();
    for (auto language : _languages) key->Values.push_back(Value{language, ""});
    // Added last, so a throw while the key is being built leaves the table unchanged.
    _keys.push_back(key);
    return key;
}

std::string PlainLocalizationData::GenerateId() const {
    return Detail::GenerateId([this](const std::string& id) { return FindById(id) != nullptr; });
}

// Compares the keys themselves, not the pointers, and in order.
bool PlainLocalizationData::operator==(const PlainLocalizationData& other) const {
    if (_languages != other._languages || _keys.size() != other._keys.size()) return false;
    for (std::size_t i = 0; i < _keys.size(); ++i)
        if (!(*_keys[i] == *other._keys[i])) return false;
    return true;
}

} // namespace Kestrel::Localization
