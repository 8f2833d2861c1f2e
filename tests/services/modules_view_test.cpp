// The modules' scene components as an authored view holds them: a promotion manager and slot, and
// the native-ad test component, loaded through the scene loader and filled from a loopback server.
#include <gtest/gtest.h>
#include "platform/assets/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/serial/SceneLoader.h"
#include "services/ModuleRegistration.h"
#include "services/crosspromo/CrossPromoObject.h"
#include "services/filecache/FileDatabase.h"
#include "services/nativeads/NativeAdvertise.h"
#include "services/nativeads/NativeBanner.h"
#include "tests/platform/helpers/NetWorld.h"
#include "tests/services/AdWorld.h"

using TestHelpers::LoopbackHttpServer;
using TestHelpers::NetWorld;

namespace {

TEST(ModulesView, AuthoredComponentsLoadAndFillFromTheNetwork) {
    ServicesTest::AdWorld world;
    TestHelpers::TempDir data{"vaultry-modules-view"};
    NetWorld net;
    Platform::Assets assets{std::filesystem::path(VAULTRY_SOURCE_DIR) / "assets"};
    // The manifest is served for one exact path only; whatever else is asked for gets the tiny
    // PNG. So the promoted app's picture and /ad.png both arrive as valid images without routes of
    // their own.
    LoopbackHttpServer server([](const std::string& head) {
        const auto path = LoopbackHttpServer::PathOf(head);
        if (path == "/promo/com.vaultry.game/manifest.json")
            return LoopbackHttpServer::Response(200, "OK", R"({"apps": [{"package": "com.a", "picture": "a",
                "link": "https://store.example/a", "enabled": true, "title": "A", "description": ""}]})");
        return LoopbackHttpServer::Response(200, "OK", TestHelpers::TinyPng());
    });
    // The lambda refers to the local assets, and it goes to two process-wide services. They have
    // to be reset before this test returns, which the last lines do.
    auto decode = [&](const std::string& b, const std::string& n) { return assets.DecodeImage(b, n); };
    FernwaySDK::CrossPromo::Downloader::Instance().Configure(net.http, decode);
    Kestrel::NativeAdvertising::NativeAdvertise::Initialize(decode); // no phone side: the logging substitute
    Kestrel::FilesCache::FileDatabase::Settings cache;
    cache.PersistentDataPath = data.Path();
    cache.ApplicationIdentifier = "com.vaultry.game";
    cache.Http = net.http;
    // The downloader, the native ads and the file cache are all configured before the view is
    // instantiated, so the components find them ready when they start to ask for data.
    Kestrel::FilesCache::FileDatabase::Configure(cache);

    Platform::ComponentRegistry registry;
    registry.Register<Platform::SpriteRenderer>("SpriteRenderer");
    RegisterModuleComponents(registry);
    Platform::SceneLoader loader(registry);
    // The trailing slash of folderPath matters: the folder and the identifier together have to
    // give /promo/com.vaultry.game/manifest.json, the path the server knows. _json holds a JSON
    // array as text inside the document, so its quotes are escaped and the server's address is
    // spliced in at run time.
    const nlohmann::json doc = {
        {"name", "View"},
        {"children",
         {{{"name", "Promo"},
           {"components", {{{"type", "CrossPromoManager"}, {"folderPath", server.Url("/promo/")}, {"applicationIdentifier", "com.vaultry.game"}}}}},
          {{"name", "Slot"},
           {"components", {{{"type", "SpriteRenderer"}}, {{"type", "CrossPromoObject"}, {"priority", 0}, {"picture", "Slot"}}}}},
          {{"name", "Ads"},
           {"components",
            {{{"type", "SpriteRenderer"}},
             {{"type", "NativeAdvertiseTest"},
              {"_json", "[{\"title\": \"T\", \"description\": \"D\", \"image\": \"" + server.Url("/ad.png") + "\"}]"},
              {"_renderer", "Ads"}}}}}}}};
    // No parent and no container are passed, so these components must work without injection and
    // reach their services by themselves.
    auto view = loader.Instantiate(world.scene, *Platform::SceneLoader::FromJson("views/modules.json", doc), nullptr, nullptr);
    auto slot = view->Find("Slot")->GetComponent<FernwaySDK::CrossPromo::CrossPromoObject>().Lock();
    auto ads = view->Find("Ads")->GetComponent<Kestrel::NativeAdvertising::NativeAdvertiseTest>().Lock();
    // Each round first polls the HTTP client and then runs a frame, so an answer that arrives can
    // be used by the components in the same round. The promotion and the ad load independently and
    // may finish in either order, hence both conditions.
    ASSERT_TRUE(NetWorld::Until([&] {
        net.http->Poll();
        world.Frame();
    }, [&] { return slot->Showing() && view->Find("Ads")->GetComponent<Platform::SpriteRenderer>().Lock()->GetSprite(); }));
    EXPECT_EQ(slot->Link(), "https://store.example/a");
    ASSERT_EQ(ads->Data().List.size(), 1u);
    EXPECT_EQ(ads->Data().List[0]->title, "T");
    bool loaded = false;
    // The whole log is searched instead of its last line, since the other components may write
    // lines of their own in between.
    for (const auto& l : world.log.Lines()) loaded |= l.Text == "Data is loaded";
    EXPECT_TRUE(loaded);

    // The view goes first, while the services its components use still exist; the services follow
    // before the locals they were given.
    world.scene.DestroyImmediate(*view);
    FernwaySDK::CrossPromo::Downloader::Instance().Reset();
    Kestrel::NativeAdvertising::NativeAdvertise::Shutdown();
    Kestrel::FilesCache::FileDatabase::Reset();
}

} // namespace
