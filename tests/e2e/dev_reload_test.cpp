// Designers' hot reload played through the real game (--dev, headless, simulated clock): saving
// the room file rebuilds the room with the inventory and the level kept and no level start
// reported; a broken edit, reloaded with F5, shows the loader's problem on screen and leaves the
// room as it was, playable; fixing the file and pressing F5 again reloads it.
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include "app/DevReload.h"
#include "app/Game.h"
#include "app/Script.h"
#include "platform/core/JsonText.h"
#include "platform/input/Input.h"
#include "tests/e2e/ScriptText.h"

using namespace Vaultry::App;
namespace fs = std::filesystem;

namespace {

using TestHelpers::ReadText;

class DevReload : public ::testing::Test {
protected:
    void SetUp() override {
        _base = fs::path(::testing::TempDir()) /
                (std::string("vaultry-dev-reload-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_base);
        fs::create_directories(_base);
        fs::copy(VAULTRY_SOURCE_DIR "/assets", _base / "assets", fs::copy_options::recursive);
        auto settingsPath = _base / "assets" / "settings.json";
        nlohmann::json settings = Platform::ParseJson(ReadText(settingsPath));
        settings["_roomsData"] = nlohmann::json::array({"rooms/01", "rooms/02"});
        std::ofstream(settingsPath) << Platform::JsonText(settings, 2);
        _room = _base / "assets" / "rooms" / "01.json";
        _original = Platform::ParseJson(ReadText(_room));
    }

    std::shared_ptr<Game> Boot(bool dev) {
        Options o;
        o.assetDir = (_base / "assets").string();
        o.dataDir = (_base / "data").string();
        o.headless = true;
        o.simTime = true;
        o.seed = 1;
        o.dev = dev;
        auto game = std::make_shared<Game>(o);
        game->Start();
        return game;
    }

    // Plays script lines on the running game; "" when they ran to their end, else the failure.
    static std::string Play(Game& game, const std::string& text) {
        ScriptRunner runner(ParseScript(text, "test"), game);
        for (int frame = 0; frame < 20000; ++frame) {
            if (runner.Step() != ScriptRunner::Status::Running) break;
            game.Frame();
        }
        return runner.CurrentStatus() == ScriptRunner::Status::Finished ? "" : runner.FailureMessage();
    }

    // Saves the room file with a change, its time a little later than the last save's.
    void Save(const nlohmann::json& room) {
        std::ofstream(_room, std::ios::trunc) << Platform::JsonText(room, 2);
        _saved += std::chrono::seconds(2);
        fs::last_write_time(_room, _saved);
    }

    nlohmann::json Edited(const std::string& object, const nlohmann::json& position) const {
        nlohmann::json room = _original;
        for (auto& child : room["children"])
            if (child["name"] == object) child["position"] = position;
        return room;
    }

    std::size_t AnalyticsLines() const {
        std::istringstream in(ReadText(_base / "data" / "analytics.jsonl"));
        std::size_t n = 0;
        for (std::string line; std::getline(in, line);) n += !line.empty();
        return n;
    }

    fs::path _base, _room;
    nlohmann::json _original;
    fs::file_time_type _saved = fs::file_time_type::clock::now();
};

const std::string kF5 = "input key " + std::to_string(static_cast<int>(Platform::Input::Function(5))) + " 0 0\n";

} // namespace

TEST_F(DevReload, SavingReloadsKeepingInventoryAndLevelABrokenFileShowsItsProblemAndKeepsTheRoom) {
    auto game = Boot(true);
    ASSERT_TRUE(game->Reloader());
    ASSERT_EQ(Play(*game, "wait 1\ntap-ui Ui.Menu._play\nwait 2\nexpect-level 0\ntap Plant\ntap KeySmall\nwait 0.5\n"
                          "expect-cell 0 key_small 1\n"),
              "");
    const auto reportsBefore = AnalyticsLines();

    // The watcher: a save is picked up within a poll.
    Save(Edited("Mirror", {0.0, 0.5}));
    ASSERT_EQ(Play(*game, "frames " + std::to_string(RoomReloader::kPollFrames + 2) + "\n"), "");
    EXPECT_EQ(game->Reloader()->Reloads(), 1);
    EXPECT_EQ(game->Reloader()->Message(), "");
    EXPECT_EQ(Play(*game, "expect-object Mirror position 0 0.5\nexpect-level 0\nexpect-cell 0 key_small 1\n"
                          "expect-window Ux.Game\n"),
              "");
    EXPECT_EQ(AnalyticsLines(), reportsBefore) << "a reload reports no level start";

    // A broken edit, reloaded with F5: the problem names the file, the object and the field, and
    // the room as it was stays and plays on.
    nlohmann::json broken = Edited("Mirror", {3.0, 3.0});
    for (auto& child : broken["children"])
        if (child["name"] == "Painting") child["components"][0]["_sprite"] = "Objects/no_such_painting";
    Save(broken);
    ASSERT_EQ(Play(*game, kF5 + "frames 3\nscreenshot " + (_base / "broken.png").string() + "\n"), "");
    const std::string message = game->Reloader()->Message();
    EXPECT_NE(message.find("01.json"), std::string::npos) << message;
    EXPECT_NE(message.find("'Painting'"), std::string::npos) << message;
    EXPECT_NE(message.find("_sprite"), std::string::npos) << message;
    EXPECT_NE(message.find("no_such_painting"), std::string::npos) << message;
    EXPECT_EQ(game->Reloader()->Reloads(), 1);
    EXPECT_EQ(Play(*game, "expect-object Mirror position 0 0.5\nexpect-cell 0 key_small 1\ntap-ui Ui.Game._cells[0]\n"
                          "tap Drawer\nwait 0.5\nexpect-window Ux.Game\n"),
              "");
    const auto reportsAfterPlay = AnalyticsLines();
    // The watcher does not try the same broken save again and again.
    ASSERT_EQ(Play(*game, "frames " + std::to_string(3 * RoomReloader::kPollFrames) + "\n"), "");
    EXPECT_EQ(game->Reloader()->Reloads(), 1);

    // Fixed, and F5: reloaded, the message gone, the inventory as the old room left it.
    const auto cells = std::make_pair(game->Cell(0), game->Cell(1));
    Save(Edited("Mirror", {-1.0, 1.0}));
    ASSERT_EQ(Play(*game, kF5 + "frames 2\n"), "");
    EXPECT_EQ(game->Reloader()->Reloads(), 2);
    EXPECT_EQ(game->Reloader()->Message(), "");
    EXPECT_EQ(Play(*game, "expect-object Mirror position -1 1\nexpect-level 0\n"), "");
    EXPECT_EQ(std::make_pair(game->Cell(0), game->Cell(1)), cells);
    EXPECT_EQ(AnalyticsLines(), reportsAfterPlay) << "a reload reports no level start";
}

TEST_F(DevReload, WithoutDevNeitherF5NorASaveReloads) {
    auto game = Boot(false);
    EXPECT_EQ(game->Reloader(), nullptr);
    ASSERT_EQ(Play(*game, "wait 1\ntap-ui Ui.Menu._play\nwait 2\n"), "");
    Save(Edited("Mirror", {0.0, 0.5}));
    ASSERT_EQ(Play(*game, kF5 + "frames 40\nexpect-object Mirror position 3.6 3.2\n"), "");
}
