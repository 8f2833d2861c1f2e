#pragma once
#include <memory>
#include <string>
#include <vector>
#include "localization/Key.h"

namespace Kestrel::Localization {

// A node of the domain tree: sub-domains and keys. Domains are shared objects (create them with
// std::make_shared): lookups hand out the very domain and key objects of the tree.
class Domain : public std::enable_shared_from_this<Domain> {
public:
    std::string Name;
    std::vector<std::shared_ptr<Domain>> Domains;
    std::vector<std::shared_ptr<Key>> Keys;

    Domain() = default;
    explicit Domain(std::string name) : Name(std::move(name)) {}

    // A key of that name here or anywhere below.
    bool Exists(const std::string& key) const;
    // The key of that name (FindById: that id) among this domain's own keys, else the single answer of
    // the sub-domains; none when nothing matches. More than one match throws std::runtime_error.
    std::shared_ptr<Key> Find(const std::string& key) const;
    std::shared_ptr<Key> FindById(const std::string& id) const;
    // Appends a key with one empty value per language; a name that exists here or below throws
    // std::invalid_argument and adds nothing.
    std::shared_ptr<Key> Add(const std::string& name, const std::string& id,
                             const std::vector<Enums::Language>& languages);

    // Walks the path from this domain: a segment equal to the current domain's name stays on it,
    // any other moves to the first sub-domain of that name. None when a segment matches nothing.
    std::shared_ptr<Domain> Path(const std::vector<std::string>& domains);
    // Walks the path below this domain, creating missing sub-domains; returns the deepest.
    std::shared_ptr<Domain> AddPath(const std::vector<std::string>& domains);

    // Appends this domain's export lines, each key prefixed with `path` (the dotted domain names and a point).
    void Deserialize(std::string& builder, const std::string& path) const;

    // Same names, keys and sub-domains, compared by content.
    bool operator==(const Domain& other) const;
};

} // namespace Kestrel::Localization
