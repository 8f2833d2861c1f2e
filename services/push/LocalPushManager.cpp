/*
 * Decides whether a notification would arrive at a decent hour and, if so, passes it on.
 * LocalPushManager turns a delay into a local clock hour, compares it with its settings and hands
 * accepted requests to LocalPushController, which forwards them to a provider. Settings can be
 * read from JSON.
 */
#include "services/push/LocalPushManager.h"
#include <limits>
#include <stdexcept>
#include "services/push/LocalPushProviders.h"

namespace Push::Local {

LocalPushController::LocalPushController() : _provider(std::make_shared<LocalPushAndroidProvider>()) {}

LocalPushController::LocalPushController(std::shared_ptr<ILocalPush> provider) : _provider(std::move(provider)) {
    // The forwarding methods use the provider unchecked, so null is refused here.
    if (!_provider) throw std::invalid_argument("LocalPushController needs a provider");
}

LocalPushManager::LocalPushManager(Settings settings, std::shared_ptr<LocalPushController> controller, Now now)
    : _settings(settings), _controller(controller ? std::move(controller) : std::make_shared<LocalPushController>()),
      _now(now ? std::move(now) : Now([] { return std::time(nullptr); })) {}

bool LocalPushManager::InWakingHours(std::int64_t secondsFromNow) const {
    // Far beyond any calendar: no hour to judge by.
    constexpr std::int64_t limit = std::int64_t(1) << 40;
    if (secondsFromNow > limit || secondsFromNow < -limit) return false;
    const std::time_t at = _now() + static_cast<std::time_t>(secondsFromNow);
    std::tm local{};
    if (!localtime_r(&at, &local)) return false;
    // Both ends count: with 10 and 21, 21:59 passes and 22:00 does not. MinHour must not be above
    // MaxHour, or no hour passes.
    return local.tm_hour >= _settings.MinHour && local.tm_hour <= _settings.MaxHour;
}

bool LocalPushManager::CheckPrimeTime(std::int64_t delay) const {
    // Checked before multiplying, as signed overflow is undefined.
    if (delay > std::numeric_limits<std::int64_t>::max() / 60 || delay < std::numeric_limits<std::int64_t>::min() / 60)
        return false;
    return InWakingHours(delay * 60);
}

// The hour is an offset from now, not a time of day: at 09:00, 3 tests 12:00.
bool LocalPushManager::CheckPrimeTimeInHour(int hour) const { return InWakingHours(static_cast<std::int64_t>(hour) * 3600); }

void LocalPushManager::CreatePushByIndex(LocalPushIDs id, int, std::int64_t delay) {
    // A push outside the hours is dropped, not moved: at 20:30 a delay of 45 lands at 21:15 and is
    // sent, while 120 lands at 22:30 and is not.
    if (CheckPrimeTime(delay)) _controller->SendPush(id, "", "", delay);
}

void from_json(const nlohmann::json& j, LocalPushManager::Settings& s) {
    auto read = [&](const char* name, int& out) {
        // Absent names keep their current value; a text where a number belongs throws.
        if (j.contains(name)) out = j.at(name).get<int>();
    };
    read("MaxHour", s.MaxHour);
    read("MinHour", s.MinHour);
    read("PushCount", s.PushCount);
    read("JourneyPushIndex", s.JourneyPushIndex);
    read("FirstPushTime", s.FirstPushTime);
    read("SecondPushTime", s.SecondPushTime);
}

} // namespace Push::Local
