/*
 * Declares the bridge that reaches one phone-side object's methods and fields by name.
 */
#pragma once
#include "services/bridge/INativeBridge.h"

namespace Rarivarir::Bridge {

// Over one phone-side object. Failures of the phone side reach the caller as Platform::Native::NativeError.
class AndroidBridge : public INativeBridge {
public:
    explicit AndroidBridge(Platform::Native::NativeObject proxy);
    using INativeBridge::Invoke;
    // Declaring Invoke here would hide the base's Invoke<T> template; the using declaration above
    // keeps it callable.
    void Invoke(const std::string& method) override;
    void Invoke(const std::string& method, const Platform::Native::Args& value) override;
    const Platform::Native::NativeObject& Proxy() const { return _proxy; }

protected:
    // Reached through the base's Invoke<T>, which derives the result kind from T and converts the
    // answer.
    Platform::Native::Value InvokeValue(const std::string& method, Platform::Native::ResultKind result) override;
    Platform::Native::Value GetValue(const std::string& field, Platform::Native::ResultKind result) override;

private:
    Platform::Native::ObjectRef& Target(const std::string& member) const;
    Platform::Native::NativeObject _proxy;
};

} // namespace Rarivarir::Bridge
