/*
 * Runs a small JSON room under simulated pointer input and checks where its drawer ends up and how
 * often its counters were raised. The fixture loads the room with one of two drawer components,
 * and a drag plays press, move and release one frame at a time, so results can be read as soon as
 * it returns. Trigger and fail events go to counters in the same room, which makes a count the
 * evidence that an action ran. The last two tests need no pointer: one calls a counter directly,
 * the other compares the component registry with a table.
 */
#include <gtest/gtest.h>
#include "locks/widgets/EventCounter.h"
#include "locks/widgets/FallingObject.h"
#include "locks/widgets/SliderInput.h"
#include "widgets_fixture.h"

using Platform::Vec2;
using Platform::Vec3;
using Vaultry::Widgets::EventCounter;
using Vaultry::Widgets::FallingObject;
using Vaultry::Widgets::SliderInput;

namespace {

// A drawer that slides in a track 3 x 4 units (diagonal 5) centred on the origin. Pulling it out
// by more than a fifth of the diagonal counts each release on the counter; the third opens the
// door.
std::string Room(const std::string& sliderType, const std::string& extra = "") {
    // The extra text lands inside the slider component's object, right behind its _event array, so
    // it has to start with a comma and hold further fields. An empty string leaves the JSON valid.
    return R"({"name": "Room", "children": [
        {"name": "Track", "components": [{"type": "BoxCollider2D", "_size": [3, 4]}]},
        {"name": "Counter", "components": [{"type": "EventCounter", "_targetEventCount": 3,
            "_event": [{"target": "Door", "call": "SetActive", "args": [true]}]}]},
        {"name": "Fails", "components": [{"type": "EventCounter", "_targetEventCount": 1000}]},
        {"name": "Door", "active": false},
        {"name": "Drawer", "components": [{"type": "BoxCollider2D", "_size": [1, 1]},
            {"type": ")" + sliderType + R"(", "_constrain": "Track", "_triggerValue": 0.2,
             "_event": [{"target": "Counter", "call": "EventCounter.IncrementCounter"}])" + extra + "}]}]}";
}

struct Slider : ::testing::Test {
    WidgetTest::Stage stage;
    std::shared_ptr<Platform::GameObject> room;

    void Load(const std::string& type, const std::string& extra = "") {
        room = stage.Instantiate(Room(type, extra));
        stage.Frame(); // the slider records its anchor
    }
    Platform::GameObject& Drawer() { return *room->Find("Drawer"); }
    EventCounter& Counter() { return stage.Get<EventCounter>(*room, "Counter"); }
    // Press on the drawer's centre, drag to a world point, release there.
    void Drag(Vec2 to, Vec2 from = {0, 0}) {
        // A frame follows each pointer change, so press, move and release reach the slider as
        // three separate updates.
        stage.input.Source().Press(stage.Screen(from));
        stage.Frame();
        stage.input.Source().Move(stage.Screen(to));
        stage.Frame();
        stage.input.Source().Release(stage.Screen(to));
        stage.Frame();
    }
};

void ExpectAt(const Platform::GameObject& g, Vec2 p, const char* what) {
    EXPECT_NEAR(g.Position().x, p.x, 1e-4) << what;
    EXPECT_NEAR(g.Position().y, p.y, 1e-4) << what;
    // The depth must stay 0 through a drag, so z gets a tighter tolerance than x and y, which pass
    // through the screen conversion.
    EXPECT_NEAR(g.Position().z, 0, 1e-6) << what;
}

} // namespace

TEST_F(Slider, FollowsThePointerInsideItsBoxAndStopsAtTheEdge) {
    Load("SliderInput");
    struct Case {
        Vec2 to, at;
        const char* what;
    };
    // The track spans -1.5 to 1.5 in x and -2 to 2 in y, and each axis is clamped by itself: (9,
    // 0.2) ends at (1.5, 0.2). It is the drawer's centre that stops at the edge; with its own half
    // width of 0.5 taken off, it would stop at 1.
    const Case cases[] = {
        {{0.5f, 0.3f}, {0.5f, 0.3f}, "inside"},
        {{9, 0.2f}, {1.5f, 0.2f}, "far right"},
        {{-4, -9}, {-1.5f, -2}, "far below left"},
        {{0.4f, 0.1f}, {0.4f, 0.1f}, "back inside"},
    };
    auto& slider = stage.Get<SliderInput>(*room, "Drawer");
    stage.input.Source().Press(stage.Screen({0, 0}));
    stage.Frame();
    ASSERT_TRUE(slider.Pressed());
    // All cases share one press. The last one shows that running past the edge leaves no offset
    // behind once the pointer comes back.
    for (const auto& c : cases) {
        stage.input.Source().Move(stage.Screen(c.to));
        stage.Frame();
        ExpectAt(Drawer(), c.at, c.what);
    }
}

TEST_F(Slider, KeepsTheGrabOffset) {
    Load("SliderInput");
    // Grabbed off-centre, the drawer moves by the pointer's movement.
    Drag({0.6f, 0.1f}, {0.4f, 0.4f});
    // The pointer moved by 0.6 - 0.4 = 0.2 and 0.1 - 0.4 = -0.3. A drawer that snapped its centre
    // to the pointer would stand at (0.6, 0.1) instead.
    ExpectAt(Drawer(), {0.2f, -0.3f}, "moved by the pointer's movement");
}

TEST_F(Slider, APressBesideTheObjectDoesNotGrabIt) {
    Load("SliderInput");
    // The drawer's box reaches 0.5 from its centre, so a press at 0.8 misses. The drag ends about
    // 1.41 from the anchor, beyond the threshold of 1, so a wrong grab would show on the counter
    // as well.
    Drag({1, 1}, {0.8f, 0.8f});
    ExpectAt(Drawer(), {0, 0}, "untouched");
    EXPECT_EQ(Counter().Count(), 0);
}

TEST_F(Slider, TriggersOnceOnlyBeyondTheThresholdAndThenStaysPut) {
    Load("SliderInput");
    auto& slider = stage.Get<SliderInput>(*room, "Drawer");
    EXPECT_FLOAT_EQ(slider.TriggerDistance(), 1.0f);

    Drag({0, 0.6f});
    EXPECT_EQ(Counter().Count(), 0) << "short of the threshold";
    ExpectAt(Drawer(), {0, 0.6f}, "stays where released");

    // The drag starts where the last one left the drawer. The pointer travels just 0.9, yet the
    // action runs, because the distance counts from the anchor at the origin: 1.5 is more than 1.
    Drag({0, 1.5f}, {0, 0.6f});
    EXPECT_EQ(Counter().Count(), 1);
    EXPECT_TRUE(slider.Triggered());
    EXPECT_FALSE(slider.Active());

    // This would end about 1.41 from the anchor, far enough to count again if the drawer still
    // reacted.
    Drag({1, -1}, {0, 1.5f});
    ExpectAt(Drawer(), {0, 1.5f}, "no longer follows the pointer");
    EXPECT_EQ(Counter().Count(), 1) << "the action runs once";
}

TEST_F(Slider, ExactlyAtTheThresholdDistanceIsNotEnough) {
    Load("SliderInput");
    auto& slider = stage.Get<SliderInput>(*room, "Drawer");
    // The position is set directly and CheckTrigger called by hand, which keeps pointer conversion
    // errors out of a comparison at the exact limit. The second position is about 1.008 away and
    // passes.
    Drawer().SetLocalPosition({0.6f, 0.8f, 0}); // distance 1: the diagonal 5 times 0.2
    slider.CheckTrigger();
    EXPECT_EQ(Counter().Count(), 0);
    Drawer().SetLocalPosition({0.6f, 0.81f, 0});
    slider.CheckTrigger();
    EXPECT_EQ(Counter().Count(), 1);
}

TEST_F(Slider, SetActiveFalseHoldsTheObjectUntilAllowedAgain) {
    Load("SliderInput", R"(, "_active": false)");
    // The target lies beyond the threshold, so a count of 0 shows that the release is ignored too,
    // not just the movement.
    Drag({1, 1});
    ExpectAt(Drawer(), {0, 0}, "dragging not allowed");
    EXPECT_EQ(Counter().Count(), 0);
    stage.Get<SliderInput>(*room, "Drawer").SetActive(true);
    Drag({0, 1.5f});
    EXPECT_EQ(Counter().Count(), 1);
}

TEST_F(Slider, FallingObjectFallsBackShortOfTheThreshold) {
    Load("FallingObject", R"(, "_duration": 0.5, "_failEvent": [{"target": "Fails", "call": "EventCounter.IncrementCounter"}])");
    auto& falling = stage.Get<FallingObject>(*room, "Drawer");
    auto& fails = stage.Get<EventCounter>(*room, "Fails");

    // 0.8 is short of the threshold of 1, so the release runs the fail event and starts the return
    // to the anchor.
    Drag({0, 0.8f});
    EXPECT_EQ(fails.Count(), 1);
    EXPECT_TRUE(falling.Playing());
    // The drawer is already on its way back, so the tap below has to aim at its present height to
    // hit it.
    float y = Drawer().Position().y;
    EXPECT_GT(y, 0.0f);

    // A release during the return runs nothing more.
    stage.input.Source().Tap(stage.Screen({0, y}));
    stage.Frame(0.1f);
    stage.Frame(0.1f);
    EXPECT_EQ(fails.Count(), 1);

    // With the two frames above this makes 0.8 seconds, well past the 0.5 seconds the return
    // takes.
    for (int i = 0; i < 6; ++i) stage.Frame(0.1f);
    EXPECT_FALSE(falling.Playing());
    ExpectAt(Drawer(), {0, 0}, "back at its anchor");

    Drag({0, 0.7f});
    EXPECT_EQ(fails.Count(), 2) << "idle again: the next short release fails again";
}

TEST_F(Slider, FallingObjectBeyondTheThresholdRunsItsActionOnEveryRelease) {
    Load("FallingObject", R"(, "_duration": 0.5, "_failEvent": [{"target": "Fails", "call": "EventCounter.IncrementCounter"}])");
    Drag({0, 1.6f});
    EXPECT_EQ(Counter().Count(), 1);
    // The press lands on the drawer at its new place. It does not follow, but the release is still
    // judged, and at 1.6 from the anchor the action runs again.
    Drag({1, 1}, {0, 1.6f});
    ExpectAt(Drawer(), {0, 1.6f}, "no longer moves");
    EXPECT_EQ(Counter().Count(), 2) << "no triggered flag: the action runs again";
    EXPECT_EQ(stage.Get<EventCounter>(*room, "Fails").Count(), 0);
}

TEST(EventCounter, RunsItsActionFromTheTargetCountOn) {
    WidgetTest::Stage stage;
    auto room = stage.Instantiate(Room("SliderInput"));
    auto& counter = stage.Get<EventCounter>(*room, "Counter");
    int runs = 0;
    // The listener is added beside the event from the room file, and both have to run.
    counter.Event().AddListener([&] { ++runs; });
    // With a target of 3, calls one and two do nothing, while the third and every later call here
    // runs the action.
    const int expected[] = {0, 0, 1, 2, 3};
    for (int e : expected) {
        counter.IncrementCounter();
        EXPECT_EQ(runs, e) << "after call " << counter.Count();
    }
    EXPECT_TRUE(room->Find("Door")->ActiveSelf());
    // A reset starts the count again: the action waits for the target once more.
    counter.ResetCounter();
    // The runs variable is not reset, so it stays at 3 for two calls and reaches 4 on the third.
    for (int e : {3, 3, 4}) {
        counter.IncrementCounter();
        EXPECT_EQ(runs, e) << "after call " << counter.Count() << " since the reset";
    }
}

TEST(WidgetRegistration, EveryTypeWithItsFieldsAndOperations) {
    struct Type {
        const char* name;
        bool placeable;
        std::vector<std::string> fields;
        std::vector<std::string> ops;
    };
    // Fields and operations are compared as whole lists in the registry's own order, here
    // alphabetical. An added, missing or misplaced name fails the test, so a new field has to be
    // entered here too.
    const Type types[] = {
        {"Widgets.Button", false, {}, {"Unlisten"}},
        {"PushButton", true, {}, {"Unlisten"}},
        {"RoundButton", true, {}, {"Unlisten"}},
        {"ToggleButton", true, {"_state"}, {"Off", "On", "SetState", "Unlisten"}},
        {"EventCounter", true, {"_event", "_targetEventCount"}, {"IncrementCounter", "ResetCounter"}},
        {"SliderInput", true, {"_active", "_constrain", "_event", "_triggerValue"}, {"CheckTrigger", "SetActive"}},
        {"FallingObject", true, {"_active", "_constrain", "_duration", "_event", "_failEvent", "_triggerValue"},
         {"CheckTrigger", "SetActive"}},
    };
    Platform::ComponentRegistry registry;
    RegisterWidgetComponents(registry);
    for (const auto& t : types) {
        const auto* type = registry.Find(t.name);
        ASSERT_NE(type, nullptr) << t.name;
        // A type without a create function is registered for its operations but cannot be placed
        // in a room, as with Widgets.Button.
        EXPECT_EQ(static_cast<bool>(type->create), t.placeable) << t.name;
        std::vector<std::string> fields, ops;
        for (auto& [k, v] : type->fields) fields.push_back(k);
        for (auto& [k, v] : type->ops) ops.push_back(k);
        EXPECT_EQ(fields, t.fields) << t.name;
        EXPECT_EQ(ops, t.ops) << t.name;
    }
}
