/*
 * Forwards calls by name to one phone-side object, with each access passing through the same null
 * check.
 */
#include "services/bridge/AndroidBridge.h"

namespace Rarivarir::Bridge {

using namespace Platform::Native;

AndroidBridge::AndroidBridge(NativeObject proxy) : _proxy(std::move(proxy)) {}

// The object is checked at use and not at construction, so a bridge over none can be built, and
// each call on it throws with the name of the member asked for.
ObjectRef& AndroidBridge::Target(const std::string& member) const {
    if (!_proxy) throw NativeError("Calling '" + member + "' on a phone-side object that is none");
    return *_proxy;
}

void AndroidBridge::Invoke(const std::string& method) { Target(method).Call(method, {}, ResultKind::Void); }
void AndroidBridge::Invoke(const std::string& method, const Args& value) {
    Target(method).Call(method, value, ResultKind::Void);
}
Value AndroidBridge::InvokeValue(const std::string& method, ResultKind result) {
    return Target(method).Call(method, {}, result);
}
Value AndroidBridge::GetValue(const std::string& field, ResultKind result) { return Target(field).Get(field, result); }

} // namespace Rarivarir::Bridge
