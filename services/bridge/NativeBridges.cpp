/*
 * Chooses between a phone-side bridge and the logging one by whether a native backend is installed
 * at the moment of the call. The choice stays with the returned bridge, so one obtained before a
 * backend is installed goes on logging.
 */
#include "services/bridge/NativeBridges.h"
#include "services/bridge/AndroidBridge.h"
#include "services/bridge/AndroidStaticBridge.h"
#include "services/bridge/EditorBridge.h"

namespace Rarivarir::Bridge {

using namespace Platform::Native;

bool NativeBridges::HasRuntime() { return Runtime::Backend() != nullptr; }

std::shared_ptr<INativeBridge> NativeBridges::ForObject(NativeObject object) {
    if (!HasRuntime()) return std::make_shared<EditorBridge>();
    return std::make_shared<AndroidBridge>(std::move(object));
}

std::shared_ptr<INativeBridge> NativeBridges::ForClass(const std::string& className) {
    if (!HasRuntime()) return std::make_shared<EditorBridge>();
    return std::make_shared<AndroidStaticBridge>(className);
}

std::shared_ptr<INativeBridge> NativeBridges::ForClassOf(const NativeObject& object) {
    // Comes before the null check, so without a runtime even an object that is none gets a logging
    // bridge.
    if (!HasRuntime()) return std::make_shared<EditorBridge>();
    if (!object) throw NativeError("The class of a phone-side object that is none");
    return std::make_shared<AndroidStaticBridge>(object->GetClass());
}

std::shared_ptr<INativeBridge> NativeBridges::ForActivity() {
    auto backend = Runtime::Backend();
    if (!backend) return std::make_shared<EditorBridge>();
    // The activity is read once, so the bridge stays with it even if another becomes current.
    return std::make_shared<AndroidBridge>(backend->CurrentActivity());
}

} // namespace Rarivarir::Bridge
