/*
 * Searches, grows, exports and compares the domain tree. Most of the work is recursive: a domain
 * deals with its own keys and hands the same question to its sub-domains. Find and FindById share
 * one search template and differ only in the test they pass in. Add relies on Exists to keep names
 * unique, while Path and AddPath move down by domain name. Results are the tree's own shared
 * objects, so changing a returned key changes the tree.
 */
#include "localization/Domain.h"
#include <stdexcept>

namespace Kestrel::Localization {

namespace {
// Own keys win: a match here returns before any sub-domain is searched, so an equal key further
// down is hidden, not reported as a duplicate.
template <class Match>
std::shared_ptr<Key> FindIn(const Domain& d, const std::string& what, const char* field, Match match) {
    std::shared_ptr<Key> own;
    for (const auto& k : d.Keys) {
        if (!match(*k)) continue;
        // The scan goes on after the first match just to notice a second one; stopping early would
        // hide the ambiguity.
        if (own)
            throw std::runtime_error("More than one key with " + std::string(field) + " \"" + what + "\" in domain \"" +
                                     d.Name + "\"");
        own = k;
    }
    if (own) return own;

    std::shared_ptr<Key> below;
    for (const auto& sub : d.Domains) {
        auto found = FindIn(*sub, what, field, match);
        if (!found) continue;
        if (below)
            throw std::runtime_error("Key with " + std::string(field) + " \"" + what +
                                     "\" is in more than one sub-domain of \"" + d.Name + "\"");
        below = found;
    }
    return below;
}

// Order counts: the same items in another order are unequal. Two nulls, or one object shared by
// both lists, match without a look at the content; a null never equals an object.
template <class T>
bool SameItems(const std::vector<std::shared_ptr<T>>& a, const std::vector<std::shared_ptr<T>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (!a[i] || !b[i] || !(*a[i] == *b[i])) return false;
    }
    return true;
}
} // namespace

bool Domain::Exists(const std::string& key) const {
    for (const auto& k : Keys)
        if (k->Name == key) return true;
    for (const auto& sub : Domains)
        if (sub->Exists(key)) return true;
    return false;
}

std::shared_ptr<Key> Domain::Find(const std::string& key) const {
    return FindIn(*this, key, "name", [&](const Key& k) { return k.Name == key; });
}

std::shared_ptr<Key> Domain::FindById(const std::string& id) const {
    return FindIn(*this, id, "id", [&](const Key& k) { return k.Id == id; });
}

std::shared_ptr<Key> Domain::Add(const std::string& name, const std::string& id,
                                 const std::vector<Enums::Language>& languages) {
    // Checked before anything is created, so a refusal leaves the tree as it was. Only this domain
    // and those below it are searched, not its parent or siblings.
    if (Exists(name)) throw std::invalid_argument("Key \"" + name + "\" already exists");
    auto key = std::make_shared<Key>();
    key->Name = name;
    key->Id = id;
    for (auto language : languages) key->Values.push_back(Value{language, ""});
    Keys.push_back(key);
    return key;
}

std::shared_ptr<Domain> Domain::Path(const std::vector<std::string>& domains) {
    if (domains.empty()) return nullptr;
    // Needs a domain owned by a shared_ptr; otherwise shared_from_this throws std::bad_weak_ptr.
    std::shared_ptr<Domain> current = shared_from_this();
    for (std::size_t i = 0;; ++i) {
        const std::string& segment = domains[i];
        // From "Game", both {"Game", "Menu"} and {"Menu"} end at Menu: in the longer path the
        // first segment equals the current name and moves nowhere.
        if (current->Name != segment) {
            std::shared_ptr<Domain> next;
            for (const auto& sub : current->Domains)
                if (sub->Name == segment) {
                    next = sub;
                    break;
                }
            if (!next) return nullptr;
            current = next;
        }
        if (i + 1 == domains.size()) return current;
    }
}

// Every segment names a level below this domain, even one equal to its own name: from "Game",
// {"Game", "Menu"} leads to a Menu inside an inner Game.
std::shared_ptr<Domain> Domain::AddPath(const std::vector<std::string>& domains) {
    if (domains.empty()) throw std::invalid_argument("AddPath needs at least one domain name");
    Domain* current = this;
    std::shared_ptr<Domain> deepest;
    for (const auto& segment : domains) {
        std::shared_ptr<Domain> next;
        for (const auto& sub : current->Domains)
            if (sub->Name == segment) {
                next = sub;
                break;
            }
        if (!next) {
            next = std::make_shared<Domain>(segment);
            current->Domains.push_back(next);
        }
        deepest = next;
        current = next.get();
    }
    return deepest;
}

// With path "Game.", a key Play with id x1 and the texts Go and Los becomes
// "Game.Play[x1];Go;Los;" and a newline. Sub-domains come first. The domain's own name is not
// added here, so the caller has to put it into path.
void Domain::Deserialize(std::string& builder, const std::string& path) const {
    for (const auto& sub : Domains) sub->Deserialize(builder, path + sub->Name + ".");
    for (const auto& k : Keys) {
        builder += path;
        builder += k->Name;
        builder += '[';
        builder += k->Id;
        builder += "];";
        for (const auto& v : k->Values) {
            builder += v.Text;
            builder += ';';
        }
        builder += '\n';
    }
}

bool Domain::operator==(const Domain& other) const {
    return Name == other.Name && SameItems(Domains, other.Domains) && SameItems(Keys, other.Keys);
}

} // namespace Kestrel::Localization
