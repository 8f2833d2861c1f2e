// Local push: the waking-hours check on a pinned local clock, and every call reaching the phone
// side's push manager (recorded by the desktop stand-in in native.jsonl).
#include <gtest/gtest.h>
#include <ctime>
#include "platform/core/JsonText.h"
#include "services/push/LocalPushManager.h"
#include "services/push/LocalPushProviders.h"
#include "tests/services/AdWorld.h"

using namespace Push::Local;
using namespace ServicesTest;

namespace {

// Unix seconds of today's local wall-clock time h:m.
std::time_t LocalAt(int hour, int minute) {
    // Starts from today's broken-down local time and replaces only the time of day, so the result
    // keeps the current date and time zone.
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = 0;
    // The flag copied from now may be wrong for the asked hour on a day when the clocks change; -1
    // lets mktime work it out for that hour.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Writes down the calls in order as plain text, with the id as its number. The repeat and in-hour
// sends leave no trace, so a test that uses them can't check them here.
struct RecordingPush : ILocalPush {
    std::vector<std::string> calls;
    void SendPush(LocalPushIDs id, const std::string& t, const std::string& m, std::int64_t d) override {
        calls.push_back("SendPush " + std::to_string(int(id)) + " '" + t + "' '" + m + "' " + std::to_string(d));
    }
    void SendRepeatPush(LocalPushIDs, const std::string&, const std::string&, std::int64_t, std::int64_t) override {}
    void SendPushInHour(LocalPushIDs, const std::string&, const std::string&, std::int32_t) override {}
    void CancelPush(LocalPushIDs id) override { calls.push_back("CancelPush " + std::to_string(int(id))); }
    void CancelAllPush() override { calls.push_back("CancelAllPush"); }
};

TEST(LocalPushManager, WakingHoursAreJudgedByTheHourItLandsOn) {
    // The manager's clock stands at 08:00, so every offset below counts from there, whatever the
    // time of the run.
    const std::time_t eight = LocalAt(8, 0);
    auto provider = std::make_shared<RecordingPush>();
    LocalPushManager::Settings settings;
    settings.MinHour = 10;
    settings.MaxHour = 21;
    LocalPushManager manager(settings, std::make_shared<LocalPushController>(provider), [=] { return eight; });
    struct Case {
        std::int64_t minutes;
        bool ok;
    };
    // Both limits are hours and both are included, so 21:59 still passes with MaxHour 21. 08:00
    // plus 839 minutes is 21:59 and passes, while 840 gives 22:00 and fails. Past midnight only
    // the hour of the day counts: 1590 minutes land on 10:30 and pass. The two extreme values must
    // be refused without overflowing when minutes are turned into seconds.
    const Case cases[] = {
        {13 * 60 + 59, true},  // 21:59
        {14 * 60, false},      // 22:00
        {90, false},           // 09:30
        {120, true},           // 10:00
        {24 * 60 + 150, true}, // 10:30 the next day
        {16 * 60 + 30, false}, // 00:30 the next day
        {-60, false},          // 07:00
        {std::numeric_limits<std::int64_t>::max(), false},
        {std::numeric_limits<std::int64_t>::min(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(manager.CheckPrimeTime(c.minutes), c.ok) << c.minutes;
    // This variant takes whole hours: 8 + 26 = 34, which is 10 o'clock on the following day.
    EXPECT_TRUE(manager.CheckPrimeTimeInHour(13));   // 21:00
    EXPECT_FALSE(manager.CheckPrimeTimeInHour(14));  // 22:00
    EXPECT_TRUE(manager.CheckPrimeTimeInHour(26));   // 10:00 the next day

    // No titles or messages are set in the settings, and index 7 still sends the push, with both
    // texts empty. The delay is handed to the provider unchanged, as 200.
    manager.CreatePushByIndex(LocalPushIDs::Third, 7, 200);  // 11:20
    manager.CreatePushByIndex(LocalPushIDs::Fourth, 0, 900); // 23:00: not sent
    // Cancelling isn't subject to the waking hours; both calls go straight through to the
    // provider.
    manager.CancelPush(LocalPushIDs::Third);
    manager.CancelAllPush();
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"SendPush 203 '' '' 200", "CancelPush 203", "CancelAllPush"}));
}

TEST(LocalPush, TheAndroidProviderCallsThePushManagerAsThePhoneSideExpects) {
    TestHelpers::TempDir data{"vaultry-push"};
    AdWorld world;
    world.host = N::Desktop::SdkHost::Create({}, data.Path(), std::filesystem::path(VAULTRY_SOURCE_DIR) / "assets",
                                             world.clock, world.queue);
    // The guard is in place before the controller is made, because the default controller talks to
    // the phone side of this host.
    RuntimeGuard runtime(world.host);
    LocalPushController controller; // over the phone's provider
    controller.SendPush(LocalPushIDs::First, "Title", "Come back", 3600);
    controller.SendRepeatPush(LocalPushIDs::Second, "T", "M", 60, 86400);
    controller.SendPushInHour(LocalPushIDs::Sixth, "T", "M", 9);
    EXPECT_EQ(world.host->Pushes().size(), 3u);
    EXPECT_EQ(world.host->Pushes().at(201).delay, 3600);
    EXPECT_EQ(world.host->Pushes().at(202).repeat, 86400);
    EXPECT_EQ(world.host->Pushes().at(206).hour, 9);
    controller.CancelPush(LocalPushIDs::First);
    controller.CancelAllPush(); // 1..6: the ids the phone side has always been sent
    EXPECT_EQ(world.host->Pushes().size(), 2u) << "StopPush 1..6 does not reach 202 or 206";

    std::vector<std::string> calls;
    // Other classes write to the same journal, so only lines for the push manager are taken.
    // Arguments are kept as JSON text, which is why strings appear in quotes and numbers don't.
    for (const auto& j : ReadJsonLines(world.host->JournalPath()))
        if (j.contains("target") && j["target"] == LocalPushAndroidProvider::ClassName) {
            std::string line = j["method"].get<std::string>();
            for (const auto& a : j["args"]) line += " " + Platform::JsonText(a);
            calls.push_back(line);
        }
    // The phone side takes the times before the texts, while SendPush takes them after. Comparing
    // whole lines fixes that argument order as well as the order of the calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"StartPush 201 3600 \"Title\" \"Come back\"",
                                               "StartRepeatPush 202 60 86400 \"T\" \"M\"", "StartPushInTime 206 9 \"T\" \"M\"",
                                               "StopPush 201", "StopPush 1", "StopPush 2", "StopPush 3", "StopPush 4",
                                               "StopPush 5", "StopPush 6"}));
    // Nothing is asserted about this provider beyond both calls returning without an exception.
    LocalPushIOSPovider ios;
    ios.Initialize();
    ios.SendPush(LocalPushIDs::First, "a", "b", 1); // does nothing, anywhere
}

} // namespace
