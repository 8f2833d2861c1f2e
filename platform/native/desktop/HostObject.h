#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "platform/native/Native.h"

namespace Platform::Native::Desktop {

class SdkHost;

// One phone-side object or class of the desktop host: a table of methods and fields with their
// signatures, checked the way the phone's runtime checks them. Calls that pass are journaled.
class HostObject {
public:
    using Method = std::function<Value(const Args&)>;
    using Field = std::function<Value()>;

    // label names the object in the journal ("proxy", "video"; a class uses its own name).
    HostObject(SdkHost& host, std::string className, std::string label, bool isClass);
    virtual ~HostObject() = default;
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;

    const std::string& ClassName() const { return _className; }
    const std::string& Label() const { return _label; }
    bool IsClass() const { return _isClass; }

    Value Call(const std::string& method, const Args& args, ResultKind result);
    Value Get(const std::string& field, ResultKind result);
    bool HasMethod(const std::string& method) const { return _methods.count(method) != 0; }

protected:
    void AddMethod(const std::string& name, std::vector<ArgKind> params, ResultKind result, Method fn);
    void AddField(const std::string& name, ResultKind result, Field fn);

    SdkHost& _host;

private:
    struct MethodDef {
        std::vector<ArgKind> params;
        ResultKind result;
        Method fn;
    };
    struct FieldDef {
        ResultKind result;
        Field fn;
    };
    std::string What(const char* member, const std::string& name) const;

    std::string _className, _label;
    bool _isClass;
    std::map<std::string, MethodDef> _methods;
    std::map<std::string, FieldDef> _fields;
};

} // namespace Platform::Native::Desktop
