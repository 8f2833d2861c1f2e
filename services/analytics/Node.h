#pragma once
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Analytics {

class Node;

// One payload value: a string, an integer or a nested map; or absent (a null text), which the
// conversion to JSON refuses.
class NodeValue {
public:
    NodeValue(std::nullptr_t) {}
    NodeValue(const char* text) {
        if (text) _v = std::string(text);
    }
    NodeValue(std::string text) : _v(std::move(text)) {}
    template <std::integral T>
        requires(!std::is_same_v<T, bool>)
    NodeValue(T number) : _v(static_cast<long long>(number)) {}
    NodeValue(const Node& map);
    NodeValue(Node&& map);

    bool IsAbsent() const { return std::holds_alternative<std::monostate>(_v); }
    const std::string* Text() const { return std::get_if<std::string>(&_v); }
    const long long* Integer() const { return std::get_if<long long>(&_v); }
    const Node* Map() const;

private:
    std::variant<std::monostate, std::string, long long, std::shared_ptr<const Node>> _v;
};

// An analytics payload: string keys to values, in insertion order.
class Node {
public:
    using Entry = std::pair<std::string, NodeValue>;

    Node() = default;
    Node(std::initializer_list<Entry> entries);

    // Adds an entry at the end, or replaces the value of a key already present (keeping its place).
    Node& Add(const std::string& key, NodeValue value);
    const NodeValue* Find(const std::string& key) const;
    const std::vector<Entry>& Entries() const { return _entries; }
    size_t Size() const { return _entries.size(); }

    // {"key":"text","n":"5","map":{...}}: integers quoted, nothing escaped, no blanks.
    // An absent value throws std::invalid_argument naming its key.
    std::string ToJson() const;

private:
    std::vector<Entry> _entries;
};

inline NodeValue::NodeValue(const Node& map) : _v(std::make_shared<const Node>(map)) {}
inline NodeValue::NodeValue(Node&& map) : _v(std::make_shared<const Node>(std::move(map))) {}
inline const Node* NodeValue::Map() const {
    auto p = std::get_if<std::shared_ptr<const Node>>(&_v);
    return p ? p->get() : nullptr;
}

} // namespace Analytics
