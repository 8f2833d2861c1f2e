/*
 * Checks the components that compute a state or react to one, and their registration for room
 * files. A test loads a room from JSON, writes numbers into ValueCache objects, steps frames and
 * reads the outcome from a component or from the object it drives. Providers and targets are wired
 * by object path, and changes show only after a frame has run. A chain of components may need a
 * second frame, since a reader can step before the component it reads. The last tests inspect the
 * registry, a scene event and sprite loading directly.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <nlohmann/json.hpp>
#include "../platform/helpers/LogCapture.h"
#include "objects/state/QueueState.h"
#include "objects/state/SignalGenerator.h"
#include "objects/state/StateLogic.h"
#include "objects/state/StateSprite.h"
#include "objects/state/StateTransforms.h"
#include "platform/core/JsonText.h"
#include "state_fixture.h"

using Tessel::Components::SignalGenerator;
using Tessel::Components::StateLogic;

TEST(SignalGenerator, RunsItsCyclesThenHoldsItsLastOutput) {
    StateTest::Room room;
    // Each key lists time, value, incoming slope and outgoing slope, so this signal is a straight
    // line from 0 to 1.
    room.Load(R"([{"name": "Wave", "components": [{"type": "SignalGenerator", "_guid": "wave",
        "_signal": [[0, 0, 1, 1], [1, 1, 1, 1]], "_duration": 2, "_cycles": 1}]}])");
    auto& wave = room.Get<SignalGenerator>("Wave");

    // Each frame reads the signal at the phase reached so far, then advances the time.
    const double expected[] = {0, 0.25, 0.5, 0.75, 0.75, 0.75};
    for (double e : expected) {
        room.Frame(0.5f);
        EXPECT_DOUBLE_EQ(wave.Value(), e) << "at " << wave.Elapsed();
    }
    EXPECT_FLOAT_EQ(wave.Elapsed(), 2) << "time stops with the last cycle";
    EXPECT_TRUE(wave.Finished());
}

// No duration or cycle count is given; the numbers below follow from a cycle of one second that
// repeats without end. The loop curve maps the phase before the signal is read, so phase 0.25 is
// read at 0.5, the top of the triangle.
TEST(SignalGenerator, LoopsForeverThroughItsLoopCurveAndPausesWhileDisabled) {
    StateTest::Room room;
    // A triangle wave read through a loop curve that runs the phase twice as fast.
    room.Load(R"([{"name": "Wave", "components": [{"type": "SignalGenerator", "_guid": "wave",
        "_signal": [[0, 0, 2, 2], [0.5, 1, 2, -2], [1, 0, -2, -2]],
        "_loop": [[0, 0, 2, 2], [1, 2, 2, 2]]}]}])");
    auto& wave = room.Get<SignalGenerator>("Wave");

    room.Frame(0.125f); // phase 0
    room.Frame(0.125f); // phase 0.125 -> read at 0.25
    // The triangle climbs with slope 2, so reading it at 0.25 gives 0.5.
    EXPECT_NEAR(wave.Value(), 0.5, 1e-5);
    for (int i = 0; i < 9; ++i) room.Frame(0.125f); // 1.25 s run, the last read at phase 0.25 of the second cycle
    EXPECT_NEAR(wave.Value(), 1.0, 1e-5);
    EXPECT_FALSE(wave.Finished());

    // Eleven frames of 0.125 s have run, which makes 1.375 s. The disabled object must not add to
    // that, and the frame after enabling continues from there to 1.5 s.
    room.Object("Wave").SetActive(false);
    for (int i = 0; i < 5; ++i) room.Frame(0.125f);
    EXPECT_FLOAT_EQ(wave.Elapsed(), 1.375f);
    room.Object("Wave").SetActive(true);
    room.Frame(0.125f);
    EXPECT_FLOAT_EQ(wave.Elapsed(), 1.5f);
}

// A duration of 0 can't be divided by to get a phase. The signal is read at its start, 0.3, and
// the time doesn't move, even though two cycles were asked for.
TEST(SignalGenerator, WithoutDurationHoldsTheStartOfTheCycle) {
    StateTest::Room room;
    room.Load(R"([{"name": "Wave", "components": [{"type": "SignalGenerator", "_guid": "wave",
        "_signal": [[0, 0.3, 0, 0], [1, 1, 0, 0]], "_duration": 0, "_cycles": 2}]}])");
    auto& wave = room.Get<SignalGenerator>("Wave");
    for (int i = 0; i < 3; ++i) room.Frame(0.5f);
    EXPECT_NEAR(wave.Value(), 0.3, 1e-6);
    EXPECT_EQ(wave.Elapsed(), 0);
}

TEST(StateLogic, CombinesBothInputsThroughTheOperator) {
    struct Case {
        const char* op;
        double a, b;
        double value;
    };
    const Case cases[] = {
        {"And", 1, 1, 1}, {"And", 1, 0, 0}, {"And", 0, 0, 0},
        {"Or", 0, 0, 0},  {"Or", 0, 1, 1},  {"Or", 1, 1, 1},
        {"Xor", 1, 1, 0}, {"Xor", 1, 0, 1}, {"Xor", 0, 1, 1}, {"Xor", 0, 0, 0},
        {"2", 1, 1, 0}, // operators may be authored by number too
    };
    for (const auto& c : cases) {
        // A fresh room for each case, so no value or gate state carries over from the one before.
        StateTest::Room room;
        // Names go into the JSON in quotes and numbers without them. Operator 2 with both inputs
        // at 1 has to give 0, which among the three operators only Xor does.
        std::string op = c.op[0] >= '0' && c.op[0] <= '9' ? c.op : "\"" + std::string(c.op) + "\"";
        room.Load(R"([{"name": "A", "components": [{"type": "ValueCache", "_guid": "a"}]},
                      {"name": "B", "components": [{"type": "ValueCache", "_guid": "b"}]},
                      {"name": "Gate", "components": [{"type": "StateLogic", "_guid": "gate", "_a": "A", "_b": "B",
                                                       "_threshold": {"_from": 0.5, "_to": 1}, "_operation": )" +
                  op + "}]}]");
        // An input holds when it lies within the threshold of 0.5 to 1. The 1 used here sits on
        // the upper bound, which therefore belongs to the range.
        room.Value("A").SetValue(c.a);
        room.Value("B").SetValue(c.b);
        room.Frame();
        EXPECT_EQ(room.Get<StateLogic>("Gate").Value(), c.value) << c.op << " " << c.a << " " << c.b;
    }
}

// The missing input is combined with Or, so the gate follows A alone; if null counted as holding,
// the gate would be 1 from the first frame.
TEST(StateLogic, FollowsItsInputsAndReadsAMissingInputAsNotHolding) {
    StateTest::Room room;
    room.Load(R"([{"name": "A", "components": [{"type": "ValueCache", "_guid": "a"}]},
                  {"name": "Gate", "components": [{"type": "StateLogic", "_guid": "gate", "_a": "A", "_b": null,
                                                   "_threshold": {}, "_operation": "Or"}]},
                  {"name": "Lamp"},
                  {"name": "Wire", "components": [{"type": "StateActivator", "_provider": "Gate", "_target": "Lamp", "_threshold": {}}]}])");
    auto& gate = room.Get<StateLogic>("Gate");
    room.Frame();
    EXPECT_EQ(gate.Value(), 0);
    room.Value("A").SetValue(1);
    room.Frame();
    EXPECT_EQ(gate.Value(), 1);
    room.Frame(); // the lamp reads the gate's value of this frame or the last one
    EXPECT_TRUE(room.Object("Lamp").ActiveSelf());
    // Switching off takes two frames for the same reason as switching on: the activator may step
    // before the gate does.
    room.Value("A").SetValue(0);
    room.Frame();
    room.Frame();
    EXPECT_EQ(gate.Value(), 0);
    EXPECT_FALSE(room.Object("Lamp").ActiveSelf());
}

TEST(StateActivator, SwitchesOnlyTheTargetsOwnFlag) {
    StateTest::Room room;
    room.Load(R"([{"name": "Switch", "components": [{"type": "ValueCache", "_guid": "switch"}]},
                  {"name": "Shelf", "active": false, "children": [{"name": "Lamp"}]},
                  {"name": "Wire", "components": [{"type": "StateActivator", "_provider": "Switch", "_target": "Shelf/Lamp"}]}])");
    auto& lamp = room.Object("Shelf/Lamp");
    room.Frame();
    // The lamp's own flag is cleared although its parent is inactive already. The activator sits
    // on a separate active object, so it steps regardless of the shelf.
    EXPECT_FALSE(lamp.ActiveSelf());
    room.Value("Switch").SetValue(1);
    room.Frame();
    EXPECT_TRUE(lamp.ActiveSelf());
    EXPECT_FALSE(lamp.ActiveInHierarchy()) << "the parent stays as it is";
    // No threshold is given here, and half a unit doesn't reach the default range, unlike the gate
    // above whose range starts at 0.5.
    room.Value("Switch").SetValue(0.5);
    room.Frame();
    EXPECT_FALSE(lamp.ActiveSelf());
}

// Each driver multiplies the provider's value by its axis. Position replaces all three components,
// while rotation and scale leave a component as it was where the axis is 0.
TEST(StateTransforms, ValueTimesAxisReplacesOrKeepsComponents) {
    StateTest::Room room;
    room.Load(R"([{"name": "Dial", "components": [{"type": "ValueCache", "_guid": "dial"}]},
                  {"name": "Moved", "position": [5, 5, 5], "rotation": 30, "scale": [2, 2, 2]},
                  {"name": "Turned"}, {"name": "Grown", "scale": [2, 2, 2]},
                  {"name": "Drivers", "components": [
                      {"type": "StatePosition", "_provider": "Dial", "_target": "Moved"},
                      {"type": "StateRotation", "_provider": "Dial", "_target": "Turned", "_axis": [0, 0, 90]},
                      {"type": "StateScale", "_provider": "Dial", "_target": "Grown", "_axis": [3, 0, 0]}]}])");
    // Sets x and y beforehand, so the test can show that an axis of (0, 0, 90) leaves them alone.
    room.Object("Turned").SetLocalEuler({10, 20, 0});
    room.Value("Dial").SetValue(2);
    room.Frame();
    // No axis is given, and the result shows the default pointing along y: 2 * (0, 1, 0). The old
    // x and z of 5 are gone.
    EXPECT_EQ(room.Object("Moved").LocalPosition(), Platform::Vec3(0, 2, 0)) << "the whole position is replaced";
    EXPECT_EQ(room.Object("Moved").LocalRotationZ(), 30);
    // 2 * 3 gives 6 for x; y and z keep their 2 because their axis parts are 0.
    EXPECT_EQ(room.Object("Grown").LocalScale(), Platform::Vec3(6, 2, 2));

    room.Value("Dial").SetValue(0.5);
    room.Frame();
    // 0.5 * 90 = 45 degrees about z, with the 10 and 20 set earlier kept.
    EXPECT_EQ(room.Object("Turned").LocalEuler(), Platform::Vec3(10, 20, 45));
    EXPECT_EQ(room.Object("Moved").LocalPosition(), Platform::Vec3(0, 0.5f, 0));
}

TEST(StateTransforms, ScaleLogsEachNewScaleOnce) {
    // Created before the room so that it also catches anything logged during loading; the count of
    // two lines below covers the whole test.
    TestHelpers::LogCapture log;
    StateTest::Room room;
    room.Load(R"([{"name": "Dial", "components": [{"type": "ValueCache", "_guid": "dial", "_value": 2}]},
                  {"name": "Grown", "components": [{"type": "StateScale", "_provider": "Dial", "_target": "Grown"}]}])");
    // Three frames at the same value produce one line, since the scale changes only in the first.
    // The later step to 3 adds the second.
    for (int i = 0; i < 3; ++i) room.Frame();
    room.Value("Dial").SetValue(3);
    room.Frame();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].Text, "(1.00, 2.00, 1.00)");
    EXPECT_EQ(log.Lines()[1].Text, "(1.00, 3.00, 1.00)");
}

TEST(StateSprite, SwapsOnAndOffButLeavesAThirdSpriteAlone) {
    StateTest::Room room;
    room.Load(R"([{"name": "Switch", "components": [{"type": "ValueCache", "_guid": "switch"}]},
                  {"name": "Bulb", "components": [{"type": "SpriteRenderer"},
                      {"type": "StateSprite", "_provider": "Switch", "_renderer": "Bulb", "_threshold": {},
                       "_on": "state/on", "_off": "state/off"}]}])");
    auto& renderer = room.Get<Platform::SpriteRenderer>("Bulb");
    // The renderer has to begin with one of the component's own two sprites, because any other one
    // is left untouched.
    renderer.SetSprite(room.Sprite("off"));
    room.Frame();
    EXPECT_EQ(room.Shown("Bulb"), "off");
    room.Value("Switch").SetValue(1);
    room.Frame();
    EXPECT_EQ(room.Shown("Bulb"), "on");
    room.Value("Switch").SetValue(0);
    room.Frame();
    EXPECT_EQ(room.Shown("Bulb"), "off");

    // From here on the renderer shows neither the on nor the off sprite, so changes of the switch
    // must not replace it.
    renderer.SetSprite(room.Sprite("other"));
    for (double v : {1.0, 0.0, 1.0}) {
        room.Value("Switch").SetValue(v);
        room.Frame();
        EXPECT_EQ(room.Shown("Bulb"), "other");
    }
}

// Compares the names exactly, so a field or operation that is added, renamed or dropped in the
// registration fails here until the table is updated. Room files refer to these names.
TEST(StateRegistration, EveryTypeWithItsFieldsAndOperations) {
    struct Type {
        const char* name;
        std::vector<std::string> fields;
        std::vector<std::string> ops;
    };
    const Type types[] = {
        {"QueueState", {"_guid", "_value", "Sprite", "Condition", "_threshold", "Next"}, {"SetValue"}},
        {"QueueSprite", {"_renderer", "_begin"}, {}},
        {"SignalGenerator", {"_guid", "_signal", "_loop", "_duration", "_cycles"}, {}},
        {"StateLogic", {"_guid", "_a", "_b", "_threshold", "_operation"}, {}},
        {"StateActivator", {"_provider", "_target", "_threshold"}, {}},
        {"StatePosition", {"_provider", "_target", "_axis"}, {}},
        {"StateRotation", {"_provider", "_target", "_axis"}, {}},
        {"StateScale", {"_provider", "_target", "_axis"}, {}},
        {"StateSprite", {"_provider", "_renderer", "_threshold", "_on", "_off"}, {}},
    };
    StateTest::Room room;
    for (const auto& t : types) {
        const auto* type = room.registry.Find(t.name);
        // A fatal check, since the lines below dereference the pointer.
        ASSERT_NE(type, nullptr) << t.name;
        ASSERT_TRUE(type->create) << t.name << " can be placed";
        std::vector<std::string> fields, ops;
        for (auto& [k, v] : type->fields) fields.push_back(k);
        for (auto& [k, v] : type->ops) ops.push_back(k);
        // Copied because the table is const; sorting both sides makes the comparison independent
        // of the order of registration.
        std::vector<std::string> wantFields = t.fields, wantOps = t.ops;
        std::sort(wantFields.begin(), wantFields.end());
        std::sort(wantOps.begin(), wantOps.end());
        EXPECT_EQ(fields, wantFields) << t.name;
        EXPECT_EQ(ops, wantOps) << t.name;
    }
}

TEST(StateRegistration, StateValuesCanBeSetByASceneEvent) {
    StateTest::Room room;
    // A scene event calling the operation by type, as a room's button would.
    Platform::SceneEvent event;
    // The event is read outside a room load, so the test fills in the context itself: the root and
    // registry must be set before the read, and the fixups run before Invoke.
    Platform::LoadContext ctx;
    auto& root = room.Load(R"([{"name": "A", "components": [{"type": "QueueState", "_guid": "a"}]}])");
    ctx.file = "event.json";
    ctx.root = &root;
    ctx.registry = &room.registry;
    Platform::FieldCodec<Platform::SceneEvent>::Read(Platform::ParseJson(R"([{"target": "A", "call": "QueueState.SetValue", "args": [1]}])"),
                                                     event, ctx);
    ctx.RunFixups();
    event.Invoke();
    EXPECT_EQ(room.Get<Tessel::Components::QueueState>("A").Value(), 1);
}

TEST(StateRegistration, SpritesAreLoadedAtInjectionAndMissingOnesNameTheObject) {
    StateTest::Room room;
    room.Load(R"([{"name": "A", "components": [{"type": "QueueState", "_guid": "a", "Sprite": "state/a"}]}])");
    ASSERT_TRUE(room.Get<Tessel::Components::QueueState>("A").Sprite());
    // The path "state/a" in the room must give the very sprite the fixture knows as "a".
    EXPECT_EQ(room.Get<Tessel::Components::QueueState>("A").Sprite(), room.Sprite("a"));

    StateTest::Room other;
    // Loading has to fail, and the message must name both the object's path and the sprite, so an
    // author can find the faulty entry. An exception of an unrelated type isn't caught here and
    // fails the test as well.
    try {
        other.Load(R"([{"name": "Bulb", "components": [{"type": "StateSprite", "_on": "state/missing"}]}])");
        ADD_FAILURE() << "a missing sprite loaded";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("Room/Bulb"), std::string::npos) << what;
        EXPECT_NE(what.find("state/missing"), std::string::npos) << what;
    }

    // A path that climbs out with ".." must be refused with a LoadError. It gets its own room,
    // apart from the one whose load was broken off.
    StateTest::Room escaping;
    EXPECT_THROW(escaping.Load(R"([{"name": "Bulb", "components": [{"type": "StateSprite", "_on": "../secret"}]}])"),
                 Platform::LoadError);
}
