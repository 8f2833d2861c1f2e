/*
 * Keeps an analytics payload as an ordered list of keyed values and writes it as JSON by recursing
 * into nested maps. Lookups scan the list, which preserves insertion order.
 */
#include "services/analytics/Node.h"
#include <stdexcept>

namespace Analytics {

Node::Node(std::initializer_list<Entry> entries) {
    // Going through Add keeps keys unique: a=1, b=2, a=3 ends as a=3, b=2.
    for (const auto& e : entries) Add(e.first, e.second);
}

Node& Node::Add(const std::string& key, NodeValue value) {
    for (auto& e : _entries)
        if (e.first == key) {
            e.second = std::move(value);
            return *this;
        }
    _entries.emplace_back(key, std::move(value));
    return *this;
}

// The result points into the entry list, so an Add that grows the list can leave it dangling.
const NodeValue* Node::Find(const std::string& key) const {
    for (const auto& e : _entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

std::string Node::ToJson() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : _entries) {
        if (!first) out += ",";
        first = false;
        if (const Node* map = value.Map()) {
            out += "\"" + key + "\":" + map->ToJson();
        } else if (const std::string* text = value.Text()) {
            out += "\"" + key + "\":\"" + *text + "\"";
        } else if (const long long* number = value.Integer()) {
            out += "\"" + key + "\":\"" + std::to_string(*number) + "\"";
        } else {
            throw std::invalid_argument("Analytics payload value of '" + key + "' is absent");
        }
    }
    return out + "}";
}

} // namespace Analytics
