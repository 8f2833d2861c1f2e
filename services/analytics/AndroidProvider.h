/*
 * Declares the provider that reports through a native bridge, either found by class name or
 * supplied by the caller.
 */
#pragma once
#include <memory>
#include "services/analytics/IAnalyticsProvider.h"
#include "services/bridge/INativeBridge.h"

namespace Analytics {

// Reports through the phone-side class "sdk.Analytics"; payloads travel as JSON text.
class AndroidProvider : public IAnalyticsProvider {
public:
    static constexpr const char* ClassName = "sdk.Analytics";

    AndroidProvider();
    // The bridge must not be null, because each send dereferences it unchecked.
    explicit AndroidProvider(std::shared_ptr<Rarivarir::Bridge::INativeBridge> analytics);

    void SendConversion() override;
    void SendEvent(const std::string& eventName) override;
    void SendEventJson(const std::string& eventName, const Node& node) override;

private:
    std::shared_ptr<Rarivarir::Bridge::INativeBridge> _analytics;
};

} // namespace Analytics
