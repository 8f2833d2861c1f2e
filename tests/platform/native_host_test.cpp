// The desktop phone-side host: its journal, its views and its switches; the contract every phone
// side keeps is in native_contract.h, run here over the host.
#include <gtest/gtest.h>
#include <cmath>
#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>
#include "platform/core/JsonText.h"
#include "platform/native/MessageQueue.h"
#include "platform/native/Native.h"
#include "platform/native/desktop/SdkHost.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "tests/platform/helpers/LogCapture.h"
#include "tests/platform/helpers/TempDir.h"
#include "tests/platform/native_contract.h"

using namespace Platform;
using namespace Platform::Native;
using namespace Platform::Native::Desktop;
using nlohmann::json;

namespace {

// Parses each non-blank line as one JSON value. The default json type sorts its keys, so lines
// read this way compare by content and not by key order; RawLines is for checks on the exact text.
// A file that cannot be opened gives an empty list.
std::vector<json> ReadLines(const std::filesystem::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(Platform::ParseJson(line));
    return out;
}

// Keeps lines as written, blank ones included, so key order and escaping can be checked.
std::vector<std::string> RawLines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// Records the messages that reach its object.
struct Inbox : Component {
    // Pairs of method and argument in order of arrival. Tests check its size as well as its
    // entries, so an unexpected extra message also fails them.
    std::vector<std::pair<std::string, std::string>> got;
    void OnMessage(const std::string& method, const std::string& arg) override { got.emplace_back(method, arg); }
};

class HostTest : public ::testing::Test {
protected:
    // Each test begins with a host on default settings; a test that needs others calls Start
    // again.
    void SetUp() override { Start({}); }

    // Replaces the host but keeps the clock, scene, queue, inbox and both directories. Messages
    // already received and journal lines already written therefore survive a restart.
    void Start(HostSettings settings) {
        // Let go of the old host first. The assignment alone would create the new host while the
        // old one still held the same directories.
        host.reset();
        host = SdkHost::Create(settings, data.Path(), assets.Path(), clock, queue);
    }

    // One frame: messages of the last frame first, then time moves and the host catches up.
    void Frame() {
        // Delivery comes before Update, so a message the host posts in this frame reaches the
        // inbox only in the next one. That is why tests add one more Frame() after an advert ends.
        queue->Deliver(scene);
        clock.Advance(Clock::kFixedStep);
        host->Update();
    }
    void RunFor(double seconds) {
        // Rounds instead of truncating, because the division can land just below a whole number
        // and would then lose a frame.
        int frames = static_cast<int>(std::lround(seconds / Clock::kFixedStep));
        for (int i = 0; i < frames; ++i) Frame();
    }

    // Asking the activity for its proxy is itself a journaled call, so it adds a line before
    // whatever the test does next. std::get throws if the result is not an object.
    NativeObject Proxy() { return std::get<NativeObject>(host->CurrentActivity()->Get("proxy", ResultKind::Object)); }
    NativeObject Init(const std::string& method) {
        return std::get<NativeObject>(Proxy()->Call(method, {}, ResultKind::Object));
    }
    // Puts the text where the host looks for native adverts. The stream is a temporary, so the
    // file is flushed and closed before the function returns.
    void WriteAds(const std::string& text) {
        std::filesystem::create_directories(assets.Path() / "sdk");
        std::ofstream(assets.Path() / "sdk" / "native_ads.json") << text;
    }

    // Members are built in this order and destroyed in reverse. The scene needs the clock and the
    // inbox needs the scene, and the host is released before the queue, the clock and the
    // directories it was given.
    TestHelpers::LogCapture log;
    TestHelpers::TempDir data{"vaultry-native-data"}, assets{"vaultry-native-assets"};
    Clock clock;
    Scene scene{clock};
    std::shared_ptr<MessageQueue> queue = std::make_shared<MessageQueue>();
    std::shared_ptr<SdkHost> host;
    std::shared_ptr<Inbox> inbox = scene.CreateObject("ADSDK")->AddComponent<Inbox>();
};

// Walks one video advert through loading, showing and closing on the default times of 1 second to
// load and 3 seconds to play, then compares the whole journal.
TEST_F(HostTest, VideoLoadsShowsAndAnswersInJournalOrder) {
    NativeObject video = Init("initVideo");
    RunFor(0.5);
    EXPECT_TRUE(inbox->got.empty()) << "READY comes only after the ad delay";
    // Brings the total to 1.1 seconds, just past the 1 second delay, with spare frames for the
    // delivery.
    RunFor(0.6);
    ASSERT_EQ(inbox->got.size(), 1u);
    EXPECT_EQ(inbox->got[0], (std::pair<std::string, std::string>{"VIDEO", "READY"}));

    video->Call("showAd", {}, ResultKind::Void);
    EXPECT_EQ(clock.TimeScale(), 0.0f) << "game time is held while the ad covers the game";
    // The advert must still be up at 2.9 of its 3 seconds. Its countdown goes on although the time
    // scale is 0, so the host cannot be measuring scaled game time.
    RunFor(2.9);
    EXPECT_EQ(host->View().fullscreen, FullscreenKind::Video);
    EXPECT_EQ(inbox->got.size(), 1u);
    RunFor(0.2);
    EXPECT_EQ(host->View().fullscreen, FullscreenKind::None);
    EXPECT_EQ(clock.TimeScale(), 1.0f);
    // Delivers anything the host posted in its last Update, which would otherwise still be in the
    // queue.
    Frame();
    ASSERT_EQ(inbox->got.size(), 3u);
    EXPECT_EQ(inbox->got[1].second, "REWARD");
    EXPECT_EQ(inbox->got[2].second, "SHOWED");

    auto lines = ReadLines(host->JournalPath());
    // The journal mixes both directions. Calls into the phone side carry "target" and "args",
    // while messages back to the game carry "to" and "arg". REWARD must come before SHOWED.
    std::vector<json> expected = {
        {{"target", "activity"}, {"method", "proxy"}, {"args", json::array()}},
        {{"target", "proxy"}, {"method", "initVideo"}, {"args", json::array()}},
        {{"to", "ADSDK"}, {"method", "VIDEO"}, {"arg", "READY"}},
        {{"target", "video"}, {"method", "showAd"}, {"args", json::array()}},
        {{"to", "ADSDK"}, {"method", "VIDEO"}, {"arg", "REWARD"}},
        {{"to", "ADSDK"}, {"method", "VIDEO"}, {"arg", "SHOWED"}},
    };
    EXPECT_EQ(lines, expected);
    // Keys appear in the documented order.
    EXPECT_EQ(RawLines(host->JournalPath())[2], R"({"to":"ADSDK","method":"VIDEO","arg":"READY"})");
}

// An interstitial takes the same path as a video but closes with SHOWED alone, so a game that pays
// out on REWARD gives nothing for it.
TEST_F(HostTest, InterstitialSendsNoReward) {
    NativeObject ad = Init("initInterstitial");
    RunFor(1.1);
    ad->Call("showAd", {}, ResultKind::Void);
    auto view = host->View();
    EXPECT_EQ(view.fullscreen, FullscreenKind::Interstitial);
    EXPECT_EQ(view.countdown, 3);
    // Half of the 3 seconds is left, and the countdown reads 2: the remaining 1.5 is not cut down
    // to 1.
    RunFor(1.5);
    EXPECT_EQ(host->View().countdown, 2);
    // 1.5 and 2 seconds make 3.5, which is past the end of the advert; the extra frame then
    // delivers SHOWED.
    RunFor(2);
    Frame();
    std::vector<std::pair<std::string, std::string>> expected = {{"INTERSTITIAL", "READY"}, {"INTERSTITIAL", "SHOWED"}};
    EXPECT_EQ(inbox->got, expected);
}

// NoFill and Offline give the game the same FAIL answer. They differ in what the host reports
// about the network: only Offline makes it unreachable.
TEST_F(HostTest, FillModesDecideTheAnswer) {
    struct Case {
        AdsMode mode;
        const char* answer;
        bool reachable;
    };
    for (Case c : {Case{AdsMode::Fill, "READY", true}, Case{AdsMode::NoFill, "FAIL", true},
                   Case{AdsMode::Offline, "FAIL", false}}) {
        SCOPED_TRACE(ToString(c.mode));
        HostSettings s;
        s.ads = c.mode;
        Start(s);
        // The inbox outlives the restart, so the answers of the previous case must be dropped
        // before counting.
        inbox->got.clear();
        NativeObject video = Init("initVideo");
        RunFor(1.1);
        ASSERT_EQ(inbox->got.size(), 1u);
        EXPECT_EQ(inbox->got[0].second, c.answer);
        EXPECT_EQ(host->NetworkReachable(), c.reachable);
        // Preloading again answers again, after the delay.
        video->Call("preloadAd", {}, ResultKind::Void);
        RunFor(1.1);
        // The inbox was not cleared after the first answer, so 2 means that the preload brought
        // exactly one more.
        EXPECT_EQ(inbox->got.size(), 2u);
    }
}

// No frame runs between initVideo and showAd, so the advert cannot have loaded yet. The call must
// not throw, cover the game or stop time; it only logs a problem.
TEST_F(HostTest, ShowWithoutLoadedAdShowsNothing) {
    NativeObject video = Init("initVideo");
    video->Call("showAd", {}, ResultKind::Void);
    EXPECT_EQ(host->View().fullscreen, FullscreenKind::None);
    EXPECT_EQ(clock.TimeScale(), 1.0f);
    ASSERT_FALSE(log.Problems().empty());
    EXPECT_NE(log.Problems().back().Text.find("no advert is loaded"), std::string::npos);
}

TEST_F(HostTest, AdTimingFollowsSwitches) {
    // Covers both ways to write a switch, with the value as the next argument and after an equals
    // sign.
    HostSettings s = HostSettings::FromArgs({"--ad-delay", "0.25", "--ad-length=1"});
    Start(s);
    NativeObject video = Init("initVideo");
    // With the default delay of 1 second nothing would have arrived after 0.3 seconds, so a single
    // message proves that the 0.25 was used.
    RunFor(0.3);
    ASSERT_EQ(inbox->got.size(), 1u);
    video->Call("showAd", {}, ResultKind::Void);
    RunFor(1.05);
    Frame();
    // READY, REWARD and SHOWED: the 1 second advert has closed after 1.05 seconds, where the
    // default length would have kept it open.
    EXPECT_EQ(inbox->got.size(), 3u);
}

TEST_F(HostTest, BannerStripFollowsShowHideAndDestroy) {
    NativeObject banner = Init("initBanner");
    EXPECT_FALSE(host->View().bannerShown);
    // The first argument is the position, which the view reports back as bannerPosition. Creating
    // the banner does not show it, and it appears at once on this call without waiting for a
    // frame.
    banner->Call("show", {std::int32_t(1), std::int32_t(0)}, ResultKind::Void);
    auto v = host->View();
    EXPECT_TRUE(v.bannerShown);
    EXPECT_EQ(v.bannerPosition, 1);
    EXPECT_EQ(v.bannerHeight, 150);
    EXPECT_EQ(std::get<std::int32_t>(banner->Call("getBannerHeightPX", {}, ResultKind::Int)), 150);
    banner->Call("hide", {}, ResultKind::Void);
    EXPECT_FALSE(host->View().bannerShown);
    banner->Call("destroy", {}, ResultKind::Void);
    banner->Call("show", {std::int32_t(1), std::int32_t(0)}, ResultKind::Void);
    EXPECT_FALSE(host->View().bannerShown) << "a destroyed banner stays gone";

    HostSettings s;
    s.ads = AdsMode::NoFill;
    Start(s);
    NativeObject empty = Init("initBanner");
    // Without fill, show is accepted but nothing appears, and the height is 0 instead of 150, so a
    // layout that reserves space by the height leaves no gap.
    empty->Call("show", {std::int32_t(1), std::int32_t(0)}, ResultKind::Void);
    EXPECT_FALSE(host->View().bannerShown);
    EXPECT_EQ(std::get<std::int32_t>(empty->Call("getBannerHeightPX", {}, ResultKind::Int)), 0);
}

// Pins the exact error texts, which must name the phone-side class, the member and, for a wrong
// signature, both the expected and the given types.
TEST_F(HostTest, UnknownMembersAndWrongSignaturesAreClearErrors) {
    NativeObject proxy = Proxy();
    // Turns a call into the text of its NativeError. A call that does not throw gives "no error",
    // so the comparison fails with a readable message.
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const NativeError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { proxy->Call("initRocket", {}, ResultKind::Object); }),
              "Phone-side class 'sdk.AdProxy' has no method 'initRocket'");
    EXPECT_EQ(message([&] { proxy->Get("rocket", ResultKind::Object); }),
              "Phone-side class 'sdk.AdProxy' has no field 'rocket'");
    EXPECT_EQ(message([&] { host->FindClass("sdk.Analytics")->CallStatic("sendFoo", {}, ResultKind::Void); }),
              "Phone-side class 'sdk.Analytics' has no static method 'sendFoo'");
    EXPECT_EQ(message([&] { host->FindClass("sdk.Missing"); }), "Phone-side class 'sdk.Missing' not found");
    NativeObject banner = Init("initBanner");
    // Both the number and the type of the arguments are wrong here, and the error shows the two
    // full lists.
    EXPECT_EQ(message([&] { banner->Call("show", {std::string("bottom")}, ResultKind::Void); }),
              "Method 'show' of phone-side class 'sdk.BannerAd' takes (int, int), not (string)");
    // The requested result kind is part of the signature check, so asking for a string from an int
    // method is refused instead of converted.
    EXPECT_EQ(message([&] { banner->Call("getBannerHeightPX", {}, ResultKind::String); }),
              "Method 'getBannerHeightPX' of phone-side class 'sdk.BannerAd' returns int, not string");
    // Refused calls never reached the host, so the journal does not list them.
    for (const auto& line : ReadLines(host->JournalPath())) EXPECT_NE(line.value("method", ""), "initRocket");
}

TEST_F(HostTest, ReferencesOutlivingTheHostFailCleanly) {
    NativeObject proxy = Proxy();
    // The proxy is still held here, so using it must be noticed and reported as a NativeError
    // rather than reach into a destroyed host.
    host.reset();
    EXPECT_THROW(proxy->Call("initVideo", {}, ResultKind::Object), NativeError);
}

// Each analytics call is written twice: to the analytics file with named fields, and to the
// journal as a plain call with its argument list.
TEST_F(HostTest, AnalyticsCallsGoToBothFiles) {
    NativeClass analytics = host->FindClass("sdk.Analytics");
    analytics->CallStatic("sendEventJson", {std::string("GAME.adv"), std::string("{\"User Group\":\"1\"}")},
                          ResultKind::Void);
    analytics->CallStatic("sendEvent", {std::string("GAME.level.start")}, ResultKind::Void);
    analytics->CallStatic("sendConversion", {}, ResultKind::Void);
    // The JSON payload stays a string with escaped quotes and is not nested as an object. Fields
    // that a method does not take are left out, so sendConversion has only its name.
    std::vector<std::string> expected = {
        R"({"method":"sendEventJson","event":"GAME.adv","json":"{\"User Group\":\"1\"}"})",
        R"({"method":"sendEvent","event":"GAME.level.start"})",
        R"({"method":"sendConversion"})",
    };
    EXPECT_EQ(RawLines(host->AnalyticsPath()), expected);
    auto journal = RawLines(host->JournalPath());
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0], R"({"target":"sdk.Analytics","method":"sendEventJson","args":["GAME.adv","{\"User Group\":\"1\"}"]})");
}

TEST_F(HostTest, JournalsAppendAcrossRuns) {
    host->FindClass("sdk.Analytics")->CallStatic("sendConversion", {}, ResultKind::Void);
    // The second host opens the same data directory and must add to the files there. Two lines at
    // the end mean that the first run was kept.
    Start({});
    host->FindClass("sdk.Analytics")->CallStatic("sendConversion", {}, ResultKind::Void);
    EXPECT_EQ(RawLines(host->AnalyticsPath()).size(), 2u);
}

TEST_F(HostTest, AppwallIsAStaticOfTheProxysClass) {
    NativeObject proxy = Proxy();
    // Reaches the static through the object's class instead of FindClass. The journal then names
    // the class as the target, not "proxy".
    proxy->GetClass()->CallStatic("showAppwall", {std::string("More games")}, ResultKind::Void);
    ASSERT_EQ(host->AppwallTitles().size(), 1u);
    auto journal = ReadLines(host->JournalPath());
    // Looks at the last line because fetching the proxy has already written one.
    EXPECT_EQ(journal.back()["target"], "sdk.AdProxy");
}

// Each broken file must make refresh throw a NativeError that names the file and says what is
// wrong with it.
TEST_F(HostTest, BadNativeAdFilesAreClearErrors) {
    struct Case {
        const char* text;
        const char* expect;
    };
    // A null text stands for no file at all. Entries are counted from 0: in the last case entry 0
    // is complete and entry 1 is the number 5, so the error names "title", the first key that is
    // looked for.
    const Case cases[] = {
        {nullptr, "cannot be read"},
        {"{\"List\":[", "is not valid JSON"},
        {"[1,2]", "expected an object with a \"List\" array"},
        {"{\"List\":[{\"title\":\"A\",\"description\":\"a\"}]}", "entry 0 needs a string \"image\""},
        {"{\"List\":[{\"title\":\"A\",\"description\":\"a\",\"image\":\"i\"}, 5]}", "entry 1 needs a string \"title\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expect);
        // Removes the file of the previous case, or the case without a file would find an old one.
        std::filesystem::remove(assets.Path() / "sdk" / "native_ads.json");
        if (c.text) WriteAds(c.text);
        Start({});
        try {
            host->FindClass("kestrel.sdk.Native")->CallStatic("refresh", {}, ResultKind::Void);
            ADD_FAILURE() << "no error";
        } catch (const NativeError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("native_ads.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.expect), std::string::npos) << what;
        }
    }
    // Fixing the file mends the running host.
    WriteAds(R"({"List":[]})");
    // This is still the host from the last failed case, so refresh has to read the file again and
    // not hold on to the earlier error. An empty list is valid.
    EXPECT_NO_THROW(host->FindClass("kestrel.sdk.Native")->CallStatic("refresh", {}, ResultKind::Void));
}

TEST_F(HostTest, ShippedNativeAdFileIsValid) {
    // Reads the real asset from the source tree, unlike the other tests, which use temporary
    // directories.
    auto ads = SdkHost::LoadNativeAds(std::filesystem::path(VAULTRY_SOURCE_DIR) / "assets" / "sdk" / "native_ads.json");
    EXPECT_FALSE(ads.empty());
}

// The contract over the desktop host.
class DesktopWorld : public NativeContract::World {
public:
    // Only a reference to the clock is kept, so the clock must outlive this object.
    DesktopWorld(Clock& clock, std::shared_ptr<MessageQueue> queue) : _clock(clock), _queue(std::move(queue)) {}
    void Start(const NativeContract::PhoneSettings& p) override {
        HostSettings s;
        // Any text other than "fill" and "nofill" selects Offline, a misspelt one included.
        s.ads = p.ads == "fill" ? AdsMode::Fill : p.ads == "nofill" ? AdsMode::NoFill : AdsMode::Offline;
        s.adDelay = static_cast<float>(p.adDelay);
        s.adLength = static_cast<float>(p.adLength);
        // The order matters: release the host, then delete its files, then create the new one.
        // Journals append across runs, so leftovers would show up in the next contract test. The
        // data directory itself is gone when Create is called.
        _host.reset();
        std::filesystem::remove_all(_data.Path());
        std::filesystem::remove_all(_assets.Path() / "sdk");
        _host = SdkHost::Create(s, _data.Path(), _assets.Path(), _clock, _queue);
    }
    // Valid only after Start, and only until the next Start replaces the host.
    IBackend& Backend() override { return *_host; }
    void Update() override { _host->Update(); }
    bool BannerShown() override { return _host->View().bannerShown; }
    std::vector<std::string> AnalyticsLines() override { return RawLines(_host->AnalyticsPath()); }
    std::vector<std::string> Pushes() override {
        std::vector<std::string> out;
        // Flattens each push into one tab-separated line in the order id, method, delay, repeat,
        // hour, title, message, so the contract can compare plain strings. Changing the order or a
        // separator breaks that comparison.
        for (const auto& [id, p] : _host->Pushes())
            out.push_back(std::to_string(id) + "\t" + p.method + "\t" + std::to_string(p.delay) + "\t" +
                          std::to_string(p.repeat) + "\t" + std::to_string(p.hour) + "\t" + p.title + "\t" + p.message);
        return out;
    }
    std::vector<std::string> Crashes() override {
        std::vector<std::string> out;
        for (const auto& c : _host->Crashes()) out.push_back(c.message + "\t" + c.stackTrace);
        return out;
    }
    std::vector<std::int32_t> NativeClicks() override { return _host->NativeClicks(); }
    std::vector<std::int32_t> NativeImpressions() override { return _host->NativeImpressions(); }
    std::vector<std::string> AppwallTitles() override { return _host->AppwallTitles(); }
    void SetNativeAds(const std::vector<nlohmann::ordered_json>& ads) override {
        std::filesystem::create_directories(_assets.Path() / "sdk");
        // ordered_json keeps the keys in the order the contract gave them. The inner braces form a
        // key and value pair, so the result is an object with one "List" member.
        std::ofstream(_assets.Path() / "sdk" / "native_ads.json") << Platform::JsonText(nlohmann::ordered_json{{"List", ads}});
    }

private:
    Clock& _clock;
    std::shared_ptr<MessageQueue> _queue;
    // Declared before the host, so that the host is destroyed first and the directories after it.
    TestHelpers::TempDir _data{"vaultry-native-data"}, _assets{"vaultry-native-assets"};
    std::shared_ptr<SdkHost> _host;
};

using NativeContract::PhoneSdkContract;
// The macro builds identifiers from the suite name, so it needs the unqualified name that the
// using declaration above provides.
INSTANTIATE_TEST_SUITE_P(
    Host, PhoneSdkContract,
    ::testing::Values(NativeContract::Backend{"DesktopHost", nullptr,
                                              [](Clock& clock, std::shared_ptr<MessageQueue> queue) {
                                                  // Names the base type explicitly, because the
                                                  // lambda's return type is deduced and would
                                                  // otherwise be a pointer to DesktopWorld.
                                                  return std::unique_ptr<NativeContract::World>(
                                                      std::make_unique<DesktopWorld>(clock, std::move(queue)));
                                              }}),
    NativeContract::PrintName);

TEST(HostSettingsTest, ParsesSwitchesAndRejectsBadValues) {
    // "--headless" and "x" are not host settings and are passed over without an error, so the full
    // command line can be handed in. A delay of 0 is allowed.
    auto s = HostSettings::FromArgs({"--headless", "--ads", "offline", "--ad-delay=0", "--ad-length", "2.5", "x"});
    EXPECT_EQ(s.ads, AdsMode::Offline);
    EXPECT_EQ(s.adDelay, 0.0f);
    EXPECT_EQ(s.adLength, 2.5f);
    auto d = HostSettings::FromArgs({});
    EXPECT_EQ(d.ads, AdsMode::Fill);
    EXPECT_EQ(d.adDelay, 1.0f);
    EXPECT_EQ(d.adLength, 3.0f);
    // In order: an unknown mode, a negative time, a number with trailing text, a switch without
    // its value, and a time that is not a number.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--ads", "some"}, {"--ad-delay", "-1"},
                                         {"--ad-length", "3s"}, {"--ads"}, {"--ad-delay=nan"}})
        EXPECT_THROW(HostSettings::FromArgs(bad), std::invalid_argument) << bad[0];
    HostSettings t;
    // False means that the switch belongs to someone else, which is different from a bad value for
    // a known switch.
    EXPECT_FALSE(t.TryApply("--sim-time", "1"));
    EXPECT_TRUE(t.TryApply("--ads", "nofill"));
    EXPECT_EQ(t.ads, AdsMode::NoFill);
}

TEST(MessageQueueTest, DeliversOnTheMainThreadInOrderNextFrame) {
    TestHelpers::LogCapture log;
    Clock clock;
    Scene scene(clock);
    auto inbox = scene.CreateObject("ADSDK")->AddComponent<Inbox>();
    MessageQueue queue;
    // Posts from a second thread, as a phone SDK may do. Joining it before Deliver makes the
    // expected order certain.
    std::thread phone([&] {
        for (int i = 0; i < 100; ++i) queue.Post("ADSDK", "VIDEO", std::to_string(i));
    });
    phone.join();
    queue.Post("Nobody", "VIDEO", "READY");
    EXPECT_TRUE(inbox->got.empty());
    // The message to "Nobody" is not counted. It is dropped with one logged problem, and nothing
    // stays pending for a later try.
    EXPECT_EQ(queue.Deliver(scene), 100);
    ASSERT_EQ(inbox->got.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(inbox->got[i].second, std::to_string(i));
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems()[0].Text.find("'Nobody'"), std::string::npos);
    EXPECT_EQ(queue.Pending(), 0);
}

// A handler that answers at once still waits for the next frame's delivery.
TEST(MessageQueueTest, MessagesPostedWhileDeliveringWaitAFrame) {
    struct Echo : Component {
        Platform::Native::MessageQueue* queue = nullptr;
        int seen = 0;
        void OnMessage(const std::string& method, const std::string& arg) override {
            ++seen;
            // Posts from inside Deliver, so the queue must not hold a lock here that Post also
            // needs, and must not be walking a list that Post changes.
            queue->Post("Echo", method, arg);
        }
    };
    Clock clock;
    Scene scene(clock);
    MessageQueue queue;
    auto echo = scene.CreateObject("Echo")->AddComponent<Echo>();
    echo->queue = &queue;
    queue.Post("Echo", "PING", "");
    // Deliver handles only what was queued when it began. If it ran until the queue was empty,
    // this handler would keep it going forever.
    EXPECT_EQ(queue.Deliver(scene), 1);
    EXPECT_EQ(echo->seen, 1);
    EXPECT_EQ(queue.Pending(), 1);
}

} // namespace
