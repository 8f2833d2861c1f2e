/*
 * Defines a fixture and parameterised cases that call advert, push, analytics and crash classes by
 * name and compare what the phone side received or sent back. A Backend builds a World on the
 * fixture's clock and message queue, and SetUp starts it with default settings. Calls go in
 * through World::Backend(), while advert results come back as messages, which Frame delivers to
 * the scene for Inbox to record. Frame delivers before it moves the clock, so a message raised in
 * one frame is seen in the next. The cases run once a test source instantiates the suite with its
 * backends.
 */
#pragma once
// The phone-side SDK contract, run against every backend of platform/native: the desktop host and
// the Java bridge over a real Java machine. A backend's own journal, views and texts are tested
// beside it; these cases hold for any phone side.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/core/JsonText.h"
#include "platform/native/MessageQueue.h"
#include "platform/native/Native.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

namespace NativeContract {

using namespace Platform;
using namespace Platform::Native;

// The cases fill this with positional braces, so the order of the fields matters: {"fill", 0.25,
// 1.0} sets the load delay and then the length, both in seconds. The waits in most advert cases
// are built around the defaults of 1 and 3.
struct PhoneSettings {
    std::string ads = "fill"; // fill, nofill or offline
    double adDelay = 1.0, adLength = 3.0;
};

// One phone side under test, with what its classes received, in one text form for every backend.
class World {
public:
    // Virtual, because the fixture destroys the concrete world through a pointer to this base.
    virtual ~World() = default;
    // Starts the phone side afresh (nothing received, no adverts) with these settings.
    virtual void Start(const PhoneSettings& settings) = 0;
    virtual IBackend& Backend() = 0;
    // The phone side catches up with the clock (its adverts' timers run on real time).
    virtual void Update() = 0;
    virtual bool BannerShown() = 0;
    // {"method":...,"event":...,"json":...} per analytics call.
    virtual std::vector<std::string> AnalyticsLines() = 0;
    // "id\tmethod\tdelay\trepeat\thour\ttitle\tmessage" per scheduled notification, by id.
    virtual std::vector<std::string> Pushes() = 0;
    // "message\tstack trace" per report.
    virtual std::vector<std::string> Crashes() = 0;
    // The numbers passed to the click calls, oldest first, whether they came through the static
    // native-ad class or through the list object.
    virtual std::vector<std::int32_t> NativeClicks() = 0;
    // The same for calls that report an ad as seen, itVisible on the class and sendImpression on
    // the list.
    virtual std::vector<std::int32_t> NativeImpressions() = 0;
    // The title given to each showAppwall call.
    virtual std::vector<std::string> AppwallTitles() = 0;
    // The native-ad catalogue the phone side serves.
    virtual void SetNativeAds(const std::vector<nlohmann::ordered_json>& ads) = 0;
};

// The name ends up in the test names, where GoogleTest accepts letters, digits and underscores and
// wants no duplicates.
struct Backend {
    std::string name;
    // Empty when the backend can run here; else why not (the cases skip with it).
    std::function<std::string()> unavailable;
    // Builds a world on the fixture's clock and queue. The clock is passed by reference, so a
    // world that keeps it must not outlive the fixture's clock.
    std::function<std::unique_ptr<World>(Clock&, std::shared_ptr<MessageQueue>)> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
inline void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }
inline std::string PrintName(const ::testing::TestParamInfo<Backend>& info) { return info.param.name; }

// Records the messages that reach its object.
struct Inbox : Component {
    // Pairs of method and argument, in the order of arrival.
    std::vector<std::pair<std::string, std::string>> got;
    void OnMessage(const std::string& method, const std::string& arg) override { got.emplace_back(method, arg); }
};

using Messages = std::vector<std::pair<std::string, std::string>>;

class PhoneSdkContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // An unset function means that the backend can always run. The test is needed because
        // calling an empty std::function throws.
        if (GetParam().unavailable) {
            std::string why = GetParam().unavailable();
            // GTEST_SKIP returns from SetUp and keeps the test body from running, so no case meets
            // the world pointer while it is still null.
            if (!why.empty()) GTEST_SKIP() << why;
        }
        world = GetParam().make(clock, queue);
        world->Start({});
    }

    // One frame: messages of the last frame first, then time moves and the phone side catches up.
    void Frame() {
        queue->Deliver(scene);
        clock.Advance(Clock::kFixedStep);
        world->Update();
    }
    void RunFor(double seconds) {
        // Rounded, because the quotient is rarely exact: 29.9999 has to count as 30 frames, where
        // a plain cast would run 29.
        int frames = static_cast<int>(std::lround(seconds / Clock::kFixedStep));
        for (int i = 0; i < frames; ++i) Frame();
    }
    NativeObject Proxy() {
        // std::get throws when the answer holds another kind, so a wrong result type fails the
        // case right here.
        return std::get<NativeObject>(world->Backend().CurrentActivity()->Get("proxy", ResultKind::Object));
    }
    // Asks the proxy for one of its advert objects. The proxy is read anew each time, so this also
    // works after a restart of the world.
    NativeObject Init(const std::string& method) {
        return std::get<NativeObject>(Proxy()->Call(method, {}, ResultKind::Object));
    }
    NativeClass Class(const std::string& name) { return world->Backend().FindClass(name); }
    // Gives the message of the NativeError that f throws, or the marker "no error" when it returns
    // normally. Other exceptions pass through and fail the case.
    static std::string ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const NativeError& e) {
            return e.what();
        }
        return "no error";
    }

    // The order of these members matters. The scene is built on the clock and the inbox on the
    // scene, while the world comes last, so it is destroyed before the clock and the queue it was
    // given.
    Clock clock;
    Scene scene{clock};
    std::shared_ptr<MessageQueue> queue = std::make_shared<MessageQueue>();
    // Advert messages are expected at the scene object with this name.
    std::shared_ptr<Inbox> inbox = scene.CreateObject("ADSDK")->AddComponent<Inbox>();
    std::unique_ptr<World> world;
};

TEST_P(PhoneSdkContract, VideoLoadsThenShowsWithRewardBeforeShowed) {
    NativeObject video = Init("initVideo");
    // Half of the default load delay of 1 second. The next 0.6 bring the total to 1.1, which
    // leaves a little room for the frame that delivery takes.
    RunFor(0.5);
    EXPECT_TRUE(inbox->got.empty()) << "READY comes only after the ad delay";
    RunFor(0.6);
    EXPECT_EQ(inbox->got, (Messages{{"VIDEO", "READY"}}));
    video->Call("showAd", {}, ResultKind::Void);
    // Just short of the default length of 3 seconds. The further 0.3 carry the clock past the end
    // of the ad.
    RunFor(2.9);
    EXPECT_EQ(inbox->got.size(), 1u) << "the ad covers the game for its length";
    RunFor(0.3);
    EXPECT_EQ(inbox->got, (Messages{{"VIDEO", "READY"}, {"VIDEO", "REWARD"}, {"VIDEO", "SHOWED"}}));
}

TEST_P(PhoneSdkContract, InterstitialSendsNoReward) {
    NativeObject ad = Init("initInterstitial");
    RunFor(1.1);
    ad->Call("showAd", {}, ResultKind::Void);
    // Longer than the ad, so a REWARD would have arrived by now if one were sent.
    RunFor(3.2);
    EXPECT_EQ(inbox->got, (Messages{{"INTERSTITIAL", "READY"}, {"INTERSTITIAL", "SHOWED"}}));
}

TEST_P(PhoneSdkContract, FillModesDecideTheAnswerAndPreloadAsksAgain) {
    // Only the first entry names the pair type; the braced ones take theirs from it.
    for (auto [mode, answer] : {std::pair{"fill", "READY"}, {"nofill", "FAIL"}, {"offline", "FAIL"}}) {
        SCOPED_TRACE(mode);
        world->Start({mode});
        // Start renews the phone side, but the inbox belongs to the fixture and would still hold
        // the messages of the previous mode.
        inbox->got.clear();
        NativeObject video = Init("initVideo");
        RunFor(1.1);
        EXPECT_EQ(inbox->got, (Messages{{"VIDEO", answer}}));
        // A preload asks again even when an ad is already loaded, and each request brings exactly
        // one more answer.
        video->Call("preloadAd", {}, ResultKind::Void);
        RunFor(1.1);
        EXPECT_EQ(inbox->got, (Messages{{"VIDEO", answer}, {"VIDEO", answer}}));
    }
}

TEST_P(PhoneSdkContract, ShowingBeforeTheAdLoadedShowsNothing) {
    NativeObject video = Init("initVideo");
    video->Call("showAd", {}, ResultKind::Void);
    // Longer than loading and showing together, 1 + 3 = 4 seconds. A show that was merely
    // postponed until the ad had loaded would have added REWARD and SHOWED by now.
    RunFor(4.5);
    EXPECT_EQ(inbox->got, (Messages{{"VIDEO", "READY"}}));
}

TEST_P(PhoneSdkContract, AdTimingFollowsTheSettings) {
    // Loads in 0.25 seconds and lasts 1, so the waits of 0.3 and 1.1 each end just after the event
    // they wait for.
    world->Start({"fill", 0.25, 1.0});
    NativeObject video = Init("initVideo");
    RunFor(0.3);
    ASSERT_EQ(inbox->got.size(), 1u);
    video->Call("showAd", {}, ResultKind::Void);
    RunFor(1.1);
    // READY, REWARD and SHOWED.
    EXPECT_EQ(inbox->got.size(), 3u);
}

TEST_P(PhoneSdkContract, BannerFollowsShowHideAndDestroy) {
    NativeObject banner = Init("initBanner");
    EXPECT_FALSE(world->BannerShown());
    // The arguments are spelled as std::int32_t because their types are matched against the
    // method's signature. No frame runs before the check, so the banner has to appear at once.
    banner->Call("show", {std::int32_t(1), std::int32_t(0)}, ResultKind::Void);
    EXPECT_TRUE(world->BannerShown());
    EXPECT_EQ(std::get<std::int32_t>(banner->Call("getBannerHeightPX", {}, ResultKind::Int)), 150);
    banner->Call("hide", {}, ResultKind::Void);
    EXPECT_FALSE(world->BannerShown());
    banner->Call("destroy", {}, ResultKind::Void);
    // Showing a destroyed banner is no error; the call is accepted and has no effect.
    banner->Call("show", {std::int32_t(1), std::int32_t(0)}, ResultKind::Void);
    EXPECT_FALSE(world->BannerShown()) << "a destroyed banner stays gone";

    world->Start({"nofill"});
    // Fetched again, because Start has replaced the phone side that the earlier banner came from.
    // Without an advert to fill it, the banner stays hidden and its height is 0.
    NativeObject empty = Init("initBanner");
    empty->Call("show", {std::int32_t(1), std::int32_t(0)}, ResultKind::Void);
    EXPECT_FALSE(world->BannerShown());
    EXPECT_EQ(std::get<std::int32_t>(empty->Call("getBannerHeightPX", {}, ResultKind::Int)), 0);
}

TEST_P(PhoneSdkContract, ProxyGivesOneObjectOfEachKind) {
    NativeObject a = Init("initBanner");
    NativeObject b = Init("initBanner");
    a->Call("show", {std::int32_t(0), std::int32_t(0)}, ResultKind::Void);
    // Hiding through b has to hide what a showed, which works only if both handles reach the same
    // banner.
    b->Call("hide", {}, ResultKind::Void);
    EXPECT_FALSE(world->BannerShown());
}

TEST_P(PhoneSdkContract, MissingMembersAndWrongSignaturesAreNativeErrors) {
    NativeObject proxy = Proxy();
    NativeObject banner = Init("initBanner");
    struct Case {
        std::function<void()> call;
        std::vector<std::string> named; // what the message must name
    };
    // The entries cover an unknown method, field, static method and class, then a wrong argument
    // type, two wrong result kinds and an int passed where a long is expected.
    const Case cases[] = {
        {[&] { proxy->Call("initRocket", {}, ResultKind::Object); }, {"sdk.AdProxy", "initRocket"}},
        {[&] { proxy->Get("rocket", ResultKind::Object); }, {"sdk.AdProxy", "rocket"}},
        {[&] { Class("sdk.Analytics")->CallStatic("sendFoo", {}, ResultKind::Void); }, {"sdk.Analytics", "sendFoo"}},
        {[&] { Class("sdk.Missing"); }, {"sdk.Missing", "not found"}},
        {[&] { banner->Call("show", {std::string("bottom")}, ResultKind::Void); }, {"sdk.BannerAd", "show"}},
        {[&] { banner->Call("getBannerHeightPX", {}, ResultKind::String); }, {"getBannerHeightPX", "int"}},
        {[&] { proxy->Get("nativeAd", ResultKind::Int); }, {"nativeAd"}},
        // A delay is a long on the phone side; an int does not match.
        {[&] { Class("sdk.push.local.PushManager")->CallStatic("StartPush", {std::int32_t(1), std::int32_t(5), std::string(), std::string()}, ResultKind::Void); },
         {"StartPush"}},
    };
    for (const auto& c : cases) {
        std::string what = ErrorOf(c.call);
        // Puts the message itself into the failure output, so a missing fragment can be compared
        // with the text it was searched in.
        SCOPED_TRACE(what);
        EXPECT_NE(what, "no error");
        for (const auto& n : c.named) EXPECT_NE(what.find(n), std::string::npos) << n;
    }
    // Two of the refused calls, show and StartPush, would have left a trace here had they gone
    // through.
    EXPECT_FALSE(world->BannerShown());
    EXPECT_TRUE(world->Pushes().empty()) << "a refused call does nothing";
}

TEST_P(PhoneSdkContract, AnalyticsCallsArriveInOrderWithTheirTextIntact) {
    NativeClass analytics = Class("sdk.Analytics");
    analytics->CallStatic("sendEventJson", {std::string("GAME.adv"), std::string("{\"User Group\":\"1\"}")},
                          ResultKind::Void);
    analytics->CallStatic("sendEvent", {std::string("GAME.level.start")}, ResultKind::Void);
    analytics->CallStatic("sendConversion", {}, ResultKind::Void);
    // Text beyond ASCII, beyond the basic plane, and with a NUL inside crosses unchanged.
    analytics->CallStatic("sendEvent", {std::string("\xc3\x9c\xe2\x9c\x93 \xf0\x9f\x8e\xb2 a\0b\\", 15)}, ResultKind::Void);
    std::vector<std::string> expected = {
        R"({"method":"sendEventJson","event":"GAME.adv","json":"{\"User Group\":\"1\"}"})",
        R"({"method":"sendEvent","event":"GAME.level.start"})",
        R"({"method":"sendConversion"})",
        "{\"method\":\"sendEvent\",\"event\":\"\xc3\x9c\xe2\x9c\x93 \xf0\x9f\x8e\xb2 a\\u0000b\\\\\"}",
    };
    EXPECT_EQ(world->AnalyticsLines(), expected);
}

TEST_P(PhoneSdkContract, PushAndCrashClassesReceiveTheirCalls) {
    NativeClass push = Class("sdk.push.local.PushManager");
    push->CallStatic("StartPush", {std::int32_t(201), std::int64_t(3600), std::string("t"), std::string("m")},
                     ResultKind::Void);
    push->CallStatic("StartRepeatPush",
                     {std::int32_t(202), std::int64_t(10), std::int64_t(86400), std::string(""), std::string("")},
                     ResultKind::Void);
    push->CallStatic("StartPushInTime", {std::int32_t(203), std::int32_t(19), std::string("a"), std::string("b")},
                     ResultKind::Void);
    // Reuses id 201, so it has to replace the first entry and not add another. The delay of
    // 5000000000 does not fit in 32 bits and would come out changed if it were narrowed on the
    // way.
    push->CallStatic("StartPush", {std::int32_t(201), std::int64_t(5000000000), std::string("t2"), std::string("m2")},
                     ResultKind::Void);
    push->CallStatic("StopPush", {std::int32_t(202)}, ResultKind::Void);
    // Repeating push 202 was stopped and is absent. Fields that a method does not take hold fixed
    // values: repeat 0 and hour -1 for StartPush, delay 0 and repeat 0 for StartPushInTime.
    std::vector<std::string> pushes = {"201\tStartPush\t5000000000\t0\t-1\tt2\tm2", "203\tStartPushInTime\t0\t0\t19\ta\tb"};
    EXPECT_EQ(world->Pushes(), pushes);

    Class("sdk.CrashReportHandler")
        ->CallStatic("sendCrash", {std::string("Exception:boom"), std::string("  at X")}, ResultKind::Void);
    EXPECT_EQ(world->Crashes(), std::vector<std::string>{"Exception:boom\t  at X"});
}

TEST_P(PhoneSdkContract, AppwallIsAStaticOfTheProxysClass) {
    NativeClass cls = Proxy()->GetClass();
    EXPECT_EQ(cls->Name(), "sdk.AdProxy");
    cls->CallStatic("showAppwall", {std::string("More games")}, ResultKind::Void);
    EXPECT_EQ(world->AppwallTitles(), std::vector<std::string>{"More games"});
    // The name exists, but as a static method, so the lookup on an instance has to fail.
    EXPECT_NE(ErrorOf([&] { Proxy()->Call("showAppwall", {std::string("x")}, ResultKind::Void); }), "no error")
        << "a static method is not called on an object";
}

TEST_P(PhoneSdkContract, NativeAdsServeTheCatalogue) {
    using nlohmann::ordered_json;
    world->SetNativeAds({ordered_json{{"title", "A"}, {"description", "a"}, {"image", "http://x/a.png"}},
                         ordered_json{{"title", "B"}, {"description", "b"}, {"image", "http://x/b.png"}}});
    NativeClass native = Class("kestrel.sdk.Native");
    // The catalogue is set, but the class serves nothing before refresh, and an empty text stands
    // for no ad.
    EXPECT_EQ(std::get<std::string>(native->CallStatic("get", {}, ResultKind::String)), "") << "not refreshed yet";
    native->CallStatic("refresh", {}, ResultKind::Void);
    EXPECT_TRUE(std::get<bool>(native->CallStatic("isInitialized", {}, ResultKind::Bool)));
    EXPECT_EQ(std::get<std::int32_t>(native->CallStatic("total", {}, ResultKind::Int)), 2);
    auto first = Platform::ParseJson(std::get<std::string>(native->CallStatic("get", {}, ResultKind::String)));
    EXPECT_EQ(first["title"], "A");
    // Uses up the second ad. With two in the catalogue, the third get has nothing left and gives
    // an empty text.
    native->CallStatic("get", {}, ResultKind::String);
    EXPECT_EQ(std::get<std::string>(native->CallStatic("get", {}, ResultKind::String)), "");
    native->CallStatic("click", {std::int32_t(1)}, ResultKind::Void);
    native->CallStatic("itVisible", {std::int32_t(0)}, ResultKind::Void);

    NativeObject list = std::get<NativeObject>(Proxy()->Get("nativeAd", ResultKind::Object));
    // The list object keeps its own state: the refresh of the static class above has not filled
    // it.
    EXPECT_EQ(std::get<std::int32_t>(list->Call("getTotalCount", {}, ResultKind::Int)), 0);
    list->Call("loadMore", {}, ResultKind::Void);
    list->Call("loadMore", {}, ResultKind::Void);
    EXPECT_EQ(std::get<std::int32_t>(list->Call("getTotalCount", {}, ResultKind::Int)), 2);
    EXPECT_EQ(Platform::ParseJson(std::get<std::string>(list->Call("getCurrentJSON", {}, ResultKind::String)))["title"], "A");
    EXPECT_EQ(std::get<std::int32_t>(list->Call("getCurrentIndex", {}, ResultKind::Int)), 1);
    EXPECT_FALSE(std::get<bool>(list->Call("isPackageExists", {}, ResultKind::Bool)));
    list->Call("sendClick", {std::int32_t(4)}, ResultKind::Void);
    list->Call("sendImpression", {std::int32_t(5)}, ResultKind::Void);
    // After clean the list has no current ad, which again reads as an empty text.
    list->Call("clean", {}, ResultKind::Void);
    EXPECT_EQ(std::get<std::string>(list->Call("getCurrentJSON", {}, ResultKind::String)), "");
    // Clicks from the class and from the list end up in one record. The 4, like the 5 among the
    // impressions, lies outside the catalogue of two, so numbers are passed on without being
    // checked against it.
    EXPECT_EQ(world->NativeClicks(), (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(world->NativeImpressions(), (std::vector<std::int32_t>{0, 5}));

    world->Start({"nofill"});
    // Set after Start, which begins afresh. There is one ad in the catalogue, yet in the nofill
    // mode the total has to stay 0.
    world->SetNativeAds({ordered_json{{"title", "A"}, {"description", "a"}, {"image", "i"}}});
    native = Class("kestrel.sdk.Native");
    native->CallStatic("refresh", {}, ResultKind::Void);
    EXPECT_EQ(std::get<std::int32_t>(native->CallStatic("total", {}, ResultKind::Int)), 0);
    EXPECT_EQ(std::get<std::string>(native->CallStatic("get", {}, ResultKind::String)), "");
}

TEST_P(PhoneSdkContract, PackageManagerGivesNoneForMissingPackages) {
    NativeObject packages =
        std::get<NativeObject>(world->Backend().CurrentActivity()->Call("getPackageManager", {}, ResultKind::Object));
    // A package that is not installed is an ordinary answer, a null object, and not a NativeError.
    EXPECT_EQ(std::get<NativeObject>(packages->Call("getLaunchIntentForPackage", {std::string("com.none")}, ResultKind::Object)),
              nullptr);
}

} // namespace NativeContract
