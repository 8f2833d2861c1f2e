/*
 * Plays levels through the room controller in a composed game and checks what each load,
 * completion and reset leaves behind: order of signals, reported events, stored progress,
 * inventory and scene objects. Take() and TakeEvents() hand over what was recorded since they were
 * last called, so a test calls them to drop the noise of its setup before the step it checks.
 * Compose() builds the game from prefs and room files, so both are prepared before it. Frame() and
 * Run() then move time on, which matters because old rooms go at the end of a frame and the next
 * level loads after a fade. The closing tests read room lists and sprite names directly, then
 * check that pictures leave the cache.
 */
#include <algorithm>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include "platform/core/JsonText.h"
#include "platform/serial/SceneTemplate.h"
#include "../platform/helpers/TempDir.h"
#include "rooms_fixture.h"

namespace RoomsTest {
namespace {

using Vaultry::Gameplay::RoomScene;

// Adds nothing to RoomsFixture; it names the suite. gtest constructs a new fixture object for each
// test, so every test has to call Compose() itself.
class ControllerTest : public RoomsFixture {};

TEST_F(ControllerTest, FirstLoadRunsTheWholeOrderAndCreatesTheProgressKey) {
    Compose();
    ASSERT_TRUE(prefs->HasKey(RoomController::MaxLevelKey)) << "created at injection";
    EXPECT_EQ(prefs->GetInt(RoomController::MaxLevelKey, -1), 0);
    // The two amounts cover both outcomes of losing one unit at a load: 3 - 1 leaves two coins in
    // their cell, while 1 - 1 empties the key's cell and clears the selection with it.
    ASSERT_TRUE(Inventory().Put("coin", 3));
    ASSERT_TRUE(Inventory().Put("key_silver", 1));
    Inventory().Select("key_silver");

    Controller().LoadLevel(0);

    EXPECT_EQ(Take(), (Timeline{"LevelEnd", "LevelStart"})) << "LevelEnd comes first even without a room";
    // Reported level numbers are the index plus one, padded to three digits, so index 0 becomes
    // "001". A first load reports a start and no time, since no level was completed.
    EXPECT_EQ(TakeEvents(), (std::vector<std::pair<std::string, std::string>>{
                                {"GAME.level.error.action", R"({"Level_number":"001"})"}}));
    auto& actions = Analytics::ActionList::Instance();
    EXPECT_EQ(actions._numberlevel, "001");
    EXPECT_EQ(actions._listTrueAction, (std::vector<std::string>{"000"}));
    // One unit left every occupied cell; the selection went with the single key.
    EXPECT_EQ(Inventory().Count("coin"), 2);
    EXPECT_EQ(Inventory().Count("key_silver"), 0);
    EXPECT_EQ(Inventory().Selected(), nullptr);

    auto room = Controller().CurrentRoom().Lock();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->gameObject().Name(), "RoomA");
    EXPECT_TRUE(room->gameObject().ActiveSelf()) << "authored inactive, activated by RoomScene.Load";
    EXPECT_EQ(room->gameObject().Parent(), &RoomHolder());
    EXPECT_EQ(Controller().CurrentRoomIndex(), 0);
    EXPECT_EQ(prefs->GetInt(RoomController::MaxLevelKey, -1), 0);

    // The backdrop numbers 3, 1, 2, 4 of room A; the right plinth shares the left one's sprite.
    EXPECT_EQ(Renderer("Rooms/Room/Background/Wall").GetSprite()->Path(), "Background/Walls/wall_3");
    EXPECT_EQ(Renderer("Rooms/Room/Background/Floor").GetSprite()->Path(), "Background/Floors/floor_1");
    EXPECT_EQ(Renderer("Rooms/Room/Background/Door").GetSprite()->Path(), "Background/Doors/door_2");
    EXPECT_EQ(Renderer("Rooms/Room/Background/PlinthLeft").GetSprite()->Path(), "Background/Plinths/plinth_4");
    EXPECT_EQ(Renderer("Rooms/Room/Background/PlinthRight").GetSprite(),
              Renderer("Rooms/Room/Background/PlinthLeft").GetSprite());

    // The fade uncovers the new room.
    auto& fade = *game->Find("Rooms/Fade");
    EXPECT_TRUE(fade.ActiveSelf());
    // The uncovering fade is over within 1.6 seconds and its object is then switched off. Other
    // tests run for the same time when they need a settled screen.
    Run(1.6f);
    EXPECT_FALSE(fade.ActiveSelf());
    // gtest evaluates the streamed message when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logs.Problems().empty()) << logs.Problems().front().Text;
}

TEST_F(ControllerTest, RoomComponentsAreInjectedAndTheOldRoomGoesAtTheEndOfTheFrame) {
    Compose();
    Controller().LoadLevel(0);
    Frame();
    // The handle does not keep the room alive: it turns false once the room is destroyed, which is
    // what the check after the next frame relies on.
    auto first = Controller().CurrentRoom();
    Take();

    Controller().LoadLevel(1);
    EXPECT_EQ(Take(), (Timeline{"LevelEnd", "LevelStart"}));
    // Within the frame the old room still exists next to the new one.
    EXPECT_TRUE(first);
    // Destruction is deferred, so code that searches the holder right after a load can meet both
    // rooms. The count drops to one after the frame.
    EXPECT_EQ(RoomCount(), 2);
    auto second = Controller().CurrentRoom();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->gameObject().Name(), "RoomB");
    Frame();
    EXPECT_FALSE(first) << "destroyed at the end of the frame";
    EXPECT_EQ(RoomCount(), 1);

    // The new room's thing was injected: a pick-up reaches the inventory.
    auto gear = second->gameObject().Find("Gear")->GetComponent<Tessel::Components::ItemInstance>();
    ASSERT_TRUE(gear);
    gear->Interact();
    EXPECT_EQ(Inventory().Count("gear"), 1);
}

TEST_F(ControllerTest, MaxOpenedLevelOnlyRisesOnLoad) {
    Compose();
    struct Step {
        int load;
        int stored;
    };
    // The steps share one store and depend on their order: 4 raises the value to 4, 2 leaves it
    // there, 7 raises it and 0 leaves it at 7. The stored value is the index, not the number shown
    // in reports.
    for (Step s : {Step{0, 0}, Step{4, 4}, Step{2, 4}, Step{7, 7}, Step{0, 7}}) {
        Controller().LoadLevel(s.load);
        EXPECT_EQ(prefs->GetInt(RoomController::MaxLevelKey, -1), s.stored) << "after loading " << s.load;
        EXPECT_EQ(Controller().MaxLevel(), s.stored);
    }
}

TEST_F(ControllerTest, ExistingProgressIsKeptAtInjection) {
    // Has to be written before Compose(), because injection creates the key with 0 when it is
    // absent. The later load of 3 is below 12 and must not lower it.
    prefs->SetInt(RoomController::MaxLevelKey, 12);
    Compose();
    EXPECT_EQ(Controller().MaxLevel(), 12);
    Controller().LoadLevel(3);
    EXPECT_EQ(Controller().MaxLevel(), 12);
}

TEST_F(ControllerTest, CompletingFadesOutThenLoadsTheNextLevel) {
    Compose();
    Controller().LoadLevel(6);
    Run(1.6f);
    Take();
    TakeEvents();

    // Completion reports its event at once but sends no signal; LevelEnd belongs to the load that
    // follows. That is why the timeline stays empty here and holds both signals after the fade.
    Controller().CurrentRoom()->EndLevel();
    // Completing writes nothing to the store; the next level is half a second away.
    EXPECT_EQ(Take(), Timeline{});
    EXPECT_EQ(prefs->GetInt(RoomController::MaxLevelKey, -1), 6);
    EXPECT_EQ(Controller().CurrentRoomIndex(), 6);
    // Stops at 0.4 of the 0.5 seconds, just before the load, to show that index and stored
    // progress do not move early.
    Run(0.4f);
    EXPECT_EQ(Controller().CurrentRoomIndex(), 6) << "still fading out";
    EXPECT_EQ(prefs->GetInt(RoomController::MaxLevelKey, -1), 6);
    // Sine in gives 1 - cos(0.8 x 90 degrees), about 0.69. The bound lies below that, so the check
    // does not hang on the exact time step.
    EXPECT_GT(Renderer("Rooms/Fade").GetColor().a, 0.6f) << "sine in: 0.69 at four fifths";
    // 0.4 + 0.2 = 0.6 seconds, past the end of the fade, so the next load has happened.
    Run(0.2f);
    EXPECT_EQ(Controller().CurrentRoomIndex(), 7);
    EXPECT_EQ(prefs->GetInt(RoomController::MaxLevelKey, -1), 7);
    EXPECT_EQ(Take(), (Timeline{"LevelEnd", "LevelStart"}));
    // One node is the completion of index 6, the other the start of index 7, in that order. They
    // are examined before TakeEvents() collects the same two events as text.
    ASSERT_EQ(analytics->nodes.size(), 2u);
    const Analytics::NodeValue* times = analytics->nodes[0].Find("Level_number");
    // These are assertions rather than expectations because the following lines dereference the
    // results, and a missing entry would end in a null pointer.
    ASSERT_TRUE(times && times->Map());
    ASSERT_TRUE(times->Map()->Find("007"));
    ASSERT_TRUE(times->Map()->Find("007")->Integer()) << "the time is an integer value";
    EXPECT_EQ(*times->Map()->Find("007")->Integer(), 0);
    auto events = TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    // The integer 0 of the node appears as the string "0" in the text form, so the value's type
    // has to be checked on the node above.
    EXPECT_EQ(events[0].second, R"({"Level_number":{"007":"0"}})");
    EXPECT_EQ(events[1].second, R"({"Level_number":"008"})");
    ASSERT_TRUE(Controller().CurrentRoom());
    EXPECT_EQ(Controller().CurrentRoom()->gameObject().Name(), "RoomB");
}

TEST_F(ControllerTest, ARoomCompletesOnce) {
    Compose();
    Controller().LoadLevel(0);
    auto room = Controller().CurrentRoom();
    TakeEvents();
    room->EndLevel();
    // The second call falls within the fade-out, when the room still exists. It must neither
    // report again nor start another load, or the index would end at 2.
    room->EndLevel();
    EXPECT_EQ(TakeEvents().size(), 1u);
    Run(0.6f);
    EXPECT_EQ(Controller().CurrentRoomIndex(), 1) << "one level further, not two";
}

TEST_F(ControllerTest, TappingTheRoomsFinalStepCompletesTheLevel) {
    Compose();
    Controller().LoadLevel(0);
    Run(1.6f);
    TakeEvents();
    auto key = Controller().CurrentRoom()->gameObject().Find("Key")->GetComponent<Tessel::Components::ItemInstance>();
    key->Interact(); // its event calls RoomScene.EndLevel on the room's root
    EXPECT_EQ(Inventory().Count("key_brass"), 1);
    auto events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    // The event is there without any time passing after the tap: the report does not wait for the
    // fade-out.
    EXPECT_EQ(events[0].second, R"({"Level_number":{"001":"0"}})");
}

TEST_F(ControllerTest, TheLastLevelReturnsToTheMenu) {
    Compose();
    // The composed list has thirty levels, so 29 is the last valid index.
    Controller().LoadLevel(29);
    Frame();
    Take();
    auto room = Controller().CurrentRoom();

    // On the last level everything happens inside this call, with no fade first: the
    // advertisement, the menu, then LevelEnd for the room being destroyed.
    room->EndLevel();
    // Index 29 is due an interstitial in group 2 (index + 1 divisible by 3).
    EXPECT_EQ(Take(), (Timeline{"interstitial", "menu", "LevelEnd"}));
    // The index steps back by one when the last level ends, while the stored maximum checked below
    // stays at 29.
    EXPECT_EQ(Controller().CurrentRoomIndex(), 28);
    // Two seconds is well beyond the half-second fade, so a next load scheduled by mistake would
    // show up in the checks below.
    Run(2.0f);
    EXPECT_FALSE(Controller().CurrentRoom());
    EXPECT_EQ(RoomCount(), 0);
    EXPECT_EQ(Take(), Timeline{}) << "no further level, no second LevelEnd";
    EXPECT_EQ(prefs->GetInt(RoomController::MaxLevelKey, -1), 29);
}

TEST_F(ControllerTest, AShortRoomListEndsAtItsLastRoom) {
    // With two rooms the last index is 1, which shows that the end is taken from the length of the
    // list and not from a fixed number of levels.
    Compose({RoomFile("room_a"), RoomFile("room_b")});
    Controller().LoadLevel(1);
    Take();
    Controller().CurrentRoom()->EndLevel();
    // No advertisement comes first here: with no group stored the rule is index + 1 divisible by
    // 3, and 1 + 1 = 2 is not. The index again steps back, from 1 to 0.
    EXPECT_EQ(Take(), (Timeline{"menu", "LevelEnd"}));
    EXPECT_EQ(Controller().CurrentRoomIndex(), 0);
}

TEST_F(ControllerTest, LevelTimeRoundsHalvesToEvenAndReportsWholeTens) {
    struct Case {
        double seconds;
        double stored;
        int reported;
    };
    Compose();
    // The time is rounded first and then cut to whole tens. 59.6 becomes 60 and reports 60, where
    // cutting first would give 50; 14.5 goes to the even 14 and reports 10; 8.5 goes to 8 and
    // reports 0.
    for (Case c : {Case{9.5, 10, 10}, Case{14.5, 14, 10}, Case{8.5, 8, 0}, Case{127.0, 127, 120}, Case{9.0, 9, 0},
                   Case{0.5, 0, 0}, Case{10.4999, 10, 10}, Case{59.6, 60, 60}}) {
        // Set before the load, since the load takes the starting time. At this size a double still
        // resolves less than a microsecond, so 10.4999 stays clearly below the half.
        wall->now = 1'700'000'000.0;
        Controller().LoadLevel(2);
        TakeEvents();
        wall->now += c.seconds;
        Controller().CompleteLevel();
        EXPECT_DOUBLE_EQ(Controller().LevelTime(), c.stored) << c.seconds << " s";
        auto events = TakeEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].second, "{\"Level_number\":{\"003\":\"" + std::to_string(c.reported) + "\"}}") << c.seconds << " s";
        Run(0.6f); // let the next level load before the next case
    }
}

TEST_F(ControllerTest, AClockThatWentBackCountsTheDistance) {
    Compose();
    Controller().LoadLevel(0);
    // The clock now lies before the level's start. The difference counts without its sign, so
    // -21.5 becomes 21.5, and the tie between 21 and 22 goes to the even 22.
    wall->now -= 21.5;
    Controller().CompleteLevel();
    EXPECT_DOUBLE_EQ(Controller().LevelTime(), 22);
}

TEST_F(ControllerTest, RoundHalfToEvenTable) {
    struct Case {
        double in, out;
    };
    // Ties go down or up to the even neighbour, 2.5 to 2 and 3.5 to 4. The values just beside 2.5
    // show that anything off the exact half goes to the nearest whole number.
    for (Case c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{3.5, 4}, Case{2.4999, 2}, Case{2.5001, 3}, Case{7, 7}})
        EXPECT_DOUBLE_EQ(RoomController::RoundHalfToEven(c.in), c.out) << c.in;
}

TEST_F(ControllerTest, AnIndexBeyondTheRoomListRaisesBeforeAnythingChanges) {
    Compose();
    Controller().LoadLevel(3);
    Frame();
    Take();
    TakeEvents();
    auto room = Controller().CurrentRoom();
    // Valid indices run from 0 to 29, so 30 is the first one past the end and -1 the first one
    // below.
    for (int index : {30, 31, -1}) {
        EXPECT_THROW(Controller().LoadLevel(index), std::out_of_range) << index;
        EXPECT_THROW(rooms->GetLevel(index), std::out_of_range) << index;
    }
    // A room is destroyed at the end of a frame, so without this frame a wrongly destroyed room
    // would still look alive in the checks below.
    Frame();
    EXPECT_EQ(Take(), Timeline{});
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_TRUE(room);
    EXPECT_EQ(Controller().CurrentRoom(), room);
    EXPECT_EQ(Controller().CurrentRoomIndex(), 3);
}

TEST_F(ControllerTest, DebugStartsAtTheAuthoredRoom) {
    // The second argument edits the JSON of the rooms object before the game is built from it.
    Compose(ThirtyLevels(), [](json& roomsObject) {
        roomsObject["components"][0]["_debug"] = true;
        roomsObject["components"][0]["_startRoom"] = 5;
    });
    // The authored start room counts from one, so 5 becomes index 4. Composing sets just the
    // index; the room itself comes with LoadCurrentLevel(), which also raises the stored maximum
    // to 4.
    EXPECT_EQ(Controller().CurrentRoomIndex(), 4);
    Controller().LoadCurrentLevel();
    EXPECT_EQ(Controller().CurrentRoomIndex(), 4);
    EXPECT_EQ(Controller().MaxLevel(), 4);
}

TEST_F(ControllerTest, ResetRoomDestroysWithoutSignalOrReport) {
    Compose();
    Controller().LoadLevel(0);
    Take();
    TakeEvents();
    Controller().ResetRoom();
    EXPECT_TRUE(Controller().CurrentRoom()) << "still there within the frame";
    Frame();
    EXPECT_FALSE(Controller().CurrentRoom());
    EXPECT_EQ(Take(), Timeline{});
    EXPECT_TRUE(TakeEvents().empty());

    // DestroyCurrentLevel does signal.
    Controller().LoadLevel(0);
    Take();
    // Ends in the same destroyed room as ResetRoom() but sends LevelEnd first, so the two are not
    // interchangeable for listeners.
    Controller().DestroyCurrentLevel();
    EXPECT_EQ(Take(), Timeline{"LevelEnd"});
    Frame();
    EXPECT_FALSE(Controller().CurrentRoom());
}

TEST_F(ControllerTest, EnableLevelSwitchesTheRoom) {
    Compose();
    Controller().LoadLevel(0);
    // Switches the room's object off without destroying it, so the current room can still be
    // reached and switched on again.
    Controller().EnableLevel(false);
    EXPECT_FALSE(Controller().CurrentRoom()->gameObject().ActiveSelf());
    Controller().EnableLevel(true);
    EXPECT_TRUE(Controller().CurrentRoom()->gameObject().ActiveSelf());
}

// The interstitial schedule, playing straight through from `from`: which loads and completions ask
// for an advertisement.
struct ScheduleCase {
    const char* name;
    // Empty means that the key is left out of the store, to check what applies to a player without
    // a group.
    std::optional<int> group;
    int from;
    // Steps that asked for an advertisement, in order, written as "load N" or "complete N" with N
    // as an index.
    std::vector<std::string> expected;
};

class InterstitialTest : public RoomsFixture, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(InterstitialTest, PlayingStraightThrough) {
    const auto& p = GetParam();
    if (p.group) prefs->SetInt(RoomController::GroupKey, *p.group);
    Compose();
    // Started from the level list: the index before the call is the start-up one (0).
    Controller().LoadLevel(p.from);
    std::vector<std::string> shown;
    auto note = [&](const std::string& what) {
        // Takes the timeline after each step, so an advertisement is filed under the step that
        // caused it. Two in one step would be listed twice and fail the comparison.
        for (auto& e : Take())
            if (e == "interstitial") shown.push_back(what);
    };
    // Nothing is due for this direct load in the cases below, because it is judged by the start-up
    // index: 0 + 1 is not divisible by 3, and 0 is even.
    note("load " + std::to_string(p.from));
    for (int i = p.from; i < 15; ++i) {
        Controller().CurrentRoom()->EndLevel();
        note("complete " + std::to_string(i));
        // A load that follows a completion is judged by the index it opens, unlike a direct call.
        // After completing 4, load 5 asks because 5 + 1 is divisible by 3, although 4 + 1 is not.
        Run(0.55f); // the fade-out, then the next load
        note("load " + std::to_string(i + 1));
    }
    EXPECT_EQ(shown, p.expected);
}

// Group 2 and a missing group share one rule, index + 1 divisible by 3: 5, 8, 11 and 14. Group 1
// asks at odd indices from 3 on, so index 1 passes without one. A due index appears twice, for its
// load and its completion, except 15, where the loop stops after the load.
INSTANTIATE_TEST_SUITE_P(
    Groups, InterstitialTest,
    ::testing::Values(
        ScheduleCase{"Group2", 2, 4,
                     {"load 5", "complete 5", "load 8", "complete 8", "load 11", "complete 11", "load 14", "complete 14"}},
        ScheduleCase{"NoGroupYet", std::nullopt, 4,
                     {"load 5", "complete 5", "load 8", "complete 8", "load 11", "complete 11", "load 14", "complete 14"}},
        ScheduleCase{"Group1", 1, 0,
                     {"load 3", "complete 3", "load 5", "complete 5", "load 7", "complete 7", "load 9", "complete 9",
                      "load 11", "complete 11", "load 13", "complete 13", "load 15"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, AnInterstitialThatIsNotReadyIsSkipped) {
    prefs->SetInt(RoomController::GroupKey, 1);
    Compose();
    ads->interstitial->ready = false;
    Controller().LoadLevel(3);
    // Index 3 is due in group 1, so it is the unready advertisement that keeps the count of shows
    // at zero here.
    Controller().CurrentRoom()->EndLevel();
    EXPECT_EQ(ads->interstitial->shows, 0);
    Run(0.55f);
    EXPECT_EQ(Controller().CurrentRoomIndex(), 4) << "the flow never waits for an advertisement";
}

TEST_F(ControllerTest, InterstitialsWriteTheirDebugLines) {
    prefs->SetInt(RoomController::GroupKey, 1);
    Compose();
    std::vector<std::string> lines;
    Platform::DebugLog::SetCapture([&](const std::string& l) { lines.push_back(l); });
    Controller().LoadLevel(3); // the index before the call is 0: nothing due
    Controller().LoadLevel(4); // the index before the call is 3: due
    Controller().CompleteLevel();
    // The capture writes into the local vector by reference, so it has to be removed before the
    // test returns.
    Platform::DebugLog::SetCapture(nullptr);
    auto count = [&](const std::string& l) { return std::count(lines.begin(), lines.end(), l); };
    // The loads write the preload line and the completion writes the show line. Of the two loads
    // just the second was due, hence exactly one.
    EXPECT_EQ(count("Preload FullScreen"), 1);
    EXPECT_EQ(count("Show FullScreen"), 0) << "index 4 is even";
}

// Room files that name something missing: a clear message, no crash, no half-made room.
struct BrokenRoom {
    const char* name;
    // A null document means that no file is written, which is how the missing file case is made.
    json doc;
    // Fragments that the logged message must contain besides the file's path.
    std::vector<std::string> mentions;
};

class BrokenRoomTest : public RoomsFixture, public ::testing::WithParamInterface<BrokenRoom> {};

// Wraps the children in an otherwise valid room, with backdrop numbers that exist, so that a case
// fails for the one thing it breaks. nlohmann::json reads a braced list as an object when each
// element is a pair starting with a string, and as an array otherwise, so the brace depth here and
// in the cases matters.
json RoomWith(json children, json background = {{"Wall", 1}, {"Floor", 1}, {"Door", 1}, {"Plinth", 1}}) {
    return {{"name", "Broken"},
            {"components", {{{"type", "RoomScene"}, {"_background", std::move(background)}}}},
            {"children", std::move(children)}};
}

TEST_P(BrokenRoomTest, IsReportedWithFileAndPath) {
    const auto& p = GetParam();
    TestHelpers::TempDir dir("vaultry-rooms");
    const std::string file = (dir / (std::string(p.name) + ".json")).string();
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the game reads it.
    if (!p.doc.is_null()) std::ofstream(file) << Platform::JsonText(p.doc, 2);
    // The broken file sits between two good ones, to check both that the room before it is cleared
    // away and that the level after it still loads.
    Compose({RoomFile("room_a"), file, RoomFile("room_b")});
    Controller().LoadLevel(0);
    Frame();
    Take();

    // A room that cannot be built is logged and swallowed, unlike an index outside the list, which
    // throws. The load still counts: the index moves to 1 and both signals are sent.
    EXPECT_NO_THROW(Controller().LoadLevel(1));
    Frame();
    EXPECT_FALSE(Controller().CurrentRoom());
    EXPECT_EQ(RoomCount(), 0) << "nothing of the broken room is left behind";
    EXPECT_EQ(Controller().CurrentRoomIndex(), 1);
    EXPECT_EQ(Take(), (Timeline{"LevelEnd", "LevelStart"}));
    ASSERT_FALSE(logs.Problems().empty());
    const std::string message = logs.Problems().back().Text;
    EXPECT_NE(message.find(file), std::string::npos) << message;
    for (auto& m : p.mentions) EXPECT_NE(message.find(m), std::string::npos) << m << " in: " << message;

    // The game goes on with the next level.
    Controller().LoadLevel(2);
    Frame();
    ASSERT_TRUE(Controller().CurrentRoom());
    EXPECT_EQ(Controller().CurrentRoom()->gameObject().Name(), "RoomB");
}

// Each case breaks one reference and expects the message to name the object's path, the field and
// the missing name where these apply. The lever's "gear" is a known thing, so its event target is
// the sole fault. Empty children are written as json::array() because empty braces would give
// null.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenRoomTest,
    ::testing::Values(
        BrokenRoom{"MissingSprite",
                   RoomWith({{{"name", "Shelf"},
                              {"children",
                               {{{"name", "Vase"},
                                 {"components", {{{"type", "SpriteRenderer"}, {"_sprite", "Objects/no_such_vase"}}}}}}}}}),
                   {"Shelf/Vase", "_sprite", "Objects/no_such_vase"}},
        BrokenRoom{"MissingThing",
                   RoomWith({{{"name", "Coin"},
                              {"components",
                               {{{"type", "BoxCollider2D"}, {"_size", {1, 1}}},
                                {{"type", "ItemInstance"}, {"_item", "no_such_thing"}}}}}}),
                   {"Coin", "_item", "no_such_thing"}},
        BrokenRoom{"MissingObject",
                   RoomWith({{{"name", "Lever"},
                              {"components",
                               {{{"type", "BoxCollider2D"}, {"_size", {1, 1}}},
                                {{"type", "ItemInstance"},
                                 {"_item", "gear"},
                                 {"_event", {{{"target", "Door/Leaf"}, {"call", "SetActive"}, {"args", {false}}}}}}}}}}),
                   {"Lever", "_event", "Door/Leaf"}},
        BrokenRoom{"MissingBackground",
                   RoomWith(json::array(), {{"Wall", 99}, {"Floor", 1}, {"Door", 1}, {"Plinth", 1}}),
                   {"_background", "Background/Walls/wall_99"}},
        BrokenRoom{"NoRoomScene", {{"name", "Bare"}, {"children", json::array()}}, {"RoomScene"}},
        BrokenRoom{"MissingFile", nullptr, {"cannot open"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoomsDataTest, ReadsAListOfRoomFilesAndRefusesPathsLeavingTheAssets) {
    TestHelpers::TempDir dir("vaultry-rooms-list");
    // An output stream does not create folders, so the directory has to exist before the files are
    // written.
    std::filesystem::create_directories(dir / "rooms");
    std::ofstream(dir / "rooms/one.json") << R"({"name": "One", "components": [{"type": "RoomScene"}]})";
    // The same room is listed with and without its extension, and both entries must resolve to it.
    std::ofstream(dir / "rooms/levels.json") << R"({"_levels": ["rooms/one", "rooms/one.json"]})";
    auto data = Vaultry::Settings::RoomsData::FromList(dir.Path(), "rooms/levels");
    ASSERT_EQ(data->Count(), 2);
    EXPECT_EQ(data->GetLevel(0)->doc["name"], "One");
    EXPECT_EQ(data->GetLevel(1)->doc["name"], "One");
    // Compares the returned pointers, not the contents: a second request hands back the same
    // object.
    EXPECT_EQ(data->GetLevel(0), data->GetLevel(0)) << "read once";
    EXPECT_THROW(data->GetLevel(2), std::out_of_range);

    // In turn: a path leaving the folder, an absolute path, an entry that is no string, a list
    // under the wrong key and text that is not JSON.
    for (const char* bad : {R"({"_levels": ["../secret"]})", R"({"_levels": ["/etc/passwd"]})", R"({"_levels": [3]})",
                            R"({"levels": []})", "not json"}) {
        std::ofstream(dir / "rooms/bad.json") << bad;
        // The entries are checked while the list is read, before any room is asked for, so a bad
        // path shows up at start and not when its level is reached.
        EXPECT_THROW(Vaultry::Settings::RoomsData::FromList(dir.Path(), "rooms/bad"), Platform::LoadError) << bad;
    }
    // A bad path given by the caller is an argument error, while a bad path inside a list is a
    // load error.
    EXPECT_THROW(Vaultry::Settings::RoomsData::FromList(dir.Path(), "../levels"), std::invalid_argument);

    auto listed = Vaultry::Settings::RoomsData::FromAssetPaths(dir.Path(), {"rooms/one"});
    EXPECT_EQ(listed->GetLevel(0)->doc["name"], "One");
    // One bad entry refuses the whole list, even though the first path is good.
    EXPECT_THROW(Vaultry::Settings::RoomsData::FromAssetPaths(dir.Path(), {"rooms/one", "../../x"}), Platform::LoadError);
}

TEST(RoomSpritesTest, FindsEverySpriteARoomNamesOnlyOnce) {
    Platform::Assets assets(kAssets);
    auto room = Platform::SceneLoader::FromJson("room.json", Platform::ParseJson(R"({
      "name": "R", "components": [{"type": "RoomScene", "_background": {"Wall": 2, "Floor": 3, "Door": 4, "Plinth": 99}}],
      "children": [
        {"name": "Drawer", "components": [{"type": "SpriteRenderer", "_sprite": "Objects/drawer_closed"},
                                          {"type": "StateSprite", "_sprites": ["Objects/drawer_closed", "Objects/drawer_open"]}]},
        {"name": "Note", "components": [{"type": "Label", "_text": "Look at Objects/the painting"}]},
        {"name": "Sign", "components": [{"type": "Label", "_text": "../../etc"}]}
      ]})"));
    // Sprites of the children come first, then the backdrop. The closed drawer is named by two
    // components but listed once, and label texts that merely look like paths are passed over
    // without an error.
    EXPECT_EQ(Vaultry::Helpers::RoomSprites(*room, assets),
              (std::vector<std::string>{"Objects/drawer_closed", "Objects/drawer_open", "Background/Walls/wall_2",
                                        "Background/Floors/floor_3", "Background/Doors/door_4"}))
        << "plinth 99 does not exist";
}

// Leaving rooms lets their pictures go once nothing shows them; the room shown keeps its own.
TEST_F(ControllerTest, ThePicturesOfRoomsLeftAreLetGo) {
    Compose({(kAssets / "rooms/01.json").string(), (kAssets / "rooms/02.json").string(), (kAssets / "rooms/03.json").string()});
    auto spritesOf = [&](int i) { return Vaultry::Helpers::RoomSprites(*rooms->GetLevel(i), *assets); };
    auto in = [](const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); };
    const auto first = spritesOf(0), second = spritesOf(1), third = spritesOf(2);
    std::vector<std::string> onlyFirst;
    // Pictures shared with the second or third room may rightly stay cached, so only those found
    // in neither can prove that anything was let go.
    for (auto& p : first)
        if (!in(second, p) && !in(third, p)) onlyFirst.push_back(p);
    // With an empty list the loops below would check nothing and the test would pass without
    // meaning.
    ASSERT_FALSE(onlyFirst.empty()) << "the first room has pictures of its own";

    Controller().LoadLevel(0);
    Run(0.1f);
    for (auto& p : onlyFirst) EXPECT_TRUE(assets->IsSpriteCached(p)) << p << " shown";
    Controller().LoadLevel(1);
    Run(0.1f);
    Controller().LoadLevel(2);
    Run(0.1f);
    // Checked after two room changes, so the test leaves open whether the pictures already go at
    // the first one.
    for (auto& p : onlyFirst) EXPECT_FALSE(assets->IsSpriteCached(p)) << p << " let go";
    for (auto& p : third) EXPECT_TRUE(assets->IsSpriteCached(p)) << p << " of the room shown";
}

} // namespace
} // namespace RoomsTest
