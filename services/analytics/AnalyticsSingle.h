#pragma once
#include <functional>
#include <memory>
#include "platform/prefs/Prefs.h"
#include "services/analytics/AnalyticsController.h"

namespace Analytics {

// Holds the run's one AnalyticsController, created on first use with the phone's analytics provider.
class AnalyticsSingle {
public:
    using ProviderFactory = std::function<std::shared_ptr<IAnalyticsProvider>()>;

    static AnalyticsController& Controller();

    // Call before the first use: the store of the run counter, and optionally how the provider is
    // made (default: AndroidProvider, which logs only when no native runtime is installed).
    static void Configure(std::shared_ptr<Platform::IPrefs> store, ProviderFactory factory = {});
    static bool Created();
    // Drops the controller, so that the next use starts a new run (tests; a restart in-process).
    static void Reset();
};

} // namespace Analytics
