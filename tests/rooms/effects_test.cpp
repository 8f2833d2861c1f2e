// The room effects on a hand-stepped clock: scene files read through the real loader and
// registration, tweens advanced in the engine's frame order.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "app/PlatformComponents.h"
#include "platform/assets/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/di/Container.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/serial/SceneLoader.h"
#include "platform/tween/Tweens.h"
#include "rooms/effects/HandheldLamp.h"
#include "rooms/effects/QuestColor.h"
#include "rooms/effects/QuestMove.h"
#include "rooms/effects/Registration.h"
#include "rooms/effects/Screamer.h"
#include "rooms_fixture.h"

namespace {

using nlohmann::json;
using Platform::Color;
using Platform::GameObject;
using Platform::SpriteRenderer;
using Platform::Vec2;
using Platform::Vec3;
using Vaultry::Components::QuestColor;
using Vaultry::Components::QuestMove;
using Vaultry::Components::Screamer;
using Vaultry::Gameplay::HandheldLamp;

// One simulated frame. Many waits below run a few frames past the step they cover, such as 0.55 s
// (33 frames) for the second half of a one-second fade, so a step that starts or ends a frame late
// still passes.
constexpr float kFrame = 1.0f / 60;

// A room of effects: its children given as JSON, loaded through the container with a tween engine.
struct EffectsRoom {
    // The order of the members matters: the scene and the tweens are built from the clock and the
    // loader from the registry, so each comes after what it needs and is destroyed before it.
    Platform::Clock clock;
    Platform::Scene scene{clock};
    std::shared_ptr<Platform::Tweens> tweens = std::make_shared<Platform::Tweens>(clock);
    Platform::Assets assets{RoomsTest::kAssets};
    Platform::ComponentRegistry registry;
    Platform::SceneLoader loader{registry};
    Platform::Container container;
    std::shared_ptr<GameObject> root;
    std::vector<std::string> calls; // "Probe: <name>" for every event call that reached the probe

    // The target for the effects' events. The list pointer stays null until Load sets it after
    // instantiating, so a hit during instantiation is dropped and not recorded.
    struct Probe : Platform::Component {
        std::vector<std::string>* calls = nullptr;
        std::string _name;
        void Hit() {
            // Names are pushed in call order, so comparing the whole list checks which events
            // came, how often and in what order.
            if (calls) calls->push_back(_name);
        }
    };

    EffectsRoom() {
        Vaultry::App::RegisterPlatformComponents(registry, assets);
        RegisterEffectComponents(registry);
        // The room builders below depend on these strings: "_name" tells two probes apart, and
        // "Probe.Hit" is what an event entry in the JSON calls.
        registry.Register<Probe>("Probe").Field("_name", &Probe::_name).Op("Hit", &Probe::Hit);
        // Load hands this container to the loader, which is how the effects come by a tween
        // engine. Without one their timed steps would jump straight to the end and the half-way
        // checks would fail.
        container.Bind<Platform::Tweens>().FromInstance(tweens);
        container.Build();
    }
    ~EffectsRoom() {
        // Loops over a copy of the root list, because destroying a root changes what the scene
        // holds. It runs before the members go, while the clock and the tweens the components use
        // still exist.
        for (auto r : std::vector<std::shared_ptr<GameObject>>(scene.Roots())) scene.DestroyImmediate(*r);
    }

    // Takes a JSON array of children and wraps it in an object named "Room". Paths start below
    // that object, so a test asks for "Lamp/Light" and not "Room/Lamp/Light".
    GameObject& Load(const std::string& children) {
        json doc = {{"name", "Room"}, {"children", Platform::ParseJson(children)}};
        root = loader.Instantiate(scene, *Platform::SceneLoader::FromJson("room.json", doc), nullptr, &container);
        // The list's address cannot come from a scene file, so each probe is connected by hand
        // once the objects exist.
        root->Visit([&](const GameObject& g) {
            if (auto p = g.GetComponent<Probe>()) p->calls = &calls;
            return true;
        });
        return *root;
    }
    GameObject& Object(const std::string& path) {
        auto* g = root->Find(path);
        // Throws instead of returning null, so a mistyped path ends the test with the path in the
        // message and not with a crash.
        if (!g) throw std::logic_error("no object " + path);
        return *g;
    }
    template <class T>
    T& Get(const std::string& path) {
        // The reference handed out is good only as long as the object lives. A test that destroys
        // its room and still wants to ask about a component has to keep a Handle instead.
        auto h = Object(path).GetComponent<T>();
        if (!h) throw std::logic_error("no such component on " + path);
        return *h;
    }
    Color ColorOf(const std::string& path) { return Get<SpriteRenderer>(path).GetColor(); }

    // The clock moves first so that components see the new time, then components update, then
    // tweens advance, including those just started, and destroyed objects go last. A different
    // order would shift every timing below by a frame or more.
    void Frame(float seconds = kFrame) {
        clock.Advance(seconds);
        scene.Update();
        tweens->Advance();
        scene.ProcessDestroyed();
    }
    void Run(float seconds) {
        // Rounds to the nearest whole frame, since a plain cast could turn a quotient just under
        // 30 into 29. For example, 0.52 s is 31.2 frames and runs 31.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) Frame();
    }
};

// Allows the tolerance on each component separately. A failure is reported at a line in this
// helper, so the label is what tells which check of the test it was.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
void ExpectNear(Color actual, Color expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

// A lamp with its window, four strips, darkness and scare; lampFields are added to its component.
std::string LampRoom(const std::string& lampFields, const std::string& extraChildren = "") {
    // The extra fields are pasted right after "_right" and the extra children right after "Scare",
    // so each non-empty argument has to begin with its own comma. The lamp sits at the origin,
    // which is why its children's local positions can be compared with world points.
    return R"([{"name": "Lamp", "components": [{"type": "HandheldLamp", "_darkness": "Lamp/Darkness",
        "_screamer": "Lamp/Scare", "_light": "Lamp/Light", "_top": "Lamp/Top", "_bottom": "Lamp/Bottom",
        "_left": "Lamp/Left", "_right": "Lamp/Right")" +
           lampFields + R"(}],
      "children": [{"name": "Light", "components": [{"type": "SpriteRenderer"}]},
        {"name": "Top"}, {"name": "Bottom"}, {"name": "Left"}, {"name": "Right"},
        {"name": "Darkness", "active": false, "components": [{"type": "SpriteRenderer"}]},
        {"name": "Scare", "active": false, "components": [{"type": "SpriteRenderer"}]})" +
           extraChildren + "]}]";
}

TEST(HandheldLampTest, AQuarterTurnOfTheEllipsePutsTheWindowAtTheTopWithItsStripsAroundIt) {
    EffectsRoom room;
    // One frame of one second at this speed is d = pi / 2.
    room.Load(LampRoom(R"(, "_pattern": "CosSin", "_speedMultiplier": 1.5707963)"));
    // The whole second counts on the lamp's very first frame. The window then sits at (0, 5) and
    // covers 2.5 to 7.5 in height. In an area 19.2 high, whose edges are at 9.6 and -9.6, that
    // leaves a top strip of 9.6 - 7.5 = 2.1, centred at 8.55, and a bottom strip of 2.5 + 9.6 =
    // 12.1, centred at -3.55.
    room.Frame(1.0f);
    EXPECT_NEAR(room.Get<HandheldLamp>("Lamp").ElapsedTime(), 1.0f, 1e-6f);
    ExpectNear(room.Object("Lamp/Light").LocalPosition(), {0, 5, 0}, 1e-4f, "light");
    ExpectNear(room.Object("Lamp/Top").LocalScale(), {10.8f, 2.1f, 0}, 1e-4f, "top scale");
    ExpectNear(room.Object("Lamp/Top").LocalPosition(), {0, 8.55f, 0}, 1e-4f, "top position");
    ExpectNear(room.Object("Lamp/Bottom").LocalScale(), {10.8f, 12.1f, 0}, 1e-4f, "bottom scale");
    ExpectNear(room.Object("Lamp/Bottom").LocalPosition(), {0, -3.55f, 0}, 1e-4f, "bottom position");
    // The band on the window's right is "_left", the one on its left "_right".
    ExpectNear(room.Object("Lamp/Left").LocalScale(), {2.9f, 5.25f, 0}, 1e-4f, "left scale");
    // The window's right edge is at 2.5 and the area's at 5.4, so the band is 2.9 wide with its
    // centre at 3.95. Its height of 5.25 is a little more than the window's 5, so it overlaps the
    // top and bottom strips by 0.125 each and no gap shows.
    ExpectNear(room.Object("Lamp/Left").LocalPosition(), {3.95f, 5, 0}, 1e-4f, "left position");
    ExpectNear(room.Object("Lamp/Right").LocalScale(), {2.9f, 5.25f, 0}, 1e-4f, "right scale");
    ExpectNear(room.Object("Lamp/Right").LocalPosition(), {-3.95f, 5, 0}, 1e-4f, "right position");
    // The light's picture carries the plate of darkness over the whole area.
    auto plate = room.Get<SpriteRenderer>("Lamp/Light").GetSurround();
    // An assertion and not an expectation, because the next lines read through the optional and
    // must not run when it is empty.
    ASSERT_TRUE(plate.has_value());
    EXPECT_EQ(plate->center, (Vec2{0, 0}));
    EXPECT_EQ(plate->size, (Vec2{10.8f, 19.2f}));

    // The ellipse is 5 wide and 10 high: half a turn later the window is at the bottom.
    room.Frame(2.0f);
    ExpectNear(room.Object("Lamp/Light").LocalPosition(), {0, -5, 0}, 1e-3f, "light after half a turn");
}

// The fraction is turned into a distance along the outline, including the side that joins the last
// point to the first. The square is 16 long, so 0.9 is 14.4: three sides use up 12, and the
// remaining 2.4 on the closing side lead from x = 2 to -0.4.
TEST(HandheldLampTest, PathPointsWalkTheClosedPathByLength) {
    const std::vector<Vec2> square = {{-2, -2}, {-2, 2}, {2, 2}, {2, -2}};
    struct Case {
        std::vector<Vec2> points;
        float f;
        Vec2 expected;
    } cases[] = {
        {square, 0.0f, {-2, -2}},
        {square, 0.3f, {-1.2f, 2}},   // 4.8 of 16: 0.8 along the second side
        {square, 0.9f, {-0.4f, -2}},  // on the closing side, back toward the first point
        {{{1, 1}}, 0.5f, {0, 0}},     // one point: no length, no segment holds it
        {{}, 0.5f, {0, 0}},
        {{{0, 0}, {0, 0}, {3, 0}}, 0.25f, {1.5f, 0}}, // a repeated point adds nothing
    };
    for (auto& c : cases) {
        Vec2 p = HandheldLamp::PathPoint(c.points, c.f);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << "f = " << c.f << ", " << c.points.size() << " points";
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << "f = " << c.f << ", " << c.points.size() << " points";
    }

    // On a lamp the path's points are read in world space; one lap takes 1 / speed seconds.
    EffectsRoom room;
    room.Load(LampRoom(R"(, "_pattern": "Path", "_speedMultiplier": 0.1,
                           "_path": ["Lamp/P/0", "Lamp/P/1", "Lamp/P/2", "Lamp/P/3"])",
                       R"(, {"name": "P", "children": [{"name": "0", "position": [-2, -2]}, {"name": "1", "position": [-2, 2]},
                            {"name": "2", "position": [2, 2]}, {"name": "3", "position": [2, -2]}]})"));
    // 3 s at a speed of 0.1 is 0.3 of a lap, the same point as in the second case above. The later
    // 10 s frame brings it to 1.3, and only the fraction counts; the tolerance there is wider for
    // the larger float.
    room.Frame(3.0f);
    ExpectNear(room.Object("Lamp/Light").LocalPosition(), {-1.2f, 2, 0}, 1e-4f, "three tenths of a lap");
    room.Frame(10.0f); // a whole lap more
    ExpectNear(room.Object("Lamp/Light").LocalPosition(), {-1.2f, 2, 0}, 1e-3f, "a lap later");
}

TEST(HandheldLampTest, TheEndingDarkensThenShowsTheScareThenSwitchesTheLampOff) {
    EffectsRoom room;
    // The darkness curve is given as a straight line from 0 to 1, so that alpha can be read as
    // elapsed seconds in the checks below.
    room.Load(LampRoom(R"(, "_speedMultiplier": 1, "_darknessAnimation": [[0, 0], [1, 1]])"));
    auto& lamp = room.Get<HandheldLamp>("Lamp");
    room.Run(0.5f);
    // Copied by value before the trigger, as the comparison below is exact: even one more step of
    // the ellipse would fail it.
    const Vec3 stoppedAt = room.Object("Lamp/Light").LocalPosition();

    lamp.Trigger();
    // Trigger only leaves a request, and the lamp acts on it in its next update, so one frame has
    // to pass before the ending shows.
    room.Frame();
    EXPECT_TRUE(lamp.Screamed());
    EXPECT_TRUE(room.Object("Lamp/Darkness").ActiveSelf());
    room.Run(0.5f);
    EXPECT_NEAR(room.ColorOf("Lamp/Darkness").a, 0.5f, 0.03f) << "darkens linearly by its curve over 1 s";
    EXPECT_EQ(room.Object("Lamp/Light").LocalPosition(), stoppedAt) << "the light stops where it was";
    EXPECT_TRUE(room.Object("Lamp/Light").ActiveSelf());

    // This brings the count to 64 frames since the trigger, just past the one-second darkening.
    // The strips and the light have to be gone by now, while the scare has had only a few frames
    // to rise, hence an alpha still below 0.2.
    room.Run(0.55f);
    EXPECT_EQ(room.ColorOf("Lamp/Darkness"), (Color{0, 0, 0, 1}));
    for (const char* strip : {"Lamp/Top", "Lamp/Bottom", "Lamp/Left", "Lamp/Right", "Lamp/Light"})
        EXPECT_FALSE(room.Object(strip).ActiveSelf()) << strip;
    EXPECT_TRUE(room.Object("Lamp/Scare").ActiveSelf());
    EXPECT_LT(room.ColorOf("Lamp/Scare").a, 0.2f);
    // The scare is a child of the lamp, so the lamp has to stay on until the scare has been seen;
    // switching it off earlier would hide both.
    EXPECT_TRUE(room.Object("Lamp").ActiveSelf());

    room.Run(1.5f);
    EXPECT_EQ(room.ColorOf("Lamp/Scare"), (Color{1, 1, 1, 1})) << "the scare rises to its own colours";
    EXPECT_FALSE(room.Object("Lamp").ActiveSelf());
}

TEST(HandheldLampTest, TwoTriggersInOneFrameCancelAndTheEndingRunsOnce) {
    EffectsRoom room;
    room.Load(LampRoom(""));
    auto& lamp = room.Get<HandheldLamp>("Lamp");
    room.Frame();
    // Each trigger flips the pending request, so two before the next update leave it as it was.
    // The frame that follows must then be an ordinary one, with the light still moving.
    lamp.Trigger();
    lamp.Trigger();
    room.Frame();
    EXPECT_FALSE(lamp.Screamed());
    EXPECT_FALSE(room.Object("Lamp/Darkness").ActiveSelf());
    float before = lamp.ElapsedTime();
    room.Frame();
    EXPECT_GT(lamp.ElapsedTime(), before) << "the light goes on moving";

    lamp.Trigger();
    // From here the ending has begun, so the triggers half a second and a second in must neither
    // cancel nor restart it. A restart could leave the lamp on or the scare short of its full
    // colour at the end.
    room.Run(0.5f);
    lamp.Trigger(); // once started, the ending is not taken back
    room.Run(0.5f);
    lamp.Trigger();
    room.Run(3.0f);
    EXPECT_FALSE(room.Object("Lamp").ActiveSelf());
    EXPECT_EQ(room.ColorOf("Lamp/Scare"), (Color{1, 1, 1, 1}));
}

TEST(HandheldLampTest, StartReportsItsStepOnlyWhenItNamesALevel) {
    auto analytics = std::make_shared<RoomsTest::RecordingAnalytics>();
    // The analytics and the action list are process-wide, so they are cleared before the test and
    // again after it. Otherwise steps from other tests could show up here, or this test's recorder
    // could stay in use after it.
    Analytics::AnalyticsSingle::Reset();
    Analytics::AnalyticsSingle::Configure(std::make_shared<Platform::MemoryPrefs>(), [analytics] { return analytics; });
    Analytics::ActionList::Discard();
    Analytics::ActionList::Instance().ResetForLevel(16);
    {
        // No level is named in this room, so starting the lamp must report nothing. The second
        // room differs only in the three step fields.
        EffectsRoom room;
        room.Load(LampRoom(""));
        room.Frame();
        EXPECT_TRUE(analytics->events.empty());
    }
    {
        EffectsRoom room;
        room.Load(LampRoom(R"(, "_numbelLevel": "017", "_numbelStep": "3", "_nameStep": "lamp")"));
        room.Frame();
        // A second frame shows that the report belongs to the lamp's start and is not repeated on
        // each update: the count below must still be one.
        room.Frame();
        // Stops the test when the count is wrong, since the next lines index the first entry.
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0].first, "GAME.level.error.action");
        // The level keeps its leading zero because it travels as text; the step's name becomes the
        // key and its number the value, also as text.
        EXPECT_EQ(analytics->nodes[0].ToJson(), R"({"Level_number":{"017":{"lamp":"3"}}})");
        EXPECT_EQ(Analytics::ActionList::Instance().LastAction(), "3");
    }
    Analytics::AnalyticsSingle::Reset();
    Analytics::AnalyticsSingle::Configure(nullptr, {});
    Analytics::ActionList::Discard();
}

// A scare that waits 0.5 s, fades in for 1 s and fades out for 0.5 s, starting inactive. The
// fields are inserted before "_event", so a non-empty argument begins with a comma. The darkness
// starts on and opaque, which lets a test see the scare switch it off.
std::string ScreamerRoom(const std::string& fields, bool withDarkness) {
    std::string darkness = withDarkness ? R"(, "_darkness": "Dark")" : "";
    return R"([{"name": "Dark", "components": [{"type": "SpriteRenderer", "_color": [0, 0, 0, 1]}]},
        {"name": "Probe", "components": [{"type": "Probe", "_name": "scared"}]},
        {"name": "Scare", "active": false, "components": [{"type": "SpriteRenderer"},
          {"type": "Screamer", "_delay": 0.5, "_fadeIn": 1, "_fadeOut": 0.5)" +
           darkness + fields + R"(, "_event": [{"target": "Probe", "call": "Probe.Hit"}]}]}])";
}

TEST(ScreamerTest, GrowsToItsPeakSettlesAtTwoAndFadesOutRedThenRaisesItsEvent) {
    EffectsRoom room;
    room.Load(ScreamerRoom("", true));
    EXPECT_TRUE(room.Object("Dark").ActiveSelf());
    // The scare's object is still inactive here and nothing else switches it on, so Trigger alone
    // has to get it going.
    room.Get<Screamer>("Scare").Trigger();
    room.Frame();
    EXPECT_FALSE(room.Object("Dark").ActiveSelf()) << "its darkness waits off";
    EXPECT_EQ(room.ColorOf("Scare"), (Color{0, 0, 0, 0}));
    ExpectNear(room.Object("Scare").LocalScale(), {0.1f, 0.1f, 0.1f}, 1e-6f, "tiny at first");

    // These 30 frames use up the 0.5 s delay, so the loop below starts counting at about the
    // beginning of the fade-in.
    room.Run(0.5f);
    EXPECT_TRUE(room.Get<Screamer>("Scare").Activated());
    EXPECT_TRUE(room.Object("Dark").ActiveSelf());
    Vec3 peak;
    // The peak lies between frames the test cannot name exactly, so the largest scale seen over 70
    // frames is kept. Index 47 is the 48th frame, or 0.8 s, three frames past the 0.75 s at which
    // the colour must be full.
    for (int i = 0; i < 70; ++i) {
        room.Frame();
        if (i == 47) {
            EXPECT_EQ(room.ColorOf("Scare"), (Color{1, 1, 1, 1})) << "opaque white after 0.75 of the fade-in";
        }
        Vec3 s = room.Object("Scare").LocalScale();
        if (s.x > peak.x) peak = s;
    }
    ExpectNear(peak, {3.5f, 3.5f, 2.5f}, 1e-5f, "the peak");
    room.Run(0.25f);
    ExpectNear(room.Object("Scare").LocalScale(), {2, 2, 2}, 1e-5f, "settled at 2 (no _minScale)");
    EXPECT_TRUE(room.calls.empty());
    // The event comes with the end of the scare's own 0.5 s fade-out. The darkness needs four
    // times that, 2 s, so it is still visible now and gone only after the next wait.
    room.Run(0.55f);
    EXPECT_EQ(room.ColorOf("Scare"), (Color{1, 0, 0, 0}));
    EXPECT_EQ(room.calls, (std::vector<std::string>{"scared"}));
    EXPECT_GT(room.ColorOf("Dark").a, 0.3f) << "the darkness fades four times slower";
    room.Run(2.0f);
    EXPECT_EQ(room.ColorOf("Dark"), (Color{1, 0, 0, 0}));

    // Once per object lifetime.
    room.Object("Scare").SetActive(false);
    // Tries both ways of starting it, a trigger and a fresh activation. The 4 s wait is longer
    // than a complete scare, so a second run would have raised its event again.
    room.Get<Screamer>("Scare").Trigger();
    room.Object("Scare").SetActive(true);
    room.Run(4.0f);
    EXPECT_EQ(room.calls.size(), 1u);
    ExpectNear(room.Object("Scare").LocalScale(), {2, 2, 2}, 1e-5f, "left as it ended");
}

TEST(ScreamerTest, WithoutDarknessItStillFadesAndRaisesItsEventAndSettlesAtItsMinScale) {
    EffectsRoom room;
    room.Load(ScreamerRoom(R"(, "_minScale": 1.25)", false));
    // Here the scare is started by activation alone, without Trigger. With no darkness to fade,
    // the event and the red fade-out must not depend on one.
    room.Object("Scare").SetActive(true);
    room.Run(3.0f);
    EXPECT_EQ(room.calls, (std::vector<std::string>{"scared"}));
    ExpectNear(room.Object("Scare").LocalScale(), {1.25f, 1.25f, 1.25f}, 1e-5f, "settled");
    EXPECT_EQ(room.ColorOf("Scare"), (Color{1, 0, 0, 0}));
}

// The cupboard starts at (0, -2) and the marker stands at (4, -2), so progress can be read from x
// alone, from 0 to 4.
std::string MoveRoom(const std::string& fields) {
    return R"([{"name": "Marker", "position": [4, -2]},
        {"name": "Probe", "components": [{"type": "Probe", "_name": "moved"}]},
        {"name": "Cupboard", "position": [0, -2], "components": [{"type": "QuestMove", "_targetPosition": "Marker",
          "_ease": "Linear", "_event": [{"target": "Probe", "call": "Probe.Hit"}])" +
           fields + "}]}]";
}

TEST(QuestMoveTest, TheEventFiresAfterTheDurationAndTheObjectArrivesWithTheLastMove) {
    EffectsRoom room;
    room.Load(MoveRoom(R"(, "_duration": 1)"));
    auto& move = room.Get<QuestMove>("Cupboard");
    move.Trigger();
    room.Run(0.5f);
    float halfway = room.Object("Cupboard").Position().x;
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 4.0f);
    EXPECT_TRUE(room.calls.empty());
    // 61 frames after the trigger, just over the one-second duration: the event is due, but the
    // object needs up to one more duration to arrive. Code that reacts to the event must not
    // assume that it is already in place.
    room.Run(0.52f);
    EXPECT_EQ(room.calls, (std::vector<std::string>{"moved"}));
    EXPECT_LT(room.Object("Cupboard").Position().x, 4.0f) << "the last move is still on its way";
    room.Run(1.05f);
    ExpectNear(room.Object("Cupboard").Position(), {4, -2, 0}, 1e-5f, "arrived");
    EXPECT_EQ(room.calls.size(), 1u);

    // A marker that moves is followed.
    room.Object("Marker").SetPosition({-4, -2, 0});
    move.Trigger();
    // Long enough for both parts, one second until the event and up to another until the last move
    // ends.
    room.Run(2.1f);
    ExpectNear(room.Object("Cupboard").Position(), {-4, -2, 0}, 1e-5f, "followed the marker");
}

TEST(QuestMoveTest, ARotationTurnsTheShortWayAndAZeroDurationJumpsToTheEnd) {
    EffectsRoom room;
    room.Load(MoveRoom(R"(, "_duration": 0.5)"));
    auto& move = room.Get<QuestMove>("Cupboard");
    room.Object("Cupboard").SetLocalRotationZ(350);
    // From 350 to 10 the short way is 20 degrees up through 360, so half way the angle is near 360
    // or 0. The long way would pass through 180, which the check below rules out.
    move.RotateToAngle(10);
    room.Run(0.25f);
    float mid = room.Object("Cupboard").LocalRotationZ();
    EXPECT_TRUE(mid > 350 || mid < 10) << mid << " turned the long way";
    room.Run(0.3f);
    EXPECT_NEAR(room.Object("Cupboard").LocalRotationZ(), 10, 1e-4f);
    EXPECT_EQ(room.calls.size(), 1u);

    // A duration of zero is accepted from code, although a scene file with it is refused. No frame
    // runs between the calls and the checks, so both the move and the turn must finish, and raise
    // their events, inside the call itself.
    move.SetDuration(0);
    move.Trigger();
    ExpectNear(room.Object("Cupboard").Position(), {4, -2, 0}, 1e-6f, "at once");
    move.RotateToAngle(-90);
    EXPECT_NEAR(room.Object("Cupboard").LocalRotationZ(), -90, 1e-4f);
    EXPECT_EQ(room.calls.size(), 3u);
}

TEST(QuestMoveTest, AnEffectDestroyedWithItsRoomStopsWithoutItsEvent) {
    EffectsRoom room;
    room.Load(MoveRoom(R"(, "_duration": 1)") );
    // A handle and not a reference, because the component is destroyed while the test still holds
    // on to it, and the handle can then be asked whether it is gone.
    Platform::Handle<QuestMove> move = room.Object("Cupboard").GetComponent<QuestMove>();
    int heard = 0;
    move->Event().AddListener([&] { ++heard; });
    move->Trigger();
    room.Run(0.3f);
    room.scene.Destroy(*room.root);
    room.Run(2.0f);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(move) << "the handle reads as none";
    // The tweens have to go with the object they move; one left behind would go on working for an
    // object that no longer exists.
    EXPECT_EQ(room.tweens->Count(), 0);
}

// The authored start colour is white while the sprite is grey at 0.2, so a test can tell which of
// the two the effect returns to. Separate probes tell the forward event from the backward one.
std::string ColorRoom(const std::string& fields) {
    return R"([{"name": "Probe", "components": [{"type": "Probe", "_name": "there"}]},
        {"name": "Back", "components": [{"type": "Probe", "_name": "back"}]},
        {"name": "Gem", "components": [{"type": "SpriteRenderer", "_color": [0.2, 0.2, 0.2, 1]},
          {"type": "QuestColor", "_startColor": [1, 1, 1, 1], "_endColor": [1, 0, 0, 1], "_duration": 1,
           "_event": [{"target": "Probe", "call": "Probe.Hit"}], "_eventBackwards": [{"target": "Back", "call": "Probe.Hit"}])" +
           fields + "}]}]";
}

TEST(QuestColorTest, WithoutLoopBackwardsTheColourStaysAtItsEnd) {
    EffectsRoom room;
    room.Load(ColorRoom(""));
    room.Frame();
    auto& color = room.Get<QuestColor>("Gem");
    EXPECT_EQ(color.StartColor(), (Color{0.2f, 0.2f, 0.2f, 1})) << "the sprite's colour replaces the authored one";
    color.Trigger();
    room.Run(0.5f);
    EXPECT_TRUE(room.calls.empty());
    room.Run(0.55f);
    EXPECT_EQ(room.ColorOf("Gem"), (Color{1, 0, 0, 1}));
    room.Run(2.0f);
    EXPECT_EQ(room.ColorOf("Gem"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(room.calls, (std::vector<std::string>{"there"}));
}

TEST(QuestColorTest, WithLoopBackwardsItReturnsOncePerTriggerByItsOwnCurve) {
    EffectsRoom room;
    room.Load(ColorRoom(R"(, "_loopBackwards": true, "_playAtStart": true,
        "_curve": [[0, 0], [1, 1]], "_curveBackwards": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 1]])"));
    // The effect plays by itself from the start, so 61 frames cover the one-second way there, and
    // only its event may have come.
    room.Run(1.02f);
    EXPECT_EQ(room.calls, (std::vector<std::string>{"there"}));
    // The backward curve reaches 1 at half its time, so the colour is home after about 0.5 s. The
    // "back" event still waits for the full second, which shows that it follows the duration and
    // not the colour.
    room.Run(0.55f);
    ExpectNear(room.ColorOf("Gem"), {0.2f, 0.2f, 0.2f, 1}, 1e-4f, "the backward curve is home by half way");
    EXPECT_EQ(room.calls, (std::vector<std::string>{"there"}));
    room.Run(0.5f);
    EXPECT_EQ(room.calls, (std::vector<std::string>{"there", "back"}));
    room.Run(2.0f);
    EXPECT_EQ(room.ColorOf("Gem"), (Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(room.calls.size(), 2u) << "there and back once";

    room.Get<QuestColor>("Gem").Trigger();
    room.Run(0.5f);
    // Half way from 0.2 to 1 is 0.6 for red, and from 0.2 to 0 is 0.1 for green and blue. The
    // tolerance of 0.03 covers a frame of delay, which moves red by about 0.013.
    ExpectNear(room.ColorOf("Gem"), {0.6f, 0.1f, 0.1f, 1}, 0.03f, "halfway there again");
}

TEST(EffectsLifetimeTest, EffectsCutShortByTheirRoomStopQuietly) {
    // Each effect started, then its room destroyed half way: nothing more runs and nothing is left.
    struct Case {
        const char* what;
        std::string children;
        std::function<void(EffectsRoom&)> start;
    } cases[] = {
        {"lamp ending", LampRoom(""), [](EffectsRoom& r) { r.Get<HandheldLamp>("Lamp").Trigger(); }},
        {"scare", ScreamerRoom("", true), [](EffectsRoom& r) { r.Get<Screamer>("Scare").Trigger(); }},
        {"colour", ColorRoom(R"(, "_loopBackwards": true)"), [](EffectsRoom& r) { r.Get<QuestColor>("Gem").Trigger(); }},
    };
    for (auto& c : cases) {
        EffectsRoom room;
        room.Load(c.children);
        room.Frame();
        c.start(room);
        // At 0.9 s the scare is 0.4 s into its fade-in and the colour a tenth of a second short of
        // its end. The 4 s that follow would be enough for either to finish and raise its event.
        room.Run(0.9f);
        room.scene.Destroy(*room.root);
        room.Run(4.0f);
        EXPECT_TRUE(room.calls.empty()) << c.what;
        // The lamp's room has no probe, so for that case this count is the check that matters.
        EXPECT_EQ(room.tweens->Count(), 0) << c.what;
    }
}

TEST(EffectFilesTest, MissingOrMeaninglessFieldsAreRefusedWithFileObjectAndField) {
    struct Case {
        const char* what;
        std::string children;
        std::string message;
    } cases[] = {
        {"lamp without darkness",
         R"([{"name": "Lamp", "children": [{"name": "S", "components": [{"type": "SpriteRenderer"}]}],
             "components": [{"type": "HandheldLamp", "_screamer": "Lamp/S"}]}])",
         "room.json: object 'Lamp', field 'HandheldLamp._darkness': is required"},
        {"lamp with a null scare",
         R"([{"name": "Lamp", "children": [{"name": "S", "components": [{"type": "SpriteRenderer"}]}],
             "components": [{"type": "HandheldLamp", "_darkness": "Lamp/S", "_screamer": null}]}])",
         "room.json: object 'Lamp', field 'HandheldLamp._screamer': is required"},
        {"lamp darkness without a renderer",
         R"([{"name": "Lamp", "children": [{"name": "S"}],
             "components": [{"type": "HandheldLamp", "_darkness": "Lamp/S", "_screamer": "Lamp/S"}]}])",
         "room.json: object 'Lamp', field 'HandheldLamp._darkness': object 'Lamp/S' has no SpriteRenderer"},
        {"lamp curve with no keys",
         R"([{"name": "Lamp", "children": [{"name": "S", "components": [{"type": "SpriteRenderer"}]}],
             "components": [{"type": "HandheldLamp", "_darkness": "Lamp/S", "_screamer": "Lamp/S", "_darknessAnimation": []}]}])",
         "room.json: object 'Lamp', field 'HandheldLamp._darknessAnimation': a curve needs at least one key"},
        {"lamp pattern by an unknown name",
         R"([{"name": "Lamp", "components": [{"type": "HandheldLamp", "_pattern": "Spiral"}]}])",
         "room.json: object 'Lamp', field 'HandheldLamp._pattern': expected \"CosSin\", \"Path\" or a number"},
        {"move without marker",
         R"([{"name": "Box", "components": [{"type": "QuestMove", "_duration": 1}]}])",
         "room.json: object 'Box', field 'QuestMove._targetPosition': is required"},
        {"move without duration",
         R"([{"name": "Box", "components": [{"type": "QuestMove", "_targetPosition": ""}]}])",
         "room.json: object 'Box', field 'QuestMove._duration': is required"},
        {"move of zero seconds",
         R"([{"name": "Box", "components": [{"type": "QuestMove", "_targetPosition": "", "_duration": 0}]}])",
         "room.json: object 'Box', field 'QuestMove._duration': expected a number of seconds above 0, got 0"},
        {"move with an unknown ease",
         R"([{"name": "Box", "components": [{"type": "QuestMove", "_targetPosition": "", "_duration": 1, "_ease": "Wobbly"}]}])",
         "room.json: object 'Box', field 'QuestMove._ease': unknown ease \"Wobbly\""},
        {"colour of negative seconds",
         R"([{"name": "Gem", "components": [{"type": "QuestColor", "_duration": -1}]}])",
         "room.json: object 'Gem', field 'QuestColor._duration': expected a number of seconds above 0, got -1"},
        {"colour curve with no keys",
         R"([{"name": "Gem", "components": [{"type": "QuestColor", "_duration": 1, "_curveBackwards": []}]}])",
         "room.json: object 'Gem', field 'QuestColor._curveBackwards': a curve needs at least one key"},
        {"scare fading in negative time",
         R"([{"name": "Face", "components": [{"type": "Screamer", "_fadeIn": -0.5}]}])",
         "room.json: object 'Face', field 'Screamer._fadeIn': expected a number of seconds of 0 or more, got -0.5"},
    };
    for (auto& c : cases) {
        EffectsRoom room;
        json doc = {{"name", "Room"}, {"children", Platform::ParseJson(c.children)}};
        try {
            // Validate is given the file's content without a scene, so these errors come up before
            // any object is made.
            room.loader.Validate(*Platform::SceneLoader::FromJson("room.json", doc));
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Platform::LoadError& e) {
            // Looks for the message anywhere in the text, so the error may say more. The
            // unknown-pattern case relies on this: it also leaves out the required darkness and
            // scare, and asks only that the pattern's message is there.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }

    // Left out, optional fields keep defined defaults: a scare with no times runs at once.
    EffectsRoom room;
    // This face has no SpriteRenderer and no times, and nobody triggers it: being active when
    // loaded is enough to start it, and it must still settle and raise its event once.
    room.Load(R"([{"name": "Probe", "components": [{"type": "Probe", "_name": "done"}]},
        {"name": "Face", "components": [{"type": "Screamer", "_event": [{"target": "Probe", "call": "Probe.Hit"}]}]}])");
    room.Run(0.5f);
    EXPECT_EQ(room.calls, (std::vector<std::string>{"done"}));
    ExpectNear(room.Object("Face").LocalScale(), {2, 2, 2}, 1e-5f, "settled");
}

} // namespace
