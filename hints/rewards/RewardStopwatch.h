#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include "platform/core/Event.h"
#include "platform/di/SignalBus.h"
#include "services/data/IDataService.h"
#include "services/data/ITimestamp.h"

namespace Kestrel::Rewards {

// How long until the next reward: against the trusted time when there is one, else against the
// device clock corrected by the offset measured at the last trusted fetch.
class RewardStopwatch {
public:
    struct Settings {
        float DelayToRefreshTimestampIfFail = 5;
        std::int64_t FirstRewardDelay = 14400;
        std::int64_t RewardDelay = 86400;
    };
    static constexpr const char* TimestampKey = "kestrel.Rewards.Timestamp";
    static constexpr const char* OffsetKey = "kestrel.Rewards.TimestampOffset";

    using LocalClock = std::function<std::int64_t()>;

    // localTime: the device's UTC seconds (default: the system clock).
    RewardStopwatch(std::shared_ptr<Cloud::DataService::IDataService> dataService,
                    std::shared_ptr<Timestamps::ITimestamp> datetime, Platform::SignalBus& signals, Settings settings,
                    LocalClock localTime = {});
    ~RewardStopwatch();

    void Initialize();
    void Dispose();

    std::int64_t Delay();
    bool IsDone() { return Delay() == 0; }
    std::int64_t RewardTimestamp();
    // delay -1: the settings' RewardDelay.
    void Reset(std::int64_t delay);

    // The device's current UTC seconds.
    static std::int64_t LocalTime();
    const Settings& GetSettings() const { return _settings; }

private:
    void OnTimeFetched(bool isValid, std::int64_t timestamp);
    std::int64_t Now() const { return _localTime(); }

    std::shared_ptr<Cloud::DataService::IDataService> _dataService;
    std::shared_ptr<Timestamps::ITimestamp> _datetime;
    Platform::SignalBus& _signals;
    Platform::Connection _onTimeFetched;
    Settings _settings;
    LocalClock _localTime;
};

} // namespace Kestrel::Rewards
