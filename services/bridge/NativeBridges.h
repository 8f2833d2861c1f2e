#pragma once
#include <memory>
#include <string>
#include "services/bridge/INativeBridge.h"

namespace Rarivarir::Bridge {

// Picks the bridge for the platform the game runs on: the phone-side bridges when a native runtime
// is installed (the phone, or the desktop host), the logging substitute otherwise.
class NativeBridges {
public:
    static bool HasRuntime();
    static std::shared_ptr<INativeBridge> ForObject(Platform::Native::NativeObject object);
    static std::shared_ptr<INativeBridge> ForClass(const std::string& className);
    // The static members of an object's class.
    static std::shared_ptr<INativeBridge> ForClassOf(const Platform::Native::NativeObject& object);
    // A bridge over the application's current activity.
    static std::shared_ptr<INativeBridge> ForActivity();
};

} // namespace Rarivarir::Bridge
