/*
 * Keeps a tree of domains and answers lookups by walking it again on each call, with no index
 * beside it. A key is reached through its domain's name or dotted path, or by id, asking one
 * top-level domain after another. Adding runs the same lookup first, so a domain that is already
 * there gets extended and only the missing part is created.
 */
#include "localization/LocalizationData.h"
#include <stdexcept>
#include "localization/Detail.h"

namespace Kestrel::Localization {

LocalizationData::LocalizationData(std::vector<Enums::Language> languages, std::vector<std::shared_ptr<Domain>> domains)
    : _languages(std::move(languages)), _domains(std::move(domains)) {}

std::shared_ptr<Domain> LocalizationData::Find(const std::string& domain) const {
    if (domain.find('.') != std::string::npos) {
        auto segments = Detail::Split(domain, '.');
        std::shared_ptr<Domain> result;
        // The loop goes on after a match, so a second match throws instead of being hidden by the
        // order of the domains.
        for (const auto& top : _domains) {
            auto found = top->Path(segments);
            if (!found) continue;
            if (result) throw std::runtime_error("Domain path \"" + domain + "\" matches more than one top-level domain");
            result = found;
        }
        return result;
    }
    std::shared_ptr<Domain> result;
    for (const auto& top : _domains) {
        if (top->Name != domain) continue;
        if (result) throw std::runtime_error("More than one top-level domain named \"" + domain + "\"");
        result = top;
    }
    return result;
}

// An absent domain gives null, while an ambiguous one still throws out of Find.
std::shared_ptr<Key> LocalizationData::Get(const std::string& searchDomain, const std::string& searchKey) const {
    auto d = Find(searchDomain);
    return d ? d->Find(searchKey) : nullptr;
}

std::shared_ptr<Key> LocalizationData::Get(const std::string& search) const {
    auto [domain, key] = Detail::SplitSearch(search);
    return Get(domain, key);
}

std::shared_ptr<Key> LocalizationData::FindKeyById(const std::string& id) const {
    for (const auto& top : _domains)
        if (auto key = top->FindById(id)) return key;
    return nullptr;
}

std::shared_ptr<Domain> LocalizationData::FindById(const std::string& id) const {
    for (const auto& top : _domains)
        if (top->FindById(id)) return top;
    return nullptr;
}

std::shared_ptr<Key> LocalizationData::AddKey(const std::string& domain, const std::string& key) {
    auto d = Find(domain);
    if (!d) d = AddDomain(domain);
    return d->Add(key, GenerateId(), _languages);
}

// For "Menu.Buttons" the first segment "Menu" is found or created at the top, then erased, and
// AddPath gets just {"Buttons"}. A plain "Menu" stops before that step and returns the top-level
// domain itself.
std::shared_ptr<Domain> LocalizationData::AddDomain(const std::string& domain) {
    auto segments = Detail::Split(domain, '.');
    // An existing top-level domain is reused rather than duplicated: a second one of the same name
    // would make every later lookup of that name fail.
    auto top = Find(segments.front());
    if (!top) {
        top = std::make_shared<Domain>(segments.front());
        _domains.push_back(top);
    }
    if (segments.size() == 1) return top;
    segments.erase(segments.begin());
    return top->AddPath(segments);
}

// An id counts as taken as soon as one top-level domain finds a key for it.
std::string LocalizationData::GenerateId() const {
    return Detail::GenerateId([this](const std::string& id) { return FindById(id) != nullptr; });
}

std::string LocalizationData::Deserialize() const {
    std::string out;
    // The prefix starts as "Menu." for a domain Menu, so the lines carry the path from the top.
    for (const auto& top : _domains) top->Deserialize(out, top->Name + ".");
    return out;
}

// Order counts: the same domains in another order are unequal. The size check comes first because
// the loop indexes both lists with one counter.
bool LocalizationData::operator==(const LocalizationData& other) const {
    if (_languages != other._languages || _domains.size() != other._domains.size()) return false;
    for (std::size_t i = 0; i < _domains.size(); ++i)
        if (!(*_domains[i] == *other._domains[i])) return false;
    return true;
}

} // namespace Kestrel::Localization
