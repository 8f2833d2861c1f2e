#pragma once
#include <memory>
#include <string>
#include <vector>
#include "localization/Domain.h"

namespace Kestrel::Localization {

// The domain tree of keys, with the languages it holds in column order.
class LocalizationData {
public:
    LocalizationData() = default;
    explicit LocalizationData(std::vector<Enums::Language> languages, std::vector<std::shared_ptr<Domain>> domains = {});

    const std::vector<Enums::Language>& Languages() const { return _languages; }
    const std::vector<std::shared_ptr<Domain>>& Domains() const { return _domains; }

    // A top-level domain by name, or a domain by dotted path (Menu.Buttons); none if absent.
    // Two top-level domains matching throw std::runtime_error.
    std::shared_ptr<Domain> Find(const std::string& domain) const;
    std::shared_ptr<Key> Get(const std::string& searchDomain, const std::string& searchKey) const;
    // `search` is Domain.Subdomain:Key; without ":" it throws std::invalid_argument.
    std::shared_ptr<Key> Get(const std::string& search) const;
    // The first key with that id, asking the top-level domains in order.
    std::shared_ptr<Key> FindKeyById(const std::string& id) const;
    // The top-level domain that holds the key with that id.
    std::shared_ptr<Domain> FindById(const std::string& id) const;

    // Adds a key with a fresh id and one empty value per language, creating the domain if needed.
    std::shared_ptr<Key> AddKey(const std::string& domain, const std::string& key);
    // Returns the domain of that name or path, creating whatever part of it is missing.
    std::shared_ptr<Domain> AddDomain(const std::string& domain);
    // A random id no key of the tree holds yet.
    std::string GenerateId() const;

    // The export text: one line per key, "Domain.Sub.Key[id];text;text;\n", sub-domains first.
    std::string Deserialize() const;

    bool operator==(const LocalizationData& other) const;

private:
    std::vector<Enums::Language> _languages;
    std::vector<std::shared_ptr<Domain>> _domains;
};

} // namespace Kestrel::Localization
