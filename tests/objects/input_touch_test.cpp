/*
 * Checks how touch areas turn pointer frames into press, drag, release and click calls, both for
 * interface rectangles and for a collider in the room. Watch hooks the four callbacks of an area
 * up to one shared list, so a test can compare the order of calls as well as the points they
 * carry. Most tests set the input source and then run UiFrame, which takes the pointer through the
 * UI root before the controller and the scene update. The list is emptied between the phases of a
 * test, since it otherwise keeps growing.
 */
#include "objects/input/TouchArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRoot.h"
#include "tests/objects/interact_fixture.h"

using namespace InteractTest;

namespace {

struct Calls {
    std::vector<std::pair<std::string, Vec2>> list;
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (auto& c : list) n.push_back(c.first);
        return n;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& c : list) n += c.first == name;
        return n;
    }
};

class Touch : public Room {
protected:
    std::shared_ptr<Platform::GameObject> uiObject = scene.CreateObject("UI");
    std::shared_ptr<Platform::UiRoot> ui;
    Calls calls;

    Touch() {
        ui = uiObject->AddComponent<Platform::UiRoot>();
        // Half of the 1080 x 1920 reference size, so one screen pixel stands for two reference
        // pixels.
        ui->SetScreenSize(540, 960);
    }

    // The position and size are in reference pixels under the UI root. The component is not
    // injected here; for touch areas Watch does that.
    template <class T>
    std::shared_ptr<T> Widget(const std::string& name, Vec2 at, Vec2 size) {
        auto g = scene.CreateObject(name, uiObject.get());
        g->SetLocalPosition(Platform::Vec3(at));
        g->AddComponent<Platform::RectTransform>()->SetSize(size);
        auto c = g->AddComponent<T>();
        return c;
    }
    template <class T>
    void Watch(T& area) {
        area.Inject(container);
        area.OnPress = [this](Vec2 p) { calls.list.emplace_back("press", p); };
        area.OnDrag = [this](Vec2 p) { calls.list.emplace_back("drag", p); };
        area.OnRelease = [this](Vec2 p) { calls.list.emplace_back("release", p); };
        area.OnClick = [this](Vec2 p) { calls.list.emplace_back("click", p); };
    }
    // The engine's frame with the UI root delivering the pointer right after input.
    void UiFrame() {
        // The input has to be updated first, because the lines below read this frame's button
        // changes from it.
        input.Update();
        ui->ProcessPointer({input.MousePosition(), input.GetMouseButtonDown(0), input.GetMouseButton(0),
                            input.GetMouseButtonUp(0)});
        controller->Tick();
        scene.Update();
        scene.ProcessDestroyed();
    }
    Vec2 UiToScreen(Vec2 ref) const { return ui->ReferenceToScreen(ref); }
};

} // namespace

TEST_F(Touch, PressAndReleaseInPlaceIsAClick) {
    auto pad = Widget<Ui::UiTouchArea>("Pad", {0, 0}, {300, 300});
    Watch(*pad);
    Vec2 s = UiToScreen({20, 30});
    input.Source().Press(s);
    UiFrame();
    input.Source().Release(s);
    UiFrame();
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"press", "release", "click"}));
    // With its default settings the area passes on the untouched screen point.
    for (auto& c : calls.list) EXPECT_EQ(c.second, s) << c.first;

    // A press elsewhere is no click here, though every release is reported.
    calls.list.clear();
    // The pad reaches 150 from its centre, so (400, 700) is well outside.
    Vec2 away = UiToScreen({400, 700});
    input.Source().Press(away);
    UiFrame();
    input.Source().Release(away);
    UiFrame();
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"release"}));
}

TEST_F(Touch, MovingPastTheDragDistanceMakesADragAndNoClick) {
    auto pad = Widget<Ui::UiTouchArea>("Pad", {0, 0}, {400, 400});
    Watch(*pad);
    struct Case {
        float move;
        bool click;
    };
    // These moves sit on both sides of the default drag distance, in screen pixels: 12 still
    // counts as a click, 13 becomes a drag.
    for (Case c : {Case{12, true}, Case{13, false}}) {
        SCOPED_TRACE(c.move);
        calls.list.clear();
        Vec2 s = UiToScreen({0, 0});
        input.Source().Press(s);
        UiFrame();
        input.Source().Move({s.x + c.move, s.y});
        UiFrame();
        input.Source().Release({s.x + c.move, s.y});
        UiFrame();
        EXPECT_EQ(calls.Count("click"), c.click ? 1 : 0);
        EXPECT_EQ(calls.Count("drag"), c.click ? 0 : 1);
        EXPECT_EQ(calls.Count("release"), 1);
    }
    // The list still holds the calls of the last case, the 13 pixel move: press, drag, release.
    ASSERT_EQ(calls.Count("drag"), 1);
    EXPECT_EQ(calls.list[1].second, (Vec2{13, 0})); // pixels moved since the press

    // Once a drag, it stays one: small moves afterwards are deltas from the last drag position.
    calls.list.clear();
    Vec2 s = UiToScreen({0, 0});
    input.Source().Press(s);
    UiFrame();
    input.Source().Move({s.x, s.y + 20});
    UiFrame();
    // Three pixels would be too few to start a drag, but one is already running, so the move is
    // reported as (0, 3), from y + 20 to y + 23.
    input.Source().Move({s.x, s.y + 23});
    UiFrame();
    input.Source().Release({s.x, s.y + 23});
    UiFrame();
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"press", "drag", "drag", "release"}));
    EXPECT_EQ(calls.list[2].second, (Vec2{0, 3}));
    // The release does not clear this flag.
    EXPECT_TRUE(pad->Dragging());
}

TEST_F(Touch, ASecondFingerCancelsTheClickUntilAllFingersAreLifted) {
    auto pad = Widget<Ui::UiTouchArea>("Pad", {0, 0}, {400, 400});
    Watch(*pad);
    Vec2 s = UiToScreen({10, 10});
    input.Source().TouchDown(1, s);
    UiFrame();
    // The second finger lands outside the pad, which reaches 200 from its centre. It still spoils
    // the gesture.
    input.Source().TouchDown(2, UiToScreen({-300, -600}));
    UiFrame();
    // The first finger lifts exactly where it went down, which alone would be a click. With the
    // other finger still down, neither a release nor a click is reported.
    input.Source().TouchUp(1, s);
    UiFrame();
    input.Source().TouchUp(2, UiToScreen({-300, -600}));
    UiFrame();
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"press"}));

    calls.list.clear();
    // Both fingers are up by now, so a new single touch works normally again.
    input.Source().TouchDown(3, s);
    UiFrame();
    input.Source().TouchUp(3, s);
    UiFrame();
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(Touch, WithoutDeltasPressAndDragGetThePointLocalToTheRectangle) {
    auto pad = Widget<Ui::TouchArea>("Pad", {100, 200}, {400, 400});
    // This switches the callbacks from pixel deltas to positions measured from the rectangle's
    // centre.
    pad->SendDelta = false;
    Watch(*pad);
    Vec2 s = UiToScreen({130, 180});
    input.Source().Press(s);
    UiFrame();
    input.Source().Move(UiToScreen({170, 180})); // 40 reference px = 20 screen px
    UiFrame();
    input.Source().Release(UiToScreen({170, 180}));
    UiFrame();
    ASSERT_EQ(calls.Names(), (std::vector<std::string>{"press", "drag", "release"}));
    // The centre is at (100, 200), so the press at (130, 180) becomes (30, -20) and the drag to x
    // 170 becomes 70.
    EXPECT_NEAR(calls.list[0].second.x, 30, 1e-3);
    EXPECT_NEAR(calls.list[0].second.y, -20, 1e-3);
    EXPECT_NEAR(calls.list[1].second.x, 70, 1e-3);
    // The expected value is the screen point of the press, although the finger was lifted at (170,
    // 180).
    EXPECT_EQ(calls.list[2].second, s); // release always gets the touch point

    // Distances are measured in local units too: a press released in place is a click.
    calls.list.clear();
    input.Source().Press(s);
    UiFrame();
    input.Source().Release(s);
    UiFrame();
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(Touch, RegionNeedsTheTouchLayerOnTopAndItsColliderUnderThePointer) {
    // A room object with a collider as the region, under a full-screen UI layer named "Touch".
    Widget<Platform::Clickable>("Touch", {0, 0}, {1080, 1920});
    // The lid has a collider and no rectangle. At (1, 2) with size 2 x 2 it covers x from 0 to 2
    // and y from 1 to 3, so the tap at (1.5, 2.5) hits it.
    auto lid = scene.CreateObject("Lid");
    lid->SetPosition({1, 2, 0});
    lid->AddComponent<Platform::BoxCollider2D>()->SetSize({2, 2});
    auto area = lid->AddComponent<Ui::TouchArea>();
    Watch(*area);

    Tap({1.5f, 2.5f});
    ASSERT_EQ(calls.Names(), (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_NEAR(calls.list[2].second.x, 1.5f, 1e-4); // the world point where the region was hit
    EXPECT_NEAR(calls.list[2].second.y, 2.5f, 1e-4);

    calls.list.clear();
    Tap({-3, -3}); // off the region
    // Releases are left out of this check, since an area may report one for a press made
    // elsewhere.
    EXPECT_EQ(calls.Count("click"), 0);
    EXPECT_EQ(calls.Count("press"), 0);

    calls.list.clear();
    Widget<Platform::Clickable>("Cover", {0, 0}, {1080, 1920}); // another widget on top
    // The same point was a click before, so the covering widget is the one thing that changed.
    Tap({1.5f, 2.5f});
    EXPECT_EQ(calls.Count("press"), 0);
    EXPECT_EQ(calls.Count("click"), 0);
}
