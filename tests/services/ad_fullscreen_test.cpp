// The full-screen advert's state machine and its four timers, on a simulated clock.
#include <gtest/gtest.h>
#include <optional>
#include "services/advertising/adsdk/AdSDKController.h"
#include "tests/services/AdWorld.h"

using namespace ServicesTest;
using namespace Advertising;
using Advertising::Enums::AdState;
using Advertising::Enums::Result;

namespace {

// One scripted scenario: at game time `at`, either a message from the SDK ("READY"...), "show" or
// "preload". Expected: the answers and the video object's calls, each with the time it happens.
struct Step {
    // Due at the first frame whose time has reached it. Steps must be listed in ascending time,
    // because the test looks only at the next one.
    double at;
    std::string action;
};
struct Event {
    // Either an answer, written "show:Success" or "preload:Fail", or a logged call such as
    // "video.showAd".
    std::string what;
    double at;
};
struct Scenario {
    const char* name;
    bool autopreload;
    std::vector<Step> steps;
    std::vector<Event> expected;
    // Should reach past the last expected event, so that a surplus answer or call also shows up as
    // a failure.
    double runFor;
};

// Lets GoogleTest print a failing parameter by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& o, const Scenario& s) { return o << s.name; }

class FullscreenScenario : public ::testing::TestWithParam<Scenario> {
protected:
    // Must stay above runtime, whose initializer hands it to the backend. In teardown the world
    // goes first, while the backend is still installed.
    std::shared_ptr<CallLog> calls = std::make_shared<CallLog>();
    RuntimeGuard runtime{std::make_shared<FakeBackend>(calls)};
    AdWorld world;
};

TEST_P(FullscreenScenario, AnswersAndCallsHappenOnTime) {
    const Scenario& sc = GetParam();
    calls->clock = &world.clock;
    // The third dependency, the reachability check, is left empty; scenarios with a successful
    // preload rely on that counting as online.
    AdSDK::AdSDKController controller(sc.autopreload ? AutoPreload::Video : 0, {&world.scene, &world.scheduler, {}});
    auto video = controller.Video();

    std::vector<Event> events;
    // kind is captured by value because the returned callback runs long after this lambda's
    // argument is gone. The rest is captured by reference and lives in the test body.
    auto record = [&](const std::string& kind) {
        return [&, kind](Result r) { events.push_back({kind + ":" + Enums::ToString(r), world.clock.Time()}); };
    };
    size_t next = 0;
    // Starts behind the calls made while the controller was built, so that only calls from the
    // scripted run become events.
    size_t seenCalls = calls->calls.size();
    int frames = static_cast<int>(std::lround(sc.runFor / Platform::Clock::kFixedStep));
    // The bound is inclusive, so one frame more than runFor is played, and a step due exactly at
    // the end still gets its turn.
    for (int f = 0; f <= frames; ++f) {
        // The clock is a sum of steps and can land a hair under a whole second; the tolerance
        // keeps a step due at 1 from slipping by a frame. The loop lets several steps fall due in
        // one frame.
        while (next < sc.steps.size() && sc.steps[next].at <= world.clock.Time() + 1e-9) {
            const auto& s = sc.steps[next++];
            if (s.action == "show") video->Show(record("show"));
            else if (s.action == "preload") video->Preload(record("preload"));
            else world.queue->Post("ADSDK", "VIDEO", s.action);
        }
        world.Frame();
        // Answers are appended the moment they arrive, video calls only here after the frame. If
        // both fall in the same frame, the answer therefore comes first in the list, and the
        // expected rows must follow that order. Each call still keeps its own logged time.
        for (; seenCalls < calls->calls.size(); ++seenCalls)
            if (calls->calls[seenCalls].text.rfind("video.", 0) == 0)
                events.push_back({calls->calls[seenCalls].text, calls->calls[seenCalls].time});
    }

    // An assertion rather than an expectation, because the loop below indexes both lists with the
    // same i. The streamed lambda runs only on failure and prints what actually happened, with
    // times.
    ASSERT_EQ(events.size(), sc.expected.size()) << [&] {
        std::string s;
        for (auto& e : events) s += e.what + "@" + std::to_string(e.at) + " ";
        return s;
    }();
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].what, sc.expected[i].what) << i;
        // Within a few frames: messages arrive at the start of the next frame.
        EXPECT_NEAR(events[i].at, sc.expected[i].at, 0.05) << events[i].what;
    }
    EXPECT_EQ(world.Exceptions("Check Listener"), 0);
}

// Expected times follow from these delays: a success comes 2 s after SHOWED or 0.01 s after
// REWARD, a fail 5 s after an unanswered show, a retry 20 s after FAIL, and the automatic preload
// 5 s after a show. Retry and automatic preload need autopreload. For example, FAIL at 0 gives
// preloadAd at 20, and FAIL at 21 gives the next at 41. In the last row the first show's fail
// would fall at 1 + 5 = 6, while the second show from 5.5 is waiting; that one may fail only at
// 10.5.
const Scenario kScenarios[] = {
    {"ShowWhileLoadingAnswersNoAdvertise", false, {{0, "show"}}, {{"show:NoAdvertise", 0}}, 6},
    {"ShowedAnswersSuccessTwoSecondsLater",
     false,
     {{0, "READY"}, {0.5, "show"}, {1, "SHOWED"}},
     {{"video.showAd", 0.5}, {"show:Success", 3.0}},
     8},
    {"RewardWithinTwoSecondsAnswersOnce",
     false,
     {{0, "READY"}, {0.5, "show"}, {1, "SHOWED"}, {1.5, "REWARD"}},
     {{"video.showAd", 0.5}, {"show:Success", 1.52}},
     8},
    {"NoReportAnswersFailAfterFiveSeconds",
     false,
     {{0, "READY"}, {0.5, "show"}},
     {{"video.showAd", 0.5}, {"show:Fail", 5.5}},
     8},
    {"LateShowedFindsTheShowAnswered",
     false,
     {{0, "READY"}, {0.5, "show"}, {6, "SHOWED"}},
     {{"video.showAd", 0.5}, {"show:Fail", 5.5}},
     10},
    {"FailRetriesAfterTwentySeconds", true, {{0, "FAIL"}}, {{"video.preloadAd", 20.0}}, 22},
    {"ReadyBeforeRetryCancelsIt", true, {{0, "FAIL"}, {10, "READY"}}, {}, 22},
    {"RetryFailingRetriesAgain",
     true,
     {{0, "FAIL"}, {21, "FAIL"}},
     {{"video.preloadAd", 20.0}, {"video.preloadAd", 41.0}},
     42},
    {"ShowPreloadsFiveSecondsLater",
     true,
     {{0, "READY"}, {1, "show"}, {2, "SHOWED"}},
     {{"video.showAd", 1}, {"show:Success", 4}, {"video.preloadAd", 6}},
     8},
    {"ReadyAfterShowSkipsThePreload",
     true,
     {{0, "READY"}, {1, "show"}, {3, "READY"}},
     {{"video.showAd", 1}, {"show:Fail", 6}},
     8},
    {"PreloadAnsweredSuccessByReady",
     false,
     {{0, "FAIL"}, {1, "preload"}, {2, "READY"}},
     {{"video.preloadAd", 1}, {"preload:Success", 2}},
     3},
    {"PreloadAnsweredNoAdvertiseByFail",
     false,
     {{0, "FAIL"}, {1, "preload"}, {2, "FAIL"}},
     {{"video.preloadAd", 1}, {"preload:NoAdvertise", 2}},
     3},
    {"PreloadWhileLoadingIsGlobalError", false, {{0, "preload"}}, {{"preload:GlobalError", 0}}, 1},
    {"PreloadWhenReadyIsGlobalError", false, {{0, "READY"}, {1, "preload"}}, {{"preload:GlobalError", 1}}, 2},
    {"PreloadWithAutoPreloadIsGlobalError",
     true,
     {{0, "FAIL"}, {1, "preload"}},
     {{"preload:GlobalError", 1}, {"video.preloadAd", 20}},
     21},
    {"SecondPreloadKeepsTheFirstWaiting",
     false,
     {{0, "FAIL"}, {1, "preload"}, {1.5, "preload"}, {2, "READY"}},
     {{"video.preloadAd", 1}, {"preload:GlobalError", 1.5}, {"preload:Success", 2}},
     3},
    // A second show soon after the first: the first show's fail timer must not answer it.
    {"StaleTimersLeaveTheNextShowAlone",
     false,
     {{0, "READY"}, {1, "show"}, {2, "SHOWED"}, {4.5, "preload"}, {5, "READY"}, {5.5, "show"}},
     {{"video.showAd", 1},
      {"show:Success", 4},
      {"video.preloadAd", 4.5},
      {"preload:Success", 5},
      {"video.showAd", 5.5},
      {"show:Fail", 10.5}},
     11},
};

// The names become part of the test names, so each must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(States, FullscreenScenario, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// Same setup as the scenarios, but the log's clock stays unset: these tests compare the texts of
// calls, not their times.
class FullscreenTest : public ::testing::Test {
protected:
    std::shared_ptr<CallLog> calls = std::make_shared<CallLog>();
    RuntimeGuard runtime{std::make_shared<FakeBackend>(calls)};
    AdWorld world;
};

TEST_F(FullscreenTest, StatesFollowTheMessages) {
    AdSDK::AdSDKController controller(0, {&world.scene, &world.scheduler, {}});
    auto video = controller.Video();
    EXPECT_EQ(video->GetState(), AdState::Loading);
    struct Row {
        const char* message;
        AdState after;
    };
    // The rows form one sequence, each starting from the state the row before left. REWARD and
    // SHOWED come after FAIL to prove that they do not change the state themselves.
    for (Row r : {Row{"READY", AdState::Ready}, Row{"FAIL", AdState::NotReady}, Row{"REWARD", AdState::NotReady},
                  Row{"SHOWED", AdState::NotReady}, Row{"READY", AdState::Ready}}) {
        world.queue->Post("ADSDK", "VIDEO", r.message);
        world.Frame();
        EXPECT_EQ(video->GetState(), r.after) << r.message;
        EXPECT_EQ(video->IsReady(), r.after == AdState::Ready);
    }
    // Showing uses up the ready advert at once: the state is Idle before any message or frame
    // follows.
    video->Show({});
    EXPECT_EQ(video->GetState(), AdState::Idle);
    EXPECT_FALSE(video->IsReady());
}

// A message other than the four raises "Check Listener": it reaches the log and the crash
// reporter, the state stays, and the game goes on.
TEST_F(FullscreenTest, UnknownMessageIsCheckListenerAndTheGameGoesOn) {
    struct Counter : Platform::Component {
        int frames = 0;
        void Update() override { ++frames; }
    };
    AdSDK::AdSDKController controller(AutoPreload::Video | AutoPreload::Interstitial,
                                      {&world.scene, &world.scheduler, {}});
    auto counter = world.scene.CreateObject("Room")->AddComponent<Counter>();
    world.queue->Post("ADSDK", "VIDEO", "READY");
    world.Frame();
    // Matching is exact, so a different case and an empty text count as unknown just like a
    // foreign word.
    for (const char* bad : {"ready", "", "CLOSED"}) {
        world.queue->Post("ADSDK", "VIDEO", bad);
        world.Frame();
        EXPECT_EQ(controller.Video()->GetState(), AdState::Ready) << bad;
    }
    // Both are posted before one frame: the exception raised by the first must not stop delivery
    // of the second.
    world.queue->Post("ADSDK", "INTERSTITIAL", "Ready");
    world.queue->Post("ADSDK", "INTERSTITIAL", "READY");
    world.Frame();
    EXPECT_EQ(controller.Interstitial()->GetState(), AdState::Ready) << "the next message still arrives";
    // Three bad messages for the video and one for the interstitial.
    EXPECT_EQ(world.Exceptions("Check Listener"), 4);
    world.RunFor(0.1);
    // Five single frames, one for the first READY, three for the bad messages and one for the
    // interstitial pair, then six from the 0.1 s run.
    EXPECT_EQ(counter->frames, 5 + 6) << "every frame ran";

    // Same component step, same trace: one report for the run.
    auto crashes = calls->Texts("sdk.CrashReportHandler.sendCrash");
    ASSERT_EQ(crashes.size(), 1u);
    // Only the beginning is compared; the text after the comma is left open.
    EXPECT_EQ(crashes[0].rfind("sdk.CrashReportHandler.sendCrash(Exception:Check Listener,", 0), 0u) << crashes[0];
}

TEST_F(FullscreenTest, ListenerLogsEachMessage) {
    AdSDK::AdSDKController controller(AutoPreload::Video | AutoPreload::Interstitial,
                                      {&world.scene, &world.scheduler, {}});
    world.queue->Post("ADSDK", "VIDEO", "READY");
    world.queue->Post("ADSDK", "INTERSTITIAL", "FAIL");
    world.Frame();
    std::vector<std::string> lines;
    // Other log output is ignored. The expected lines stand in posting order, with the provider's
    // name in place of the upper-case method.
    for (const auto& l : world.log.Lines())
        if (l.Text.rfind("AdSDK\n", 0) == 0) lines.push_back(l.Text);
    EXPECT_EQ(lines, (std::vector<std::string>{"AdSDK\nVideo: READY", "AdSDK\nInterstitial: FAIL"}));
}

TEST_F(FullscreenTest, TimersCountGameTimeOnly) {
    AdSDK::AdSDKController controller(0, {&world.scene, &world.scheduler, {}});
    auto video = controller.Video();
    world.queue->Post("ADSDK", "VIDEO", "READY");
    world.Frame();
    std::optional<Result> answer;
    video->Show([&](Result r) { answer = r; });
    world.clock.SetTimeScale(0); // the native advert covers the game
    // Six times the length of the fail timer in frames, yet no game time passes.
    world.RunFor(30);
    EXPECT_FALSE(answer) << "the fail timer must not run while the game is suspended";
    world.clock.SetTimeScale(1);
    // Slightly more than 5 s, since the timer still has its whole delay to run.
    world.RunFor(5.1);
    EXPECT_EQ(answer, Result::Fail);
}

TEST_F(FullscreenTest, PublicPreloadOfflineIsNoInternet) {
    bool online = false;
    // Captures the flag by reference, so switching it later changes what the next Preload sees.
    AdSDK::AdSDKController controller(0, {&world.scene, &world.scheduler, [&] { return online; }});
    auto video = controller.Video();
    // Takes the video out of Loading, where a manual preload would be answered GlobalError.
    world.queue->Post("ADSDK", "VIDEO", "FAIL");
    world.Frame();
    std::vector<Result> answers;
    video->Preload([&](Result r) { answers.push_back(r); });
    // No frame has run since Preload, so the answer must have come from inside the call.
    EXPECT_EQ(answers, std::vector<Result>{Result::NoInternet});
    EXPECT_TRUE(calls->Texts("video.preloadAd").empty());
    online = true;
    video->Preload([&](Result r) { answers.push_back(r); });
    EXPECT_EQ(calls->Texts("video.preloadAd").size(), 1u);
}

TEST_F(FullscreenTest, CallbacksMayBeAbsentAndMayCallBackIn) {
    AdSDK::AdSDKController controller(0, {&world.scene, &world.scheduler, {}});
    auto video = controller.Video();
    video->Show({}); // not ready, no callback
    world.queue->Post("ADSDK", "VIDEO", "READY");
    world.Frame();
    int answers = 0;
    // Calls Show again from inside its own answer. The advert is spent by then, so the inner call
    // expects NoAdvertise, and the outer callback must not fire a second time.
    video->Show([&](Result) {
        ++answers;
        video->Show([&](Result r) { EXPECT_EQ(r, Result::NoAdvertise); });
    });
    world.queue->Post("ADSDK", "VIDEO", "REWARD");
    world.queue->Post("ADSDK", "VIDEO", "SHOWED");
    // Long enough for the REWARD delay, the 2 s SHOWED delay and the 5 s fail timer to run out;
    // together they may produce one answer.
    world.RunFor(8);
    EXPECT_EQ(answers, 1);
}

TEST_F(FullscreenTest, ProvidersOutlivedByTheListenerGoQuiet) {
    {
        // Scoped so that the controller dies before the next message, while its listener stays
        // behind in the scene.
        AdSDK::AdSDKController controller(AutoPreload::Video, {&world.scene, &world.scheduler, {}});
        world.queue->Post("ADSDK", "VIDEO", "FAIL"); // a retry timer is pending
        world.Frame();
    }
    world.queue->Post("ADSDK", "VIDEO", "READY");
    // Passes the 20 s at which the pending retry would have fired; neither it nor the late READY
    // may reach the destroyed provider.
    world.RunFor(25);
    EXPECT_TRUE(calls->Texts("video.preloadAd").empty());
    EXPECT_EQ(world.log.Problems().size(), 0u);
}

} // namespace
