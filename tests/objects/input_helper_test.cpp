/*
 * Sets up a camera and a lamp at known places and checks that the helper's pointer and conversion
 * queries agree with hand-computed values, before and after a release.
 */
#include "tests/objects/interact_fixture.h"

using namespace InteractTest;

namespace {
class Helper : public Room {
protected:
    std::shared_ptr<Tessel::InputHelper> helper = container.Resolve<Tessel::InputHelper>();
};
} // namespace

TEST_F(Helper, PointerQueriesFollowTheInputAndTheCamera) {
    camera.SetScreenSize(1080, 1920);
    camera.SetPosition({1, 2, -10});
    auto lamp = scene.CreateObject("Lamp");
    lamp->SetPosition({3, 5, 4});

    Vec2 screen = helper->ScreenPosition({3.5f, 5, 4});
    // The point lies 3.5 - 1 = 2.5 units right of the camera and 5 - 2 = 3 above it, measured from
    // the screen's middle at (540, 960).
    EXPECT_NEAR(screen.x, 540 + 250, 1e-3); // 100 px per unit at the reference size
    EXPECT_NEAR(screen.y, 960 + 300, 1e-3);

    input.Source().Press(screen);
    input.Update();
    EXPECT_TRUE(helper->Click(0));
    EXPECT_TRUE(helper->Pressed(0));
    EXPECT_FALSE(helper->Released(0));
    EXPECT_EQ(helper->MousePosition(), screen);
    Platform::Vec3 cursor = helper->CursorPosition();
    EXPECT_NEAR(cursor.x, 3.5f, 1e-4);
    EXPECT_NEAR(cursor.y, 5, 1e-4);
    EXPECT_NEAR(cursor.z, -10, 1e-4); // at the camera's depth
    // The lamp's z of 4 minus the camera's -10.
    EXPECT_EQ(helper->Z(*lamp), (Platform::Vec3{0, 0, 14}));
    Platform::Vec3 atLamp = helper->Position(*lamp);
    EXPECT_NEAR(atLamp.z, 4, 1e-4); // at the object's depth
    EXPECT_TRUE(helper->InRadius(*lamp, 0.51f));
    // The cursor is 0.5 from the lamp, between the two radii.
    EXPECT_FALSE(helper->InRadius(*lamp, 0.49f));
    // The middle of the screen maps to the camera's own x.
    EXPECT_NEAR(helper->Position(*lamp, {540, 960}).x, 1, 1e-4);

    input.Source().Release(screen);
    input.Update();
    EXPECT_FALSE(helper->Click(0));
    EXPECT_FALSE(helper->Pressed(0));
    EXPECT_TRUE(helper->Released(0));
    EXPECT_TRUE(helper->IsGame());
}
