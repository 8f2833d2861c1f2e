/*
 * Checks how Camera maps world units to screen pixels and back. The default view is 10.8 x 19.2
 * units around the camera, fitted whole into the window and centred, with bars where the shapes
 * differ. Screen y grows upwards and screen z is the distance from the camera, so a mapped point
 * keeps its depth and can be mapped back.
 */
#include <gtest/gtest.h>
#include "platform/render/Camera.h"

using namespace Platform;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(CameraTest, ViewportFitsTheWindowKeepingAspectAndLetterboxes) {
    // The smaller of w / 10.8 and h / 19.2 sets the scale. For 768 x 1024 that is 1024 / 19.2 =
    // 53.33, so the view is 576 wide and each bar is (768 - 576) / 2 = 96.
    struct Case {
        int w, h;
        ScreenRect viewport;
        float ppu;
    } cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}, 100},
        {540, 960, {0, 0, 540, 960}, 50},
        {768, 1024, {96, 0, 576, 1024}, 1024 / 19.2f},    // 4:3 portrait: bars left and right
        {1024, 768, {296, 0, 432, 768}, 40},              // landscape
        {1080, 2400, {0, 240, 1080, 1920}, 100},          // taller phone: bars top and bottom
        {300, 300, {65.625f, 0, 168.75f, 300}, 300 / 19.2f},
    };
    for (const auto& c : cases) {
        Camera cam(c.w, c.h);
        ScreenRect vp = cam.Viewport();
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(vp.x, c.viewport.x, 1e-3);
        EXPECT_NEAR(vp.y, c.viewport.y, 1e-3);
        EXPECT_NEAR(vp.w, c.viewport.w, 1e-3);
        EXPECT_NEAR(vp.h, c.viewport.h, 1e-3);
        EXPECT_NEAR(cam.PixelsPerUnit(), c.ppu, 1e-3);
        // The view's corners are the viewport's corners.
        ExpectNear(cam.WorldToScreen({-5.4f, -9.6f, 0}), {vp.x, vp.y, 10});
        ExpectNear(cam.WorldToScreen({5.4f, 9.6f, 0}), {vp.x + vp.w, vp.y + vp.h, 10});
        ExpectNear(cam.ScreenToWorld({vp.Center().x, vp.Center().y, 10}), {0, 0, 0});
    }
}

TEST(CameraTest, ScreenWorldRoundTripsAtSeveralSizesAndPoses) {
    const int sizes[][2] = {{540, 960}, {1080, 1920}, {1536, 2048}, {2048, 1536}, {720, 1600}, {1, 1}};
    const Vec3 poses[] = {{0, 0, -10}, {3.5f, -2.25f, -10}, {-100, 40, -3}};
    // The last point lies outside several of the windows: the mapping has to go on past the edges
    // without clamping.
    const Vec3 screenPoints[] = {{0, 0, 0}, {12.5f, 900.25f, 10}, {539, 959, 3}, {-50, 2000, 0}};
    for (auto& s : sizes)
        for (Vec3 pose : poses) {
            Camera cam(s[0], s[1]);
            cam.SetPosition(pose);
            for (Vec3 p : screenPoints) {
                SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
                ExpectNear(cam.WorldToScreen(cam.ScreenToWorld(p)), p, 2e-3f);
                // Dividing by 100 turns the pixel values into world points of at most 20 units
                // across and up.
                Vec3 w{p.x / 100, p.y / 100, p.z};
                ExpectNear(cam.ScreenToWorld(cam.WorldToScreen(w)), w, 2e-3f);
            }
        }
}

TEST(CameraTest, PositionDepthAndOrthographicSizeAreHonoured) {
    Camera cam(540, 960);
    // Depth: screen z is the distance in front of the camera (at z = -10 by default).
    ExpectNear(cam.ScreenToWorld({270, 480, 0}), {0, 0, -10});
    EXPECT_NEAR(cam.WorldToScreen({0, 0, 5}).z, 15, 1e-4);
    // y grows upwards on screen and in the world.
    EXPECT_GT(cam.ScreenToWorld({270, 900, 0}).y, 0);
    cam.SetPosition({1, 2, -10});
    ExpectNear(cam.WorldToScreen({1, 2, 0}), {270, 480, 10});
    // The size is half the view's height: 960 / (2 * 4.8) = 100 pixels per unit.
    cam.SetOrthographicSize(4.8f); // zoom in twice
    EXPECT_NEAR(cam.PixelsPerUnit(), 100, 1e-3);
    ExpectNear(cam.ScreenToWorld({540, 960, 0}), {1 + 2.7f, 2 + 4.8f, -10});
    cam.SetOrthographicSize(-1); // ignored
    EXPECT_FLOAT_EQ(cam.OrthographicSize(), 4.8f);
    // Still 0.5 although the zoom doubled the pixels per unit, so this scale follows the window
    // and not the zoom.
    EXPECT_NEAR(cam.ReferenceScale(), 0.5f, 1e-6);
}
