#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace Backpack {

// The identifier of a kind of thing. Compared exactly (ordinal, case-sensitive); a default-made
// thing type has no text at all, and two such are equal (but differ from the empty text).
class ThingType {
public:
    ThingType() = default;
    ThingType(std::string uid) : _uid(std::move(uid)) {}
    ThingType(const char* uid) : _uid(std::string(uid)) {}

    // The identifier text; empty when absent.
    const std::string& Uid() const { return _uid ? *_uid : EmptyText(); }
    bool HasUid() const { return _uid.has_value(); }

    bool Equals(const ThingType& other) const { return _uid == other._uid; }
    bool Is(const ThingType& other) const { return Equals(other); }
    bool operator==(const ThingType& other) const { return Equals(other); }
    bool operator!=(const ThingType& other) const { return !Equals(other); }

    std::string ToString() const { return Uid(); }

private:
    static const std::string& EmptyText();
    std::optional<std::string> _uid;
};

} // namespace Backpack

template <>
struct std::hash<Backpack::ThingType> {
    std::size_t operator()(const Backpack::ThingType& t) const noexcept {
        return t.HasUid() ? std::hash<std::string>{}(t.Uid()) : 0x9e3779b9u;
    }
};
