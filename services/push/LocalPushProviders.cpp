/*
 * Turns each notification request into a named call on the phone's push class, made through a
 * bridge. The provider keeps no state besides that bridge, so what is scheduled is known only on
 * the phone side.
 */
#include "services/push/LocalPushProviders.h"
#include <stdexcept>
#include "services/bridge/NativeBridges.h"

namespace Push::Local {

using Platform::Native::Args;

// Delegates, so the null check below covers this bridge too.
LocalPushAndroidProvider::LocalPushAndroidProvider()
    : LocalPushAndroidProvider(Rarivarir::Bridge::NativeBridges::ForClass(ClassName)) {}

LocalPushAndroidProvider::LocalPushAndroidProvider(std::shared_ptr<Rarivarir::Bridge::INativeBridge> bridge)
    : _bridge(std::move(bridge)) {
    if (!_bridge) throw std::invalid_argument("LocalPushAndroidProvider needs a bridge");
}

void LocalPushAndroidProvider::SendPush(LocalPushIDs id, const std::string& title, const std::string& message,
                                        std::int64_t delay) {
    // The phone side takes the numbers before the texts, unlike the C++ parameters. Names, order
    // and integer widths form a contract with it, so change both sides together.
    _bridge->Invoke("StartPush", Args{static_cast<std::int32_t>(id), delay, title, message});
}

void LocalPushAndroidProvider::SendRepeatPush(LocalPushIDs id, const std::string& title, const std::string& message,
                                              std::int64_t startDelay, std::int64_t repeatDelay) {
    _bridge->Invoke("StartRepeatPush", Args{static_cast<std::int32_t>(id), startDelay, repeatDelay, title, message});
}

void LocalPushAndroidProvider::SendPushInHour(LocalPushIDs id, const std::string& title, const std::string& message,
                                              std::int32_t hour) {
    // The hour goes out as given, with no range check here.
    _bridge->Invoke("StartPushInTime", Args{static_cast<std::int32_t>(id), hour, title, message});
}

void LocalPushAndroidProvider::CancelPush(LocalPushIDs id) {
    _bridge->Invoke("StopPush", Args{static_cast<std::int32_t>(id)});
}

void LocalPushAndroidProvider::CancelAllPush() {
    for (std::int32_t i = 1; i <= ID_COUNT; ++i) _bridge->Invoke("StopPush", Args{i});
}

} // namespace Push::Local
