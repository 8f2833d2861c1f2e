// Reward stopwatch and trusted time: the stopwatch's rules over a fake time source, then the real
// time source against a server on loopback (good, slow, failing and garbage answers, offline).
#include <gtest/gtest.h>
#include <map>
#include "hints/rewards/RewardController.h"
#include "hints/rewards/RewardStopwatch.h"
#include "hints/timestamps/Countdown.h"
#include "hints/timestamps/LongTimeParser.h"
#include "hints/timestamps/RobustTimestamp.h"
#include "hints/timestamps/Signals.h"
#include "hints/timestamps/TimeUtil.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "services/data/MockDataService.h"
#include "tests/platform/helpers/LogCapture.h"
#include "tests/platform/helpers/NetWorld.h"

using namespace Kestrel;
using Kestrel::Rewards::RewardStopwatch;
using Kestrel::Timestamps::RobustTimestamp;
using TestHelpers::LoopbackHttpServer;
using TestHelpers::NetWorld;

namespace {

// A time source the test sets by hand; counts refreshes.
struct FakeTime : Timestamps::ITimestamp {
    // -1 together with valid == false stands for no known time.
    std::int64_t now = -1;
    bool valid = false;
    int refreshes = 0;
    // Delayed refreshes are only noted, not waited for, so a test can check the delay that was
    // asked for.
    std::vector<float> delayed;
    std::int64_t Timestamp() const override { return now; }
    bool IsValid() const override { return valid; }
    void Refresh() override { ++refreshes; }
    void Refresh(float delay) override { delayed.push_back(delay); }
};

// Puts a stopwatch on top of an in-memory store, a hand-set time source and a hand-set device
// clock. The device clock is read through a lambda holding this, so changing device takes effect
// on the next call, and the world must not be copied or moved.
struct StopwatchWorld {
    std::shared_ptr<Cloud::DataService::MockDataService> data =
        std::make_shared<Cloud::DataService::MockDataService>(std::make_shared<Platform::MemoryPrefs>());
    std::shared_ptr<FakeTime> time = std::make_shared<FakeTime>();
    Platform::SignalBus signals;
    std::int64_t device = 1'700'000'000;
    std::shared_ptr<RewardStopwatch> stopwatch;
    StopwatchWorld() {
        signals.DeclareSignal<Timestamps::Signals::OnTimeFetched>();
        stopwatch = std::make_shared<RewardStopwatch>(data, time, signals, RewardStopwatch::Settings{},
                                                      [this] { return device; });
    }
    // Changes only what the source reports. No OnTimeFetched is fired, so a test that wants the
    // stopwatch to react to a fetch fires the signal itself.
    void Trusted(std::int64_t t) {
        time->now = t;
        time->valid = true;
    }
    void Offline() {
        time->now = -1;
        time->valid = false;
    }
};

TEST(RewardStopwatch, FirstUseWithTrustedTimeStoresTargetAndOffset) {
    StopwatchWorld w;
    w.Trusted(1'000'000);
    // Asking for the delay is what starts the stopwatch: with nothing stored yet, this call writes
    // the target, 1,000,000 + 14,400 = 1,014,400, along with the offset.
    EXPECT_EQ(w.stopwatch->Delay(), 14400);
    EXPECT_EQ(w.data->GetLong(RewardStopwatch::TimestampKey), 1'000'000 + 14400);
    // The offset is device time minus trusted time, here 1,700,000,000 - 1,000,000 =
    // 1,699,000,000. It is what later lets the device clock stand in when offline.
    EXPECT_EQ(w.data->GetLong(RewardStopwatch::OffsetKey), w.device - 1'000'000);
    // Trusted time now equals the target exactly, and that already counts as done.
    w.time->now += 14400;
    EXPECT_TRUE(w.stopwatch->IsDone());
    w.time->now += 100;
    EXPECT_EQ(w.stopwatch->Delay(), 0) << "never below zero";
}

TEST(RewardStopwatch, OfflineEstimatesFromTheDeviceClockAndNeverReportsZero) {
    StopwatchWorld w;
    w.Offline();
    // Without a target or a trusted time the full first delay is reported, but nothing is saved,
    // so the wait has not begun yet.
    EXPECT_EQ(w.stopwatch->Delay(), 14400);
    EXPECT_FALSE(w.data->Has(RewardStopwatch::TimestampKey)) << "nothing stored without a trusted time";
    EXPECT_FALSE(w.data->Has(RewardStopwatch::OffsetKey));

    // A target known from an earlier trusted fetch, with the device clock 100 s ahead of trusted time.
    w.data->SetLong(RewardStopwatch::TimestampKey, w.device + 1000);
    w.data->SetLong(RewardStopwatch::OffsetKey, 100);
    // The target is moved onto the device clock by adding the offset: (device + 1000) + 100 -
    // device = 1100.
    EXPECT_EQ(w.stopwatch->Delay(), 1100);
    w.device += 1096; // 4 s left: under 5 the estimate is not trusted
    EXPECT_EQ(w.stopwatch->Delay(), -1);
    w.device += 1'000'000; // clock moved far past the target
    // Far past the target the answer is still -1 and not 0, so putting the device clock forward
    // does not finish the wait.
    EXPECT_EQ(w.stopwatch->Delay(), -1);
    EXPECT_FALSE(w.stopwatch->IsDone());
}

TEST(RewardStopwatch, StoredValuesOfAnyMagnitudeDoNotOverflow) {
    StopwatchWorld w;
    w.Offline();
    w.data->SetLong(RewardStopwatch::TimestampKey, std::numeric_limits<std::int64_t>::max());
    w.data->SetLong(RewardStopwatch::OffsetKey, std::numeric_limits<std::int64_t>::max());
    // Target plus offset would be twice the largest value. The sum stops at the maximum, and the
    // device time is subtracted from that.
    EXPECT_EQ(w.stopwatch->Delay(), std::numeric_limits<std::int64_t>::max() - w.device) << "the sum saturates";
    w.data->SetLong(RewardStopwatch::TimestampKey, std::numeric_limits<std::int64_t>::min());
    // The offset is still the maximum, so the sum is -1, far before the device time; the result is
    // below 5 and becomes -1.
    EXPECT_EQ(w.stopwatch->Delay(), -1);
    // Trusted time near the minimum and a target at the maximum: the true difference does not fit
    // in 64 bits, so the delay stops at the maximum.
    w.Trusted(std::numeric_limits<std::int64_t>::min() + 5);
    w.data->SetLong(RewardStopwatch::TimestampKey, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(w.stopwatch->Delay(), std::numeric_limits<std::int64_t>::max());
}

TEST(RewardStopwatch, FailedFetchesAskAgainAfterTheDelayAndGoodOnesStoreTheOffset) {
    StopwatchWorld w;
    w.stopwatch->Initialize();
    // Initialize asks for the time once, right away and without a delay.
    EXPECT_EQ(w.time->refreshes, 1);
    w.signals.Fire(Timestamps::Signals::OnTimeFetched{false, -1});
    // A failed fetch leads to one delayed refresh, with the 5 seconds of the default settings.
    EXPECT_EQ(w.time->delayed, std::vector<float>{5.0f});
    w.Trusted(1'699'999'000);
    w.signals.Fire(Timestamps::Signals::OnTimeFetched{true, w.time->now});
    // Device clock minus trusted time: 1,700,000,000 - 1,699,999,000 = 1000. The handler stores it
    // without Delay being called.
    EXPECT_EQ(w.data->GetLong(RewardStopwatch::OffsetKey), 1000);
    w.stopwatch->Dispose();
    // A failure would add a second delayed refresh if the stopwatch still listened after Dispose.
    w.signals.Fire(Timestamps::Signals::OnTimeFetched{false, -1});
    EXPECT_EQ(w.time->delayed.size(), 1u) << "no longer listening";
}

// Plays both parts the controller needs: it supplies the rewards and receives the granted one,
// noting just its kind.
struct Coins : Rewards::IRewardMagic, Rewards::IRewardUtilizator {
    std::vector<Rewards::RewardType> granted;
    std::vector<std::shared_ptr<Rewards::IReward>> Trick() override {
        return {std::make_shared<Rewards::Reward>(Rewards::RewardType::Coins, 50),
                std::make_shared<Rewards::RandomReward>(Rewards::RewardType::CoinsLarge6, 5000, 3)};
    }
    void Utilize(const std::shared_ptr<Rewards::IReward>& r) override { granted.push_back(r->Kind()); }
};

TEST(RewardController, UtilizeGrantsAndRestartsWithTheRewardDelay) {
    StopwatchWorld w;
    auto coins = std::make_shared<Coins>();
    // The same object is passed twice, once for each interface.
    Rewards::RewardController controller(w.stopwatch, coins, coins);
    w.Trusted(2'000'000);
    auto rewards = controller.GetRewards();
    ASSERT_EQ(rewards.size(), 2u);
    // The number behind the enum value is pinned, so inserting or reordering kinds before it fails
    // here.
    EXPECT_EQ(static_cast<int>(rewards[1]->Kind()), 8);
    controller.Utilize(rewards[0]);
    EXPECT_EQ(coins->granted, std::vector<Rewards::RewardType>{Rewards::RewardType::Coins});
    // Granting starts a new wait from trusted time, 2,000,000 + 86,400 = 2,086,400. This is the
    // longer delay after a reward, not the 14,400 of first use.
    EXPECT_EQ(w.data->GetLong(RewardStopwatch::TimestampKey), 2'000'000 + 86400);
    EXPECT_EQ(controller.Delay(), 86400);
    EXPECT_FALSE(controller.IsDone());
}

TEST(LongTimeParser, SignedDecimalSecondsOnly) {
    // Surrounding white space and one leading sign are accepted, and so is the largest 64-bit
    // value.
    const std::pair<std::string, std::int64_t> good[] = {
        {"1700000000", 1700000000}, {"1700000000\n", 1700000000}, {"  -5 ", -5}, {"+7", 7},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()}};
    for (const auto& [text, value] : good) {
        // A new parser for each text, so no result carries over from the one before.
        Timestamps::LongTimeParser p;
        EXPECT_TRUE(p.Parse(text)) << text;
        EXPECT_EQ(p.Timestamp(), value);
    }
    // Refused are empty or blank text, trailing characters, fractions, hex, doubled signs and two
    // numbers. 9223372036854775808 is one more than the 64-bit maximum, so it must fail and not
    // wrap round.
    for (const char* text : {"", " ", "12a", "1.5", "0x10", "9223372036854775808", "--1", "1 2", "\xff\xfe", "<html>"}) {
        Timestamps::LongTimeParser p;
        EXPECT_FALSE(p.Parse(text)) << text;
        EXPECT_EQ(p.Timestamp(), -1);
    }
}

// The real time source against a loopback endpoint, ticked like a frame on a simulated real-time clock.
struct TimeWorld {
    NetWorld net;
    Platform::Clock clock;
    Platform::SignalBus signals;
    // Each result the source announces, in order, failures included.
    std::vector<Timestamps::Signals::OnTimeFetched> fetched;
    // Declared after the network, clock and signals it is built on, so it is destroyed before
    // them.
    std::unique_ptr<RobustTimestamp> time;
    Platform::ScopedConnection c;
    explicit TimeWorld(const std::string& address, Platform::Http::Settings settings = NetWorld::DefaultSettings())
        : net(settings) {
        signals.DeclareSignal<Timestamps::Signals::OnTimeFetched>();
        c = signals.Subscribe<Timestamps::Signals::OnTimeFetched>(
            [this](const Timestamps::Signals::OnTimeFetched& s) { fetched.push_back(s); });
        time = std::make_unique<RobustTimestamp>(address, net.http, net.network, clock, signals,
                                                 std::make_shared<Timestamps::LongTimeParser>());
    }
    // One simulated frame of 1/60 s. The clock moves first, then the poll handles network results,
    // and Tick comes last so that it sees both.
    void Frame() {
        clock.Advance(1.0f / 60);
        net.http->Poll();
        time->Tick();
    }
    // Steps frames until n results have arrived in total since the world was made, not n further
    // ones. False means they did not come within the limit of NetWorld::Until.
    bool UntilFetched(size_t n) {
        return NetWorld::Until([this] { Frame(); }, [&] { return fetched.size() >= n; });
    }
};

TEST(RobustTimestamp, AnswersOfTheEndpoint) {
    TestHelpers::LogCapture log;
    // One good answer and eight bad ones. Some bad ones hold text that would parse: /missing has a
    // proper number under status 404, and /truncated announces 50 bytes but sends "17000". /huge
    // and /negative are whole numbers, yet they are refused as times.
    std::map<std::string, std::string> answers = {
        {"/good", LoopbackHttpServer::Response(200, "OK", "1700000000\n")},
        {"/missing", LoopbackHttpServer::Response(404, "Not Found", "1700000000")},
        {"/broken", LoopbackHttpServer::Response(500, "Oops", "")},
        {"/garbage", LoopbackHttpServer::Response(200, "OK", "<html>time</html>")},
        {"/empty", LoopbackHttpServer::Response(200, "OK", "")},
        {"/huge", LoopbackHttpServer::Response(200, "OK", "9223372036854775807")},
        {"/negative", LoopbackHttpServer::Response(200, "OK", "-86400")},
        {"/truncated", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\nConnection: close\r\n\r\n17000"},
        {"/binary", LoopbackHttpServer::Response(200, "OK", std::string("\x00\xff\xfe\x80", 4))},
    };
    // The handler refers to answers, which is declared earlier and so outlives the server.
    LoopbackHttpServer server([&](const std::string& head) {
        auto it = answers.find(LoopbackHttpServer::PathOf(head));
        return it == answers.end() ? LoopbackHttpServer::Response(404, "Not Found", "") : it->second;
    });
    for (const auto& [path, response] : answers) {
        SCOPED_TRACE(path);
        TimeWorld w(server.Url(path));
        w.time->Refresh();
        ASSERT_TRUE(w.UntilFetched(1));
        const bool good = path == "/good";
        EXPECT_EQ(w.fetched[0].isValid, good);
        EXPECT_EQ(w.time->IsValid(), good);
        if (good) {
            EXPECT_EQ(w.fetched[0].timestamp, 1700000000);
            // 150 frames of 1/60 s are 2.5 s. The timestamp counts whole seconds, so 1700000000
            // becomes 1700000002.
            for (int i = 0; i < 150; ++i) w.Frame(); // 2.5 s of real time
            EXPECT_EQ(w.time->Timestamp(), 1700000002) << "advances with real time since start-up";
        } else {
            // After a failure the value runs on from -1 with the clock, so a little over the start
            // is allowed for, but nothing that looks like a real time.
            EXPECT_LE(w.time->Timestamp(), 0) << "counts from -1";
        }
    }
    // Nine answers less the good one: each of the other eight has to leave a logged problem.
    EXPECT_GE(log.Problems().size(), 8u) << "each failure says why";
}

TEST(RobustTimestamp, SlowRefusedAndOfflineFetchesFailWithoutBlocking) {
    LoopbackHttpServer silent([](const std::string&) { return std::string(); });
    {
        TimeWorld w(silent.Url("/utc"), NetWorld::ShortSettings());
        w.time->Refresh();
        // Measured on the real steady clock, because the simulated one moves with the frames and
        // says nothing about how long the request hung.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(w.UntilFetched(1));
        EXPECT_FALSE(w.fetched[0].isValid);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "the total timeout ends it";
    }
    {
        TestHelpers::RefusingLoopbackPort refusing;
        TimeWorld w("http://127.0.0.1:" + std::to_string(refusing.Port()) + "/");
        w.time->Refresh();
        ASSERT_TRUE(w.UntilFetched(1));
        EXPECT_FALSE(w.fetched[0].isValid);
    }
    {
        LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response(200, "OK", "5"); });
        TimeWorld w(server.Url("/"));
        // Set before Refresh. The server is up and would answer, so zero requests shows that the
        // fetch failed without trying the network.
        w.net.network->SetOffline(true);
        w.time->Refresh();
        w.Frame();
        ASSERT_EQ(w.fetched.size(), 1u) << "offline answers on the first step";
        EXPECT_FALSE(w.fetched[0].isValid);
        EXPECT_EQ(server.Requests(), 0);
    }
    {
        TimeWorld w("");
        w.time->Refresh();
        // A single frame has to be enough, as there is no answer to wait for.
        w.Frame();
        ASSERT_EQ(w.fetched.size(), 1u) << "no endpoint set: a failed fetch, no request";
        EXPECT_FALSE(w.fetched[0].isValid);
    }
}

TEST(RobustTimestamp, TheStopwatchRetriesAfterItsDelayUntilTheServerAnswers) {
    std::atomic<int> calls{0};
    LoopbackHttpServer server([&](const std::string&) {
        // Calls 1 and 2 get an error and call 3 the time, so exactly two retries are needed.
        return ++calls < 3 ? LoopbackHttpServer::Response(500, "Oops", "") : LoopbackHttpServer::Response(200, "OK", "1800000000");
    });
    TimeWorld w(server.Url("/utc/now"));
    auto data = std::make_shared<Cloud::DataService::MockDataService>(std::make_shared<Platform::MemoryPrefs>());
    // The stopwatch wants a shared pointer, but w.time remains the owner; the empty deleter
    // prevents a second delete.
    std::shared_ptr<RobustTimestamp> shared(w.time.get(), [](RobustTimestamp*) {});
    RewardStopwatch::Settings settings;
    // Shorter than the default of 5 seconds, which keeps the number of simulated frames down.
    settings.DelayToRefreshTimestampIfFail = 2;
    // The device clock is fixed 100 s ahead of the server's 1,800,000,000, which gives the offset
    // of 100 checked below.
    RewardStopwatch stopwatch(data, shared, w.signals, settings, [] { return std::int64_t(1'800'000'100); });
    stopwatch.Initialize();
    ASSERT_TRUE(w.UntilFetched(3));
    EXPECT_FALSE(w.fetched[0].isValid);
    EXPECT_FALSE(w.fetched[1].isValid);
    EXPECT_TRUE(w.fetched[2].isValid);
    EXPECT_GE(w.clock.RealTime(), 4.0) << "two waits of 2 s (real time) between the attempts";
    EXPECT_EQ(data->GetLong(RewardStopwatch::OffsetKey), 100);
    EXPECT_EQ(stopwatch.Delay(), 14400);
    EXPECT_EQ(calls.load(), 3);
}

TEST(RobustTimestamp, RefreshWaitsAtLeastHalfASecond) {
    TimeWorld w("");
    w.time->Refresh(0.0f);
    // 29 frames are about 0.483 s, just under the half second that applies although a delay of 0
    // was asked for.
    for (int i = 0; i < 29; ++i) w.Frame();
    EXPECT_TRUE(w.fetched.empty());
    // 32 frames in all are about 0.533 s. The spare frames beyond 0.5 s absorb rounding in the
    // summed frame times.
    for (int i = 0; i < 3; ++i) w.Frame();
    EXPECT_EQ(w.fetched.size(), 1u);
}

TEST(Countdown, RemainsFinishAndReset) {
    Platform::Clock clock;
    Kestrel::Utils::Countdown c(clock, 2.0f);
    EXPECT_FLOAT_EQ(c.Remains(), 2.0f);
    clock.Advance(0.5f);
    EXPECT_FLOAT_EQ(c.Remains(), 1.5f);
    // 2.5 s have passed in total, more than the 2 s of the countdown.
    clock.Advance(2.0f);
    EXPECT_TRUE(c.Finished());
    // Reset counts from the clock's current time, so the countdown is running again although the
    // clock was not set back.
    c.Reset();
    EXPECT_FALSE(c.Finished());
    // Ends the countdown at once, without any time passing.
    c.Finish();
    EXPECT_TRUE(c.Finished());
}

TEST(TimeUtil, TimeByInternetAgainstTheConfiguredHost) {
    NetWorld net;
    LoopbackHttpServer server([](const std::string& head) {
        const auto path = LoopbackHttpServer::PathOf(head);
        // %25 is the URL encoding of a percent sign, so the format sent is "%s". Any other path or
        // query gets a 404, so the first result below also proves the exact request.
        return path == "/utc/now?format=%25s" ? LoopbackHttpServer::Response(200, "OK", "1700000000\n")
                                              : LoopbackHttpServer::Response(404, "Not Found", "");
    });
    Platform::Clock clock;
    Platform::Scene scene(clock);
    Platform::Scheduler scheduler(clock);
    auto owner = scene.CreateObject("Clock");
    auto ask = [&](const Common::TimeUtil::Settings& s) {
        // The settings are shared by the whole process, so they are set anew before each question.
        Common::TimeUtil::Configure(s);
        std::optional<int> got;
        ::Utils::TimeUtil::getTimeByInternet(scheduler, owner->Self(), *net.http, [&](int t) { got = t; });
        // Requests need the poll and the waiting coroutine needs the scheduler, so both are driven
        // on each step.
        NetWorld::Until([&] {
            net.http->Poll();
            scheduler.Update();
        }, [&] { return got.has_value(); });
        // -999 means that the callback never ran, which keeps it apart from -1, the answer for a
        // failure.
        return got.value_or(-999);
    };
    const std::string host = "127.0.0.1:" + std::to_string(server.Port());
    EXPECT_EQ(ask({host, "http"}), 1700000000);
    EXPECT_EQ(ask({"", "https"}), -1) << "no built-in host";
    // Pasted into a URL unchecked, this text would turn the rest into a query on another path. It
    // is refused as a host name.
    EXPECT_EQ(ask({"127.0.0.1/evil?x=", "http"}), -1) << "a host is a host, not a path";
    TestHelpers::RefusingLoopbackPort refusing;
    EXPECT_EQ(ask({"127.0.0.1:" + std::to_string(refusing.Port()), "http"}), -1);
    // Puts the default settings back, so that later tests in this process do not inherit the
    // refusing port.
    Common::TimeUtil::Configure({});
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The two clock readings can fall on either side of a second's end, hence the tolerance of one
    // second.
    EXPECT_NEAR(static_cast<double>(::Utils::TimeUtil::getUTCSeconds()), static_cast<double>(now), 1.0);
}

} // namespace
