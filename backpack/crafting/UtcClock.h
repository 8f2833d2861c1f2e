#pragma once
#include <chrono>
#include <cstdint>

namespace Backpack {

// The current UTC time as a file time: 100-nanosecond intervals since 1 January 1601, UTC.
class IUtcClock {
public:
    virtual ~IUtcClock() = default;
    virtual std::int64_t FileTimeUtc() const = 0;
};

class SystemUtcClock : public IUtcClock {
public:
    // File time of the Unix epoch.
    static constexpr std::int64_t kUnixEpoch = 116444736000000000LL;

    std::int64_t FileTimeUtc() const override {
        using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
        auto since = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
        return kUnixEpoch + since.count();
    }
};

// A clock that moves only when told: for tests and simulated runs.
class ManualUtcClock : public IUtcClock {
public:
    explicit ManualUtcClock(std::int64_t fileTime = SystemUtcClock::kUnixEpoch) : _now(fileTime) {}
    std::int64_t FileTimeUtc() const override { return _now; }
    void Set(std::int64_t fileTime) { _now = fileTime; }
    void AdvanceMilliseconds(std::int64_t ms) { _now += ms * 10000; }

private:
    std::int64_t _now;
};

} // namespace Backpack
