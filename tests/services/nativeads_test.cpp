// Native ads: the rotating cache over the phone's native-ad class, pictures through the file cache
// from a loopback server, impressions and clicks, and the banner component.
#include <gtest/gtest.h>
#include <fstream>
#include "platform/assets/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/ui/Clickable.h"
#include "services/filecache/FileDatabase.h"
#include "services/nativeads/NativeAdvertise.h"
#include "services/nativeads/NativeBanner.h"
#include "tests/platform/helpers/NetWorld.h"
#include "tests/services/AdWorld.h"

using namespace Kestrel::NativeAdvertising;
using namespace ServicesTest;
using TestHelpers::LoopbackHttpServer;
using TestHelpers::NetWorld;

namespace {

const std::filesystem::path kAdAssets = std::filesystem::path(VAULTRY_SOURCE_DIR) / "assets";

// The stand-in's native-ad class over a catalogue of n ads whose pictures the loopback server serves.
struct NativeWorld {
    // Members are destroyed in reverse order, so the folder outlives everything that keeps files
    // in it.
    TestHelpers::TempDir data{"vaultry-native"};
    AdWorld world;
    NetWorld net;
    // Counts only pictures served well: the garbage and missing paths return before the increment.
    // It is declared ahead of the server because the handler writes to it until the server is
    // gone.
    std::atomic<int> pictures{0};
    LoopbackHttpServer server{[this](const std::string& head) {
        const auto path = LoopbackHttpServer::PathOf(head);
        if (path == "/garbage.png") return LoopbackHttpServer::Response(200, "OK", "not a picture");
        if (path == "/missing.png") return LoopbackHttpServer::Response(404, "Not Found", "");
        ++pictures;
        return LoopbackHttpServer::Response(200, "OK", TestHelpers::TinyPng(), "Content-Type: image/png\r\n");
    }};
    std::unique_ptr<RuntimeGuard> runtime;
    // A clock in seconds that moves only when a test changes it. The file cache and the ad cache
    // both read it, so stamps and expiry can be checked exactly.
    std::int64_t now = 13'400'000'000;
    Platform::Assets assets{kAdAssets};

    // The first entries of images replace the picture paths of the first ads and the rest keep
    // /ad<i>.png. With three ads and one image, ad 0 takes the given path and ads 1 and 2 use
    // /ad1.png and /ad2.png.
    explicit NativeWorld(int ads, std::vector<std::string> images = {}) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (int i = 0; i < ads; ++i)
            list.push_back({{"title", "Ad " + std::to_string(i)}, {"description", "About " + std::to_string(i)},
                            {"image", server.Url(i < static_cast<int>(images.size()) ? images[i] : "/ad" + std::to_string(i) + ".png")}});
        const auto file = data.Path() / "native_ads.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the host is created with its path.
        std::ofstream(file) << Platform::JsonText(nlohmann::ordered_json{{"List", list}});
        N::Desktop::HostSettings settings;
        settings.nativeAdsFile = file.string();
        world.host = N::Desktop::SdkHost::Create(settings, data.Path(), kAdAssets, world.clock, world.queue);
        runtime = std::make_unique<RuntimeGuard>(world.host);
        Kestrel::FilesCache::FileDatabase::Settings cache;
        cache.PersistentDataPath = data.Path();
        cache.ApplicationIdentifier = "com.vaultry.game";
        cache.Http = net.http;
        cache.Now = [this] { return now; };
        Kestrel::FilesCache::FileDatabase::Configure(cache);
    }
    // The destructor body runs before any member is destroyed, so the static services let go of
    // the HTTP client, the assets and the clock while these still exist.
    ~NativeWorld() {
        NativeAdvertise::Shutdown();
        Kestrel::FilesCache::FileDatabase::Reset();
    }
    // Kept out of the constructor so that a test can look at the behaviour before initialization.
    void Init() {
        NativeAdvertise::Initialize([this](const std::string& b, const std::string& n) { return assets.DecodeImage(b, n); },
                                    std::make_shared<NativeSdk>(nullptr, [this] { return now; }));
    }
    // Reads the journal again at each call, so the result covers everything since the host was
    // made. An entry is the first argument as JSON text, or an empty string for a call without
    // arguments: itVisible(0) gives "0".
    std::vector<std::string> Calls(const std::string& method) {
        std::vector<std::string> out;
        // The contains check has to come first, because indexing a const JSON object with a key it
        // lacks is undefined.
        for (const auto& j : ReadJsonLines(world.host->JournalPath()))
            if (j.contains("target") && j["target"] == NativeSdk::SdkClassName && j["method"] == method)
                out.push_back(j["args"].empty() ? "" : Platform::JsonText(j["args"][0]));
        return out;
    }
    // Drives a loading step to its end, polling the network before each try. A step that has
    // returned true is not called again, and the result is false if the wait gave up first.
    bool Run(std::function<bool()> step) {
        bool finished = false;
        NetWorld::Until([&] {
            net.http->Poll();
            if (!finished) finished = step();
        }, [&] { return finished; });
        return finished;
    }
};

TEST(NativeSdk, FetchesUpToTheTotalThenRotatesAndExpires) {
    NativeWorld w(3);
    w.Init();
    auto sdk = NativeAdvertise::Sdk();
    std::vector<std::string> titles;
    // Calls 1 to 3 fetch ads 0, 1 and 2. Calls 4 to 7 go round the held ones without asking the
    // phone side again, which is why "get" is journalled three times and not seven.
    for (int i = 0; i < 7; ++i) titles.push_back(sdk->Get()->title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Ad 0", "Ad 1", "Ad 2", "Ad 0", "Ad 1", "Ad 2", "Ad 0"}));
    EXPECT_EQ(w.Calls("get").size(), 3u);
    EXPECT_EQ(w.Calls("total").size(), 1u) << "the total is read once";
    EXPECT_TRUE(sdk->IsAvailable()) << "held ads count as available";

    // Moves the clock far enough for all three held ads to expire together.
    w.now += 151;
    const size_t refreshes = w.Calls("refresh").size();
    auto fresh = sdk->Get();
    ASSERT_TRUE(fresh) << "an expired ad is dropped and a new one fetched";
    EXPECT_EQ(fresh->Timestamp, w.now);
    EXPECT_GT(w.Calls("refresh").size(), refreshes) << "a refresh after the time to live";
    // Six more calls pass twice over the three places, so an old ad left in the cache would show
    // its earlier stamp.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(sdk->Get()->Timestamp, w.now);
    EXPECT_EQ(sdk->Held(), 3);
}

TEST(NativeSdk, AClickedAdLeavesAndImpressionsCountOnce) {
    NativeWorld w(5);
    w.Init();
    auto sdk = NativeAdvertise::Sdk();
    std::shared_ptr<NativeAdvertiseData> first;
    std::shared_ptr<NativeAdvertise> shown;
    std::shared_ptr<Platform::Sprite> picture;
    // The failure callback fails the test, so the load has to go through data and picture alone.
    shown = NativeAdvertise::Get([&](const NativeAdvertiseData& d) { EXPECT_EQ(d.title, "Ad 0"); },
                                 [&](const std::shared_ptr<Platform::Sprite>& s) { picture = s; }, [] { FAIL(); });
    // Load returns a step and does not wait; nothing arrives until Run polls the client.
    ASSERT_TRUE(w.Run(shown->Load()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size().x, 4);
    shown->ItVisible();
    shown->ItVisible();
    EXPECT_EQ(w.Calls("itVisible"), std::vector<std::string>{"0"});
    shown->Click();
    EXPECT_EQ(w.Calls("click"), std::vector<std::string>{"0"});
    for (int i = 0; i < 4; ++i) sdk->Get(); // fills the cache with ads 1..4
    // Ad 0 still holds its place after the click: one clicked ad and four fetched ones make five.
    EXPECT_EQ(sdk->Held(), 5);
    EXPECT_EQ(sdk->Get(), nullptr) << "the SDK has nothing new for the free place";
    EXPECT_EQ(sdk->Held(), 4) << "the clicked ad left at the next Get";
    auto again = sdk->Get(); // the SDK was refreshed and gives its ads again
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Id, 4);
    EXPECT_EQ(sdk->Held(), 5);
    // Only the ad whose Load was run downloaded its picture; taking ads from the cache costs no
    // download.
    EXPECT_EQ(w.pictures, 1);
}

TEST(NativeAdvertise, BadPicturesAndFailuresCallWhatThePartSays) {
    NativeWorld w(2, {"/garbage.png", "/missing.png"});
    bool failed = false;
    // A call made too early reports twice, through the failure callback and by throwing.
    EXPECT_THROW(NativeAdvertise::Get({}, {}, [&] { failed = true; }), std::logic_error) << "before Initialize";
    EXPECT_TRUE(failed);
    w.Init();
    // The first round gets the ad with undecodable bytes, the second the one answered with 404. In
    // both the load must still come to an end and deliver the text.
    for (int i = 0; i < 2; ++i) {
        bool data = false, texture = false;
        auto ad = NativeAdvertise::Get([&](const NativeAdvertiseData&) { data = true; },
                                       [&](const std::shared_ptr<Platform::Sprite>&) { texture = true; }, [] {});
        ASSERT_TRUE(w.Run(ad->Load()));
        EXPECT_TRUE(data);
        EXPECT_FALSE(texture) << "no picture, no texture callback";
    }
    EXPECT_FALSE(Kestrel::FilesCache::FileDatabase::Instance()->Cached(w.server.Url("/garbage.png")))
        << "bytes that are no picture are not kept";
}

TEST(NativeBanner, ShowsTheAdOrRemovesItself) {
    NativeWorld w(1);
    auto root = w.world.scene.CreateObject("Grid");
    auto make = [&] {
        auto o = w.world.scene.CreateObject("Banner", root.get());
        auto banner = o->AddComponent<NativeBanner>();
        // Image and title are wired before any frame runs, so the banner has its targets when it
        // receives the ad.
        banner->_image = o->AddComponent<Platform::UiImage>();
        auto t = w.world.scene.CreateObject("Title", o.get());
        banner->_title = t->AddComponent<Platform::UiLabel>();
        return std::make_pair(o, banner);
    };
    auto [lost, lostBanner] = make(); // no SDK yet: removes itself
    w.world.Frame();
    // The pointer held by the test keeps the object's memory, so it can still be asked for Self
    // after the scene has destroyed it.
    EXPECT_FALSE(lost->Self()) << "destroyed";

    w.Init();
    auto [o, banner] = make();
    // The named capture in the end condition is needed because, before C++20, a lambda cannot
    // capture a structured binding directly.
    ASSERT_TRUE(NetWorld::Until([&] {
        w.net.http->Poll();
        w.world.Frame();
    }, [&, &banner = banner] { return banner->_image.Lock()->GetSprite() != nullptr; }));
    EXPECT_EQ(banner->_title.Lock()->Text(), "Ad 0");
    EXPECT_EQ(w.Calls("itVisible"), std::vector<std::string>{"0"});
    // The test adds no Clickable of its own, so this also checks that a filled banner can be
    // clicked.
    o->GetComponent<Platform::Clickable>().Lock()->Click();
    EXPECT_EQ(w.Calls("click"), std::vector<std::string>{"0"});
}

} // namespace
