#pragma once
#include <memory>
#include "services/analytics/IAnalyticsProvider.h"

namespace Analytics {

// The other mobile platform's analytics SDK, as the provider below sees it.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void ReportEvent(const std::string& eventName) = 0;
    virtual void ReportEvent(const std::string& eventName, const Node& parameters) = 0;
};

// Reports straight through the other platform's SDK; the controller does not use it.
class IOSProvider : public IAnalyticsProvider {
public:
    explicit IOSProvider(std::shared_ptr<IAnalyticsSdk> sdk);
    void SendConversion() override;
    void SendEvent(const std::string& eventName) override;
    void SendEventJson(const std::string& eventName, const Node& node) override;

private:
    std::shared_ptr<IAnalyticsSdk> _sdk;
};

} // namespace Analytics
