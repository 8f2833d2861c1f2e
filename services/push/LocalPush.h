/*
 * Defines the interface through which local notifications are scheduled and cancelled, together
 * with the ids that tell them apart. An implementation can be swapped without its callers
 * noticing, and CancelPush takes the same id that was given when sending.
 */
#pragma once
#include <cstdint>
#include <string>

namespace Push::Local {

// The numbers matter, since LocalPushAndroidProvider sends them to the phone as they are.
enum class LocalPushIDs : std::int32_t { First = 201, Second = 202, Third = 203, Fourth = 204, Fifth = 205, Sixth = 206 };

// Schedules and cancels local notifications on the device; nothing here remembers what is scheduled.
class ILocalPush {
public:
    virtual ~ILocalPush() = default;
    virtual void SendPush(LocalPushIDs id, const std::string& title, const std::string& message, std::int64_t delay) = 0;
    virtual void SendRepeatPush(LocalPushIDs id, const std::string& title, const std::string& message,
                                std::int64_t startDelay, std::int64_t repeatDelay) = 0;
    virtual void SendPushInHour(LocalPushIDs id, const std::string& title, const std::string& message,
                                std::int32_t hour) = 0;
    virtual void CancelPush(LocalPushIDs id) = 0;
    virtual void CancelAllPush() = 0;
};

} // namespace Push::Local
