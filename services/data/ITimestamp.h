#pragma once
#include <cstdint>

namespace Kestrel::Timestamps {

// A source of trusted (network) time in Unix seconds.
class ITimestamp {
public:
    virtual ~ITimestamp() = default;
    // The trusted time now; -1 based while no fetch has succeeded.
    virtual std::int64_t Timestamp() const = 0;
    virtual bool IsValid() const = 0;
    virtual void Refresh() = 0;
    virtual void Refresh(float delay) = 0;
};

} // namespace Kestrel::Timestamps
