#pragma once
#include <cstdint>

namespace Kestrel::Timestamps::Signals {

// Fired once per fetch of the trusted time, valid or not.
struct OnTimeFetched {
    bool isValid = false;
    std::int64_t timestamp = -1;
};

} // namespace Kestrel::Timestamps::Signals
