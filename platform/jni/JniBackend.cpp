/*
 * Lets the game call Java classes and objects by name, and lets Java post messages back. Create
 * resolves the reflection members and a class loader once into an Impl, which the backend and each
 * class or object reference share, so it outlives whichever goes first. A call or field read goes
 * through Impl, which looks the member up by reflection, checks static-ness and type, and then
 * uses the plain JNI call for that type. Java exceptions surface as NativeError. In the other
 * direction, a registered native method forwards three strings to the one message queue published
 * under a mutex.
 */
#include "platform/jni/JniBackend.h"
#include <cctype>
#include <mutex>

namespace Platform::Native::Jni {

namespace {

// ---- threads ----

// Detaches, at the end of a thread's life, a thread that this bridge attached.
struct Detacher {
    // Stays null on threads that Java created or other code attached, so those are left attached
    // when they end.
    JavaVM* vm = nullptr;
    ~Detacher() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Detacher tDetacher;

// ---- text: the game's UTF-8 and Java's UTF-16 (JNI's own "modified UTF-8" differs for NUL and
// characters beyond the basic plane, so it is not used) ----

std::u16string ToUtf16(const std::string& s) {
    std::u16string out;
    // The byte count is an upper bound: no sequence yields more units than it has bytes, and four
    // bytes give at most two units.
    out.reserve(s.size());
    size_t i = 0;
    // Tests the bounds as well as the 10xxxxxx pattern, so a sequence cut off by the end of the
    // string is rejected without reading past it.
    auto cont = [&](size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // These defaults are the error case. A stray continuation byte, a bad lead byte or a
        // truncated sequence matches no branch below and so consumes one byte. E2 82 at the end of
        // the string therefore gives two replacement characters.
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            // The lower limit C2 excludes C0 and C1, which could only encode ASCII in an overlong
            // form. For C3 A9 the result is (0x03 << 6) | 0x29 = 0xE9.
            cp = c;
        } else if ((c & 0xE0) == 0xC0 && c >= 0xC2 && cont(i + 1)) {
            cp = (char32_t(c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if ((c & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            cp = (char32_t(c & 0x0F) << 12) | (char32_t(s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
            // Overlong forms and encoded surrogates are well-shaped but not valid UTF-8. The
            // length is already 3, so the whole sequence collapses into one replacement character.
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if ((c & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = (char32_t(c & 0x07) << 18) | (char32_t(s[i + 1] & 0x3F) << 12) | (char32_t(s[i + 2] & 0x3F) << 6) |
                 (s[i + 3] & 0x3F);
            len = 4;
            // Rejects overlong forms and values past the last Unicode code point. The upper limit
            // also keeps the surrogate arithmetic below within its range.
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        }
        i += len;
        if (cp >= 0x10000) {
            // A surrogate pair carries 20 bits, ten in each half. For U+1F600 the remainder is
            // 0xF600, whose top bits 0x3D give D83D and whose low bits 0x200 give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// Expects a code point up to 0x10FFFF that is not a surrogate, which FromJava guarantees, and does
// no checking itself. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// A null Java string becomes an empty one, so callers cannot tell the two apart. It does not look
// for a pending Java exception; callers that got the string from a Java call check first.
std::string FromJava(JNIEnv* env, jstring s) {
    if (!s) return {};
    jsize n = env->GetStringLength(s);
    std::u16string units(static_cast<size_t>(n), u'\0');
    // Copies the units into our own buffer, so there is no pinned Java memory to release
    // afterwards.
    env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(units.data()));
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Reverses the split in ToUtf16: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra increment skips the low half, which would otherwise be seen again
            // as a lone surrogate.
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = 0xFFFD; // a lone surrogate
        }
        AppendUtf8(out, u);
    }
    return out;
}

// ---- messages back: one game per machine ----

std::mutex gMessagesMutex;
// Weak, so the bridge does not keep the game's queue alive; once the queue is gone, sends report
// false.
std::weak_ptr<MessageQueue> gMessages;
// Identifies the backend that published the queue. It is only compared, never dereferenced, and
// changes together with gMessages under the mutex.
const void* gMessagesOwner = nullptr;

// The native side of the Java message class's static send method, running on whichever Java thread
// calls it. Java gets true once the message has been posted and false when no queue is available.
jboolean JNICALL SendMessage(JNIEnv* env, jclass, jstring to, jstring method, jstring arg) {
    std::string t = FromJava(env, to), m = FromJava(env, method), a = FromJava(env, arg);
    std::shared_ptr<MessageQueue> queue;
    {
        std::lock_guard lock(gMessagesMutex);
        // Takes a strong reference under the lock, then posts outside it. The queue cannot be
        // destroyed during Post, and the mutex is not held while the queue does its own work.
        queue = gMessages.lock();
    }
    if (!queue) return JNI_FALSE;
    queue->Post(std::move(t), std::move(m), std::move(a));
    return JNI_TRUE;
}

// Pops the local references a call made, however it ends.
struct LocalFrame {
    JNIEnv* env;
    explicit LocalFrame(JNIEnv* e, jint capacity) : env(e) {
        // A failed push leaves an OutOfMemoryError pending, which must be cleared before further
        // JNI use. Throwing from the constructor means the destructor does not run, so no frame is
        // popped that was never pushed.
        if (env->PushLocalFrame(capacity) != 0) {
            env->ExceptionClear();
            throw NativeError("The Java machine is out of memory for local references");
        }
    }
    // Passing null carries no reference out of the frame. Anything that must outlive it has to be
    // a global reference, which is why results are wrapped before returning.
    ~LocalFrame() { env->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
};

// The kinds a Java return or field type has, as far as the bridge is concerned.
enum class JType { Void, Int, Long, Bool, String, Object, Float, Double, Short, Byte, Char };

const char* Name(JType t) {
    switch (t) {
    case JType::Void: return "void";
    case JType::Int: return "int";
    case JType::Long: return "long";
    case JType::Bool: return "bool";
    case JType::String: return "string";
    case JType::Object: return "object";
    case JType::Float: return "float";
    case JType::Double: return "double";
    case JType::Short: return "short";
    case JType::Byte: return "byte";
    case JType::Char: return "char";
    }
    return "?";
}

// Long, Float, Double, Short, Byte and Char match no ResultKind. Methods returning them can be
// called only with ResultKind::Void, and fields of those types cannot be read.
bool Matches(JType t, ResultKind k) {
    switch (k) {
    case ResultKind::Void: return t == JType::Void;
    case ResultKind::Int: return t == JType::Int;
    case ResultKind::Bool: return t == JType::Bool;
    case ResultKind::String: return t == JType::String;
    case ResultKind::Object: return t == JType::Object;
    }
    return false;
}

std::string Capitalised(std::string s) {
    // The cast matters because toupper is undefined for negative values other than EOF, which a
    // plain char above 0x7F can be.
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

constexpr jint kStatic = 0x0008; // java.lang.reflect.Modifier.STATIC

} // namespace

// A JNIEnv belongs to a single thread, so each entry point asks for it here instead of storing
// one. A thread unknown to Java is attached on first use and stays attached until it ends, which
// makes later calls cheap.
JNIEnv* EnvFor(JavaVM* vm) {
    JNIEnv* env = nullptr;
    jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK) return env;
    if (got != JNI_EDETACHED) throw NativeError("The Java machine does not offer JNI 1.6 to this thread");
#ifdef __ANDROID__
    JNIEnv** out = &env;
#else
    void** out = reinterpret_cast<void**>(&env);
#endif
    if (vm->AttachCurrentThread(out, nullptr) != JNI_OK) throw NativeError("This thread cannot attach to the Java machine");
    // Arms the thread's Detacher only after a successful attach made here. A native thread must
    // detach before it exits; Android aborts the process otherwise.
    tDetacher.vm = vm;
    return env;
}

// What every reference shares: the machine, the class loader and the reflection members used.
struct JniBackend::Impl {
    JavaVM* vm = nullptr;
    // The object and class members here are global references, valid on any thread and released in
    // the destructor. The method IDs below are not references and need no release.
    jobject activity = nullptr, loader = nullptr;
    jclass classClass = nullptr, stringClass = nullptr, throwableClass = nullptr;
    jobject intType = nullptr, longType = nullptr, boolType = nullptr, voidType = nullptr;
    jmethodID getMethod = nullptr, getField = nullptr, getName = nullptr, forName = nullptr, isPrimitive = nullptr;
    jmethodID methodReturnType = nullptr, methodModifiers = nullptr, fieldType = nullptr, fieldModifiers = nullptr;
    jmethodID getClass = nullptr, toString = nullptr;

    ~Impl() {
        JNIEnv* env = nullptr;
        try {
            // May run on any thread, since the last holder can be a reference dropped anywhere.
            // EnvFor attaches that thread if necessary, and its error must not leave a destructor.
            env = EnvFor(vm);
        } catch (const NativeError&) {
            return; // the machine is gone: nothing left to release
        }
        for (jobject r : {activity, loader, static_cast<jobject>(classClass), static_cast<jobject>(stringClass),
                          static_cast<jobject>(throwableClass), intType, longType, boolType, voidType})
            if (r) env->DeleteGlobalRef(r);
    }

    // A pending Java exception becomes a NativeError: what + ": " + the exception's text.
    void Check(JNIEnv* env, const std::string& what) const {
        if (!env->ExceptionCheck()) return;
        jthrowable t = env->ExceptionOccurred();
        // Clearing comes first because JNI does not allow ordinary calls such as toString while an
        // exception is pending. The throwable stays reachable through the local reference just
        // taken.
        env->ExceptionClear();
        std::string text = "a Java exception";
        if (t) {
            auto s = static_cast<jstring>(env->CallObjectMethod(t, toString));
            // The exception's own toString may throw too. That second exception is dropped and the
            // generic text is kept, so the caller still gets a NativeError and no exception stays
            // pending.
            if (env->ExceptionCheck()) env->ExceptionClear();
            else if (s) text = FromJava(env, s);
            env->DeleteLocalRef(s);
            env->DeleteLocalRef(t);
        }
        throw NativeError(what + ": " + text);
    }

    std::string ClassName(JNIEnv* env, jclass cls) const {
        auto s = static_cast<jstring>(env->CallObjectMethod(cls, getName));
        Check(env, "Class.getName");
        std::string name = FromJava(env, s);
        env->DeleteLocalRef(s);
        return name;
    }

    JType TypeOf(JNIEnv* env, jobject type) const {
        // IsSameObject is needed because two references to the same Class object can have
        // different handle values.
        if (env->IsSameObject(type, voidType)) return JType::Void;
        if (env->IsSameObject(type, intType)) return JType::Int;
        if (env->IsSameObject(type, longType)) return JType::Long;
        if (env->IsSameObject(type, boolType)) return JType::Bool;
        if (env->IsSameObject(type, stringClass)) return JType::String;
        jboolean primitive = env->CallBooleanMethod(type, isPrimitive);
        Check(env, "Class.isPrimitive");
        if (!primitive) return JType::Object;
        std::string n = ClassName(env, static_cast<jclass>(type));
        if (n == "float") return JType::Float;
        if (n == "double") return JType::Double;
        if (n == "short") return JType::Short;
        if (n == "byte") return JType::Byte;
        // The other primitives have been ruled out by now, so char is what remains.
        return JType::Char;
    }

    jstring NewString(JNIEnv* env, const std::string& s) const {
        std::u16string u = ToUtf16(s);
        // The length is passed explicitly, so a NUL inside the text survives. The result is a
        // local reference, so callers hold a LocalFrame to release it.
        jstring j = env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
        Check(env, "Making a Java string");
        return j;
    }

    Value Wrap(JNIEnv* env, jobject local, const std::shared_ptr<Impl>& self) const;

    Value Call(const std::shared_ptr<Impl>& self, jclass cls, jobject obj, const std::string& className,
               const std::string& method, const Args& args, ResultKind result) const;
    Value Get(const std::shared_ptr<Impl>& self, jclass cls, jobject obj, const std::string& className,
              const std::string& field, ResultKind result) const;
};

namespace {

class JniClassRef : public ClassRef {
public:
    JniClassRef(std::shared_ptr<JniBackend::Impl> impl, JNIEnv* env, jclass local, std::string name)
        : _impl(std::move(impl)), _cls(static_cast<jclass>(env->NewGlobalRef(local))), _name(std::move(name)) {}
    ~JniClassRef() override {
        try {
            // Runs before the _impl member is released, so the machine pointer is still available
            // even when this is the last holder of Impl.
            EnvFor(_impl->vm)->DeleteGlobalRef(_cls);
        } catch (const NativeError&) {
        }
    }
    const std::string& Name() const override { return _name; }
    Value CallStatic(const std::string& method, const Args& args, ResultKind result) override {
        return _impl->Call(_impl, _cls, nullptr, _name, method, args, result);
    }
    Value GetStatic(const std::string& field, ResultKind result) override {
        return _impl->Get(_impl, _cls, nullptr, _name, field, result);
    }

private:
    std::shared_ptr<JniBackend::Impl> _impl;
    jclass _cls;
    std::string _name;
};

class JniObjectRef : public ObjectRef {
public:
    JniObjectRef(std::shared_ptr<JniBackend::Impl> impl, JNIEnv* env, jobject local)
        : _impl(std::move(impl)), _obj(env->NewGlobalRef(local)) {}
    ~JniObjectRef() override {
        try {
            EnvFor(_impl->vm)->DeleteGlobalRef(_obj);
        } catch (const NativeError&) {
        }
    }
    Value Call(const std::string& method, const Args& args, ResultKind result) override {
        JNIEnv* env = EnvFor(_impl->vm);
        LocalFrame frame(env, 8);
        // Asks for the object's runtime class on each call, so members of the concrete class are
        // found whatever type the method that returned it declared.
        auto cls = static_cast<jclass>(env->CallObjectMethod(_obj, _impl->getClass));
        _impl->Check(env, "Object.getClass");
        return _impl->Call(_impl, cls, _obj, _impl->ClassName(env, cls), method, args, result);
    }
    Value Get(const std::string& field, ResultKind result) override {
        JNIEnv* env = EnvFor(_impl->vm);
        LocalFrame frame(env, 8);
        auto cls = static_cast<jclass>(env->CallObjectMethod(_obj, _impl->getClass));
        _impl->Check(env, "Object.getClass");
        return _impl->Get(_impl, cls, _obj, _impl->ClassName(env, cls), field, result);
    }
    NativeClass GetClass() override {
        JNIEnv* env = EnvFor(_impl->vm);
        LocalFrame frame(env, 8);
        auto cls = static_cast<jclass>(env->CallObjectMethod(_obj, _impl->getClass));
        _impl->Check(env, "Object.getClass");
        return std::make_shared<JniClassRef>(_impl, env, cls, _impl->ClassName(env, cls));
    }

private:
    std::shared_ptr<JniBackend::Impl> _impl;
    jobject _obj;
};

} // namespace

Value JniBackend::Impl::Wrap(JNIEnv* env, jobject local, const std::shared_ptr<Impl>& self) const {
    // A Java null becomes an empty NativeObject instead of a reference to nothing.
    if (!local) return NativeObject{};
    return NativeObject(std::make_shared<JniObjectRef>(self, env, local));
}

Value JniBackend::Impl::Call(const std::shared_ptr<Impl>& self, jclass cls, jobject obj, const std::string& className,
                             const std::string& method, const Args& args, ResultKind result) const {
    // A null object is the signal for a static call: CallStatic passes null and JniObjectRef
    // passes its object.
    const bool isStatic = obj == nullptr;
    JNIEnv* env = EnvFor(vm);
    // Each string argument adds one local reference, so the capacity grows with the arguments on
    // top of a fixed allowance for the reflection objects. The frame also keeps those strings
    // alive until the call has returned.
    LocalFrame frame(env, static_cast<jint>(16 + args.size()));
    // Opens each error message below. A static method named open on class a.B starts as "Static
    // method 'open", followed by the signature and "' of phone-side class 'a.B'".
    const std::string what = Capitalised(std::string(isStatic ? "static " : "") + "method '" + method +
                                         Signature(args) + "' of phone-side class '" + className + "'");

    jobjectArray types = env->NewObjectArray(static_cast<jsize>(args.size()), classClass, nullptr);
    Check(env, what);
    std::vector<jvalue> values(args.size());
    // Fills two parallel lists from each argument: its Java type for the lookup and its jvalue for
    // the call. getMethod matches parameter types exactly, so an int32 argument finds a method
    // taking int but not one taking long or Integer.
    for (size_t i = 0; i < args.size(); ++i) {
        jobject type = nullptr;
        std::visit(
            [&](const auto& a) {
                using T = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    type = intType;
                    values[i].i = a;
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    type = longType;
                    values[i].j = a;
                } else if constexpr (std::is_same_v<T, bool>) {
                    type = boolType;
                    values[i].z = a ? JNI_TRUE : JNI_FALSE;
                } else {
                    type = stringClass;
                    values[i].l = NewString(env, a);
                }
            },
            args[i]);
        env->SetObjectArrayElement(types, static_cast<jsize>(i), type);
    }

    jobject reflected = env->CallObjectMethod(cls, getMethod, NewString(env, method), types);
    // getMethod reports a missing method by throwing, so this gets its own wording. The check
    // outside also avoids building the message on the normal path.
    if (env->ExceptionCheck()) Check(env, "Phone-side class '" + className + "' has no public method '" + method + Signature(args) + "'");
    jint modifiers = env->CallIntMethod(reflected, methodModifiers);
    Check(env, what);
    // Must precede the call, because the static and instance JNI functions are not interchangeable
    // for a given method ID. It rejects mismatches both ways, including a static method called
    // through an object.
    if (((modifiers & kStatic) != 0) != isStatic)
        throw NativeError(what + (isStatic ? " is not static" : " is static; call it on the class"));
    jobject returnType = env->CallObjectMethod(reflected, methodReturnType);
    Check(env, what);
    JType type = TypeOf(env, returnType);
    // A void call may ignore a result; any other call must ask for exactly what the method returns.
    if (result != ResultKind::Void && !Matches(type, result))
        throw NativeError(what + " returns " + Name(type) + ", not " + ToString(result));
    jmethodID id = env->FromReflectedMethod(reflected);
    Check(env, what);

    const jvalue* v = values.data();
    // Separates an exception raised by the method itself from a failure in looking it up.
    const std::string threw = what + " threw";
    Value out;
    switch (type) {
    case JType::Void:
        isStatic ? env->CallStaticVoidMethodA(cls, id, v) : env->CallVoidMethodA(obj, id, v);
        Check(env, threw);
        break;
    case JType::Int: {
        jint r = isStatic ? env->CallStaticIntMethodA(cls, id, v) : env->CallIntMethodA(obj, id, v);
        Check(env, threw);
        out = std::int32_t(r);
        break;
    }
    case JType::Bool: {
        jboolean r = isStatic ? env->CallStaticBooleanMethodA(cls, id, v) : env->CallBooleanMethodA(obj, id, v);
        Check(env, threw);
        out = r != JNI_FALSE;
        break;
    }
    // Reached only with ResultKind::Void, as this and the next five kinds match no other request.
    // The call still uses the function for its exact return type, as JNI requires, then drops the
    // value and leaves the result empty.
    case JType::Long:
        isStatic ? env->CallStaticLongMethodA(cls, id, v) : env->CallLongMethodA(obj, id, v);
        Check(env, threw);
        break;
    case JType::Float:
        isStatic ? env->CallStaticFloatMethodA(cls, id, v) : env->CallFloatMethodA(obj, id, v);
        Check(env, threw);
        break;
    case JType::Double:
        isStatic ? env->CallStaticDoubleMethodA(cls, id, v) : env->CallDoubleMethodA(obj, id, v);
        Check(env, threw);
        break;
    case JType::Short:
        isStatic ? env->CallStaticShortMethodA(cls, id, v) : env->CallShortMethodA(obj, id, v);
        Check(env, threw);
        break;
    case JType::Byte:
        isStatic ? env->CallStaticByteMethodA(cls, id, v) : env->CallByteMethodA(obj, id, v);
        Check(env, threw);
        break;
    case JType::Char:
        isStatic ? env->CallStaticCharMethodA(cls, id, v) : env->CallCharMethodA(obj, id, v);
        Check(env, threw);
        break;
    case JType::String:
    case JType::Object: {
        jobject r = isStatic ? env->CallStaticObjectMethodA(cls, id, v) : env->CallObjectMethodA(obj, id, v);
        Check(env, threw);
        // Skips the text conversion or the global reference when the caller did not ask for a
        // result.
        if (result == ResultKind::Void) break;
        if (type == JType::String) out = FromJava(env, static_cast<jstring>(r));
        else out = Wrap(env, r, self);
        break;
    }
    }
    return out;
}

Value JniBackend::Impl::Get(const std::shared_ptr<Impl>& self, jclass cls, jobject obj, const std::string& className,
                            const std::string& field, ResultKind result) const {
    const bool isStatic = obj == nullptr;
    JNIEnv* env = EnvFor(vm);
    LocalFrame frame(env, 16);
    const std::string what = Capitalised(std::string(isStatic ? "static " : "") + "field '" + field +
                                         "' of phone-side class '" + className + "'");
    // Follows the same steps as Call: find the public field, check static-ness, compare the type,
    // then read it through a field ID.
    jobject reflected = env->CallObjectMethod(cls, getField, NewString(env, field));
    if (env->ExceptionCheck()) Check(env, "Phone-side class '" + className + "' has no public field '" + field + "'");
    jint modifiers = env->CallIntMethod(reflected, fieldModifiers);
    Check(env, what);
    if (((modifiers & kStatic) != 0) != isStatic)
        throw NativeError(what + (isStatic ? " is not static" : " is static; read it on the class"));
    jobject fieldTypeObj = env->CallObjectMethod(reflected, fieldType);
    Check(env, what);
    JType type = TypeOf(env, fieldTypeObj);
    // Unlike a method call, a read has no form that ignores the value, so Void is refused.
    if (!Matches(type, result) || result == ResultKind::Void)
        throw NativeError(what + " is " + Name(type) + ", not " + ToString(result));
    jfieldID id = env->FromReflectedField(reflected);
    Check(env, what);
    switch (type) {
    case JType::Int: {
        jint r = isStatic ? env->GetStaticIntField(cls, id) : env->GetIntField(obj, id);
        Check(env, what);
        return std::int32_t(r);
    }
    case JType::Bool: {
        jboolean r = isStatic ? env->GetStaticBooleanField(cls, id) : env->GetBooleanField(obj, id);
        Check(env, what);
        return r != JNI_FALSE;
    }
    // Only String and Object get this far, since the type check has turned away the other kinds.
    // Both are read as objects and differ in how they are converted.
    default: {
        jobject r = isStatic ? env->GetStaticObjectField(cls, id) : env->GetObjectField(obj, id);
        Check(env, what);
        if (type == JType::String) return FromJava(env, static_cast<jstring>(r));
        return Wrap(env, r, self);
    }
    }
}

std::shared_ptr<JniBackend> JniBackend::Create(JavaVM* vm, jobject activity, std::shared_ptr<MessageQueue> messages) {
    if (!vm) throw std::invalid_argument("The Java bridge needs a Java machine");
    if (!messages) throw std::invalid_argument("The Java bridge needs a message queue");
    JNIEnv* env = EnvFor(vm);
    // Global references go straight into Impl as they are made, so if a later step throws, its
    // destructor releases those already taken.
    auto impl = std::make_shared<Impl>();
    impl->vm = vm;
    LocalFrame frame(env, 32);
    // Checks for a Java exception before testing for null, so the Java error text wins over the
    // plain "is missing". The local reference goes away with the frame.
    auto global = [&](jobject local, const char* what) {
        impl->Check(env, what);
        if (!local) throw NativeError(std::string(what) + " is missing");
        return env->NewGlobalRef(local);
    };
    auto cls = [&](const char* name) { return static_cast<jclass>(global(env->FindClass(name), name)); };
    auto method = [&](jclass c, const char* name, const char* sig) {
        jmethodID id = env->GetMethodID(c, name, sig);
        impl->Check(env, name);
        return id;
    };
    impl->classClass = cls("java/lang/Class");
    impl->stringClass = cls("java/lang/String");
    impl->throwableClass = cls("java/lang/Throwable");
    // FindClass cannot look up primitive types, so their Class objects come from the TYPE field of
    // the box classes: Integer.TYPE is the class of int, which differs from Integer itself.
    auto primitive = [&](const char* box) {
        jclass b = env->FindClass(box);
        impl->Check(env, box);
        jfieldID f = env->GetStaticFieldID(b, "TYPE", "Ljava/lang/Class;");
        impl->Check(env, box);
        return global(env->GetStaticObjectField(b, f), box);
    };
    impl->intType = primitive("java/lang/Integer");
    impl->longType = primitive("java/lang/Long");
    impl->boolType = primitive("java/lang/Boolean");
    impl->voidType = primitive("java/lang/Void");
    impl->getMethod = method(impl->classClass, "getMethod", "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;");
    impl->getField = method(impl->classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    impl->getName = method(impl->classClass, "getName", "()Ljava/lang/String;");
    impl->isPrimitive = method(impl->classClass, "isPrimitive", "()Z");
    impl->forName = env->GetStaticMethodID(impl->classClass, "forName",
                                           "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
    impl->Check(env, "Class.forName");
    jclass methodClass = env->FindClass("java/lang/reflect/Method");
    impl->Check(env, "java.lang.reflect.Method");
    impl->methodReturnType = method(methodClass, "getReturnType", "()Ljava/lang/Class;");
    impl->methodModifiers = method(methodClass, "getModifiers", "()I");
    jclass fieldClass = env->FindClass("java/lang/reflect/Field");
    impl->Check(env, "java.lang.reflect.Field");
    impl->fieldType = method(fieldClass, "getType", "()Ljava/lang/Class;");
    impl->fieldModifiers = method(fieldClass, "getModifiers", "()I");
    jclass objectClass = env->FindClass("java/lang/Object");
    impl->Check(env, "java.lang.Object");
    impl->getClass = method(objectClass, "getClass", "()Ljava/lang/Class;");
    impl->toString = method(objectClass, "toString", "()Ljava/lang/String;");

    jobject loader = nullptr;
    // On Android, FindClass on a natively attached thread sees only system classes. The activity's
    // own loader can find the application's classes, so it is kept and passed to Class.forName.
    if (activity) {
        impl->activity = env->NewGlobalRef(activity);
        jobject activityClass = env->CallObjectMethod(activity, impl->getClass);
        impl->Check(env, "The activity's class");
        loader = env->CallObjectMethod(activityClass, method(impl->classClass, "getClassLoader", "()Ljava/lang/ClassLoader;"));
        impl->Check(env, "The activity's class loader");
    }
    // Covers running without an activity, and an activity class whose loader is reported as null.
    if (!loader) {
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        impl->Check(env, "java.lang.ClassLoader");
        jmethodID system = env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
        impl->Check(env, "ClassLoader.getSystemClassLoader");
        loader = env->CallStaticObjectMethod(loaderClass, system);
    }
    impl->loader = global(loader, "The class loader");

    auto backend = std::shared_ptr<JniBackend>(new JniBackend(impl));
    // The message class comes through the same loader as the SDK's classes.
    jclass messageClass = static_cast<jclass>(
        env->CallStaticObjectMethod(impl->classClass, impl->forName, impl->NewString(env, kMessageClass), JNI_TRUE, impl->loader));
    impl->Check(env, kMessageClass);
    JNINativeMethod send{const_cast<char*>("send"),
                         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z"),
                         reinterpret_cast<void*>(&SendMessage)};
    // Binds SendMessage by name and signature, so the signature text must stay in step with its
    // three jstring parameters and jboolean result.
    env->RegisterNatives(messageClass, &send, 1);
    impl->Check(env, std::string("Registering ") + kMessageClass + ".send");
    {
        // Publishing comes last, so a failure in any earlier step leaves a previous backend's
        // queue in place. A newer backend takes over from an older one here.
        std::lock_guard lock(gMessagesMutex);
        gMessages = messages;
        gMessagesOwner = backend.get();
    }
    return backend;
}

JniBackend::JniBackend(std::shared_ptr<Impl> impl) : _impl(std::move(impl)), _vm(_impl->vm) {}

JniBackend::~JniBackend() {
    std::lock_guard lock(gMessagesMutex);
    // An older backend destroyed after a newer one was created must not disconnect the newer one's
    // queue.
    if (gMessagesOwner == this) {
        gMessages.reset();
        gMessagesOwner = nullptr;
    }
}

NativeObject JniBackend::CurrentActivity() {
    // Without an activity the result is empty. Otherwise each call makes a separate global
    // reference, independent of the one Impl holds.
    if (!_impl->activity) return nullptr;
    JNIEnv* env = EnvFor(_vm);
    return std::make_shared<JniObjectRef>(_impl, env, _impl->activity);
}

NativeClass JniBackend::FindClass(const std::string& qualifiedName) {
    JNIEnv* env = EnvFor(_vm);
    LocalFrame frame(env, 8);
    // Class.forName takes the dotted name, such as java.lang.String, not the slashed form used by
    // JNI's FindClass. JNI_TRUE also initialises the class, so its static initialisers may run
    // here, and an exception from them is reported with the same "not found" prefix followed by
    // its text.
    jobject cls = env->CallStaticObjectMethod(_impl->classClass, _impl->forName, _impl->NewString(env, qualifiedName),
                                              JNI_TRUE, _impl->loader);
    _impl->Check(env, "Phone-side class '" + qualifiedName + "' not found");
    return std::make_shared<JniClassRef>(_impl, env, static_cast<jclass>(cls), qualifiedName);
}

} // namespace Platform::Native::Jni
