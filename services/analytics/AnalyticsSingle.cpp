/*
 * Builds the run's controller on first use and hands out the same one until Reset. The store and
 * the factory have to be set before that, because building the controller already counts the run
 * and fixes the provider.
 */
#include "services/analytics/AnalyticsSingle.h"
#include "services/analytics/AndroidProvider.h"

namespace Analytics {

namespace {
std::unique_ptr<AnalyticsController>& ControllerRef() {
    static std::unique_ptr<AnalyticsController> controller;
    return controller;
}
AnalyticsSingle::ProviderFactory& FactoryRef() {
    static AnalyticsSingle::ProviderFactory factory;
    return factory;
}
} // namespace

AnalyticsController& AnalyticsSingle::Controller() {
    auto& c = ControllerRef();
    if (!c) {
        auto& factory = FactoryRef();
        // An empty std::function tests false, so a Configure call without a factory leaves
        // AndroidProvider in use.
        std::shared_ptr<IAnalyticsProvider> provider =
            factory ? factory() : std::make_shared<AndroidProvider>();
        c = std::make_unique<AnalyticsController>(std::move(provider));
    }
    return *c;
}

void AnalyticsSingle::Configure(std::shared_ptr<Platform::IPrefs> store, ProviderFactory factory) {
    AnalyticsController::UseStore(std::move(store));
    FactoryRef() = std::move(factory);
}

bool AnalyticsSingle::Created() { return ControllerRef() != nullptr; }

void AnalyticsSingle::Reset() { ControllerRef().reset(); }

} // namespace Analytics
