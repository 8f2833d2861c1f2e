// Every room mechanism played through the real game (Game, headless, simulated clock) with real
// taps and drags. Each case boots a copy of the shipped assets whose level list is one test room
// (tests/e2e/rooms/mech_*.json) followed by a plain exit room. The script played is composed of
// three parts: the main menu's Play, the room's own walk (tests/e2e/rooms/mech_*.walk, full of taps
// that must do nothing), and a common ending: the room fades out to the next one, which raises
// "maxOpenedLevel", and the exit room, the last, leads back to the main menu.
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include "app/Game.h"
#include "platform/core/JsonText.h"
#include "tests/platform/helpers/TempDir.h"
#include "tests/e2e/ScriptText.h"

using namespace Vaultry::App;
namespace fs = std::filesystem;

namespace {

const std::string kMechanismRooms = VAULTRY_SOURCE_DIR "/tests/e2e/rooms";
using TestHelpers::ReadExistingText;

// The game opened from the main menu; the first room is on screen and takes taps.
const char* kOpening =
    "# opening\n"
    "wait 1\n"
    "expect-window Ux.Menu\n"
    "expect-pref maxOpenedLevel 0\n"
    "tap-ui Ui.Menu._play\n"
    "wait 2\n"
    "expect-window Ux.Game\n"
    "expect-level 0\n";

// After the room's last tap (its exit): a fade to the next room, which is then the highest opened
// and has nothing selected; then the case's own checks of the new room; the exit room is the last
// and leads back to the main menu.
const char* kNextRoom =
    "# ending: the room fades out before the next one loads\n"
    "expect-level 0\n"
    "wait 1.5\n"
    "expect-level 1\n"
    "expect-window Ux.Game\n"
    "expect-pref maxOpenedLevel 1\n"
    "expect-selected -1\n";
const char* kEnding =
    "wait 1.5\n"
    "tap Door\n"
    "wait 1.5\n"
    "expect-window Ux.Menu\n"
    "expect-level -1\n"
    "expect-pref maxOpenedLevel 1\n";

// Loading a level takes one unit out of every cell: the single key goes, the stack of three coins
// keeps two (the game's rule for stacks; the selection is cleared).
const char* kOneUnitLess =
    "expect-cell 0 null 0\n"
    "expect-cell 1 coin 2\n"
    "expect-cell 2 null 0\n";

struct MechanismCase {
    const char* room;            // tests/e2e/rooms/<room>.json and .walk
    const char* nextRoom = "";   // checks once the next room is loaded
};

void PrintTo(const MechanismCase& c, std::ostream* os) { *os << c.room; }

class Mechanisms : public ::testing::TestWithParam<MechanismCase> {
protected:
    // A fresh copy of the shipped assets listing the room and the exit room, a fresh data folder,
    // and the composed script. Returns the options to boot with.
    Options Prepare(const std::string& room, const std::string& nextRoomChecks) {
        // A folder of its own: runs of the suite in other build trees may play the same room at once.
        _dir = std::make_unique<TestHelpers::TempDir>("vaultry-mech-" + room);
        auto base = _dir->Path();
        auto assets = base / "assets";
        fs::copy(VAULTRY_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
        for (const char* name : {room.c_str(), "mech_exit"})
            fs::copy_file(fs::path(kMechanismRooms) / (std::string(name) + ".json"),
                          assets / "rooms" / (std::string(name) + ".json"));
        auto settingsPath = assets / "settings.json";
        nlohmann::json settings = Platform::ParseJson(ReadExistingText(settingsPath));
        settings["_roomsData"] = nlohmann::json::array({"rooms/" + room, "rooms/mech_exit"});
        std::ofstream(settingsPath) << Platform::JsonText(settings, 2);

        _script = std::string(kOpening) + "# " + room + ".walk\n" +
                  ReadExistingText(fs::path(kMechanismRooms) / (room + ".walk")) + kNextRoom + nextRoomChecks +
                  kEnding;
        auto scriptPath = base / "script.txt";
        std::ofstream(scriptPath) << _script;

        Options o;
        o.assetDir = assets.string();
        o.dataDir = (base / "data").string();
        o.headless = true;
        o.simTime = true;
        o.seed = 1;
        o.script = scriptPath.string();
        return o;
    }

    std::string FailedLine(const std::string& err) const { return TestHelpers::FailedScriptLine(_script, err); }

    std::string _script;
    std::unique_ptr<TestHelpers::TempDir> _dir;
};

std::string MechanismCaseName(const ::testing::TestParamInfo<MechanismCase>& info) { return info.param.room; }

} // namespace

TEST_P(Mechanisms, RoomPlaysThroughTheRealGameAndEndsOnTheNextLevel) {
    const std::string room = GetParam().room;
    Options o = Prepare(room, GetParam().nextRoom);
    auto game = std::make_shared<Game>(o);
    testing::internal::CaptureStderr();
    int status = game->Run();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << err << "failed line: " << FailedLine(err);
}

INSTANTIATE_TEST_SUITE_P(Rooms, Mechanisms,
                         ::testing::Values(MechanismCase{"mech_items"}, MechanismCase{"mech_build"},
                                           MechanismCase{"mech_buttons"}, MechanismCase{"mech_state"},
                                           MechanismCase{"mech_slider"}, MechanismCase{"mech_lamp"},
                                           MechanismCase{"mech_scare"}, MechanismCase{"mech_move"},
                                           MechanismCase{"mech_color"},
                                           // what is left in hand when the next room loads
                                           MechanismCase{"mech_carry", kOneUnitLess}),
                         MechanismCaseName);
