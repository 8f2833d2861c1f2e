// The controller over an outside advertising network, with a test double for its SDK.
#include <gtest/gtest.h>
#include <optional>
#include "services/advertising/AdvertiseManager.h"
#include "services/advertising/network/NetworkAdController.h"
#include "tests/services/AdWorld.h"

using namespace ServicesTest;
using namespace Advertising;
using namespace Advertising::Network;
using Advertising::Enums::AdState;
using Advertising::Enums::BannerPosition;
using Advertising::Enums::Result;

namespace {

// Test double that writes each outgoing call to one list as plain text, so a test can check
// arguments and order in a single comparison. It answers IsLoaded from a field and stays silent
// otherwise: the tests play the network's part by calling the listeners themselves.
class FakeNetworkSdk : public INetworkSdk {
public:
    std::vector<std::string> calls;
    // Held weakly, as the interface hands it over, so the double does not keep the listener alive.
    // A test must lock it and hold the result while it fires callbacks.
    std::weak_ptr<IRewardedVideoAdListener> video;
    std::weak_ptr<IInterstitialAdListener> interstitial;
    int loaded = 0; // ad types the network has cached

    void SetAutoCache(int types, bool on) override { Add("SetAutoCache", types, on); }
    void SetTabletBanners(bool on) override { Add("SetTabletBanners", -1, on); }
    void SetBannerAnimation(bool on) override { Add("SetBannerAnimation", -1, on); }
    void SetBannerBackground(bool on) override { Add("SetBannerBackground", -1, on); }
    void Initialize(const std::string& key, int types) override { calls.push_back("Initialize " + key + " " + std::to_string(types)); }
    void SetRewardedVideoCallbacks(std::weak_ptr<IRewardedVideoAdListener> l) override {
        video = l;
        calls.push_back("SetRewardedVideoCallbacks");
    }
    void SetInterstitialCallbacks(std::weak_ptr<IInterstitialAdListener> l) override {
        interstitial = l;
        calls.push_back("SetInterstitialCallbacks");
    }
    bool Show(int type) override {
        calls.push_back("Show " + std::to_string(type));
        return true;
    }
    void Cache(int type) override { calls.push_back("Cache " + std::to_string(type)); }
    // Both sides are bit masks, so a shared bit is enough. With loaded at 0 no type counts as
    // cached.
    bool IsLoaded(int type) override { return (loaded & type) != 0; }
    void Hide(int type) override { calls.push_back("Hide " + std::to_string(type)); }
    void OnResume() override { calls.push_back("OnResume"); }

private:
    void Add(const char* what, int types, bool on) {
        // A negative type means the setting has none, and the number is left out: types 2 and true
        // give "SetAutoCache 2 on", while -1 and true give "SetTabletBanners on".
        calls.push_back(std::string(what) + (types >= 0 ? " " + std::to_string(types) : "") + (on ? " on" : " off"));
    }
};

class NetworkTest : public ::testing::Test {
protected:
    AdWorld world;
    std::shared_ptr<FakeNetworkSdk> sdk = std::make_shared<FakeNetworkSdk>();
    // Read through the lambda that the rewarded video test passes to its controller, so flipping
    // it between two calls changes what the next Preload sees.
    bool online = true;
};

TEST_F(NetworkTest, ConstructionSetsUpTheNetwork) {
    NetworkAdController controller("app-key", AutoPreload::Video, world.scene, sdk);
    // The whole list is compared, so order counts: caching and banner settings come before
    // Initialize, and the callbacks are registered after it. The 7 is 1 + 2 + 4, the three types
    // named in the SetAutoCache lines. Type 1 is the one switched off under AutoPreload::Video.
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"SetAutoCache 2 on", "SetAutoCache 1 off", "SetAutoCache 4 on",
                                                    "SetTabletBanners on", "SetBannerAnimation off",
                                                    "SetBannerBackground off", "Initialize app-key 7",
                                                    "SetRewardedVideoCallbacks", "SetInterstitialCallbacks"}));
    EXPECT_NE(controller.Video(), nullptr);
    // Asking twice must give the same object, since its state and pending callbacks live across
    // calls.
    EXPECT_EQ(controller.Video(), controller.Video());
    EXPECT_NE(world.scene.Find("NetworkAdListener"), nullptr);
    // This network has no native ads, and asking for one is an error rather than a null result.
    EXPECT_THROW(controller.Native(), std::logic_error);
    AdvertiseManager manager(std::make_shared<NetworkAdController>("k", 0, world.scene, sdk));
    EXPECT_NE(manager.Controller->Banner(), nullptr);
}

TEST_F(NetworkTest, RewardedVideoFollowsTheNetworkCallbacks) {
    NetworkAdController controller("k", 0, world.scene, sdk, [this] { return online; });
    auto video = controller.Video();
    auto cb = sdk->video.lock();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(video->GetState(), AdState::Idle);

    std::vector<Result> preload;
    // Three preloads, three outcomes. The offline one is refused with NoInternet, the second
    // starts loading and waits, and the third is refused with GlobalError because a load is
    // already running. The second is answered last, by the loaded callback, which is why Success
    // ends the list.
    online = false;
    video->Preload([&](Result r) { preload.push_back(r); });
    online = true;
    video->Preload([&](Result r) { preload.push_back(r); });
    EXPECT_EQ(video->GetState(), AdState::Loading);
    video->Preload([&](Result r) { preload.push_back(r); });
    cb->OnRewardedVideoLoaded(false);
    EXPECT_EQ(preload, (std::vector<Result>{Result::NoInternet, Result::GlobalError, Result::Success}));
    EXPECT_EQ(video->GetState(), AdState::Ready);

    std::vector<Result> shown;
    video->Show([&](Result r) { shown.push_back(r); });
    EXPECT_EQ(sdk->calls.back(), "Show 2");
    // The state drops to Idle as soon as Show is called, before the network reports anything, so
    // the same ad cannot be shown twice.
    EXPECT_EQ(video->GetState(), AdState::Idle);
    cb->OnRewardedVideoShown();
    cb->OnRewardedVideoFinished(1, "hint");
    // Finished and closed both arrive for a video watched to its end, yet the caller gets one
    // Success.
    cb->OnRewardedVideoClosed(true);
    EXPECT_EQ(shown, std::vector<Result>{Result::Success}) << "answered once";
    // The state is Idle and the double reports nothing cached, so this request is answered with
    // NoAdvertise.
    video->Show([&](Result r) { shown.push_back(r); });
    EXPECT_EQ(shown.back(), Result::NoAdvertise);

    sdk->loaded = NetworkAdType::RewardedVideo;
    // No loaded callback came and the state is still Idle, but IsReady asks the network's cache
    // and so turns true.
    EXPECT_TRUE(video->IsReady()) << "readiness is the network's";
}

TEST_F(NetworkTest, ClosedWithoutFinishingIsFail) {
    NetworkAdController controller("k", 0, world.scene, sdk);
    auto cb = sdk->video.lock();
    // A loaded callback makes the video showable even though no Preload was asked for, as happens
    // when the network caches by itself.
    cb->OnRewardedVideoLoaded(true);
    std::optional<Result> shown;
    controller.Video()->Show([&](Result r) { shown = r; });
    cb->OnRewardedVideoClosed(false);
    EXPECT_EQ(shown, Result::Fail);
    // A failed load moves the state to NotReady even with no preload waiting for an answer.
    cb->OnRewardedVideoFailedToLoad();
    EXPECT_EQ(controller.Video()->GetState(), AdState::NotReady);
}

TEST_F(NetworkTest, InterstitialAndAutoPreload) {
    NetworkAdController controller("k", AutoPreload::Interstitial, world.scene, sdk);
    auto interstitial = controller.Interstitial();
    // Auto preload leaves the state at Loading straight from construction, so the explicit Preload
    // below is refused with GlobalError.
    EXPECT_EQ(interstitial->GetState(), AdState::Loading);
    std::optional<Result> preload;
    interstitial->Preload([&](Result r) { preload = r; });
    EXPECT_EQ(preload, Result::GlobalError);
    auto cb = sdk->interstitial.lock();
    cb->OnInterstitialFailedToLoad();
    EXPECT_EQ(interstitial->GetState(), AdState::NotReady);
    cb->OnInterstitialLoaded(false);
    std::optional<Result> shown;
    interstitial->Show([&](Result r) { shown = r; });
    cb->OnInterstitialShown();
    cb->OnInterstitialClicked();
    // Shown and clicked do not answer the caller. An interstitial has no reward to earn, so
    // closing it is what yields Success.
    EXPECT_FALSE(shown);
    cb->OnInterstitialClosed();
    EXPECT_EQ(shown, Result::Success);
    std::vector<std::string> logs;
    for (const auto& l : world.log.Lines()) logs.push_back(l.Text);
    // The first line comes from the refused Preload, which logs the state it found. The two state
    // changes, the Show and its result follow in the order they happened.
    EXPECT_EQ(logs, (std::vector<std::string>{"Preload _currentState: Loading", "OnStateChange _currentState: NotReady",
                                              "OnStateChange _currentState: Ready", "Show: Ready",
                                              "OnStateChange result: Success"}));
}

TEST_F(NetworkTest, BannerShowsTopOrBottomOnly) {
    NetworkAdController controller("k", 0, world.scene, sdk);
    // Drops the calls made by construction, so the list below holds banner calls alone.
    sdk->calls.clear();
    auto banner = controller.Banner();
    banner->Show(BannerPosition::HorizontalTopCenter, 0);
    banner->Show(BannerPosition::HorizontalBottomCenter, 0);
    banner->Show(BannerPosition::VerticalLeftCenter, 0);
    banner->Show(BannerPosition::VerticalRightCenter, 0);
    banner->Hide();
    banner->Destroy();
    // The two vertical positions leave no call at all. Hide and Destroy both end as the same Hide
    // call.
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"Show 8", "Show 16", "Hide 4", "Hide 4"}));
    EXPECT_EQ(banner->GetBannerHeight(), 0);
}

TEST_F(NetworkTest, FocusResumesTheNetworkAndListenersStaySingle) {
    NetworkAdController controller("k", 0, world.scene, sdk);
    controller.Listener()->OnApplicationFocus(false);
    controller.Listener()->OnApplicationFocus(true);
    EXPECT_EQ(sdk->calls.back(), "OnResume");
    NetworkAdController second("k", 0, world.scene, sdk);
    // Both controllers share one scene, so the second finds the first one's listener object
    // instead of adding another that would resume the network twice.
    EXPECT_EQ(second.Listener(), controller.Listener()) << "the live listener is reused";
    world.Frame();
    int listeners = 0;
    for (const auto& r : world.scene.Roots())
        if (r->GetComponent<NetworkAdListener>()) ++listeners;
    EXPECT_EQ(listeners, 1);
}

} // namespace
