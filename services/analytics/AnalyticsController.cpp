#include "services/analytics/AnalyticsController.h"
#include <stdexcept>
#include "platform/log/Log.h"

namespace Analytics {

namespace {
// The store is the composition's: only a weak reference is kept here, so that the store is closed
// (and its last save logged) when the composition ends, never during static destruction.
std::weak_ptr<Platform::IPrefs>& StoreRef() {
    static std::weak_ptr<Platform::IPrefs> store;
    return store;
}
// Stands in while no store is given; an in-memory map with nothing to save at exit.
Platform::MemoryPrefs& FallbackStore() {
    static Platform::MemoryPrefs fallback;
    return fallback;
}
bool& WarnedRef() {
    static bool warned = false;
    return warned;
}
bool& GivenRef() {
    static bool given = false;
    return given;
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

std::shared_ptr<Platform::IPrefs> AnalyticsController::Store() {
    if (auto store = StoreRef().lock()) return store;
    // A store that was given and closed since (its owner ended) goes quietly to memory.
    if (!GivenRef() && !WarnedRef()) {
        Platform::Log::Warning("Analytics: no persistent store given; the run counter lives in memory");
        WarnedRef() = true;
    }
    return std::shared_ptr<Platform::IPrefs>(&FallbackStore(), [](Platform::IPrefs*) {});
}

int AnalyticsController::Conversions() { return Store()->GetInt(ConversionsKey, 0); }

void AnalyticsController::SetConversions(int value) {
    auto store = Store();
    store->SetInt(ConversionsKey, value);
    store->Flush();
}

void AnalyticsController::UseStore(std::shared_ptr<Platform::IPrefs> store) {
    StoreRef() = store;
    GivenRef() = store != nullptr;
    WarnedRef() = false;
    if (!store) FallbackStore().DeleteAll();
}

} // namespace Analytics
