#include "services/analytics/AnalyticsController.h"
#include <stdexcept>
#include "platform/log/Log.h"

namespace Analytics {

namespace {
std::shared_ptr<Platform::IPrefs>& StoreRef() {
    static std::shared_ptr<Platform::IPrefs> store;
    return store;
}
} // namespace

AnalyticsController::AnalyticsController(std::shared_ptr<IAnalyticsProvider> provider) : _provider(std::move(provider)) {
    if (!_provider) throw std::invalid_argument("AnalyticsController needs a provider");
    SendConversion();
}

void AnalyticsController::SendEvent(const std::string& eventName) { _provider->SendEvent(eventName); }

void AnalyticsController::SendEvent(const std::string& eventName, const Node& node) {
    _provider->SendEventJson(eventName, node);
}

void AnalyticsController::SendConversion() {
    SetConversions(Conversions() + 1);
    if (Conversions() == 3) {
        _provider->SendConversion();
        SetConversions(0);
    }
}

Platform::IPrefs& AnalyticsController::Store() {
    auto& store = StoreRef();
    if (!store) {
        Platform::Log::Warning("Analytics: no persistent store given; the run counter lives in memory");
        store = std::make_shared<Platform::MemoryPrefs>();
    }
    return *store;
}

int AnalyticsController::Conversions() { return Store().GetInt(ConversionsKey, 0); }

void AnalyticsController::SetConversions(int value) {
    auto& store = Store();
    store.SetInt(ConversionsKey, value);
    store.Flush();
}

void AnalyticsController::UseStore(std::shared_ptr<Platform::IPrefs> store) { StoreRef() = std::move(store); }

} // namespace Analytics
