#pragma once
#include "services/bridge/INativeBridge.h"

namespace Rarivarir::Bridge {

// The substitute for running without the phone side: logs each call and answers 0, false or none.
class EditorBridge : public INativeBridge {
public:
    using INativeBridge::Invoke;
    void Invoke(const std::string& method) override;
    void Invoke(const std::string& method, const Platform::Native::Args& value) override;

protected:
    Platform::Native::Value InvokeValue(const std::string& method, Platform::Native::ResultKind result) override;
    Platform::Native::Value GetValue(const std::string& field, Platform::Native::ResultKind result) override;
};

} // namespace Rarivarir::Bridge
