#pragma once
#include <memory>
#include "services/bridge/INativeBridge.h"
#include "services/push/LocalPush.h"

namespace Push::Local {

// Each operation is one static call on the phone's push manager class.
class LocalPushAndroidProvider : public ILocalPush {
public:
    static constexpr const char* ClassName = "sdk.push.local.PushManager";
    static constexpr int ID_COUNT = 6;

    LocalPushAndroidProvider();
    explicit LocalPushAndroidProvider(std::shared_ptr<Rarivarir::Bridge::INativeBridge> bridge);

    void SendPush(LocalPushIDs id, const std::string& title, const std::string& message, std::int64_t delay) override;
    void SendRepeatPush(LocalPushIDs id, const std::string& title, const std::string& message, std::int64_t startDelay,
                        std::int64_t repeatDelay) override;
    void SendPushInHour(LocalPushIDs id, const std::string& title, const std::string& message,
                        std::int32_t hour) override;
    void CancelPush(LocalPushIDs id) override;
    // "StopPush" with 1 to ID_COUNT, as the phone side has always been asked.
    void CancelAllPush() override;

private:
    std::shared_ptr<Rarivarir::Bridge::INativeBridge> _bridge;
};

// The other mobile platform has no local notifications here: everything does nothing.
class LocalPushIOSPovider : public ILocalPush {
public:
    void Initialize() {}
    void SendPush(LocalPushIDs, const std::string&, const std::string&, std::int64_t) override {}
    void SendRepeatPush(LocalPushIDs, const std::string&, const std::string&, std::int64_t, std::int64_t) override {}
    void SendPushInHour(LocalPushIDs, const std::string&, const std::string&, std::int32_t) override {}
    void CancelPush(LocalPushIDs) override {}
    void CancelAllPush() override {}
};

} // namespace Push::Local
