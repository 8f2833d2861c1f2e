/*
 * Keeps two numbers in the data service: the trusted time at which the next reward is due, and the
 * device clock's lead over trusted time. Delay compares the due time with trusted time when that
 * is valid, and otherwise uses the stored lead to move it onto the device clock. Each valid fetch
 * signal renews the lead, while a failed one queues a later retry.
 */
#include "hints/rewards/RewardStopwatch.h"
#include <limits>
#include "hints/timestamps/Signals.h"
#include "hints/timestamps/TimeUtil.h"

namespace Kestrel::Rewards {
namespace {
// Stored values come from disk and may be anything: sums saturate instead of overflowing.
std::int64_t Add(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    // Addition overflows only when both operands have the same sign, so the sign of b tells which
    // end was passed.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}
std::int64_t Sub(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    // Subtracting a negative b can only overflow upwards: 0 minus the minimum gives the maximum.
    if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}
} // namespace

RewardStopwatch::RewardStopwatch(std::shared_ptr<Cloud::DataService::IDataService> dataService,
                                 std::shared_ptr<Timestamps::ITimestamp> datetime, Platform::SignalBus& signals,
                                 Settings settings, LocalClock localTime)
    : _dataService(std::move(dataService)), _datetime(std::move(datetime)), _signals(signals), _settings(settings),
      _localTime(localTime ? std::move(localTime) : LocalClock(&RewardStopwatch::LocalTime)) {
    if (!_dataService || !_datetime) throw std::invalid_argument("RewardStopwatch needs a data service and a time source");
}

// The subscription captures this, so it has to end before the object does.
RewardStopwatch::~RewardStopwatch() { Dispose(); }

std::int64_t RewardStopwatch::LocalTime() { return Common::TimeUtil::GetUtcSeconds(); }

void RewardStopwatch::Initialize() {
    // Dropped first so that a repeated Initialize leaves one subscription; subscribing before
    // Refresh means the answer cannot be missed.
    _onTimeFetched.Disconnect();
    _onTimeFetched = _signals.Subscribe<Timestamps::Signals::OnTimeFetched>(
        [this](const Timestamps::Signals::OnTimeFetched& s) { OnTimeFetched(s.isValid, s.timestamp); });
    _datetime->Refresh();
}

void RewardStopwatch::Dispose() { _onTimeFetched.Disconnect(); }

void RewardStopwatch::OnTimeFetched(bool isValid, std::int64_t) {
    if (!isValid) {
        _datetime->Refresh(_settings.DelayToRefreshTimestampIfFail);
        return;
    }
    // A device clock at 1050 with trusted time 1000 stores 50.
    _dataService->SetLong(OffsetKey, Sub(Now(), _datetime->Timestamp()));
}

std::int64_t RewardStopwatch::RewardTimestamp() {
    if (_dataService->Has(TimestampKey)) return _dataService->GetLong(TimestampKey);
    Reset(_settings.FirstRewardDelay);
    const std::int64_t trusted = _datetime->Timestamp();
    return Add(trusted != -1 ? trusted : Now(), _settings.FirstRewardDelay);
}

void RewardStopwatch::Reset(std::int64_t delay) {
    // Only valid trusted time may set a due time; otherwise both stored values stay as they are
    // and just the refresh is requested.
    if (_datetime->IsValid()) {
        if (delay == -1) delay = _settings.RewardDelay;
        const std::int64_t trusted = _datetime->Timestamp();
        _dataService->SetLong(TimestampKey, Add(trusted, delay));
        _dataService->SetLong(OffsetKey, Sub(Now(), trusted));
    }
    _datetime->Refresh();
}

std::int64_t RewardStopwatch::Delay() {
    const std::int64_t target = RewardTimestamp();
    if (_datetime->IsValid()) return std::max<std::int64_t>(Sub(target, _datetime->Timestamp()), 0);
    const std::int64_t offset = _dataService->Has(OffsetKey) ? _dataService->GetLong(OffsetKey) : 0;
    // With a due time of 2000, an offset of 50 and a device clock at 1950, 100 seconds remain.
    const std::int64_t e = std::max<std::int64_t>(Sub(Add(target, offset), Now()), 0);
    // Without trusted time the result is at least 5 or else -1, never 0, so IsDone cannot become
    // true on the device clock alone.
    return e >= 5 ? e : -1;
}

} // namespace Kestrel::Rewards
