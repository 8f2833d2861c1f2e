/*
 * Forwards calls by name to the static members of one phone-side class. The calls use the class
 * handle without a check, so it is settled at construction, either looked up by name in the
 * installed backend or handed over ready.
 */
#include "services/bridge/AndroidStaticBridge.h"

namespace Rarivarir::Bridge {

using namespace Platform::Native;

namespace {
NativeClass Find(const std::string& className) {
    auto backend = Runtime::Backend();
    // NativeBridges tests for a runtime before it builds this bridge by name; code that builds one
    // directly gets this error instead of a logging substitute.
    if (!backend) throw NativeError("No phone-side runtime to find class '" + className + "'");
    return backend->FindClass(className);
}
} // namespace

AndroidStaticBridge::AndroidStaticBridge(const std::string& className) : _staticAndroidJavaClass(Find(className)) {}

AndroidStaticBridge::AndroidStaticBridge(NativeClass javaClass) : _staticAndroidJavaClass(std::move(javaClass)) {
    if (!_staticAndroidJavaClass) throw NativeError("A static bridge needs a phone-side class");
}

void AndroidStaticBridge::Invoke(const std::string& method) {
    _staticAndroidJavaClass->CallStatic(method, {}, ResultKind::Void);
}
void AndroidStaticBridge::Invoke(const std::string& method, const Args& value) {
    _staticAndroidJavaClass->CallStatic(method, value, ResultKind::Void);
}
Value AndroidStaticBridge::InvokeValue(const std::string& method, ResultKind result) {
    return _staticAndroidJavaClass->CallStatic(method, {}, result);
}
Value AndroidStaticBridge::GetValue(const std::string& field, ResultKind result) {
    return _staticAndroidJavaClass->GetStatic(field, result);
}

} // namespace Rarivarir::Bridge
