// The ring, wires, compass, door and sliding-tile locks played through the real game (headless,
// simulated clock, taps through the input path). Each case boots a copy of the shipped assets whose
// level list is one test room (tests/e2e/rooms/lock_*.json) and a plain exit room: the walk opens the
// lock through the room's DialogOpener, answers wrongly, solves it, sees the trigger's action open
// the door, and leaves. Afterwards analytics.jsonl must hold exactly the wrong answers the walk gave.
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "app/Game.h"
#include "platform/core/JsonText.h"
#include "services/analytics/AnalyticsEvents.h"
#include "tests/e2e/ScriptText.h"

using namespace Vaultry::App;
namespace fs = std::filesystem;

namespace {

const std::string kLockPuzzleRooms = VAULTRY_SOURCE_DIR "/tests/e2e/rooms";
using TestHelpers::ReadExistingText;

struct LockPuzzleCase {
    const char* room;
    const char* payload; // the wrong-answer payload, exactly
    int wrongAnswers;
};
void PrintTo(const LockPuzzleCase& c, std::ostream* os) { *os << c.room; }

class LockPuzzles : public ::testing::TestWithParam<LockPuzzleCase> {};

// The payloads of the wrong-answer reports: every "GAME.level.error.action" event nested four deep.
std::vector<std::string> WrongAnswerPayloads(const fs::path& dataDir) {
    std::vector<std::string> out;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto j = Platform::TryParseJson(line);
        if (!j.is_object() || j.value("event", "") != Analytics::AnalyticsEvents::ErrorAction) continue;
        const std::string text = j.value("json", "");
        auto payload = Platform::TryParseJson(text);
        auto level = payload.is_object() ? payload.value("Level_number", nlohmann::json()) : nlohmann::json();
        // Level starts and completions are shallower, and so are the steps' reports.
        if (!level.is_object() || level.empty() || !level.begin()->is_object() || level.begin()->empty() ||
            !level.begin()->begin()->is_object())
            continue;
        out.push_back(text);
    }
    return out;
}

} // namespace

TEST_P(LockPuzzles, OpenedThroughTheRoomAnsweredWronglySolvedAndLeft) {
    const LockPuzzleCase c = GetParam();
    // One folder per process: other runs of the suite may share the temporary folder.
    auto base = fs::path(::testing::TempDir()) / (std::string("vaultry-") + c.room + "-" + std::to_string(getpid()));
    fs::remove_all(base);
    auto assets = base / "assets";
    fs::create_directories(base);
    fs::copy(VAULTRY_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    for (std::string name : {std::string(c.room), std::string("mech_exit")})
        fs::copy_file(fs::path(kLockPuzzleRooms) / (name + ".json"), assets / "rooms" / (name + ".json"));
    auto settings = Platform::ParseJson(ReadExistingText(assets / "settings.json"));
    settings["_roomsData"] = nlohmann::json::array({std::string("rooms/") + c.room, "rooms/mech_exit"});
    std::ofstream(assets / "settings.json") << Platform::JsonText(settings, 2);

    const std::string script = std::string("wait 1\ntap-ui Ui.Menu._play\nwait 2\nexpect-level 0\n") +
                               ReadExistingText(fs::path(kLockPuzzleRooms) / (std::string(c.room) + ".walk")) +
                               "wait 1.5\nexpect-level 1\nexpect-window Ux.Game\n";
    std::ofstream(base / "script.txt") << script;

    Options o;
    o.assetDir = assets.string();
    o.dataDir = (base / "data").string();
    o.headless = true;
    o.simTime = true;
    o.seed = 1;
    o.script = (base / "script.txt").string();
    auto game = std::make_shared<Game>(o);
    testing::internal::CaptureStderr();
    int status = game->Run();
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, 0) << err;

    auto payloads = WrongAnswerPayloads(base / "data");
    fs::remove_all(base);
    ASSERT_EQ(static_cast<int>(payloads.size()), c.wrongAnswers);
    for (auto& p : payloads) EXPECT_EQ(p, c.payload);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, LockPuzzles,
    ::testing::Values(
        // five turns that leave the rings unsolved, before any step
        LockPuzzleCase{"lock_ring", R"({"Level_number":{"001":{"000":{"RingLock_input_password":"Error"}}}})", 5},
        // one wire into the wrong socket, after the lamp's step 001
        LockPuzzleCase{"lock_wires", R"({"Level_number":{"001":{"001":{"WiresLock_input_password":"Error_color"}}}})", 1},
        // two full-length walks that do not match
        LockPuzzleCase{"lock_compass", R"({"Level_number":{"001":{"000":{"Compass_input_password":"Error"}}}})", 2},
        // two compass triggers in one room, taken in turn: one wrong code on the way to the second
        LockPuzzleCase{"lock_compass_two", R"({"Level_number":{"001":{"000":{"Compass_input_password":"Error"}}}})", 1},
        // two pin codes of full length that differ, after step 001
        LockPuzzleCase{"lock_door", R"({"Level_number":{"001":{"001":{"DoorLock_input_password":"Error"}}}})", 2},
        // the sliding-tile lock reports nothing
        LockPuzzleCase{"lock_barley", "", 0}),
    [](const ::testing::TestParamInfo<LockPuzzleCase>& info) { return std::string(info.param.room); });
