#pragma once
#include <jni.h>
#include <memory>
#include <string>
#include "platform/native/MessageQueue.h"
#include "platform/native/Native.h"

// The phone-side bridge over a Java virtual machine (the phone's, or one started on desktop).
namespace Platform::Native::Jni {

// The Java class whose native method carries the SDK's messages to scene objects:
//   package vaultry; class GameMessages { static native boolean send(String to, String method, String arg); }
// It answers false when no game is listening (the backend is gone).
inline constexpr const char* kMessageClass = "vaultry.GameMessages";

// Members are looked up by reflection with the parameter types the arguments give (int, long,
// String, boolean), so a method's declared return class does not matter; the result kind asked for
// is checked against the method's return type. Every Java exception becomes a NativeError carrying
// its text. References hold JNI global references, released when the last copy dies, from any
// thread; threads that are not yet attached to the machine are attached for as long as they live.
class JniBackend : public IBackend, public std::enable_shared_from_this<JniBackend> {
public:
    // activity: the application's current activity (may be null; CurrentActivity then gives none).
    // Classes are loaded through the activity's class loader when there is one (a thread that the
    // machine did not start sees only system classes through FindClass), else the system loader.
    // Registers the message method on kMessageClass; a NativeError when that class is missing.
    static std::shared_ptr<JniBackend> Create(JavaVM* vm, jobject activity, std::shared_ptr<MessageQueue> messages);
    ~JniBackend() override;
    JniBackend(const JniBackend&) = delete;
    JniBackend& operator=(const JniBackend&) = delete;

    NativeObject CurrentActivity() override;
    NativeClass FindClass(const std::string& qualifiedName) override;

    JavaVM* Vm() const { return _vm; }

    struct Impl;

private:
    explicit JniBackend(std::shared_ptr<Impl> impl);
    std::shared_ptr<Impl> _impl;
    JavaVM* _vm;
};

// The calling thread's environment, attaching the thread when it is not attached yet.
JNIEnv* EnvFor(JavaVM* vm);

} // namespace Platform::Native::Jni
