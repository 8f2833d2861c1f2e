// Banner, interstitials and rewarded videos end to end: facade -> bridge -> desktop host -> messages.
#include <gtest/gtest.h>
#include <optional>
#include "platform/di/Container.h"
#include "services/advertising/AdvertiseManager.h"
#include "tests/services/AdWorld.h"

using namespace ServicesTest;
using namespace Advertising;
using Advertising::Enums::AdState;
using Advertising::Enums::BannerPosition;
using Advertising::Enums::Result;
using Platform::Native::Desktop::FullscreenKind;
using Platform::Native::Desktop::HostSettings;
using Platform::Native::Desktop::SdkHost;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(VAULTRY_SOURCE_DIR) / "assets";

class AdFlowTest : public ::testing::Test {
protected:
    // The order matters: the host must exist before it can be installed as backend, and the
    // advertising code is resolved only after that, so its first native calls reach this host.
    void Boot(HostSettings settings = {}) {
        world.host = SdkHost::Create(settings, data.Path(), kAssets, world.clock, world.queue);
        runtime = std::make_unique<RuntimeGuard>(world.host);
        auto host = world.host;
        // The lambda holds its own shared pointer, so the host stays alive as long as the
        // advertising code may ask about the network.
        AdvertiseInstaller::Install(container, {&world.scene, &world.scheduler, [host] { return host->NetworkReachable(); }});
        container.Build();
    }
    std::shared_ptr<AdvertiseManager> Manager() { return container.Resolve<AdvertiseManager>(); }
    // Turns the host's journal file into short lines. An entry with "to" is a message to the game,
    // as in "<- VIDEO READY"; any other is a call, as in "video.showAd", with its arguments
    // dropped.
    std::vector<std::string> Journal() const {
        std::vector<std::string> out;
        for (const auto& j : ReadJsonLines(world.host->JournalPath()))
            out.push_back(j.contains("to") ? "<- " + j["method"].get<std::string>() + " " + j["arg"].get<std::string>()
                                           : j["target"].get<std::string>() + "." + j["method"].get<std::string>());
        return out;
    }

    // Members are destroyed from the bottom up: the container with the manager, then the guard,
    // then the world, and the directory the host was given last.
    TestHelpers::TempDir data{"vaultry-adflow"};
    AdWorld world;
    std::unique_ptr<RuntimeGuard> runtime;
    Platform::Container container;
};

TEST_F(AdFlowTest, ManagerIsCreatedWhenFirstNeededWithBothPreloadFlags) {
    Boot();
    EXPECT_TRUE(Journal().empty()) << "nothing is created before the manager is needed";
    auto manager = Manager();
    EXPECT_EQ(Manager(), manager);
    EXPECT_EQ(manager->Controller->Banner(), manager->Controller->Banner());
    EXPECT_EQ(manager->Controller->Video(), manager->Controller->Video());
    // The video and interstitial come first although the test asks for the banner before them:
    // both preload flags create them with the manager, while the banner waits for its first use.
    // Asking twice adds no second init call.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"activity.proxy", "proxy.initVideo", "proxy.initInterstitial",
                                                   "proxy.initBanner"}));
    // Messages are addressed to the object with this name, so the listener on it has to be the
    // shared instance.
    EXPECT_EQ(world.scene.Find("ADSDK")->GetComponent<AdSDK::AdSDKListener>().Get(),
              AdSDK::AdSDKListener::Instance().Get());
}

TEST_F(AdFlowTest, RewardedVideoPaysAfterTheAdAndPreloadsTheNext) {
    Boot();
    auto video = Manager()->Controller->Video();
    EXPECT_FALSE(video->IsReady());
    // Gives the host time to send READY for the first load.
    world.RunFor(1.1);
    ASSERT_TRUE(video->IsReady());

    std::vector<Result> answers;
    video->Show([&](Result r) { answers.push_back(r); });
    EXPECT_EQ(world.host->View().fullscreen, FullscreenKind::Video);
    double gameTimeAtShow = world.clock.Time();
    world.RunFor(3.0);
    // The tolerance is about one step: frames keep running for 3 s while game time stands still.
    EXPECT_NEAR(world.clock.Time(), gameTimeAtShow, 0.02) << "the game is suspended behind the advert";
    world.RunFor(0.2);
    EXPECT_EQ(answers, std::vector<Result>{Result::Success}) << "REWARD answers after 0.01 s";
    // Covers the 2 s after SHOWED, the 5 s fail timer, and the automatic preload 5 s after the
    // show together with its loading.
    world.RunFor(10);
    EXPECT_EQ(answers.size(), 1u) << "the later SHOWED and the fail timer find nothing to answer";
    EXPECT_TRUE(video->IsReady()) << "preloaded 5 s after the show";

    auto journal = Journal();
    // Compared as a whole, so a second showAd or preloadAd would fail it too. There is no
    // initBanner, as nobody asked for the banner.
    std::vector<std::string> expected = {"activity.proxy",  "proxy.initVideo",   "proxy.initInterstitial",
                                         "<- VIDEO READY",  "<- INTERSTITIAL READY", "video.showAd",
                                         "<- VIDEO REWARD", "<- VIDEO SHOWED",   "video.preloadAd",
                                         "<- VIDEO READY"};
    EXPECT_EQ(journal, expected);
}

TEST_F(AdFlowTest, InterstitialShowsWhenReadyAndTheGameGoesOnAfterwards) {
    Boot();
    auto interstitial = Manager()->Controller->Interstitial();
    std::optional<Result> early;
    // Nothing has loaded yet, and the answer is checked without running a frame.
    interstitial->Show([&](Result r) { early = r; });
    EXPECT_EQ(early, Result::NoAdvertise);
    world.RunFor(1.1);
    ASSERT_TRUE(interstitial->IsReady());
    std::optional<Result> answer;
    interstitial->Show([&](Result r) { answer = r; });
    EXPECT_EQ(world.host->View().fullscreen, FullscreenKind::Interstitial);
    world.RunFor(3.1);
    EXPECT_EQ(world.host->View().fullscreen, FullscreenKind::None);
    EXPECT_EQ(world.clock.TimeScale(), 1.0f);
    // The advert has closed and the game runs again, but the delay after SHOWED is not over, so no
    // answer may have come yet.
    EXPECT_FALSE(answer);
    world.RunFor(2.0);
    EXPECT_EQ(answer, Result::Success) << "SHOWED answers 2 s after it arrived";
}

TEST_F(AdFlowTest, BannerStandsUnderTheRoomWhileShown) {
    Boot();
    auto banner = Manager()->Controller->Banner();
    banner->Show(BannerPosition::HorizontalBottomCenter, 0);
    EXPECT_TRUE(world.host->View().bannerShown);
    // HorizontalBottomCenter arrives at the host as the number 1, which is also the first argument
    // in the journal entry checked below.
    EXPECT_EQ(world.host->View().bannerPosition, 1);
    EXPECT_EQ(banner->GetBannerHeight(), 150);
    banner->Hide();
    EXPECT_FALSE(world.host->View().bannerShown);
    auto journal = ReadJsonLines(world.host->JournalPath());
    // Counted from the end: the height query and the hide come after show, so show is third from
    // last.
    EXPECT_EQ(journal[journal.size() - 3], (nlohmann::json{{"target", "banner"}, {"method", "show"}, {"args", {1, 0}}}));
}

TEST_F(AdFlowTest, WithoutFillShowsAnswerNoAdvertiseAndRetry) {
    HostSettings s;
    s.ads = Platform::Native::Desktop::AdsMode::NoFill;
    Boot(s);
    auto video = Manager()->Controller->Video();
    world.RunFor(1.1);
    EXPECT_EQ(video->GetState(), AdState::NotReady);
    std::optional<Result> answer;
    video->Show([&](Result r) { answer = r; });
    EXPECT_EQ(answer, Result::NoAdvertise);
    // The FAIL came within the first 1.1 s, so its retry is due by 21.1 s, just inside this run. A
    // second retry would need another 20 s, hence exactly one preload.
    world.RunFor(20);
    int preloads = 0;
    for (const auto& line : Journal())
        if (line == "video.preloadAd") ++preloads;
    EXPECT_EQ(preloads, 1) << "retried 20 s after the FAIL";
}

TEST_F(AdFlowTest, ManualPreloadOfflineIsNoInternet) {
    HostSettings s;
    s.ads = Platform::Native::Desktop::AdsMode::Offline;
    world.host = SdkHost::Create(s, data.Path(), data.Path(), world.clock, world.queue);
    runtime = std::make_unique<RuntimeGuard>(world.host);
    auto host = world.host;
    // Built directly and without preload flags, because with automatic preloading a manual Preload
    // is answered GlobalError. The container stays unused here.
    AdvertiseManager manager({&world.scene, &world.scheduler, [host] { return host->NetworkReachable(); }});
    auto video = manager.Controller->Video();
    // Leaves time for the first load to end, since a preload during loading is refused as well.
    world.RunFor(1.1);
    std::optional<Result> answer;
    video->Preload([&](Result r) { answer = r; });
    EXPECT_EQ(answer, Result::NoInternet);
}

TEST_F(AdFlowTest, AppwallAndNativeListReachTheHost) {
    Boot();
    auto manager = Manager();
    // showAppwall is called on the concrete controller, so the test casts down to it; the
    // assertion stops the test before a null pointer could be used.
    auto* controller = dynamic_cast<AdSDK::AdSDKController*>(manager->Controller.get());
    ASSERT_NE(controller, nullptr);
    controller->showAppwall("More rooms");
    EXPECT_EQ(world.host->AppwallTitles(), std::vector<std::string>{"More rooms"});
    auto native = manager->Controller->Native();
    native->LoadMore();
    // Checked right after LoadMore with no frame between, so the list has to be filled within the
    // call.
    EXPECT_EQ(native->Total(), 3) << "the shipped native-ad file has three entries";
    EXPECT_NE(native->GetCurrentJSON().find("\"title\""), std::string::npos);
}

TEST_F(AdFlowTest, ASecondListenerRemovesItself) {
    Boot();
    // Creates the regular listener first, which makes the one added below the duplicate.
    Manager();
    auto extra = world.scene.CreateObject("Another");
    extra->AddComponent<AdSDK::AdSDKListener>();
    world.Frame();
    EXPECT_TRUE(extra->IsDestroyed());
    // The duplicate is gone by now; unloading then shows that the first listener's object stays,
    // and the READY that follows shows that it still receives messages.
    world.scene.UnloadScene();
    EXPECT_NE(world.scene.Find("ADSDK"), nullptr) << "the listener survives scene loads";
    world.RunFor(1.1);
    EXPECT_TRUE(Manager()->Controller->Video()->IsReady());
}

// No RuntimeGuard here, so no backend is installed: shows are answered NoAdvertise, the banner
// height is 0, and a second of frames must log no problem.
TEST(AdWithoutRuntimeTest, TheFacadeWorksWithTheLoggingSubstitute) {
    AdWorld world;
    AdvertiseManager manager({&world.scene, &world.scheduler, {}}, AdvertiseInstaller::AutoPreloadFlags);
    std::optional<Result> answer;
    manager.Controller->Video()->Show([&](Result r) { answer = r; });
    EXPECT_EQ(answer, Result::NoAdvertise);
    manager.Controller->Banner()->Show(BannerPosition::HorizontalBottomCenter, 0);
    EXPECT_EQ(manager.Controller->Banner()->GetBannerHeight(), 0);
    world.RunFor(1);
    EXPECT_TRUE(world.log.Problems().empty());
}

} // namespace
