/*
 * The interface through which the controller reports conversions, plain events and events with a
 * payload, whatever the platform.
 */
#pragma once
#include <string>
#include "services/analytics/Node.h"

namespace Analytics {

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    virtual void SendConversion() = 0;
    virtual void SendEvent(const std::string& eventName) = 0;
    virtual void SendEventJson(const std::string& eventName, const Node& node) = 0;
};

} // namespace Analytics
