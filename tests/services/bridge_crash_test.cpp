// The native bridges and the crash handler.
#include <gtest/gtest.h>
#include <stdexcept>
#include "services/bridge/AndroidBridge.h"
#include "services/bridge/AndroidStaticBridge.h"
#include "services/bridge/EditorBridge.h"
#include "services/bridge/NativeBridges.h"
#include "services/crash/CrashHandler.h"
#include "tests/services/AdWorld.h"

using namespace ServicesTest;
using namespace Rarivarir::Bridge;
using Platform::LogType;
using Platform::Native::NativeError;
using Platform::Native::NativeObject;

namespace {

TEST(EditorBridgeTest, LogsEachCallAndAnswersNothing) {
    TestHelpers::LogCapture log;
    EditorBridge bridge;
    // With no phone side, the answer is the zero value of the requested type: 0, false, an empty
    // string or a null object. Callers in the editor must be ready for these.
    EXPECT_EQ(bridge.Invoke<std::int32_t>("getBannerHeightPX"), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Text, "Invoke getBannerHeightPX");
    EXPECT_FALSE(bridge.Invoke<bool>("isInitialized"));
    EXPECT_EQ(bridge.Invoke<std::string>("get"), "");
    EXPECT_EQ(bridge.Get<NativeObject>("proxy"), nullptr);
    // Arguments are logged as a count, not as values, on a second line of the same entry. A call
    // without arguments logs the name alone.
    bridge.Invoke("show", {std::int32_t(1), std::int32_t(0)});
    bridge.Invoke("hide");
    std::vector<std::string> lines;
    for (const auto& l : log.Lines()) lines.push_back(l.Text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Invoke getBannerHeightPX", "Invoke isInitialized", "Invoke get",
                                               "Get proxy", "Invoke show\nparams.Length: 2", "Invoke hide"}));
}

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A real desktop host stands behind the bridges here, so the calls go through its checks
        // of names and types. The guard installs it for the length of one test.
        world.host = Platform::Native::Desktop::SdkHost::Create({}, data.Path(), data.Path(), world.clock, world.queue);
        runtime = std::make_unique<RuntimeGuard>(world.host);
    }
    TestHelpers::TempDir data{"vaultry-bridge"};
    AdWorld world;
    std::unique_ptr<RuntimeGuard> runtime;
};

TEST_F(HostBridgeTest, BridgesPassPhoneSideFailuresOn) {
    auto activity = NativeBridges::ForActivity();
    // Each object is reached through the one before it: the activity holds the proxy, and the
    // proxy makes the banner.
    auto proxy = NativeBridges::ForObject(activity->Get<NativeObject>("proxy"));
    auto banner = NativeBridges::ForObject(proxy->Invoke<NativeObject>("initBanner"));
    EXPECT_EQ(banner->Invoke<std::int32_t>("getBannerHeightPX"), 150);
    // The method exists and returned an integer a line above, but asking for a string fails
    // instead of converting or falling back to a default.
    EXPECT_THROW(banner->Invoke<std::string>("getBannerHeightPX"), NativeError);
    EXPECT_THROW(banner->Invoke("spin"), NativeError);
    // A static bridge looks its class up when built, so a wrong name fails here and not at the
    // first call.
    EXPECT_THROW(AndroidStaticBridge("sdk.Nothing"), NativeError);
    // Wrapping a null object is allowed, and the error comes with the first call made through it.
    AndroidBridge none(nullptr);
    EXPECT_THROW(none.Invoke("show"), NativeError);
    AndroidStaticBridge analytics("sdk.Analytics");
    EXPECT_EQ(analytics.ClassName(), "sdk.Analytics");
    try {
        // The argument types are checked against the method's signature, and the message gives
        // both lists, expected first.
        analytics.Invoke("sendEvent", {std::int32_t(3)});
        ADD_FAILURE();
    } catch (const NativeError& e) {
        EXPECT_STREQ(e.what(), "Static method 'sendEvent' of phone-side class 'sdk.Analytics' takes (string), not (int)");
    }
}

TEST(NativeBridgesTest, WithoutARuntimeEverythingIsTheLoggingSubstitute) {
    TestHelpers::LogCapture log;
    // The test means nothing if a guard from elsewhere is still installed, so it stops here in
    // that case.
    ASSERT_FALSE(NativeBridges::HasRuntime());
    EXPECT_NE(dynamic_cast<EditorBridge*>(NativeBridges::ForClass("sdk.Analytics").get()), nullptr);
    EXPECT_NE(dynamic_cast<EditorBridge*>(NativeBridges::ForActivity().get()), nullptr);
    EXPECT_NE(dynamic_cast<EditorBridge*>(NativeBridges::ForObject(nullptr).get()), nullptr);
}

// The crash handler with a recording phone side, driven by fixed steps.
class CrashHandlerTest : public ::testing::Test {
protected:
    std::vector<std::string> Sent() const { return calls->Texts("sdk.CrashReportHandler.sendCrash"); }

    std::shared_ptr<CallLog> calls = std::make_shared<CallLog>();
    // Must come before the handler: the handler looks up its reporter class while being built and
    // throws if the class is not found.
    RuntimeGuard runtime{std::make_shared<FakeBackend>(calls)};
    AdWorld world;
    std::shared_ptr<Platform::GameObject> sdk = world.scene.CreateObject("ADSDK");
    // Declared last, so it is destroyed first, while the scene object and the scheduler it was
    // given still exist.
    Rarivarir::Utils::CrashHandler handler{sdk->Self(), world.scheduler};
};

TEST_F(CrashHandlerTest, EachStackTraceIsReportedOncePerRun) {
    Platform::Log::Exception("boom", "  at A.Update ()");
    // The trace alone decides what is a repeat, since the message differs each time. The third one
    // arrives after the first report has already left, which shows that sent traces are remembered
    // and not just those still waiting.
    Platform::Log::Exception("boom again", "  at A.Update ()");
    world.RunFor(0.5);
    Platform::Log::Exception("boom later", "  at A.Update ()");
    world.RunFor(0.5);
    EXPECT_EQ(Sent(), std::vector<std::string>{"sdk.CrashReportHandler.sendCrash(Exception:boom,  at A.Update ())"});
}

TEST_F(CrashHandlerTest, OnlyExceptionsCount) {
    // Each type other than Exception is tried. None may even be queued, hence the check on Pending
    // as well as on what was sent.
    for (LogType t : {LogType::Log, LogType::Warning, LogType::Error, LogType::Assert})
        Platform::Log::Write(t, "not a crash", "  at B.Start ()");
    world.RunFor(0.5);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(handler.Pending(), 0);
}

TEST_F(CrashHandlerTest, OneReportLeavesPerFixedStepInOrder) {
    Platform::Log::Exception("one", "t1");
    Platform::Log::Exception("two", "t2");
    Platform::Log::Exception("three", "t3");
    std::vector<size_t> counts;
    // Each frame here runs one fixed step, and each step sends one report. The fourth frame finds
    // the queue empty and sends nothing.
    for (int i = 0; i < 4; ++i) {
        world.Frame();
        counts.push_back(Sent().size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 3}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"sdk.CrashReportHandler.sendCrash(Exception:one,t1)",
                                                 "sdk.CrashReportHandler.sendCrash(Exception:two,t2)",
                                                 "sdk.CrashReportHandler.sendCrash(Exception:three,t3)"}));
}

TEST_F(CrashHandlerTest, ALongFrameCatchesUpFixedSteps) {
    for (int i = 0; i < 5; ++i) Platform::Log::Exception("e", "trace " + std::to_string(i));
    // The steps of a frame are done by hand, so that the clock can jump by three fixed steps at
    // once. Log messages are delivered first, then one update catches up and sends three of the
    // five waiting reports.
    world.queue->Deliver(world.scene);
    world.clock.Advance(3 * Platform::Clock::kFixedStep);
    world.scheduler.Update();
    EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(CrashHandlerTest, NothingLeavesWhileGameTimeIsHeld) {
    Platform::Log::Exception("e", "t");
    // A time scale of 0 stops fixed steps, so the report waits in the queue. It is not lost: the
    // first frame after time resumes sends it.
    world.clock.SetTimeScale(0);
    world.RunFor(1);
    EXPECT_TRUE(Sent().empty());
    world.clock.SetTimeScale(1);
    world.Frame();
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(CrashHandlerTest, CaughtExceptionsCanBeHandedOver) {
    // Two forms are accepted, a stored exception pointer and an exception object. Both use the
    // exception's what() text as the message, and the caller supplies the trace.
    handler.HandleException(std::make_exception_ptr(std::runtime_error("disk full")), "  at Save ()");
    handler.HandleException(std::out_of_range("index"), "  at Get ()");
    world.RunFor(0.1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"sdk.CrashReportHandler.sendCrash(Exception:disk full,  at Save ())",
                                                 "sdk.CrashReportHandler.sendCrash(Exception:index,  at Get ())"}));
}

// One faulty room object does not end the game, and is reported once however often it fails.
TEST_F(CrashHandlerTest, AFaultyRoomObjectIsReportedOnceAndTheGameGoesOn) {
    // Throws on every frame, so one second of play gives about sixty identical failures, which
    // must end as a single report.
    struct Faulty : Platform::Component {
        void Update() override { throw std::logic_error("lamp has no battery"); }
    };
    struct Counter : Platform::Component {
        int frames = 0;
        void Update() override { ++frames; }
    };
    auto room = world.scene.CreateObject("Room");
    room->AddComponent<Faulty>();
    // Sits on a different object, to show that the throw does not cut short the updates of the
    // others.
    auto counter = world.scene.CreateObject("Other")->AddComponent<Counter>();
    world.RunFor(1);
    EXPECT_EQ(counter->frames, 60);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("Exception:lamp has no battery"), std::string::npos);
    EXPECT_NE(sent[0].find("on 'Room'"), std::string::npos) << "the trace names the object";
}

TEST_F(CrashHandlerTest, TheLoopEndsWithItsObject) {
    // The handler itself still exists, but its loop is tied to this object. The frame that follows
    // lets the destruction take effect before the new exception is logged.
    world.scene.Destroy(*sdk);
    world.Frame();
    Platform::Log::Exception("after", "t");
    world.RunFor(0.2);
    EXPECT_TRUE(Sent().empty());
}

TEST(CrashHandlerFailureTest, AFailingReporterIsLoggedAndTheLoopGoesOn) {
    struct Refusing : Platform::Native::ClassRef {
        std::string name = "sdk.CrashReportHandler";
        int calls = 0;
        const std::string& Name() const override { return name; }
        Platform::Native::Value CallStatic(const std::string&, const Platform::Native::Args&,
                                           Platform::Native::ResultKind) override {
            // Counted before the throw, so refused calls are included in the total.
            ++calls;
            throw NativeError("reporter is down");
        }
        Platform::Native::Value GetStatic(const std::string&, Platform::Native::ResultKind) override { return {}; }
    };
    struct Backend : Platform::Native::IBackend {
        std::shared_ptr<Refusing> cls = std::make_shared<Refusing>();
        NativeObject CurrentActivity() override { return nullptr; }
        Platform::Native::NativeClass FindClass(const std::string&) override { return cls; }
    };
    auto backend = std::make_shared<Backend>();
    RuntimeGuard runtime(backend);
    AdWorld world;
    auto sdk = world.scene.CreateObject("ADSDK");
    Rarivarir::Utils::CrashHandler handler(sdk->Self(), world.scheduler);
    Platform::Log::Exception("one", "t1");
    Platform::Log::Exception("two", "t2");
    world.RunFor(0.5);
    EXPECT_EQ(backend->cls->calls, 2) << "each failure is logged as an error and the next report still goes";
    // The failure is logged as an error, not as an exception. Only exceptions are queued for
    // reporting, so a broken reporter does not feed itself new reports.
    EXPECT_EQ(world.log.Problems().back().Type, LogType::Error);
}

TEST(CrashHandlerFailureTest, AMissingReporterClassFailsAtConstruction) {
    struct NoCrashClass : FakeBackend {
        using FakeBackend::FakeBackend;
        Platform::Native::NativeClass FindClass(const std::string& name) override {
            // Just this one class is missing. Other lookups go to the normal fake, so the failure
            // can be traced to the reporter.
            if (name == "sdk.CrashReportHandler") throw NativeError("Phone-side class '" + name + "' not found");
            return FakeBackend::FindClass(name);
        }
    };
    RuntimeGuard runtime(std::make_shared<NoCrashClass>(std::make_shared<CallLog>()));
    AdWorld world;
    auto sdk = world.scene.CreateObject("ADSDK");
    EXPECT_THROW(Rarivarir::Utils::CrashHandler(sdk->Self(), world.scheduler), NativeError);
}

} // namespace
