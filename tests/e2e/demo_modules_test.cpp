// The modules demonstration booted as the program runs it: every module bound against the loopback
// server, the native banner and the promotion tiles filled, a tap on a tile opening its store link
// through the real input path, and native.jsonl recording the push and the ad's impression.
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include "app/Game.h"
#include "platform/net/UrlOpener.h"
#include "services/crosspromo/CrossPromoObject.h"
#include "services/nativeads/NativeBanner.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"

using namespace Vaultry::App;

namespace {

TEST(DemoModules, BindsEveryModuleAndShowsABannerAndPromotionTiles) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "vaultry-demo-modules";
    std::filesystem::remove_all(dir);
    Options o;
    o.assetDir = VAULTRY_SOURCE_DIR "/assets";
    o.dataDir = dir.string();
    o.headless = true;
    o.simTime = true;
    o.seed = 1;
    o.demoModules = true;
    std::vector<std::string> opened;
    // Links are recorded instead of opened. The lambda refers to a local vector, so the previous
    // handler is put back before the test ends normally.
    auto previous = Platform::UrlOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    {
        // The game lives in this inner block, so the test's own reference to it is gone before the
        // journal is read.
        auto game = std::make_shared<Game>(o);
        game->Start();
        auto& scene = game->GetEngine().Scene();
        auto banner = [&] { return scene.FindObjectOfType<Kestrel::NativeAdvertising::NativeBanner>().Lock(); };
        // The banner is looked up anew on every call and may not exist yet, so the null check
        // comes first. Filled means a title, a picture and exactly two tiles showing.
        auto filled = [&] {
            auto b = banner();
            if (!b || b->_title.Lock()->Text().empty() || !b->_image.Lock()->GetSprite()) return false;
            int tiles = 0;
            for (auto& t : scene.FindObjectsOfType<FernwaySDK::CrossPromo::CrossPromoObject>()) tiles += t.Lock()->Showing();
            return tiles == 2;
        };
        // Frames run on simulated time, but the loopback server answers in real time. The deadline
        // is therefore on the steady clock, and the short sleep gives the replies time to arrive.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!filled() && std::chrono::steady_clock::now() < end) {
            game->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(filled());
        EXPECT_EQ(banner()->_title.Lock()->Text(), "Compass Quest");

        // The left tile sits at (-220, 340) of the 1080x1920 overlay: (160, 310) in the 540x960 window.
        game->PointerEvent(IScriptHost::Pointer::Press, 160, 310);
        // The overlay's origin is its centre and it is shown at half size: (540 - 220) / 2 = 160
        // and (960 - 340) / 2 = 310. A frame runs between press and release so that the game sees
        // the pointer go down before it comes up.
        game->Frame();
        game->PointerEvent(IScriptHost::Pointer::Release, 160, 310);
        game->Frame();
        // One tap must open one link, and the assertion also guards the access to opened[0] below.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(opened[0].rfind("https://", 0) == 0 || opened[0].rfind("market://", 0) == 0) << opened[0];
    }
    Platform::UrlOpener::SetHandler(previous);

    std::ifstream journal(dir / "native.jsonl");
    // A journal that cannot be opened reads as empty text, so the searches below fail.
    std::string all((std::istreambuf_iterator<char>(journal)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("\"itVisible\""), std::string::npos) << "the banner's impression";
    EXPECT_NE(all.find("getLaunchIntentForPackage"), std::string::npos) << "the promotion's installed check";
    EXPECT_TRUE(std::filesystem::exists(dir / "demo-modules" / "Files")) << "the file cache's folder";
}

} // namespace

namespace {

TEST(DemoModules, OfflineSwitchLeavesTheNetworkUntouched) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "vaultry-demo-modules-offline";
    std::filesystem::remove_all(dir);
    Options o;
    o.assetDir = VAULTRY_SOURCE_DIR "/assets";
    o.dataDir = dir.string();
    o.headless = true;
    o.simTime = true;
    o.seed = 1;
    o.demoModules = true;
    o.ads = "offline";
    auto game = std::make_shared<Game>(o);
    game->Start();
    // Nothing is expected to appear, so there is no condition to wait for; a fixed 240 frames give
    // unwanted activity time to show.
    for (int i = 0; i < 240; ++i) game->Frame();
    auto& scene = game->GetEngine().Scene();
    EXPECT_FALSE(scene.FindObjectOfType<Kestrel::NativeAdvertising::NativeBanner>()) << "no ads: the banner removed itself";
    for (auto& t : scene.FindObjectsOfType<FernwaySDK::CrossPromo::CrossPromoObject>()) EXPECT_FALSE(t.Lock()->Showing());
    const auto files = dir / "demo-modules" / "Files";
    // The folder may be absent or empty. The existence test comes first because is_empty throws on
    // a missing path.
    EXPECT_FALSE(std::filesystem::exists(files) && !std::filesystem::is_empty(files)) << "nothing was downloaded";
}

} // namespace
