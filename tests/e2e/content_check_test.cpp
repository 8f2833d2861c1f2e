// The content check on small sets of levels: the figures it reads from known test rooms, and one
// fault at a time put into a sound room, each named with its level and its object.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include "app/ContentCheck.h"
#include "localization/Language.h"
#include "platform/core/JsonText.h"
#include "tests/platform/helpers/TempDir.h"
#include "tests/e2e/ScriptText.h"

using namespace Vaultry::App;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kTestRooms = VAULTRY_SOURCE_DIR "/tests/e2e/rooms";
const fs::path kContent = VAULTRY_SOURCE_DIR "/tests/e2e/content";

using TestHelpers::ReadText;

// A copy of the shipped assets whose level list is the given rooms (written as rooms/<name>.json
// and .walk), with a table of its own: every level's hint in every language.
class ContentAssets {
public:
    // The whole asset tree is copied, so SetLevels can overwrite settings and the text table while
    // the shipped files stay as they are. The name keeps the directories of different tests apart.
    explicit ContentAssets(const std::string& name) : _dir("vaultry-content-" + name) {
        fs::copy(VAULTRY_SOURCE_DIR "/assets", Root(), fs::copy_options::recursive);
    }
    fs::path Root() const { return _dir / "assets"; }

    // A room's place in the vector decides its level number: the first is level 1. The call
    // replaces the level list and the whole text table, so edits made through Table() have to come
    // after it.
    void SetLevels(const std::vector<std::pair<std::string, std::pair<json, std::string>>>& rooms) {
        json list = json::array();
        json keys = json::array();
        for (size_t i = 0; i < rooms.size(); ++i) {
            const auto& [name, room] = rooms[i];
            std::ofstream(Root() / "rooms" / (name + ".json")) << Platform::JsonText(room.first, 1);
            std::ofstream(Root() / "rooms" / (name + ".walk")) << room.second;
            list.push_back("rooms/" + name);
            char hint[48], id[48];
            // Hint names count from 1 and are padded to two digits: i = 0 gives "Hint.Level01"
            // with id "ContentCheckHintId000001".
            std::snprintf(hint, sizeof hint, "Hint.Level%02zu", i + 1);
            std::snprintf(id, sizeof id, "ContentCheckHintId%06zu", i + 1);
            json values = json::array();
            // One text for each known language, so that a room under test is not reported for
            // missing translations unless a test removes one.
            for (auto language : Kestrel::Localization::Enums::LanguageNames)
                values.push_back({{"Language", std::string(language)}, {"Text", "Look closer."}});
            keys.push_back({{"Name", hint}, {"Id", id}, {"Values", values}});
        }
        // The settings are read and parsed in full before the stream below truncates the same
        // file. Only the level list changes; the other settings stay as shipped.
        json settings = Platform::ParseJson(ReadText(Root() / "settings.json"));
        settings["_roomsData"] = list;
        std::ofstream(Root() / "settings.json") << Platform::JsonText(settings, 2);
        json languages = json::array();
        for (auto language : Kestrel::Localization::Enums::LanguageNames) languages.push_back(std::string(language));
        // The table is also kept in memory, so a test can damage one entry and write it out again
        // without rebuilding the rest.
        _table = {{"_languages", languages}, {"_keys", keys}};
        WriteTable();
    }
    // Changes made through this reference stay in memory until WriteTable is called; Check works
    // from the asset directory and would not see them before that.
    json& Table() { return _table; }
    void WriteTable() { std::ofstream(Root() / "localization/game.json") << Platform::JsonText(_table, 1); }

    // Runs the content check with the game's own component registration and load checks on the
    // copied assets. The data directory lies beside the assets, not inside them.
    ContentReport Check(const ContentTargets& targets) {
        Options o;
        o.assetDir = Root().string();
        o.dataDir = (_dir / "data").string();
        return CheckContent(o, RegisterAllComponents, InstallGameLoadChecks, targets);
    }

private:
    TestHelpers::TempDir _dir;
    json _table;
};

// Returns the room's JSON and its walkthrough text as a pair, the form in which SetLevels takes a
// room.
std::pair<json, std::string> TestRoom(const std::string& name) {
    return {Platform::ParseJson(ReadText(kTestRooms / (name + ".json"))), ReadText(kTestRooms / (name + ".walk"))};
}

// Joins the problems one to a line, for failure messages and for searching them as a single text.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// No target at all: only faults of the rooms themselves are reported.
const ContentTargets kNoTargets{0, 0, 0, 0, 0, 0, 0, 0, 0};

// Follows a path such as "Steps/ButtonPressed" down the children arrays and returns a reference
// into the room itself, so that callers edit it in place. Adding to a children array may move its
// elements, so look the object up again after a push_back.
json& Child(json& room, const std::string& path) {
    json* at = &room;
    std::stringstream ss(path);
    for (std::string name; std::getline(ss, name, '/');) {
        // The search does not stop at a match, so among children of the same name the last one is
        // taken.
        json* next = nullptr;
        for (auto& c : (*at)["children"])
            if (c["name"] == name) next = &c;
        // A path that no longer fits the fixture throws here; otherwise the fault would go into
        // nothing and the test would fail for a misleading reason.
        if (!next) throw std::logic_error("fixture has no " + path);
        at = next;
    }
    return *at;
}
// Returns the first component of the given type, again as a reference for editing in place. A type
// the object lacks is an error in the test itself, hence the exception.
json& Component(json& room, const std::string& path, const std::string& type) {
    for (auto& c : Child(room, path)["components"])
        if (c["type"] == type) return c;
    throw std::logic_error("fixture's " + path + " has no " + type);
}
// Builds a visible object that takes taps and has an empty event list. The order of its components
// matters: the toggle bank fault replaces index 2, the QuestButton.
json Tappable(const std::string& name, float x, float y, float w, float h, int priority) {
    return {{"name", name},
            {"position", {x, y}},
            {"components",
             {{{"type", "SpriteRenderer"}, {"_sprite", "Objects/chest_open"}, {"_sortingOrder", 4}},
              {{"type", "BoxCollider2D"}, {"_size", {w, h}}},
              {{"type", "QuestButton"}, {"_priority", priority}, {"_event", json::array()}}}}};
}

} // namespace

// The order of this list fixes the level numbers used in the expectations below, from lock_code as
// level 1 to mech_color as level 7. Reordering it means renumbering them.
TEST(ContentCheck, ReadsTheFiguresOfEachLevelAndFailsBelowTheTargets) {
    ContentAssets assets("figures");
    assets.SetLevels({{"lock_code", TestRoom("lock_code")},
                      {"mech_lamp", TestRoom("mech_lamp")},
                      {"mech_build", TestRoom("mech_build")},
                      {"lock_curbstone", TestRoom("lock_curbstone")},
                      {"mech_slider", TestRoom("mech_slider")},
                      {"mech_buttons", TestRoom("mech_buttons")},
                      {"mech_color", TestRoom("mech_color")}});
    // Default targets apply here, unlike kNoTargets elsewhere, so shortfalls are reported along
    // with the figures.
    ContentReport r = assets.Check({});
    ASSERT_EQ(r.levels.size(), 7u) << Lines(r.problems);

    using L = std::vector<int>;
    // Each figure is paired with the level numbers that contain it, counted from 1. An empty list
    // demands that no level has the figure, and level 6 counts for both toggles and counters.
    const std::vector<std::pair<std::string, L>> expected = {
        {"keypad", {1}},  {"curbstone", {4}}, {"ring", {}},      {"wires", {}},     {"compass", {}},
        {"door pins", {}}, {"sliding tiles", {}}, {"lamp", {2}}, {"scare", {2}},    {"move", {}},
        {"colour", {7}},  {"combining", {3}}, {"sliders", {5}},  {"toggles", {6}},  {"counters", {6}},
    };
    for (const auto& [figure, levels] : expected) EXPECT_EQ(r.LevelsWith(figure), levels) << figure;
    // The vector counts from 0, so index 3 is level 4, the curbstone room, whose single step leads
    // to the shortfall message checked below.
    EXPECT_EQ(r.levels[3].steps, 1);
    EXPECT_EQ(r.levels[0].steps, 0);
    EXPECT_EQ(r.levels[2].backdrop, "2");
    // Seven levels share three backdrop sets, so some neighbours must repeat one; levels 4 and 5
    // both use set 5.
    EXPECT_EQ(r.DistinctBackdrops(), 3);
    // Holds because SetLevels wrote every hint in every language.
    EXPECT_EQ(r.languagesComplete, r.languages);

    const std::string problems = Lines(r.problems);
    // Each text only has to occur somewhere, so this list need not name every problem that seven
    // small rooms raise.
    for (const char* shortfall : {
             "lock \"ring\" is in 0 level(s) (-); the game needs at least 3",
             "lock \"keypad\" is in 1 level(s) (1); the game needs at least 3",
             "effect \"lamp\" is in 1 level(s) (2); the game needs at least 2",
             "effect \"move\" is in 0 level(s) (-); the game needs at least 1",
             "mechanism \"combining\" is in 1 level(s) (3); the game needs at least 5",
             "mechanism \"toggles\" is in 1 level(s) (6); the game needs at least 2",
             "level 4 (rooms/lock_curbstone) has 1 step(s); it needs at least 3",
             "the levels use 3 distinct backdrop set(s); the game needs at least 12",
             "levels 4 and 5 (rooms/lock_curbstone, rooms/mech_slider) both use backdrop set 5",
         })
        EXPECT_NE(problems.find(shortfall), std::string::npos) << shortfall << "\nin:\n" << problems;
    // Met targets are not reported; levels on different sets side by side are fine.
    EXPECT_EQ(problems.find("effect \"scare\""), std::string::npos) << problems;
    EXPECT_EQ(problems.find("levels 5 and 6"), std::string::npos) << problems;

    // The table names every figure with its levels.
    const std::string table = FormatContent(r);
    // Column spacing is part of the match. The row "4 5 1/3 curbstone" reads as level 4, backdrop
    // set 5, one step of the three needed, and its mechanism.
    for (const char* line : {"lock       keypad              1    >=3  1   << below\n",
                             "effect     scare               1    >=1  2\n",
                             "texts      languages done     31     31\n",
                             "    4    5   1/3   curbstone\n",
                             "    6    3   0/3   toggles, counters\n"})
        EXPECT_NE(table.find(line), std::string::npos) << line << "in:\n" << table;
}

// One way to damage the sound fixture, and what the check must say about it. The change may touch
// the room, its walkthrough or the text table. The name also serves as directory and test name, so
// keep it to letters, digits and underscores.
struct Fault {
    const char* name;
    std::function<void(json& room, std::string& walk, json& table)> apply;
    std::vector<std::string> message; // all in one problem
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Fault. Without it a failing case would be printed as raw bytes.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class ContentFaults : public ::testing::TestWithParam<Fault> {};

// The baseline for the fault cases: since the untouched fixture gives no problems, what a fault
// case finds comes from its change.
TEST(ContentCheck, ASoundRoomHasNoProblems) {
    ContentAssets assets("sound");
    assets.SetLevels({{"fixture", {Platform::ParseJson(ReadText(kContent / "room.json")), ReadText(kContent / "room.walk")}}});
    ContentReport r = assets.Check(kNoTargets);
    EXPECT_EQ(r.problems, std::vector<std::string>{});
    ASSERT_EQ(r.levels.size(), 1u);
    EXPECT_EQ(r.levels[0].steps, 3);
}

// Runs the same check through the command, which takes no targets from the caller. The table
// belongs on stdout and the problems on stderr, so the two are captured apart.
TEST(ContentCheck, TheCommandPrintsTheTableAndFailsWithTheProblems) {
    ContentAssets assets("command");
    assets.SetLevels({{"fixture", {Platform::ParseJson(ReadText(kContent / "room.json")), ReadText(kContent / "room.walk")}}});
    Options o;
    o.assetDir = assets.Root().string();
    o.dataDir = (assets.Root().parent_path() / "data").string();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = CheckContentCommand(o);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    // One sound level falls short of the game's targets, and says so.
    EXPECT_EQ(status, 2);
    EXPECT_NE(out.find("Content of 1 levels"), std::string::npos) << out;
    // Level 1, backdrop set 1, three steps of three, and a dash because the room has no mechanism.
    EXPECT_NE(out.find("    1    1   3/3   -\n"), std::string::npos) << out;
    EXPECT_NE(err.find("lock \"ring\" is in 0 level(s)"), std::string::npos) << err;
    EXPECT_NE(err.find("content problem(s)\n"), std::string::npos) << err;
    // Problems with an object start with its quoted name after the level, so this text must be
    // absent: the fixture falls short of targets but has no faulty object.
    EXPECT_EQ(err.find("level 1 (rooms/fixture): '"), std::string::npos) << err;
}

TEST_P(ContentFaults, TheProblemNamesTheLevelAndTheObject) {
    const Fault& fault = GetParam();
    ContentAssets assets(fault.name);
    json room = Platform::ParseJson(ReadText(kContent / "room.json"));
    std::string walk = ReadText(kContent / "room.walk");
    // The fixture is the second level, after a sound room, so that the level number is its own.
    json first = Platform::ParseJson(ReadText(kContent / "room.json"));
    // The second level keeps the fixture's own backdrop. Without this change both levels would use
    // the same set, and the check reports neighbours that do.
    first["components"][0]["_background"] = {{"Wall", 2}, {"Floor", 2}, {"Door", 2}, {"Plinth", 2}};
    // Writes both levels undamaged first. This builds the level list and the table; the damaged
    // room, walkthrough and table are written over them further down.
    assets.SetLevels({{"first", {first, ReadText(kContent / "room.walk")}}, {"second", {room, walk}}});
    // The fixture's steps report level "001". As the second level they must say "002", or each
    // case would also raise the fault about steps of another level. It comes before apply so that
    // a fault can still change it.
    for (auto& step : Child(room, "Steps")["children"]) step["components"][0]["_numbelLevel"] = "002";
    fault.apply(room, walk, assets.Table());
    std::ofstream(assets.Root() / "rooms/second.json") << Platform::JsonText(room, 1);
    // expect-level counts from 0, so solving the second level leads to 2 where the first leads to
    // 1. The 14 characters are the length of "expect-level 1", and rfind picks the last
    // occurrence, which a fault must therefore leave in place.
    std::ofstream(assets.Root() / "rooms/second.walk") << std::string(walk).replace(walk.rfind("expect-level 1"), 14, "expect-level 2");
    assets.WriteTable();

    ContentReport r = assets.Check(kNoTargets);
    bool found = false;
    for (const auto& p : r.problems) {
        // All parts must stand in one and the same problem; parts spread over several do not
        // count. Other problems beside it are accepted, since one change can break more than one
        // rule.
        bool all = true;
        for (const auto& part : fault.message) all = all && p.find(part) != std::string::npos;
        found = found || all;
    }
    EXPECT_TRUE(found) << "no problem with all of the expected parts; got:\n" << Lines(r.problems);
    // The sound room before it has no problem of its own.
    for (const auto& p : r.problems) EXPECT_EQ(p.find("level 1 "), std::string::npos) << p;
    for (const auto& p : r.problems) EXPECT_EQ(p.find("levels 1 and 2"), std::string::npos) << p;
}

// The numbers in the messages follow from the edits. A Chest moved to y -6.5 reaches 0.6 lower, to
// -7.10, and a Button at y 7.8 reaches 0.5 higher, to 8.30. The last argument names each test
// after its fault.
INSTANTIATE_TEST_SUITE_P(
    Faults, ContentFaults,
    ::testing::Values(
        Fault{"walkthrough",
              [](json&, std::string& walk, json&) { walk.erase(walk.find("tap Button"), 10); },
              {"level 2 (rooms/second)", "walkthrough rooms/second.walk no longer solves the room", "Door"}},
        Fault{"sprite",
              [](json& room, std::string&, json&) { Component(room, "Chest", "SpriteRenderer")["_sprite"] = "Objects/no_such_chest"; },
              {"level 2 (rooms/second)", "Chest", "Objects/no_such_chest"}},
        Fault{"hidden_at_start",
              [](json& room, std::string&, json&) { room["children"].push_back(Tappable("Rug", -3.0f, -2.2f, 2.0f, 2.0f, 5)); },
              {"level 2 (rooms/second): 'Chest' is hidden", "behind 'Rug' (priority 5 over 0) at the start"}},
        Fault{"hidden_later",
              [](json& room, std::string&, json&) {
                  json cover = Tappable("Cover", 3.0f, 2.0f, 1.2f, 1.2f, 1);
                  // Starts inactive, so nothing is hidden at the start. Tapping the Chest switches
                  // it on, and the Button is then covered when the walkthrough comes to it.
                  cover["active"] = false;
                  room["children"].push_back(cover);
                  // The call is appended, so the Chest's existing actions remain. The Chest is
                  // looked up after the push_back above, which may have moved the children.
                  Component(room, "Chest", "QuestButton")["_event"].push_back(
                      {{"target", "Cover"}, {"call", "SetActive"}, {"args", {true}}});
              },
              {"level 2 (rooms/second): 'Button' is hidden", "behind 'Cover' (priority 1 over 0) before", "second.walk:4"}},
        Fault{"too_small",
              [](json& room, std::string&, json&) { Component(room, "Button", "BoxCollider2D")["_size"] = {0.5, 1.0}; },
              {"level 2 (rooms/second): 'Button' is 0.50 x 1.00 units"}},
        Fault{"inventory_row",
              [](json& room, std::string&, json&) { Child(room, "Chest")["position"] = {-3.0, -6.5}; },
              {"level 2 (rooms/second): 'Chest' reaches down to y -7.10, into the inventory row"}},
        Fault{"top_buttons",
              [](json& room, std::string&, json&) { Child(room, "Button")["position"] = {3.0, 7.8}; },
              {"level 2 (rooms/second): 'Button' reaches up to y 8.30, under the top buttons"}},
        Fault{"step_never_sent",
              [](json& room, std::string&, json&) { Component(room, "Button", "QuestButton")["_event"].erase(2); },
              {"level 2 (rooms/second): step 'Steps/ButtonPressed' is never sent"}},
        Fault{"step_of_another_level",
              [](json& room, std::string&, json&) {
                  Component(room, "Steps/DoorOpened", "AnalyticsStepAction")["_numbelLevel"] = "001";
              },
              {"level 2 (rooms/second): step 'Steps/DoorOpened' reports level \"001\"; it belongs to level \"002\""}},
        Fault{"step_id_repeated",
              [](json& room, std::string&, json&) {
                  // "001" is already the id of the ChestOpened step, so the two collide.
                  Component(room, "Steps/ButtonPressed", "AnalyticsStepAction")["_numbelStep"] = "001";
              },
              {"level 2 (rooms/second): step 'Steps/ButtonPressed' repeats step id \"001\" of step 'Steps/ChestOpened'"}},
        Fault{"short_keypad_code",
              [](json& room, std::string&, json&) {
                  room["children"].push_back({{"name", "Safe"},
                                              {"components",
                                               {{{"type", "LockTrigger"}, {"_uid", "safe"}, {"_dialog", "CodeLockController"},
                                                 {"_password", "42"}, {"_event", json::array()}}}}});
              },
              {"level 2 (rooms/second): the keypad code of 'Safe' has 2 digit(s); a keypad code needs at least 3"}},
        Fault{"curbstone_that_falls_to_cycling",
              [](json& room, std::string&, json&) {
                  // Five digits, but only the chest sends any.
                  room["children"].push_back({{"name", "Stones"},
                                              {"components",
                                               {{{"type", "LockTrigger"}, {"_uid", "stones"},
                                                 {"_dialog", "CurbstoneLockController"}, {"_password", "31425"},
                                                 {"_event", json::array()}}}}});
                  room["children"].push_back({{"name", "Curb"}, {"components", {{{"type", "CurbstoneLock"}}}}});
                  // The Chest becomes the one sender of digits, and it sends just "3". A code of
                  // five digits over a single button is what the message reports.
                  Component(room, "Chest", "QuestButton")["_event"].push_back(
                      {{"target", "Curb"}, {"call", "CurbstoneLock.SendNumber"}, {"args", {"3"}}});
              },
              {"level 2 (rooms/second): the curbstone code of 'Stones' has 5 digit(s) over 1 button(s)"}},
        Fault{"small_toggle_bank",
              [](json& room, std::string&, json&) {
                  // Three levers at x -3, -1.5 and 0 in one row, one short of the four a bank
                  // needs.
                  for (int i = 0; i < 3; ++i) {
                      json lever = Tappable("Lever" + std::to_string(i), -3.0f + 1.5f * static_cast<float>(i), 4.0f, 1.0f, 1.0f, 0);
                      // Index 2 is the QuestButton that Tappable put there; a toggle Button takes
                      // its place.
                      lever["components"][2] = {{"type", "Button"}, {"_kind", "Toggle"}};
                      room["children"].push_back(lever);
                  }
              },
              {"level 2 (rooms/second): the toggle bank 'Lever0', 'Lever1', 'Lever2' has 3 switches; a bank needs at least 4"}},
        Fault{"hint_language",
              [](json&, std::string&, json& table) {
                  // Index 1 is the second level's hint, because SetLevels adds one key per level
                  // in order.
                  auto& values = table["_keys"][1]["Values"];
                  for (size_t i = 0; i < values.size(); ++i)
                      if (values[i]["Language"] == "Thai") values.erase(i);
              },
              {"level 2 (rooms/second): hint \"Hint.Level02\" has no text in Thai"}}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });
