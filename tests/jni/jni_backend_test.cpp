// The Java bridge over a Java machine started inside the test, calling the stand-in SDK classes.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <sstream>
#include <thread>
#include "platform/core/JsonText.h"
#include "platform/jni/JniBackend.h"
#include "tests/platform/native_contract.h"

using namespace Platform;
using namespace Platform::Native;

namespace {

// One machine per process (a process cannot start a second one): started before the first test
// and left running until the process ends.
class JavaMachine : public ::testing::Environment {
public:
    // A library that cannot be loaded sets unavailable, which JniBridgeTest turns into a skip. One
    // that loads but gives no machine sets failure, which Vm() throws. Neither is raised here, so
    // the outcome shows up in the tests that need Java.
    void SetUp() override {
        void* lib = dlopen(VAULTRY_JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
        if (!lib) {
            // dlerror() may return null and clears its message once read, so it is called once and
            // its result kept; building a string from null would be undefined.
            const char* err = dlerror();
            unavailable = std::string("No Java machine at '") + VAULTRY_JVM_LIBRARY + "' (" + (err ? err : "?") +
                          "); install a JDK (default-jdk-headless) to run the Java bridge tests";
            return;
        }
        using Create = jint (*)(JavaVM**, void**, void*);
        // Resolving the entry point at run time lets the test binary start on a computer that has
        // no JDK.
        auto create = reinterpret_cast<Create>(dlsym(lib, "JNI_CreateJavaVM"));
        if (!create) {
            failure = std::string("'") + VAULTRY_JVM_LIBRARY + "' has no JNI_CreateJavaVM";
            return;
        }
        // The first option keeps a pointer into this string, so it has to live until create() has
        // returned.
        std::string classPath = std::string("-Djava.class.path=") + VAULTRY_SDK_JAR;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr}, // JNI misuse aborts the test
            {const_cast<char*>("-Xrs"), nullptr},        // the test process keeps its own signal handling
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        // An option the machine does not know makes the start fail with an error code instead of
        // being dropped silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        // Starting the machine also attaches the calling thread to it, so env belongs to this
        // thread alone.
        jint rc = create(&vm, reinterpret_cast<void**>(&env), &args);
        if (rc != JNI_OK) {
            vm = nullptr;
            failure = "The Java machine did not start (JNI_CreateJavaVM returned " + std::to_string(rc) + ")";
        }
    }

    JavaVM* vm = nullptr;
    std::string unavailable, failure;
};

// GoogleTest owns the object and deletes it. Registration happens during static initialization,
// but the fields are filled only when SetUp runs, so nothing may read them before the tests start.
JavaMachine* const gMachine = static_cast<JavaMachine*>(::testing::AddGlobalTestEnvironment(new JavaMachine));

// With no library, failure stays empty and this returns null, so callers check unavailable first.
JavaVM* Vm() {
    if (!gMachine->failure.empty()) throw std::runtime_error(gMachine->failure);
    return gMachine->vm;
}

// "a\nb\n" gives {"a", "b"}: a closing newline adds no empty entry, while an empty line in the
// middle is kept.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// "3,7" gives {3, 7} and empty text gives an empty list; an item that is not a number makes
// std::stoi throw.
std::vector<std::int32_t> SplitInts(const std::string& text) {
    std::vector<std::int32_t> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(std::stoi(item));
    return out;
}

// The contract over the bridge: the stand-in's classes in place of the phone's SDK.
class JniWorld : public NativeContract::World {
public:
    JniWorld(Clock& clock, std::shared_ptr<MessageQueue> queue) : _clock(clock), _queue(std::move(queue)) {}

    void Start(const NativeContract::PhoneSettings& p) override {
        // Lets go of the bridge from an earlier Start before the next one is made, so this world
        // never holds two.
        _backend.reset();
        JavaVM* vm = Vm();
        JNIEnv* env = Jni::EnvFor(vm);
        // The activity, made the way the phone makes it: outside the bridge.
        jclass cls = env->FindClass("sdk/GameActivity");
        // An ASSERT leaves only this function, with _backend still null.
        ASSERT_NE(cls, nullptr);
        jobject activity = env->NewObject(cls, env->GetMethodID(cls, "<init>", "()V"));
        ASSERT_NE(activity, nullptr);
        _backend = Jni::JniBackend::Create(vm, activity, _queue);
        // This thread does not return to Java, which would otherwise free the local references, so
        // they are deleted by hand. The bridge still hands out the activity later and therefore
        // cannot depend on this one.
        env->DeleteLocalRef(activity);
        env->DeleteLocalRef(cls);
        // The bridge takes the dotted Java class name, whereas JNI's own FindClass above takes
        // slashes.
        _standIn = _backend->FindClass("sdk.StandIn");
        _standIn->CallStatic("reset",
                             {p.ads, std::int64_t(std::llround(p.adDelay * 1e6)), std::int64_t(std::llround(p.adLength * 1e6))},
                             ResultKind::Void);
        Update(); // the stand-in's clock starts where the game's is
    }
    IBackend& Backend() override { return *_backend; }
    // Sends the absolute time, not the step since the last call: a clock at 1.5 s sends 1500000,
    // and repeating the call without moving the clock sends the same number.
    void Update() override {
        _standIn->CallStatic("tick", {std::int64_t(std::llround(_clock.RealTime() * 1e6))}, ResultKind::Void);
    }
    bool BannerShown() override { return Ask<bool>("bannerShown"); }
    std::vector<std::string> AnalyticsLines() override { return SplitLines(Ask<std::string>("analyticsLines")); }
    std::vector<std::string> Pushes() override { return SplitLines(Ask<std::string>("pushList")); }
    std::vector<std::string> Crashes() override { return SplitLines(Ask<std::string>("crashList")); }
    std::vector<std::int32_t> NativeClicks() override { return SplitInts(Ask<std::string>("clickList")); }
    std::vector<std::int32_t> NativeImpressions() override { return SplitInts(Ask<std::string>("impressionList")); }
    std::vector<std::string> AppwallTitles() override { return SplitLines(Ask<std::string>("appwallTitles")); }
    void SetNativeAds(const std::vector<nlohmann::ordered_json>& ads) override {
        for (const auto& ad : ads) _standIn->CallStatic("addNativeAd", {Platform::JsonText(ad)}, ResultKind::Void);
    }

    NativeClass& StandIn() { return _standIn; }
    // Drops only the bridge. _standIn keeps its class reference and can still be called, but
    // Backend() must not be used until the next Start.
    void Release() { _backend.reset(); }
    // Returns an owning copy, so a caller that stores it as a shared_ptr keeps the bridge alive
    // past Release().
    std::shared_ptr<Jni::JniBackend> Bridge() { return _backend; }

private:
    // T fixes both the result kind requested from Java and the alternative read back, so the two
    // cannot drift apart; a mismatch would make std::get throw.
    template <class T>
    T Ask(const std::string& method) {
        return std::get<T>(_standIn->CallStatic(method, {}, ResultKindOf<T>()));
    }

    // Held by reference: the clock must outlive this world.
    Clock& _clock;
    std::shared_ptr<MessageQueue> _queue;
    std::shared_ptr<Jni::JniBackend> _backend;
    NativeClass _standIn;
};

// A function and not a stored string, because the suite below is registered before the
// environment's SetUp has filled the text in.
std::string Unavailable() { return gMachine->unavailable; }

std::unique_ptr<NativeContract::World> MakeWorld(Clock& clock, std::shared_ptr<MessageQueue> queue) {
    return std::make_unique<JniWorld>(clock, std::move(queue));
}

using NativeContract::PhoneSdkContract;
INSTANTIATE_TEST_SUITE_P(Jvm, PhoneSdkContract,
                         ::testing::Values(NativeContract::Backend{"JavaBridge", Unavailable, MakeWorld}),
                         NativeContract::PrintName);

// What only the bridge has: Java exceptions, threads, references.
class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so the world is never started without a machine and the
        // test body does not run.
        if (!gMachine->unavailable.empty()) GTEST_SKIP() << gMachine->unavailable;
        world.Start({});
    }
    JniWorld& World() { return world; }

    Clock clock;
    std::shared_ptr<MessageQueue> queue = std::make_shared<MessageQueue>();
    // Declared after the clock and the queue, so it is built once they exist and destroyed before
    // them.
    JniWorld world{clock, queue};
};

TEST_F(JniBridgeTest, JavaExceptionsBecomeNativeErrorsWithTheirText) {
    try {
        World().StandIn()->CallStatic("fail", {std::string("the SDK is not ready")}, ResultKind::Void);
        ADD_FAILURE() << "no error";
    } catch (const NativeError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("java.lang.IllegalStateException: the SDK is not ready"), std::string::npos) << what;
        // The message also names the call, as the method followed by the kinds of its arguments.
        EXPECT_NE(what.find("'fail(string)'"), std::string::npos) << what;
    }
    try {
        World().Backend().FindClass("sdk.Nowhere");
        ADD_FAILURE() << "no error";
    } catch (const NativeError& e) {
        EXPECT_NE(std::string(e.what()).find("java.lang.ClassNotFoundException: sdk.Nowhere"), std::string::npos)
            << e.what();
    }
    // Nothing is left pending: the next call works.
    EXPECT_TRUE(World().AnalyticsLines().empty());
}

TEST_F(JniBridgeTest, RefsOutliveTheirBridgeButMessagesNeedAListeningGame) {
    // Both references are taken while the bridge lives; the weak_ptr then shows that neither of
    // them keeps it alive.
    auto proxy = std::get<NativeObject>(World().Backend().CurrentActivity()->Get("proxy", ResultKind::Object));
    proxy->Call("initVideo", {}, ResultKind::Void); // a void call may ignore the object it returns
    NativeClass standIn = World().StandIn();
    std::weak_ptr<Jni::JniBackend> bridge = World().Bridge();
    World().Release();
    ASSERT_TRUE(bridge.expired());
    EXPECT_NO_THROW(proxy->Call("initBanner", {}, ResultKind::Object));
    try {
        standIn->CallStatic("tick", {std::int64_t(2'000'000)}, ResultKind::Void);
        ADD_FAILURE() << "the video's answer was taken";
    } catch (const NativeError& e) {
        EXPECT_NE(std::string(e.what()).find("no game is listening"), std::string::npos) << e.what();
    }
    EXPECT_EQ(queue->Pending(), 0);
}

TEST_F(JniBridgeTest, ThreadsAttachAsNeededAndLeaveWhenTheyEnd) {
    // The machine may run threads of its own, so the count is compared with a baseline and not
    // with a fixed number.
    int before = std::get<std::int32_t>(World().StandIn()->CallStatic("threadCount", {}, ResultKind::Int));
    NativeClass analytics = World().Backend().FindClass("sdk.Analytics");
    for (int i = 0; i < 8; ++i) {
        std::thread worker([&, i] {
            analytics->CallStatic("sendEvent", {"from thread " + std::to_string(i)}, ResultKind::Void);
            // A reference made and dropped on this thread releases its global reference here.
            NativeObject activity = World().Backend().CurrentActivity();
            activity->Get("proxy", ResultKind::Object);
        });
        // Joining waits until the thread has really ended, including its exit-time cleanup, so the
        // count taken after the loop cannot race with a detach.
        worker.join();
    }
    EXPECT_EQ(World().AnalyticsLines().size(), 8u);
    int after = std::get<std::int32_t>(World().StandIn()->CallStatic("threadCount", {}, ResultKind::Int));
    EXPECT_EQ(after, before) << "every attached thread detached when it ended";
}

TEST_F(JniBridgeTest, GlobalReferencesAreReleasedWhenTheLastRefDies) {
    NativeObject watched = std::get<NativeObject>(World().StandIn()->CallStatic("watchedObject", {}, ResultKind::Object));
    ASSERT_NE(watched, nullptr);
    // The copy shares the same Java object, so resetting watched alone must not release it; only
    // resetting the copy as well may.
    NativeObject copy = watched;
    watched.reset();
    EXPECT_FALSE(std::get<bool>(World().StandIn()->CallStatic("watchedCollected", {}, ResultKind::Bool)))
        << "a live ref keeps its object";
    copy.reset();
    EXPECT_TRUE(std::get<bool>(World().StandIn()->CallStatic("watchedCollected", {}, ResultKind::Bool)));
}

TEST_F(JniBridgeTest, CallsLeaveNoLocalReferencesBehind) {
    // A local reference is a strong one, and this thread never returns to Java to drop it: a call
    // that kept its locals would keep the object it was handed alive (and the table would grow
    // with every call).
    World().StandIn()->CallStatic("watchedObject", {}, ResultKind::Void);
    // The void call above discards the object Java returned. Had its local reference been kept,
    // the object would still be reachable and this would be false. The lines below repeat the
    // check for a result that is wrapped and then dropped.
    EXPECT_TRUE(std::get<bool>(World().StandIn()->CallStatic("watchedCollected", {}, ResultKind::Bool)));
    NativeObject watched = std::get<NativeObject>(World().StandIn()->CallStatic("watchedObject", {}, ResultKind::Object));
    watched.reset();
    EXPECT_TRUE(std::get<bool>(World().StandIn()->CallStatic("watchedCollected", {}, ResultKind::Bool)));
}

} // namespace
