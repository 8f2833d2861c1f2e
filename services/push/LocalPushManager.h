#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include "services/push/LocalPush.h"

namespace Push::Local {

// Forwards every operation unchanged to its provider.
class LocalPushController {
public:
    // The phone's provider.
    LocalPushController();
    explicit LocalPushController(std::shared_ptr<ILocalPush> provider);

    void SendPush(LocalPushIDs id, const std::string& title, const std::string& message, std::int64_t delay) {
        _provider->SendPush(id, title, message, delay);
    }
    void SendRepeatPush(LocalPushIDs id, const std::string& title, const std::string& message, std::int64_t startDelay,
                        std::int64_t repeatDelay) {
        _provider->SendRepeatPush(id, title, message, startDelay, repeatDelay);
    }
    void SendPushInHour(LocalPushIDs id, const std::string& title, const std::string& message, std::int32_t hour) {
        _provider->SendPushInHour(id, title, message, hour);
    }
    void CancelPush(LocalPushIDs id) { _provider->CancelPush(id); }
    void CancelAllPush() { _provider->CancelAllPush(); }

private:
    std::shared_ptr<ILocalPush> _provider;
};

// Schedules notifications only when they land inside waking hours.
class LocalPushManager {
public:
    struct Settings {
        int MaxHour = 21;
        int MinHour = 10;
        int PushCount = 0;
        int JourneyPushIndex = 0;
        int FirstPushTime = 0;
        int SecondPushTime = 0;
    };
    // The device's local time now, as Unix seconds (tests pin it).
    using Now = std::function<std::time_t()>;

    // Without a controller the manager makes one over the phone's provider.
    explicit LocalPushManager(Settings settings, std::shared_ptr<LocalPushController> controller = {}, Now now = {});

    void CreatePushByIndex(LocalPushIDs id, int pushIndex, std::int64_t delay);
    // delay in minutes from now.
    bool CheckPrimeTime(std::int64_t delay) const;
    bool CheckPrimeTimeInHour(int hour) const;
    void CancelPush(LocalPushIDs id) { _controller->CancelPush(id); }
    void CancelAllPush() { _controller->CancelAllPush(); }

private:
    bool InWakingHours(std::int64_t secondsFromNow) const;

    Settings _settings;
    std::shared_ptr<LocalPushController> _controller;
    Now _now;
};

void from_json(const nlohmann::json& j, LocalPushManager::Settings& s);

} // namespace Push::Local
