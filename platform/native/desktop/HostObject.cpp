/*
 * Answers calls by name from tables that derived constructors fill. Call and Get find the member,
 * check the kinds, journal the access and only then run the stored function. A rejected call thus
 * throws NativeError without a journal entry, and the stored functions can read their arguments
 * unchecked.
 */
#include "platform/native/desktop/HostObject.h"
#include <cctype>
#include "platform/native/desktop/SdkHost.h"

namespace Platform::Native::Desktop {

HostObject::HostObject(SdkHost& host, std::string className, std::string label, bool isClass)
    : _host(host), _className(std::move(className)), _label(std::move(label)), _isClass(isClass) {}

void HostObject::AddMethod(const std::string& name, std::vector<ArgKind> params, ResultKind result, Method fn) {
    // The key is the name alone, so there are no overloads: adding a name again replaces its
    // earlier signature and function.
    _methods[name] = MethodDef{std::move(params), result, std::move(fn)};
}

void HostObject::AddField(const std::string& name, ResultKind result, Field fn) {
    _fields[name] = FieldDef{result, std::move(fn)};
}

std::string HostObject::What(const char* member, const std::string& name) const {
    std::string what = std::string(_isClass ? "static " : "") + member + " '" + name + "' of phone-side class '" +
                       _className + "'";
    // The text opens an error message, so "static method" becomes "Static method". The unsigned
    // char cast is needed because toupper is undefined for other negative values.
    what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
    return what;
}

Value HostObject::Call(const std::string& method, const Args& args, ResultKind result) {
    auto it = _methods.find(method);
    if (it == _methods.end())
        throw NativeError("Phone-side class '" + _className + "' has no " + (_isClass ? "static " : "") +
                          "method '" + method + "'");
    const MethodDef& def = it->second;
    std::vector<ArgKind> given;
    for (const auto& a : args) given.push_back(KindOf(a));
    // Count, order and kinds must all match and nothing is widened: a method taking (int) rejects
    // a 64-bit argument as (long).
    if (given != def.params)
        throw NativeError(What("method", method) + " takes " + Signature(def.params) + ", not " + Signature(given));
    // A void call may ignore a result; any other call must ask for exactly what the method returns.
    if (result != ResultKind::Void && result != def.result)
        throw NativeError(What("method", method) + " returns " + ToString(def.result) + ", not " + ToString(result));
    // Recorded before the function runs, so the entry comes ahead of any the function causes and
    // stays even if it throws.
    _host.Record(_label, method, args);
    return def.fn(args);
}

Value HostObject::Get(const std::string& field, ResultKind result) {
    auto it = _fields.find(field);
    if (it == _fields.end())
        throw NativeError("Phone-side class '" + _className + "' has no " + (_isClass ? "static " : "") +
                          "field '" + field + "'");
    // Void gets no exemption here, unlike in Call: a read must name the field's exact kind.
    if (result != it->second.result)
        throw NativeError(What("field", field) + " is " + ToString(it->second.result) + ", not " + ToString(result));
    _host.Record(_label, field, {});
    return it->second.fn();
}

} // namespace Platform::Native::Desktop
