/*
 * Checks who receives a press when several objects lie under the pointer, and how objects enter
 * and leave the list that decides it. The Dispatch tests load probes that count their taps and the
 * overlap questions put to them, then tap a world point and compare. Registration travels as a
 * signal through the container, so the tests also cover injection, disposal and the clearing at a
 * location swap. The Controller tests start one step earlier, at the input source, and follow a
 * screen press through the camera to the object, or to the current drag target.
 */
#include "tests/objects/interact_fixture.h"
#include <nlohmann/json.hpp>

using namespace InteractTest;

namespace {

// A size of {0, 0} gives an object without a hit shape, which the shapeless test relies on.
json ProbeAt(const std::string& name, Vec2 at, int priority, Vec2 size = {2, 2}) {
    return Obj(name, at, json::array({{{"type", "Probe"}, {"_priority", priority}}}), size);
}

// The entries of asked match objects by index, so both lists need the same length.
struct DispatchCase {
    const char* name;
    std::vector<std::pair<int, bool>> objects; // priority, under the tap; in registration order
    int winner;                                // index, -1 for none
    std::vector<int> asked;                    // Overlap questions per object
};

class Dispatch : public Room {};

} // namespace

TEST_F(Dispatch, RuleTable) {
    // The asked counts pin down the search: an object is asked about the point when its priority
    // is strictly above that of the best hit so far, starting from the floor of -100000. With
    // priorities 2, 7, 7 all under the tap, the first two are asked and hit, and the third is
    // skipped because 7 is not above 7. A miss leaves the best unchanged, so a 1 after a missed 9
    // is still asked.
    const std::vector<DispatchCase> cases = {
        {"higher priority registered second", {{0, true}, {5, true}}, 1, {1, 1}},
        {"higher priority registered first", {{5, true}, {0, true}}, 0, {1, 0}},
        {"tie goes to the first registered", {{3, true}, {3, true}}, 0, {1, 0}},
        {"three-way tie", {{2, true}, {7, true}, {7, true}}, 1, {1, 1, 0}},
        {"higher priority elsewhere", {{9, false}, {1, true}}, 1, {1, 1}},
        {"outside every shape", {{0, false}, {4, false}}, -1, {1, 1}},
        {"floor never receives", {{-100000, true}}, -1, {0}},
        {"just above the floor", {{-99999, true}}, 0, {1}},
        {"below the floor, then above", {{-100001, true}, {-5, true}}, 1, {0, 1}},
        {"negative beats the floor only", {{-3, true}, {-100000, true}}, 0, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json children = json::array();
        // Objects meant to be missed stand at (3, 6). Their 2 x 2 boxes begin at x 2 and y 5, far
        // from the tap.
        for (size_t i = 0; i < c.objects.size(); ++i)
            children.push_back(ProbeAt("p" + std::to_string(i), c.objects[i].second ? Vec2{0, 0} : Vec2{3, 6},
                                       c.objects[i].first));
        auto& room = Load(children);
        ASSERT_EQ(manager->Count(), static_cast<int>(c.objects.size()));

        Tap({0.2f, -0.3f});
        for (size_t i = 0; i < c.objects.size(); ++i) {
            auto p = Get<Probe>(room, "p" + std::to_string(i));
            EXPECT_EQ(p->taps, static_cast<int>(i) == c.winner ? 1 : 0) << "object " << i;
            EXPECT_EQ(p->asked, c.asked[i]) << "object " << i;
        }
        // Check comes after the counts have been compared, so whatever it asks of the probes
        // cannot disturb them.
        EXPECT_EQ(manager->Check({0.2f, -0.3f}), c.winner >= 0);

        // The next case starts from an empty list; leftovers would break its Count assertion.
        manager->Clear();
        scene.DestroyImmediate(room);
    }
}

TEST_F(Dispatch, InactiveObjectsStayRegisteredButReceiveNothing) {
    auto& room = Load({ProbeAt("low", {0, 0}, 1), ProbeAt("high", {0, 0}, 8)});
    auto low = Get<Probe>(room, "low");
    auto high = Get<Probe>(room, "high");

    high->gameObject().SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(high->taps, 0);
    EXPECT_EQ(low->taps, 1); // a hidden object does not shadow what lies below it

    high->gameObject().SetActive(true);
    high->gameObject().SetActive(false);
    high->gameObject().SetActive(true);
    EXPECT_EQ(manager->Count(), 2); // enabling again does not register twice
    Tap({0, 0});
    EXPECT_EQ(high->taps, 1);
    EXPECT_EQ(low->taps, 1);

    room.SetActive(false); // a parent switched off hides the whole room
    Tap({0, 0});
    // The sum still holds the one tap each object got earlier.
    EXPECT_EQ(high->taps + low->taps, 2);
}

TEST_F(Dispatch, ObjectWithoutHitShapeNeverReceivesATap) {
    // The shapeless probe has the higher priority and would win the tap if a missing shape counted
    // as a hit.
    auto& room = Load({ProbeAt("shapeless", {0, 0}, 50, {0, 0}), ProbeAt("boxed", {0, 0}, 0)});
    EXPECT_EQ(manager->Count(), 2);
    Tap({0, 0});
    EXPECT_EQ(Get<Probe>(room, "shapeless")->taps, 0);
    EXPECT_EQ(Get<Probe>(room, "boxed")->taps, 1);
}

TEST_F(Dispatch, ObjectsOfADestroyedRoomAreDroppedAndNeverDangle) {
    auto& first = Load({ProbeAt("old", {0, 0}, 9)});
    // A weak pointer keeps the test itself from holding the probe alive.
    std::weak_ptr<Probe> old = Get<Probe>(first, "old");
    scene.Destroy(first);
    Frame(); // destruction happens at the end of the frame
    EXPECT_TRUE(old.expired() || old.lock()->IsDestroyed());

    auto& second = Load({ProbeAt("new", {0, 0}, 1)});
    Tap({0, 0});
    EXPECT_EQ(Get<Probe>(second, "new")->taps, 1);
    // The count is read after a tap: entries of a destroyed room have to be gone by the end of a
    // dispatch, and the test asks for nothing earlier.
    EXPECT_EQ(manager->Count(), 1);

    // Over a long session the list holds the live room only.
    for (int level = 0; level < 20; ++level) {
        // The old room is destroyed, and its frame finished, before the next one loads, so the
        // search by name finds a single live room.
        scene.Destroy(*scene.Find("Room"));
        Frame();
        Load({ProbeAt("a", {0, 0}, 1), ProbeAt("b", {3, 3}, 2)});
    }
    Tap({0, 0});
    EXPECT_EQ(manager->Count(), 2);
}

TEST_F(Dispatch, LocationSwapClearsAndLaterRegistrationsKeepTheirPriorities) {
    auto& room = Load({ProbeAt("before", {0, 0}, 9)});
    auto before = Get<Probe>(room, "before");
    // Just the list is emptied. The room itself stays in the scene with its probe enabled, and
    // still gets no tap.
    container.Signals().Fire(Tessel::Signals::OnLocationSwapBegin{});
    EXPECT_EQ(manager->Count(), 0);
    Tap({0, 0});
    EXPECT_EQ(before->taps, 0);

    auto& next = Load({ProbeAt("after", {0, 0}, 1)});
    auto after = Get<Probe>(next, "after");
    Tap({0, 0});
    EXPECT_EQ(after->taps, 1);

    // Enabled again, the old object registers anew with its own priority.
    before->gameObject().SetActive(false);
    // Being enabled is what registers an object, so it has to be switched off first. Its priority
    // of 9 then beats the 1 of the newer probe.
    before->gameObject().SetActive(true);
    Tap({0, 0});
    EXPECT_EQ(before->taps, 1);
    EXPECT_EQ(after->taps, 1);
}

TEST_F(Dispatch, RegistrationSignalIsHeardOnlyBetweenInitializeAndDispose) {
    auto& signals = container.Signals();
    EXPECT_EQ(signals.NumSubscribers<Tessel::Signals::RegisterInteractable>(), 1);
    EXPECT_EQ(signals.NumSubscribers<Tessel::Signals::OnLocationSwapBegin>(), 1);
    container.Dispose();
    EXPECT_EQ(signals.NumSubscribers<Tessel::Signals::RegisterInteractable>(), 0);
    EXPECT_EQ(signals.NumSubscribers<Tessel::Signals::OnLocationSwapBegin>(), 0);
    // The room loads as usual, but nobody listens to its registration signal any more.
    Load({ProbeAt("late", {0, 0}, 0)});
    EXPECT_EQ(manager->Count(), 0);
}

TEST_F(Dispatch, InteractablesAddedFromCodeRegisterWhenInjected) {
    // An object enabled before injection (made in code, not loaded) registers at injection.
    auto g = scene.CreateObject("made");
    g->AddComponent<Platform::BoxCollider2D>()->SetSize({1, 1});
    auto probe = g->AddComponent<Probe>();
    // Without a container the probe has no way to announce itself, although it is already enabled.
    EXPECT_EQ(manager->Count(), 0);
    probe->Inject(container);
    EXPECT_EQ(manager->Count(), 1);
    // A second injection must not add a second entry.
    probe->Inject(container);
    EXPECT_EQ(manager->Count(), 1);
    Tap({0.4f, 0.4f});
    EXPECT_EQ(probe->taps, 1);
}

namespace {
class Controller : public Room {};
struct DragRecorder : Tessel::IOnDragging {
    std::vector<Vec2> positions;
    void OnDragging(Vec2 p) override { positions.push_back(p); }
};
} // namespace

TEST_F(Controller, PressesBecomeWorldPointsThroughTheCamera) {
    struct View {
        int w, h;
        Platform::Vec3 cameraAt;
    };
    // The first two screens have the same 9:16 shape. The third is wider and the fourth taller, so
    // the viewport's own offset and size come into play.
    for (View v : {View{540, 960, {0, 0, -10}}, View{1080, 1920, {2, -3, -10}}, View{900, 960, {-1, 1, -10}},
                   View{540, 1200, {0, 0, -10}}}) {
        SCOPED_TRACE(std::to_string(v.w) + "x" + std::to_string(v.h));
        camera.SetScreenSize(v.w, v.h);
        camera.SetPosition(v.cameraAt);
        Vec2 at{v.cameraAt.x + 2, v.cameraAt.y + 4};
        // The press lands 0.3 right of the target's centre, inside its half width of 0.5. The
        // neighbour starts at 0.7, so a conversion 0.4 units too far right would hit it instead.
        auto& room = Load({ProbeAt("target", at, 0, {1, 1}), ProbeAt("beside", {at.x + 1.2f, at.y}, 0, {1, 1})});
        auto target = Get<Probe>(room, "target");
        auto beside = Get<Probe>(room, "beside");

        // Screen pixels, y up, computed independently of the camera's own conversion.
        auto vp = camera.Viewport();
        // The viewport's height covers 19.2 world units. At a height of 960 this gives 50 pixels
        // per unit, so the press lies 2.3 * 50 = 115 pixels right of the viewport's centre and 3.7
        // * 50 = 185 above it.
        float ppu = vp.h / 19.2f;
        Vec2 screen{vp.x + vp.w / 2 + (at.x - v.cameraAt.x + 0.3f) * ppu, vp.y + vp.h / 2 + (at.y - v.cameraAt.y - 0.3f) * ppu};
        input.Source().Press(screen);
        Frame();
        input.Source().Release(screen);
        Frame();
        EXPECT_EQ(target->taps, 1);
        EXPECT_EQ(beside->taps, 0);
        manager->Clear();
        scene.DestroyImmediate(room);
    }
}

TEST_F(Controller, OnlyANewPressOfThePrimaryButtonDispatches) {
    auto& room = Load({ProbeAt("p", {0, 0}, 0)});
    auto p = Get<Probe>(room, "p");
    Vec2 s = ScreenOf({0, 0});

    input.Source().Press(s);
    for (int i = 0; i < 5; ++i) Frame(); // held for several frames
    // The tap belongs to the frame in which the button goes down, not to the frames in which it is
    // held.
    EXPECT_EQ(p->taps, 1);
    input.Source().Release(s);
    Frame();
    EXPECT_EQ(p->taps, 1);

    input.Source().Press(s, 1); // secondary button
    Frame();
    input.Source().Release(s, 1);
    Frame();
    EXPECT_EQ(p->taps, 1);

    input.Source().TouchDown(7, s); // a finger drives the primary button
    Frame();
    input.Source().TouchUp(7, s);
    Frame();
    EXPECT_EQ(p->taps, 2);
}

TEST_F(Controller, DragTargetFollowsThePointerUntilReleased) {
    auto target = std::make_shared<DragRecorder>();
    auto other = std::make_shared<DragRecorder>();
    controller->Drag(target);
    input.Source().Move({100, 200});
    Frame();
    input.Source().Move({110, 230});
    Frame();
    ASSERT_EQ(target->positions.size(), 2u);
    // The target gets raw screen pixels, not world points.
    EXPECT_EQ(target->positions[1], (Vec2{110, 230}));

    controller->Release(other); // not the target: nothing changes
    Frame();
    // The pointer did not move in this frame, so the third entry shows that the target is called
    // per frame and not per movement.
    EXPECT_EQ(target->positions.size(), 3u);
    controller->Release(target);
    Frame();
    EXPECT_EQ(target->positions.size(), 3u);

    controller->Drag(other);
    // The test held the last owner. The controller must not keep a drag target alive, and reports
    // null once it is gone.
    other.reset(); // a target that is gone is not called
    Frame();
    EXPECT_EQ(controller->DragTarget(), nullptr);
}
