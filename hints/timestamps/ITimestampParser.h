#pragma once
#include <cstdint>
#include <string>

namespace Kestrel::Timestamps {

// Turns a time endpoint's answer into Unix seconds.
class ITimestampParser {
public:
    virtual ~ITimestampParser() = default;
    virtual bool Parse(const std::string& timestamp) = 0;
    virtual std::int64_t Timestamp() const = 0;
};

} // namespace Kestrel::Timestamps
