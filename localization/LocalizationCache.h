#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include "localization/LocalizationData.h"

namespace Kestrel::Localization {

// Remembers lookups in one domain tree, misses included, so repeated lookups skip the tree walk.
// Nothing is ever forgotten: the tree must not change while the cache is used.
class LocalizationCache {
public:
    explicit LocalizationCache(std::shared_ptr<const LocalizationData> data);

    std::shared_ptr<Domain> FindDomain(const std::string& search);
    // Remembers found keys under Concat(searchDomain, searchKey); it does not read that memo itself.
    std::shared_ptr<Key> Find(const std::string& searchDomain, const std::string& searchKey);
    // `search` is Domain.Subdomain:Key; without ":" it throws std::invalid_argument.
    std::shared_ptr<Key> Find(const std::string& search);
    std::shared_ptr<Key> FindById(const std::string& id);

    static std::string Concat(const std::string& domain, const std::string& key) { return domain + "." + key; }

private:
    std::shared_ptr<const LocalizationData> _data;
    std::unordered_map<std::string, std::shared_ptr<Domain>> _domains;
    std::unordered_map<std::string, std::shared_ptr<Key>> _keys;
    std::unordered_map<std::string, std::shared_ptr<Key>> _ids;
};

} // namespace Kestrel::Localization
