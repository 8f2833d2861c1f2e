#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// Calls by name into phone-side objects and classes. A backend (JNI on the phone, a host of C++
// classes on the desktop) hands out opaque references; everything else goes through them.
namespace Platform::Native {

// Arguments cross by type: 32-bit int as int, 64-bit as long, strings, bools as boolean.
using Arg = std::variant<std::int32_t, std::int64_t, std::string, bool>;
using Args = std::vector<Arg>;
enum class ArgKind { Int, Long, String, Bool };

// The result type the caller asks for (a JNI call must name it up front).
enum class ResultKind { Void, Int, Bool, String, Object };

class ObjectRef;
class ClassRef;
using NativeObject = std::shared_ptr<ObjectRef>; // none: nullptr
using NativeClass = std::shared_ptr<ClassRef>;

// A result: nothing, an int, a bool, a string or an object reference.
using Value = std::variant<std::monostate, std::int32_t, bool, std::string, NativeObject>;

// A failure of the phone side: missing class, method or field, wrong signature, host gone.
class NativeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A reference to one phone-side object (keeps it alive, like a JNI global reference).
class ObjectRef {
public:
    virtual ~ObjectRef() = default;
    virtual Value Call(const std::string& method, const Args& args, ResultKind result) = 0;
    virtual Value Get(const std::string& field, ResultKind result) = 0;
    virtual NativeClass GetClass() = 0;
};

// A reference to a phone-side class, for its static members.
class ClassRef {
public:
    virtual ~ClassRef() = default;
    virtual const std::string& Name() const = 0;
    virtual Value CallStatic(const std::string& method, const Args& args, ResultKind result) = 0;
    virtual Value GetStatic(const std::string& field, ResultKind result) = 0;
};

class IBackend {
public:
    virtual ~IBackend() = default;
    // The application's current activity.
    virtual NativeObject CurrentActivity() = 0;
    // A class by its fully qualified name ("sdk.Analytics"); NativeError when there is none.
    virtual NativeClass FindClass(const std::string& qualifiedName) = 0;
};

// The process-wide backend, as the phone has one virtual machine. None until the app installs one;
// without it the services fall back to their logging substitutes.
class Runtime {
public:
    static void Install(std::shared_ptr<IBackend> backend);
    static std::shared_ptr<IBackend> Backend();
};

const char* ToString(ArgKind k);
const char* ToString(ResultKind k);
ArgKind KindOf(const Arg& a);
// The kind a result value holds (Void for none).
ResultKind KindOf(const Value& v);
// "(int, string)".
std::string Signature(const std::vector<ArgKind>& kinds);
std::string Signature(const Args& args);

template <class T>
constexpr ResultKind ResultKindOf() {
    if constexpr (std::is_same_v<T, void>) return ResultKind::Void;
    else if constexpr (std::is_same_v<T, bool>) return ResultKind::Bool;
    else if constexpr (std::is_same_v<T, std::int32_t>) return ResultKind::Int;
    else if constexpr (std::is_same_v<T, std::string>) return ResultKind::String;
    else if constexpr (std::is_same_v<T, NativeObject>) return ResultKind::Object;
    else static_assert(!sizeof(T*), "results are int, bool, std::string or Platform::Native::NativeObject");
}

// Converts a result to T. None reads as 0, false, "" or a none object; another kind is a NativeError.
template <class T>
T ValueAs(const Value& v, const std::string& what) {
    if (std::holds_alternative<std::monostate>(v)) return T{};
    if (auto p = std::get_if<T>(&v)) return *p;
    throw NativeError(what + " returned " + ToString(KindOf(v)) + ", not " + ToString(ResultKindOf<T>()));
}

} // namespace Platform::Native
