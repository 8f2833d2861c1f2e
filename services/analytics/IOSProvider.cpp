/*
 * Forwards each report to the supplied SDK, passing a payload on as a Node and not as JSON text.
 */
#include "services/analytics/IOSProvider.h"
#include <stdexcept>

namespace Analytics {

IOSProvider::IOSProvider(std::shared_ptr<IAnalyticsSdk> sdk) : _sdk(std::move(sdk)) {
    // Refused here so that the sends below can use the pointer unchecked.
    if (!_sdk) throw std::invalid_argument("IOSProvider needs an analytics SDK");
}

void IOSProvider::SendConversion() { _sdk->ReportEvent("conversion"); }
void IOSProvider::SendEvent(const std::string& eventName) { _sdk->ReportEvent(eventName); }
void IOSProvider::SendEventJson(const std::string& eventName, const Node& node) { _sdk->ReportEvent(eventName, node); }

} // namespace Analytics
