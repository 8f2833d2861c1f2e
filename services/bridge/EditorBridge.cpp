/*
 * Stands in for a native bridge by writing each request to the info log and doing nothing else.
 */
#include "services/bridge/EditorBridge.h"
#include "platform/log/Log.h"

namespace Rarivarir::Bridge {

using namespace Platform::Native;

void EditorBridge::Invoke(const std::string& method) { Platform::Log::Info("Invoke " + method); }

void EditorBridge::Invoke(const std::string& method, const Args& value) {
    // Only the number of arguments is logged, not their contents.
    Platform::Log::Info("Invoke " + method + "\nparams.Length: " + std::to_string(value.size()));
}

Value EditorBridge::InvokeValue(const std::string& method, ResultKind) {
    Platform::Log::Info("Invoke " + method);
    // An empty Value whatever kind was asked for; the base's Invoke<T> converts it to the caller's
    // type.
    return {};
}

Value EditorBridge::GetValue(const std::string& field, ResultKind) {
    Platform::Log::Info("Get " + field);
    return {};
}

} // namespace Rarivarir::Bridge
