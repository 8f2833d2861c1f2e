#pragma once
#include <chrono>

namespace Vaultry::Helpers {

// Wall-clock time in seconds, for timing levels (which the game clock cannot do: it stops while
// an advertisement shows).
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual double Now() const = 0;
};

class SystemWallClock : public IWallClock {
public:
    double Now() const override {
        using Seconds = std::chrono::duration<double>;
        return std::chrono::duration_cast<Seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
};

} // namespace Vaultry::Helpers
