// The lock puzzles played through the real game (headless, simulated clock, real taps and keys):
// each case boots a copy of the shipped assets whose level list is its test rooms
// (tests/e2e/rooms/lock_*.json) followed by a plain exit room, and plays their walkthroughs in
// turn. Then the wrong answers in analytics.jsonl must be exactly the expected reports, and the
// engine log must carry each report's concatenated line.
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
#include "tests/e2e/ScriptText.h"

using namespace Vaultry::App;
namespace fs = std::filesystem;

namespace {

const std::string kRoomsDir = VAULTRY_SOURCE_DIR "/tests/e2e/rooms";

using TestHelpers::ReadText;

struct LocksCase {
    std::vector<std::string> rooms;     // played in this order, then the exit room
    std::vector<std::string> wrong;     // the lock reports expected in analytics.jsonl, in order
    std::vector<std::string> logLines;  // lines the engine log must hold, in this order
    std::string crash;                  // a text the crash reports must hold ("" when none may be sent)
};

void PrintTo(const LocksCase& c, std::ostream* os) { *os << c.rooms.front(); }

// The lock reports of analytics.jsonl: level reports whose innermost key names a lock's answer.
std::vector<std::string> LockReports(const fs::path& dataDir) {
    std::vector<std::string> out;
    std::istringstream in(ReadText(dataDir / "analytics.jsonl"));
    for (std::string line; std::getline(in, line);) {
        auto j = Platform::TryParseJson(line);
        if (j.is_discarded() || j.value("event", "") != "GAME.level.error.action") continue;
        std::string payload = j.value("json", "");
        if (payload.find("_password\"") != std::string::npos) out.push_back(payload);
    }
    return out;
}

class Locks : public ::testing::TestWithParam<LocksCase> {
protected:
    Options Prepare(const LocksCase& c) {
        // One folder per process: other runs of the suite may share the temporary folder.
        _base = fs::path(::testing::TempDir()) / ("vaultry-locks-" + c.rooms.front() + "-" + std::to_string(getpid()));
        fs::remove_all(_base);
        fs::create_directories(_base);
        auto assets = _base / "assets";
        fs::copy(VAULTRY_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
        auto list = nlohmann::json::array();
        std::vector<std::string> all = c.rooms;
        all.push_back("mech_exit");
        for (auto& r : all) {
            fs::copy_file(fs::path(kRoomsDir) / (r + ".json"), assets / "rooms" / (r + ".json"));
            list.push_back("rooms/" + r);
        }
        auto settingsPath = assets / "settings.json";
        nlohmann::json settings = Platform::ParseJson(ReadText(settingsPath));
        settings["_roomsData"] = list;
        std::ofstream(settingsPath) << Platform::JsonText(settings, 2);

        _script = "wait 1\ntap-ui Ui.Menu._play\nwait 2\nexpect-window Ux.Game\nexpect-level 0\n";
        for (size_t i = 0; i < c.rooms.size(); ++i) {
            _script += "# " + c.rooms[i] + ".walk\n" + ReadText(fs::path(kRoomsDir) / (c.rooms[i] + ".walk"));
            _script += "# the room is finished: the next one fades in\nwait 1.5\nexpect-level " + std::to_string(i + 1) +
                       "\nexpect-window Ux.Game\n";
        }
        _script += "wait 1.5\ntap Door\nwait 1.5\nexpect-window Ux.Menu\n";
        std::ofstream(_base / "script.txt") << _script;

        Options o;
        o.assetDir = assets.string();
        o.dataDir = (_base / "data").string();
        o.headless = true;
        o.simTime = true;
        o.seed = 1;
        o.script = (_base / "script.txt").string();
        return o;
    }

    std::string FailedLine(const std::string& err) const { return TestHelpers::FailedScriptLine(_script, err); }

    fs::path _base;
    std::string _script;
};

std::string LocksCaseName(const ::testing::TestParamInfo<LocksCase>& info) { return info.param.rooms.front(); }

std::string Report(const std::string& level, const std::string& step) {
    return "{\"Level_number\":{\"" + level + "\":{\"" + step + "\":{\"Input_password\":\"Error\"}}}}";
}
std::string LogLine(const std::string& level, const std::string& step) {
    return "{\"Level_number\":{\"" + level + "\":{\"" + step + "\":{\"Input_password\": \"Error\"}}}}";
}

} // namespace

TEST_P(Locks, EachLockOpensFromTheRoomTakesAWrongAnswerThenTheRightOneAndTheRoomIsFinished) {
    const LocksCase& c = GetParam();
    Options o = Prepare(c);
    auto game = std::make_shared<Game>(o);
    testing::internal::CaptureStderr();
    int status = game->Run();
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, 0) << err << "failed line: " << FailedLine(err);

    EXPECT_EQ(LockReports(_base / "data"), c.wrong);
    size_t from = 0;
    for (auto& line : c.logLines) {
        size_t at = err.find(line, from);
        EXPECT_NE(at, std::string::npos) << "the engine log lacks, in order: " << line;
        if (at != std::string::npos) from = at + line.size();
    }
    const std::string native = ReadText(_base / "data" / "native.jsonl");
    std::error_code ec;
    fs::remove_all(_base, ec);
    if (c.crash.empty()) {
        EXPECT_EQ(native.find("sendCrash"), std::string::npos);
    } else {
        EXPECT_NE(native.find("sendCrash"), std::string::npos);
        EXPECT_NE(native.find(c.crash), std::string::npos) << native;
        EXPECT_NE(err.find(c.crash), std::string::npos) << "the error reaches the engine log";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, Locks,
    ::testing::Values(
        // The keypad in two rooms: its wrong answer before any step, then in the next level a room
        // with two triggers of its kind.
        LocksCase{{"lock_code", "lock_two"},
             {Report("001", "000"), Report("002", "000")},
             {LogLine("001", "000"), LogLine("002", "000")},
             ""},
        LocksCase{{"lock_code_other"}, {}, {}, ""},
        // The curbstone after a step: one wrong window in the first stage, two in the second.
        LocksCase{{"lock_curbstone"},
             {Report("001", "001"), Report("001", "001"), Report("001", "001")},
             {"passwordFalse", LogLine("001", "001"), "passwordFalse", LogLine("001", "001")},
             "_dialogs 6 (CurbstoneLock) opens no window"}),
    LocksCaseName);

TEST(LockAssets, RoomsWithAnUnknownLockKindOrWindowAreRefusedWithFileObjectAndField) {
    auto dir = fs::path(::testing::TempDir()) / ("vaultry-locks-assets-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(VAULTRY_SOURCE_DIR "/assets", dir / "assets", fs::copy_options::recursive);
    std::ofstream(dir / "assets/rooms/bad_lock.json") << R"({"name": "Bad", "components": [
        {"type": "RoomScene", "_background": {"Wall": 1, "Floor": 1, "Door": 1, "Plinth": 1}}],
      "children": [
        {"name": "Safe", "children": [{"name": "Lock", "components": [
          {"type": "LockTrigger", "_uid": "s", "_dialog": "SafeLockController", "_password": "1"}]}]},
        {"name": "Pad", "components": [{"type": "DialogOpener", "_dialogs": "Keypad"}]}]})";
    std::ofstream(dir / "assets/rooms/bad_window.json") << R"({"name": "Bad", "components": [
        {"type": "RoomScene", "_background": {"Wall": 1, "Floor": 1, "Door": 1, "Plinth": 1}}],
      "children": [{"name": "Pad", "components": [{"type": "DialogOpener", "_dialogs": "Keypad"}]}]})";
    Options o;
    o.assetDir = (dir / "assets").string();
    o.dataDir = (dir / "data").string();
    o.headless = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(CheckAssets(o), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bad_lock.json: object 'Safe/Lock', field 'LockTrigger._dialog': unknown value \"SafeLockController\""),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("bad_window.json: object 'Pad', field 'DialogOpener._dialogs': unknown window \"Keypad\""),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("2 asset problem(s)"), std::string::npos) << err;
    std::error_code ec;
    fs::remove_all(dir, ec);
}
