#pragma once
#include "services/bridge/INativeBridge.h"

namespace Rarivarir::Bridge {

// Over the static members of one phone-side class.
class AndroidStaticBridge : public INativeBridge {
public:
    // Looks the class up in the installed backend ("sdk.Analytics"); NativeError when it is missing
    // or no backend is installed.
    explicit AndroidStaticBridge(const std::string& className);
    explicit AndroidStaticBridge(Platform::Native::NativeClass javaClass);
    using INativeBridge::Invoke;
    void Invoke(const std::string& method) override;
    void Invoke(const std::string& method, const Platform::Native::Args& value) override;
    const std::string& ClassName() const { return _staticAndroidJavaClass->Name(); }

protected:
    Platform::Native::Value InvokeValue(const std::string& method, Platform::Native::ResultKind result) override;
    Platform::Native::Value GetValue(const std::string& field, Platform::Native::ResultKind result) override;

private:
    Platform::Native::NativeClass _staticAndroidJavaClass;
};

} // namespace Rarivarir::Bridge
