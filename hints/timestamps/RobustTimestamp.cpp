/*
 * Each Refresh queues a fetch as a task of small steps, and Tick advances the front task by one
 * step, so fetches run strictly one after another. A fetch first discards the old time and sends
 * the request, then polls it on later ticks, and finally stores the answer and fires the signal.
 * Timestamp adds the clock time elapsed since that answer to the stored value.
 */
#include "hints/timestamps/RobustTimestamp.h"
#include <algorithm>
#include <cmath>
#include <optional>
#include "hints/timestamps/Signals.h"
#include "platform/log/Log.h"

namespace Kestrel::Timestamps {

using Platform::Log;

RobustTimestamp::RobustTimestamp(std::string address, std::shared_ptr<Platform::Http> http,
                                 std::shared_ptr<Platform::INetworkStatus> network, const Platform::Clock& clock,
                                 Platform::SignalBus& signals, std::shared_ptr<ITimestampParser> parser)
    : _address(std::move(address)), _parser(std::move(parser)), _http(std::move(http)), _network(std::move(network)),
      _clock(clock), _signals(signals) {
    if (!_http || !_network || !_parser) throw std::invalid_argument("RobustTimestamp needs http, a network status and a parser");
}

std::int64_t RobustTimestamp::Timestamp() const {
    // A clock reading earlier than the stored one counts as no time elapsed.
    const double elapsed = std::max(0.0, _clock.RealTime() - _timeSinceStartup);
    // Whole seconds only: an answer of 1000 stored at clock 20.0 and read at 22.7 gives 1002. The
    // cap keeps the cast from double within the integer's range.
    return _timestamp + static_cast<std::int64_t>(std::trunc(std::min(elapsed, 1e12)));
}

void RobustTimestamp::Refresh() { _asyncHandler.Add(FetchTask()); }

void RobustTimestamp::Refresh(float delay) {
    // The shortest wait is 0.5, which a negative, NaN or infinite delay gets too.
    const double wait = std::max(static_cast<double>(std::isfinite(delay) ? delay : 0.0f), 0.5);
    auto fetch = FetchTask();
    auto started = std::make_shared<std::optional<double>>();
    _asyncHandler.Add([this, wait, started, fetch]() mutable {
        // The wait starts when this task first reaches the front of the queue, not when Refresh is
        // called, and tasks behind it wait as well.
        if (!*started) *started = _clock.RealTime();
        if (_clock.RealTime() - **started < wait) return false;
        return fetch();
    });
}

void RobustTimestamp::Tick() {
    if (_asyncHandler.HasWork()) _asyncHandler.Tick();
}

AsyncHandler::Step RobustTimestamp::FetchTask() {
    // Held by shared pointers so that copies of the step, such as the one captured by the delayed
    // Refresh, work on the same state.
    auto request = std::make_shared<std::shared_ptr<Platform::HttpRequest>>();
    auto begun = std::make_shared<bool>(false);
    return [this, request, begun]() {
        auto fire = [this] { _signals.Fire(Signals::OnTimeFetched{_isValid, Timestamp()}); };
        if (!*begun) {
            *begun = true;
            // From here until an answer is accepted IsValid is false, so users of the time must
            // have a fallback while a fetch runs.
            _isValid = false;
            _timestamp = -1;
            if (_network->Reachability() == Platform::NetworkReachability::NotReachable) {
                fire();
                return true;
            }
            if (_address.empty()) {
                Log::Warning("Trusted time: no time endpoint is set");
                fire();
                return true;
            }
            *request = _http->Get(_address);
            return false;
        }
        if (!(*request)->IsDone()) return false;
        const auto& r = (*request)->Result();
        if (!r.Body.empty() && r.Succeeded()) {
            bool parsed = _parser->Parse(r.Body);
            std::int64_t value = _parser->Timestamp();
            // A number that parses but lies outside the range ends up like a failed parse, with -1
            // stored and the time invalid.
            if (parsed && (value < 0 || value > kLatestPlausible)) {
                Log::Warning("Trusted time: implausible answer " + std::to_string(value) + " from " + _address);
                parsed = false;
                value = -1;
            } else if (!parsed) {
                Log::Warning("Trusted time: the answer of " + _address + " is not a number of seconds");
            }
            _isValid = parsed;
            _timeSinceStartup = _clock.RealTime();
            _timestamp = value;
        } else {
            Log::Warning("Trusted time: fetch from " + _address + " failed: " +
                         (r.Error.empty() ? std::string("empty answer") : r.Error));
        }
        // Fired after the fields are set, so a handler that reads Timestamp sees this answer. A
        // handler may call Refresh, which just adds a task to the queue.
        fire();
        return true;
    };
}

} // namespace Kestrel::Timestamps
