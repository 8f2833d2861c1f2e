#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "hints/timestamps/AsyncHandler.h"
#include "hints/timestamps/ITimestampParser.h"
#include "platform/di/SignalBus.h"
#include "platform/net/Http.h"
#include "platform/time/Clock.h"
#include "services/data/ITimestamp.h"

namespace Kestrel::Timestamps {

// Trusted time from a network endpoint answering Unix seconds as text. Between fetches it advances
// with the clock's real time since start-up, not with the device clock. Every fetch fires
// Signals::OnTimeFetched once. The owner calls Tick() every frame; nothing here waits.
class RobustTimestamp : public ITimestamp {
public:
    // Answers outside [0, kLatestPlausible] (year 9999) are not trusted: later sums must not overflow.
    static constexpr std::int64_t kLatestPlausible = 253402300799;

    // address: the time endpoint (a setting; empty means every fetch fails).
    RobustTimestamp(std::string address, std::shared_ptr<Platform::Http> http,
                    std::shared_ptr<Platform::INetworkStatus> network, const Platform::Clock& clock,
                    Platform::SignalBus& signals, std::shared_ptr<ITimestampParser> parser);

    std::int64_t Timestamp() const override;
    bool IsValid() const override { return _isValid; }
    void Refresh() override;
    void Refresh(float delay) override;
    void Tick();

    // Fetches waiting or running.
    int PendingFetches() const { return _asyncHandler.Count(); }
    const std::string& Address() const { return _address; }

private:
    AsyncHandler::Step FetchTask();

    bool _isValid = false;
    std::int64_t _timestamp = -1;
    double _timeSinceStartup = 0;
    std::string _address;
    AsyncHandler _asyncHandler;
    std::shared_ptr<ITimestampParser> _parser;
    std::shared_ptr<Platform::Http> _http;
    std::shared_ptr<Platform::INetworkStatus> _network;
    const Platform::Clock& _clock;
    Platform::SignalBus& _signals;
};

} // namespace Kestrel::Timestamps
