/*
 * Remembers the results of searches in the localization data, so that repeated ones skip the tree
 * walk. Domains, keys by name and keys by id each have their own map. Searches for domains and ids
 * are remembered even when they find nothing, while keys by name are stored only when found.
 */
#include "localization/LocalizationCache.h"
#include <stdexcept>
#include "localization/Detail.h"

namespace Kestrel::Localization {

LocalizationCache::LocalizationCache(std::shared_ptr<const LocalizationData> data) : _data(std::move(data)) {
    if (!_data) throw std::invalid_argument("LocalizationCache needs localization data");
}

std::shared_ptr<Domain> LocalizationCache::FindDomain(const std::string& search) {
    auto it = _domains.find(search);
    if (it != _domains.end()) return it->second;
    auto found = _data->Find(search);
    _domains.emplace(search, found);
    return found;
}

std::shared_ptr<Key> LocalizationCache::Find(const std::string& searchDomain, const std::string& searchKey) {
    auto domain = FindDomain(searchDomain);
    if (!domain) return nullptr;
    auto key = domain->Find(searchKey);
    if (!key) return nullptr;
    // Stored under the same Concat form that the one-argument Find looks up, so either overload
    // fills the map for it.
    _keys[Concat(searchDomain, searchKey)] = key;
    return key;
}

std::shared_ptr<Key> LocalizationCache::Find(const std::string& search) {
    auto [domain, key] = Detail::SplitSearch(search);
    auto it = _keys.find(Concat(domain, key));
    if (it != _keys.end()) return it->second;
    return Find(domain, key);
}

std::shared_ptr<Key> LocalizationCache::FindById(const std::string& id) {
    auto it = _ids.find(id);
    if (it != _ids.end()) return it->second;
    auto found = _data->FindKeyById(id);
    // A null is stored too, so an unknown id is searched for only once.
    _ids.emplace(id, found);
    return found;
}

} // namespace Kestrel::Localization
