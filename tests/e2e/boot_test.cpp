/*
 * Boots the whole game in-process, without a window and on a simulated clock, and checks the menu,
 * scripted play, asset checking, the back key and screenshots. Headless makes the options for each
 * test, with a data directory that FreshDir has wiped. Some tests call Start and pump Frame
 * themselves; others put a script path in the options and let Run play it and return a status. The
 * asset test needs no Game and calls CheckAssets directly.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include "app/Game.h"
#include "shell/gui/NavigationStackNoRoot.h"

using namespace Vaultry::App;

namespace {
Options Headless(const std::string& dataDir) {
    Options o;
    o.assetDir = VAULTRY_SOURCE_DIR "/assets";
    o.dataDir = dataDir;
    o.headless = true;
    o.simTime = true;
    o.seed = 1;
    return o;
}
// Removes what an earlier run left but does not create the directory, so a test that writes its
// script there must call create_directories first.
std::string FreshDir(const std::string& name) {
    auto p = std::filesystem::path(::testing::TempDir()) / ("vaultry-" + name);
    std::filesystem::remove_all(p);
    return p.string();
}
} // namespace

TEST(Boot, StartSceneLeadsToTheMenuOnAOneEntryStack) {
    auto game = std::make_shared<Game>(Headless(FreshDir("boot")));
    game->Start();
    EXPECT_FALSE(game->InGameScene());
    // The limit of 120 frames turns a boot that never reaches the menu into a failed assertion
    // instead of a hang.
    for (int i = 0; i < 120 && !game->InGameScene(); ++i) game->Frame();
    ASSERT_TRUE(game->InGameScene());
    game->Frame();
    EXPECT_EQ(game->TopWindow(), "Ux.Menu");
    auto stack = game->GetContainer()->Resolve<Kestrel::Gui::NavigationStackNoRoot>();
    EXPECT_EQ(stack->Count(), 1);
    // The menu's buttons are real widgets on screen, inside the window.
    float x = -1, y = -1;
    // UiPoint returns nullopt when it has filled in x and y, and a value otherwise. The
    // coordinates start at -1, so the range checks below would also catch a point that was never
    // written.
    EXPECT_EQ(game->UiPoint("Ui.Menu", "_play", -1, x, y), std::nullopt);
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 540);
    EXPECT_GT(y, 0);
    EXPECT_LT(y, 960);
    EXPECT_NE(game->UiPoint("Ui.Menu", "_exit", -1, x, y), std::nullopt);
}

TEST(Boot, ScriptsRunThroughTheRealGameAndReportFailures) {
    auto dir = FreshDir("script");
    std::filesystem::create_directories(dir);
    auto script = dir + "/s.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Run opens it.
    std::ofstream(script) << "wait 1\nexpect-window Ux.Menu\ntap-ui Ui.Menu._play\nframes 2\nscreenshot " << dir
                          << "/shot.png\nexpect-window Ux.Pause\n";
    Options o = Headless(dir);
    o.script = script;
    auto game = std::make_shared<Game>(o);
    EXPECT_EQ(game->Run(), 1); // ran up to the last line, which fails
    EXPECT_TRUE(std::filesystem::exists(dir + "/shot.png"));
}

TEST(Boot, ShippedAssetsAreValidAndABrokenViewIsReportedWithStatus2) {
    Options o = Headless(FreshDir("assets"));
    EXPECT_EQ(CheckAssets(o), 0);
    // A copy of the assets with one broken view.
    auto copy = FreshDir("assets-broken");
    std::filesystem::copy(o.assetDir, copy, std::filesystem::copy_options::recursive);
    std::ofstream(copy + "/views/menu.json") << R"({"name": "Menu", "components": [{"type": "Ui.Menu", "_play": "Nowhere"}]})";
    o.assetDir = copy;
    testing::internal::CaptureStderr();
    EXPECT_EQ(CheckAssets(o), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("menu.json: object '<root>', field 'Ui.Menu._play': no object at path 'Nowhere'"), std::string::npos)
        << err;
}

TEST(Boot, TheBackKeyUncoversTheScreenBeneathAndNeverEmptiesTheStack) {
    auto dir = FreshDir("back");
    std::filesystem::create_directories(dir);
    auto script = dir + "/s.txt";
    // Windows in order: Menu, Game, Pause, back to Game, Pause again, then two backs to Menu. One
    // more back on the menu must leave it there, and opening the level list afterwards proves that
    // the menu still takes taps.
    std::ofstream(script) << "wait 1\ntap-ui Ui.Menu._play\nwait 2\nexpect-level 0\n"
                             "tap-ui Ui.Game._pause\nwait 0.5\nexpect-window Ux.Pause\n"
                             "back\nframes 2\nexpect-window Ux.Game\n"
                             // the game screen is shown again and plays on: its pause button answers
                             "tap-ui Ui.Game._pause\nwait 0.5\nexpect-window Ux.Pause\n"
                             "back\nframes 2\nback\nframes 2\nexpect-window Ux.Menu\n"
                             "back\nframes 2\nexpect-window Ux.Menu\n"
                             "tap-ui Ui.Menu._levels\nwait 0.5\nexpect-window Ux.Levels\n";
    Options o = Headless(dir);
    o.script = script;
    auto game = std::make_shared<Game>(o);
    EXPECT_EQ(game->Run(), 0);
    auto stack = game->GetContainer()->Resolve<Kestrel::Gui::NavigationStackNoRoot>();
    EXPECT_EQ(stack->Count(), 2); // the menu and the level list over it
}

TEST(Boot, HeadlessFramesDrawAndRasteriseNothingUntilAScreenshotAsks) {
    auto dir = FreshDir("headless-draw");
    auto game = std::make_shared<Game>(Headless(dir));
    game->Start();
    for (int i = 0; i < 120 && !game->InGameScene(); ++i) game->Frame();
    ASSERT_TRUE(game->InGameScene());
    for (int i = 0; i < 10; ++i) game->Frame();
    auto& renderer = game->GetEngine().Renderer();
    // Counts the regular files under the cache folder. With the error_code overloads a folder that
    // does not exist yet counts as 0 instead of throwing.
    auto rasterised = [&] {
        std::error_code ec;
        auto files = 0;
        for (auto it = std::filesystem::recursive_directory_iterator(dir + "/cache", ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            files += it->is_regular_file();
        return files;
    };
    EXPECT_EQ(renderer.DrawnFrames(), 0);
    EXPECT_EQ(rasterised(), 0) << "no picture was rasterised for frames nobody sees";
    // The request and the frame after it must add exactly one drawn frame, and the plain frame at
    // the end of the test must add none.
    game->Screenshot(dir + "/menu.png");
    game->Frame();
    EXPECT_EQ(renderer.DrawnFrames(), 1);
    EXPECT_GT(rasterised(), 0) << "the screenshot's pictures, rasterised when drawn";
    ASSERT_TRUE(std::filesystem::exists(dir + "/menu.png"));
    // The menu as a window shows it: its background is not the clear colour.
    Platform::Color c = renderer.ReadPixel(270, 480);
    // Fails only when all three channels lie within 0.01 of the clear colour; one differing
    // channel is enough to pass.
    EXPECT_FALSE(std::abs(c.r - 0.05f) < 0.01f && std::abs(c.g - 0.05f) < 0.01f && std::abs(c.b - 0.07f) < 0.01f);
    game->Frame();
    EXPECT_EQ(renderer.DrawnFrames(), 1);
}
