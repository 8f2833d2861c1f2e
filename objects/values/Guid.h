#pragma once
#include <string>

namespace Tessel {

// The authored identifier of a room value. Written once when the object is authored; compared
// exactly. Values with equal identifiers share one stored number.
class Guid {
public:
    Guid() = default;
    explicit Guid(std::string value) : _value(std::move(value)) {}

    const std::string& Value() const { return _value; }

    // A new random identifier: a version-4 UUID, 36 lowercase characters ("8-4-4-4-12").
    static std::string Generate();

    bool operator==(const Guid&) const = default;

private:
    std::string _value;
};

} // namespace Tessel
