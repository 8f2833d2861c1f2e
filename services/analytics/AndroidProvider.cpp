/*
 * Turns each report into a call by method name on a bridge, with a payload flattened to JSON text
 * first.
 */
#include "services/analytics/AndroidProvider.h"
#include "services/bridge/NativeBridges.h"

namespace Analytics {

// The class is looked up during construction, so with a runtime installed a missing class surfaces
// here as NativeError.
AndroidProvider::AndroidProvider() : _analytics(Rarivarir::Bridge::NativeBridges::ForClass(ClassName)) {}

AndroidProvider::AndroidProvider(std::shared_ptr<Rarivarir::Bridge::INativeBridge> analytics)
    : _analytics(std::move(analytics)) {}

void AndroidProvider::SendConversion() { _analytics->Invoke("sendConversion"); }

void AndroidProvider::SendEvent(const std::string& eventName) { _analytics->Invoke("sendEvent", {eventName}); }

void AndroidProvider::SendEventJson(const std::string& eventName, const Node& node) {
    std::string json = node.ToJson(); // an absent value fails here, before anything is sent
    _analytics->Invoke("sendEventJson", {eventName, json});
}

} // namespace Analytics
