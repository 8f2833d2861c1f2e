// Cross promotion against a loopback promotion server: the manifest's order, picture slots,
// links opened only when safe, installed apps through the stand-in, and every kind of bad answer.
#include <gtest/gtest.h>
#include <map>
#include "platform/assets/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/net/UrlOpener.h"
#include "services/crosspromo/CrossPromoManager.h"
#include "services/crosspromo/CrossPromoObject.h"
#include "tests/platform/helpers/NetWorld.h"
#include "tests/services/AdWorld.h"

using namespace FernwaySDK::CrossPromo;
using namespace ServicesTest;
using TestHelpers::LoopbackHttpServer;
using TestHelpers::NetWorld;

namespace {

// Taken from the source tree, so the tests do not depend on the folder they are started from.
const std::filesystem::path kPromoAssets = std::filesystem::path(VAULTRY_SOURCE_DIR) / "assets";

// One manifest entry. The picture name equals the package, so a picture request's path tells which
// app it was made for.
nlohmann::json App(const std::string& package, bool enabled, const std::string& link = "https://store.example/app") {
    return {{"package", package}, {"picture", package}, {"link", link}, {"enabled", enabled},
            {"title", "Title " + package}, {"description", "About " + package}};
}

struct PromoWorld {
    AdWorld world;
    NetWorld net;
    Platform::Assets assets{kPromoAssets};
    // Left empty, the server answers 404 for the manifest. It must be set before the manager
    // starts, as the handler reads it without the mutex.
    std::string manifest;
    // Atomic, and the path list has a mutex, because the server's handler writes them while the
    // test reads them.
    std::atomic<int> manifests{0}, images{0};
    std::vector<std::string> paths;
    std::mutex mutex;
    // Declared after the fields its handler uses, so it is gone before they are destroyed.
    LoopbackHttpServer server{[this](const std::string& head) {
        const auto path = LoopbackHttpServer::PathOf(head);
        {
            std::lock_guard lock(mutex);
            paths.push_back(path);
        }
        if (path == "/promo/com.vaultry.game/manifest.json") {
            // Counts requests, including those answered with 404, so a test can wait for the
            // attempt itself.
            ++manifests;
            return manifest.empty() ? LoopbackHttpServer::Response(404, "Not Found", "")
                                    : LoopbackHttpServer::Response(200, "OK", manifest);
        }
        // Any name under the promotion folder gets the same tiny picture, except one containing
        // "broken", which falls through to 404.
        if (path.rfind("/promo/com.vaultry.game/", 0) == 0 && path.find("broken") == std::string::npos) {
            ++images;
            return LoopbackHttpServer::Response(200, "OK", TestHelpers::TinyPng());
        }
        return LoopbackHttpServer::Response(404, "Not Found", "");
    }};
    std::shared_ptr<CrossPromoManager> manager;

    PromoWorld() {
        // The downloader is shared by the whole process, so it is pointed at this world's network
        // and decoder here, and reset in the destructor before they go away.
        Downloader::Instance().Configure(net.http, [this](const std::string& b, const std::string& n) {
            return assets.DecodeImage(b, n);
        });
        CrossPromo::SetInstalledCheck([](const std::string& p) { return p == "com.installed"; });
    }
    ~PromoWorld() {
        Downloader::Instance().Reset();
        CrossPromo::SetInstalledCheck({});
        // Destroyed at once instead of at the end of a frame, because no further frame runs. A
        // manager left as the instance would make the next one destroy itself.
        if (manager) world.scene.DestroyImmediate(manager->gameObject());
    }
    void StartManager() {
        auto o = world.scene.CreateObject("CrossPromo");
        manager = o->AddComponent<CrossPromoManager>();
        // Set after the component is added but before any frame has run, so the manifest address
        // is built from these values.
        manager->folderPath = server.Url("/promo/");
        manager->applicationIdentifier = "com.vaultry.game";
    }
    std::shared_ptr<CrossPromoObject> Slot(int priority) {
        // As a view is loaded: fields set while inactive, then enabled.
        auto o = world.scene.CreateObject("Slot" + std::to_string(priority));
        o->SetActive(false);
        o->AddComponent<Platform::SpriteRenderer>();
        auto slot = o->AddComponent<CrossPromoObject>();
        slot->priority = priority;
        o->SetActive(true);
        return slot;
    }
    template <class Done>
    bool Until(Done done) {
        // Network answers are handled before the frame, so a picture that has just arrived can be
        // seen by that frame and by the condition.
        return NetWorld::Until([this] {
            net.http->Poll();
            world.Frame();
        }, done);
    }
    // Runs a fixed number of frames with short real pauses, giving the server time to answer. Use
    // it to show that nothing more happens, where there is no condition to wait for.
    void Settle(int frames = 30) {
        for (int i = 0; i < frames; ++i) {
            net.http->Poll();
            world.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST(CrossPromo, ThreeEntriesFiveSlotsAndTheOrderOfTheManifest) {
    PromoWorld w;
    w.manifest = Platform::JsonText(nlohmann::json{{"apps", {App("com.off", false), App("com.a", true),
                                                             App("com.installed", true), App("com.b", true),
                                                             App("com.c", true)}}});
    // Five entries: two of them (disabled, installed) go last.
    w.StartManager();
    std::vector<std::shared_ptr<CrossPromoObject>> slots;
    // Seven slots for five entries: the last two must stay hidden.
    for (int i = 0; i < 7; ++i) slots.push_back(w.Slot(i));
    ASSERT_TRUE(w.Until([&] { return w.manager->IsLoaded() && w.images >= 5; }));
    w.Settle();
    EXPECT_EQ(w.manager->Url(), w.server.Url("/promo/com.vaultry.game/manifest.json"));
    ASSERT_EQ(w.manager->GetCount(), 5);
    // Compared as sets, because the order inside each group is shuffled. What is fixed is the
    // split: the three usable apps take positions 0 to 2, the disabled and the installed one 3 and
    // 4.
    std::set<std::string> front, back;
    for (int i = 0; i < 3; ++i) front.insert(w.manager->GetPackage(i));
    for (int i = 3; i < 5; ++i) back.insert(w.manager->GetPackage(i));
    EXPECT_EQ(front, (std::set<std::string>{"com.a", "com.b", "com.c"}));
    EXPECT_EQ(back, (std::set<std::string>{"com.off", "com.installed"}));
    EXPECT_EQ(JsonParcer::Instance().crossPromo, w.manager->Promo());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(slots[i]->Showing()) << i;
    EXPECT_FALSE(slots[5]->Showing());
    EXPECT_FALSE(slots[6]->Showing()) << "no entry at that position: stays hidden";
    EXPECT_EQ(slots[0]->Package(), w.manager->GetPackage(0));
    EXPECT_EQ(w.manifests, 1);
    EXPECT_EQ(w.manager->GetUrlImage(0), w.server.Url("/promo/com.vaultry.game/" + w.manager->GetPackage(0) + ".png"));

    // A slot enabled after the manifest arrived shows its picture at once, without subscribing,
    // whether the picture arrives before the slot's first frame or after it.
    auto late = w.Slot(1);
    // Polls the network without running a frame, so the slot has not started when its picture
    // shows.
    ASSERT_TRUE(NetWorld::Until([&] { w.net.http->Poll(); }, [&] { return late->Showing(); }))
        << "the picture shows before the slot ever started";
    auto later = w.Slot(2);
    w.world.Frame();
    EXPECT_TRUE(w.Until([&] { return later->Showing(); }));
    // Still the seven slots that were waiting before the manifest came. The two late ones found it
    // loaded and did not subscribe.
    EXPECT_EQ(w.manager->OnJsonLoaded.ListenerCount(), 7);
    EXPECT_EQ(later->Package(), w.manager->GetPackage(2));

    // A second manager destroys itself; the first stays the instance.
    auto second = w.world.scene.CreateObject("Another")->AddComponent<CrossPromoManager>();
    w.Settle(3);
    EXPECT_EQ(CrossPromoManager::Instance().Lock(), w.manager);
    // The rejected manager must not fetch the manifest again.
    EXPECT_EQ(w.manifests, 1);
}

TEST(CrossPromo, ShuffleIsFisherYatesAndKeepsEveryEntry) {
    CrossPromo promo;
    for (int i = 0; i < 10; ++i) promo.apps.push_back({std::to_string(i), "", "", true, "", ""});
    std::map<std::string, int> firsts;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        // Every seed starts from the same ordered list, so the results depend on the seed alone.
        // Ten entries, all of them distinct, means that none was lost or doubled.
        CrossPromo p = promo;
        p.Shuffle(seed);
        std::multiset<std::string> all;
        for (auto& a : p.apps) all.insert(a.package);
        ASSERT_EQ(all.size(), 10u);
        ASSERT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 10u);
        ++firsts[p.apps[0].package];
    }
    // Over 400 seeds each of the ten entries reached the first place at least once. This would
    // fail if the shuffle never moved some entry there.
    EXPECT_EQ(firsts.size(), 10u) << "every entry can come first";
    CrossPromo one;
    // An empty list must pass through without an index going out of range.
    one.Shuffle();
    EXPECT_EQ(one.GetLength(), 0);
}

TEST(CrossPromo, LinksOpenOnlyWhenSafe) {
    PromoWorld w;
    w.manifest = Platform::JsonText(nlohmann::json{{"apps", {App("com.a", true, "javascript:alert(1)")}}});
    std::vector<std::string> opened;
    // The handler is global, so the previous one is kept and put back at the end. This one records
    // the link instead of opening it.
    auto previous = Platform::UrlOpener::SetHandler([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    w.StartManager();
    auto slot = w.Slot(0);
    ASSERT_TRUE(w.Until([&] { return slot->Showing(); }));
    slot->OnClick();
    // The picture is shown as usual. It is the click that is refused, because of the link's
    // scheme.
    EXPECT_TRUE(opened.empty());
    w.manager->OnLoadedJson(nullptr); // a missing text: loaded, nothing to show
    EXPECT_EQ(w.manager->GetCount(), 0);
    const std::string store = Platform::JsonText(nlohmann::json{{"apps", {App("com.a", true, "market://details?id=com.a")}}});
    // Loading a second text replaces the entries, and the slot that is already there picks up the
    // new link, so the same click now opens it.
    w.manager->OnLoadedJson(&store);
    w.Settle(5);
    slot->OnClick();
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.a"});
    Platform::UrlOpener::SetHandler(previous);
}

TEST(CrossPromo, BadManifestsAndPicturesShowNothing) {
    std::string deep = "{\"apps\":" + std::string(200, '[') + std::string(200, ']') + "}";
    // Covers no manifest at all, text that is not JSON, wrong types at each level, broken
    // encoding, very deep nesting, and names that would change the request path or have no
    // picture.
    const std::string manifests[] = {
        "", "not json", "[]", "{\"apps\": 5}", "{\"apps\": [1, \"x\", null]}", "\xff\xfe{}", deep,
        Platform::JsonText(nlohmann::json{{"apps", {{{"package", 1}, {"picture", {1, 2}}, {"enabled", "yes"}}}}}),
        Platform::JsonText(nlohmann::json{{"apps", {App("../../etc/passwd", true), App("a?b=c", true), App("broken", true)}}}),
    };
    for (const auto& m : manifests) {
        // Shortened because the deeply nested case is over 400 characters long.
        SCOPED_TRACE(m.substr(0, 40));
        PromoWorld w;
        w.manifest = m;
        w.StartManager();
        auto slot = w.Slot(0);
        auto slot1 = w.Slot(1);
        auto slot2 = w.Slot(2);
        // The result is not checked: this just waits for the request. The frames after it give a
        // wrong picture time to appear before the slots are examined.
        w.Until([&] { return w.manifests > 0; });
        w.Settle(40);
        EXPECT_FALSE(slot->Showing());
        EXPECT_FALSE(slot1->Showing());
        EXPECT_FALSE(slot2->Showing());
        // Any answer with a body counts as loaded, even unreadable text, which simply yields no
        // entries to show. Just the empty case, answered with 404, stays unloaded.
        EXPECT_EQ(w.manager->IsLoaded(), !m.empty()) << "a 404 loads nothing";
        std::lock_guard lock(w.mutex);
        // A package name such as "../../etc/passwd" must never become part of a requested path.
        for (const auto& p : w.paths) EXPECT_EQ(p.find(".."), std::string::npos) << p;
    }
}

TEST(CrossPromo, InstalledAppsComeFromThePhoneSidePackageManager) {
    TestHelpers::TempDir data{"vaultry-promo"};
    AdWorld world;
    N::Desktop::HostSettings settings;
    // The host takes the list as one comma-separated value, so this makes two installed packages.
    settings.TryApply("--installed-apps", "com.one,com.two");
    world.host = N::Desktop::SdkHost::Create(settings, data.Path(), kPromoAssets, world.clock, world.queue);
    {
        // The inner block ends the guard's life, so that the check after it runs with no phone
        // side.
        RuntimeGuard runtime(world.host);
        EXPECT_TRUE(CrossPromo::IsAppInstalled("com.one"));
        EXPECT_TRUE(CrossPromo::IsAppInstalled("com.two"));
        EXPECT_FALSE(CrossPromo::IsAppInstalled("com.three"));
        EXPECT_FALSE(CrossPromo::IsAppInstalled(""));
    }
    EXPECT_FALSE(CrossPromo::IsAppInstalled("com.one")) << "no phone side: not installed";
    bool logged = false;
    // Matches lines that begin with "exception": the failed lookup is caught and logged, and the
    // caller just gets false.
    for (const auto& l : world.log.Lines()) logged |= l.Text.rfind("exception", 0) == 0;
    EXPECT_TRUE(logged);
}

} // namespace
