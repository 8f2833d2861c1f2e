#pragma once
#include <string>
#include "platform/native/Native.h"

namespace Rarivarir::Bridge {

// Calls by name into one phone-side object or class. Invoke<T> and Get<T> take int (std::int32_t),
// bool, std::string or Platform::Native::NativeObject.
class INativeBridge {
public:
    virtual ~INativeBridge() = default;

    virtual void Invoke(const std::string& method) = 0;
    virtual void Invoke(const std::string& method, const Platform::Native::Args& value) = 0;

    template <class T>
    T Invoke(const std::string& method) {
        return Platform::Native::ValueAs<T>(InvokeValue(method, Platform::Native::ResultKindOf<T>()), method);
    }
    // Reads a field (of the object, or a static field of the class).
    template <class T>
    T Get(const std::string& method) {
        return Platform::Native::ValueAs<T>(GetValue(method, Platform::Native::ResultKindOf<T>()), method);
    }

protected:
    virtual Platform::Native::Value InvokeValue(const std::string& method, Platform::Native::ResultKind result) = 0;
    virtual Platform::Native::Value GetValue(const std::string& field, Platform::Native::ResultKind result) = 0;
};

} // namespace Rarivarir::Bridge
