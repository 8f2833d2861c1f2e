#pragma once
#include <memory>
#include <string>
#include "platform/prefs/Prefs.h"
#include "services/analytics/IAnalyticsProvider.h"

namespace Analytics {

// The process-wide reporter behind AnalyticsSingle. Counts the runs in which it is used and sends
// one conversion on every third.
class AnalyticsController {
public:
    static constexpr const char* ConversionsKey = "conversions";

    // Keeps the provider, then counts this run (SendConversion).
    explicit AnalyticsController(std::shared_ptr<IAnalyticsProvider> provider);

    void SendEvent(const std::string& eventName);
    void SendEvent(const std::string& eventName, const Node& node);
    // Adds 1 to Conversions; at exactly 3 the provider sends a conversion and the counter is reset.
    void SendConversion();

    // The run counter in the persistent store (default 0).
    static int Conversions();
    static void SetConversions(int value);
    // The store that holds the counter; until one is given, or once the given one is gone, a memory
    // store (with a warning). Not kept alive here: its owner closes it.
    static void UseStore(std::shared_ptr<Platform::IPrefs> store);

private:
    static std::shared_ptr<Platform::IPrefs> Store();
    std::shared_ptr<IAnalyticsProvider> _provider;
};

} // namespace Analytics
