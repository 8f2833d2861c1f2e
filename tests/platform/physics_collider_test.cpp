/*
 * Checks where 2D colliders lie in the world and how scene queries find them. The fixture gives
 * every test an empty scene; its helpers put position, rotation and scale on the object and size
 * or points and offset on the collider, so the world shape is the product of both. Tests then ask
 * the collider itself, or Physics2D, which searches the whole scene and so sees leftovers of
 * earlier steps. Expected values are worked out by hand from the transforms, with a tolerance
 * where a rotation or root brings rounding.
 */
#include <gtest/gtest.h>
#include <functional>
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

using namespace Platform;

namespace {

class PhysicsTest : public ::testing::Test {
protected:
    // Position, rotation in degrees and scale are local, so with a parent they are taken relative
    // to it. The reference outlives the local g because the scene keeps the object until it is
    // destroyed.
    GameObject& Object(const std::string& name, Vec3 pos = {}, float rot = 0, Vec3 scale = {1, 1, 1},
                       GameObject* parent = nullptr) {
        auto g = scene.CreateObject(name, parent);
        g->SetLocalPosition(pos);
        g->SetLocalRotationZ(rot);
        g->SetLocalScale(scale);
        return *g;
    }
    // Size is the full width and height around the offset: {2, 1} reaches 1 to each side and 0.5
    // up and down.
    std::shared_ptr<BoxCollider2D> Box(GameObject& g, Vec2 size, Vec2 offset = {}) {
        auto c = g.AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetOffset(offset);
        return c;
    }
    std::shared_ptr<CircleCollider2D> Circle(GameObject& g, float r, Vec2 offset = {}) {
        auto c = g.AddComponent<CircleCollider2D>();
        c->SetRadius(r);
        c->SetOffset(offset);
        return c;
    }
    std::shared_ptr<PolygonCollider2D> Polygon(GameObject& g, std::vector<Vec2> pts, Vec2 offset = {}) {
        auto c = g.AddComponent<PolygonCollider2D>();
        c->SetPoints(std::move(pts));
        c->SetOffset(offset);
        return c;
    }

    Clock clock;
    // Declared after clock, which it is built from, and therefore destroyed before it.
    Scene scene{clock};
};

} // namespace

TEST_F(PhysicsTest, ContainmentTable) {
    struct Case {
        const char* what;
        // Builds the shape when its turn comes in the loop, not when the table is filled, so the
        // scene query meets one case's collider at a time.
        std::function<std::shared_ptr<Collider2D>()> make;
        Vec2 point;
        bool inside;
    };
    // An L-shaped (concave) polygon: the notch at the top right is outside.
    std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Points are easiest to check by undoing the transform. For the polygon turned 180 degrees,
    // scaled by 2 and offset by (1, 0), the point (-5, -3) turns back to (5, 3), halves to (2.5,
    // 1.5) and loses the offset: (1.5, 1.5), in the notch. A 2 by 2 box turned 45 degrees reaches
    // 1.414 along the axes, so (1.4, 0) is inside, but just 1 along the diagonal, where (0.9, 0.9)
    // lies 1.27 out.
    std::vector<Case> cases = {
        {"box centre", [&] { return Box(Object("a"), {2, 1}); }, {0, 0}, true},
        {"box edge counts", [&] { return Box(Object("a"), {2, 1}); }, {1, 0.5f}, true},
        {"box outside", [&] { return Box(Object("a"), {2, 1}); }, {1.01f, 0}, false},
        {"box moved", [&] { return Box(Object("a", {5, 5, 0}), {1, 1}); }, {5.4f, 4.6f}, true},
        {"box offset", [&] { return Box(Object("a", {1, 0, 0}), {1, 1}, {2, 0}); }, {3, 0}, true},
        {"box offset leaves origin", [&] { return Box(Object("a", {1, 0, 0}), {1, 1}, {2, 0}); }, {1, 0}, false},
        {"box rotated 90: tall", [&] { return Box(Object("a", {}, 90), {4, 1}); }, {0, 1.9f}, true},
        {"box rotated 90: not wide", [&] { return Box(Object("a", {}, 90), {4, 1}); }, {1.9f, 0}, false},
        {"box rotated 45: corner cut", [&] { return Box(Object("a", {}, 45), {2, 2}); }, {0.9f, 0.9f}, false},
        {"box rotated 45: diagonal reach", [&] { return Box(Object("a", {}, 45), {2, 2}); }, {1.4f, 0}, true},
        {"box scaled", [&] { return Box(Object("a", {}, 0, {3, 0.5f, 1}), {1, 1}); }, {1.4f, 0.2f}, true},
        {"box scaled y", [&] { return Box(Object("a", {}, 0, {3, 0.5f, 1}), {1, 1}); }, {0, 0.3f}, false},
        {"box negative scale", [&] { return Box(Object("a", {}, 0, {-2, 1, 1}), {1, 1}, {1, 0}); }, {-2, 0}, true},
        {"box zero scale", [&] { return Box(Object("a", {}, 0, {0, 1, 1}), {1, 1}); }, {0, 0}, false},
        {"box under rotated scaled parent",
         [&] {
             // The child's (1, 0) doubles to (2, 0), turns to (0, 2) and lands at (10, 2). Its box
             // becomes 2 by 2 and spans y from 1 to 3, which takes in 2.9.
             auto& p = Object("p", {10, 0, 0}, 90, {2, 2, 1});
             return Box(Object("c", {1, 0, 0}, 0, {1, 1, 1}, &p), {1, 1});
         },
         {10, 2.9f}, true},
        {"box under rotated scaled parent, old spot",
         [&] {
             // (12, 0) is where the child would be if the parent's rotation were left out.
             auto& p = Object("p", {10, 0, 0}, 90, {2, 2, 1});
             return Box(Object("c", {1, 0, 0}, 0, {1, 1, 1}, &p), {1, 1});
         },
         {12, 0}, false},
        {"circle inside", [&] { return Circle(Object("a"), 1); }, {0.7f, 0.7f}, true},
        {"circle outside", [&] { return Circle(Object("a"), 1); }, {0.75f, 0.75f}, false},
        {"circle offset and moved", [&] { return Circle(Object("a", {2, 0, 0}), 0.5f, {0, 3}); }, {2, 3.45f}, true},
        {"circle offset rotates with object", [&] { return Circle(Object("a", {}, 90), 0.5f, {2, 0}); }, {0, 2}, true},
        {"circle takes the larger scale", [&] { return Circle(Object("a", {}, 0, {1, 3, 1}), 1); }, {2.9f, 0}, true},
        {"polygon inside", [&] { return Polygon(Object("a"), ell); }, {0.5f, 1.5f}, true},
        {"polygon concave notch", [&] { return Polygon(Object("a"), ell); }, {1.5f, 1.5f}, false},
        {"polygon vertex counts", [&] { return Polygon(Object("a"), ell); }, {2, 0}, true},
        {"polygon clockwise winding",
         [&] { return Polygon(Object("a"), {{0, 0}, {0, 1}, {1, 1}, {1, 0}}); }, {0.5f, 0.5f}, true},
        {"polygon rotated scaled offset",
         [&] { return Polygon(Object("a", {0, 0, 0}, 180, {2, 2, 1}), ell, {1, 0}); }, {-3, -1}, true},
        {"polygon rotated notch",
         [&] { return Polygon(Object("a", {0, 0, 0}, 180, {2, 2, 1}), ell, {1, 0}); }, {-5, -3}, false},
        {"polygon with two points", [&] { return Polygon(Object("a"), {{0, 0}, {1, 1}}); }, {0.5f, 0.5f}, false},
    };
    for (auto& c : cases) {
        auto col = c.make();
        EXPECT_EQ(col->OverlapPoint(c.point), c.inside) << c.what;
        // Only the shape decides: the scene query agrees.
        EXPECT_EQ(Physics2D::OverlapPoint(scene, c.point) == Handle<Collider2D>(col), c.inside) << c.what;
        // A case may have made a parent too, so the climb to the root removes its whole tree. It
        // has to be gone before the next case, hence the immediate destroy.
        GameObject* root = &col->gameObject();
        while (root->Parent()) root = root->Parent();
        scene.DestroyImmediate(*root);
    }
}

TEST_F(PhysicsTest, InactiveObjectsAndDisabledCollidersContainNothing) {
    auto& parent = Object("parent");
    auto& child = Object("child", {}, 0, {1, 1, 1}, &parent);
    auto box = Box(child, {1, 1});
    EXPECT_TRUE(box->OverlapPoint({0, 0}));
    // The child itself stays active; being under an inactive parent is enough to take its collider
    // out.
    parent.SetActive(false);
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    EXPECT_FALSE(Physics2D::OverlapPoint(scene, {0, 0}));
    EXPECT_FALSE(Physics2D::Raycast(scene, {-5, 0}, {1, 0}));
    // Switched back before the collider is disabled, so that each cause is tested alone.
    parent.SetActive(true);
    box->SetEnabled(false);
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    EXPECT_FALSE(Physics2D::Raycast(scene, {-5, 0}, {1, 0}));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics2D::OverlapPoint(scene, {0, 0}));
    scene.Destroy(child);
    // Destroy just marks the object and this call carries it out. The test still holds box, yet
    // the scene must no longer find it.
    scene.ProcessDestroyed();
    EXPECT_FALSE(Physics2D::OverlapPoint(scene, {0, 0}));
}

TEST_F(PhysicsTest, BoundsCentreIsWhereScriptsTap) {
    auto box = Box(Object("a", {2, 3, 0}, 90, {2, 1, 1}), {1, 1}, {0.5f, 0});
    // Offset 0.5 times scale 2 is 1 along x, turned 90 degrees to (0, 1), added to (2, 3): the
    // centre is (2, 4). The box, 2 wide and 1 high, lies on its side, so its bounds are 1 by 2.
    Vec2 c = box->Center();
    EXPECT_NEAR(c.x, 2, 1e-5);
    EXPECT_NEAR(c.y, 4, 1e-5);
    EXPECT_TRUE(box->OverlapPoint(c));
    Bounds2D b = box->Bounds();
    EXPECT_NEAR(b.Size().x, 1, 1e-5);
    EXPECT_NEAR(b.Size().y, 2, 1e-5);
    auto circle = Circle(Object("b", {-1, 0, 0}, 0, {0.5f, 0.5f, 1}), 2, {4, 0});
    // -1 + 4 * 0.5 = 1, and the radius 2 * 0.5 = 1 makes the bounds 2 wide.
    EXPECT_NEAR(circle->Center().x, 1, 1e-5);
    EXPECT_NEAR(circle->Bounds().Size().x, 2, 1e-5);
}

TEST_F(PhysicsTest, OverlapPointAllOrdersByDepthThenTree) {
    auto back = Box(Object("back", {0, 0, 5}), {4, 4});
    auto front = Box(Object("front", {0, 0, -1}), {4, 4});
    auto mid1 = Circle(Object("mid1", {0, 0, 0}), 3);
    auto mid2 = Polygon(Object("mid2", {0, 0, 0}), {{-1, -1}, {1, -1}, {0, 1}});
    // Its z of -5 would put it first if depth were looked at without testing the shape.
    Box(Object("elsewhere", {10, 0, -5}), {1, 1});
    auto all = Physics2D::OverlapPointAll(scene, {0, 0});
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], Handle<Collider2D>(front));
    // Lower z comes first. mid1 and mid2 share z 0, so their order in the tree decides; back was
    // created first and still comes last.
    EXPECT_EQ(all[1], Handle<Collider2D>(mid1));
    EXPECT_EQ(all[2], Handle<Collider2D>(mid2));
    EXPECT_EQ(all[3], Handle<Collider2D>(back));
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 0}), Handle<Collider2D>(front));
    front->gameObject().SetLayer(2);
    // The mask has every bit but layer 2, so front is passed over and the next in order is found.
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 0}, ~(1 << 2)), Handle<Collider2D>(mid1));
}

TEST_F(PhysicsTest, RaycastFindsTheNearestHitWithPointNormalAndDistance) {
    auto farBox = Box(Object("far", {10, 0, 0}), {2, 2});
    auto nearCircle = Circle(Object("near", {4, 0, 0}), 1);
    auto rotated = Box(Object("rotated", {7, 0, 0}, 45), {1, 1});
    Box(Object("above", {4, 5, 0}), {1, 1});

    auto hit = Physics2D::Raycast(scene, {0, 0}, {2, 0}); // direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, Handle<Collider2D>(nearCircle));
    // World units, not multiples of the direction: the circle's left edge is at 4 - 1 = 3,
    // although the direction is 2 long.
    EXPECT_NEAR(hit.distance, 3, 1e-4);
    EXPECT_NEAR(hit.point.x, 3, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);

    auto all = Physics2D::RaycastAll(scene, {0, 0}, {1, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, Handle<Collider2D>(nearCircle));
    EXPECT_EQ(all[1].collider, Handle<Collider2D>(rotated));
    EXPECT_NEAR(all[1].distance, 7 - std::sqrt(0.5f), 1e-4); // the diamond's left tip
    EXPECT_EQ(all[2].collider, Handle<Collider2D>(farBox));
    EXPECT_NEAR(all[2].distance, 9, 1e-4);
    EXPECT_NEAR(all[2].normal.x, -1, 1e-4);

    // The hits lie at 3, about 6.29 and 9, so a reach of 6 leaves the circle.
    EXPECT_EQ(Physics2D::RaycastAll(scene, {0, 0}, {1, 0}, 6.0f).size(), 1u) << "distance limits the ray";
    EXPECT_FALSE(Physics2D::Raycast(scene, {0, 0}, {-1, 0}));
    // A zero direction points nowhere and gives no hit.
    EXPECT_FALSE(Physics2D::Raycast(scene, {0, 0}, {0, 0}));

    // Starting inside a collider hits it at once.
    auto inside = Physics2D::Raycast(scene, {10.5f, 0.5f}, {1, 0});
    EXPECT_EQ(inside.collider, Handle<Collider2D>(farBox));
    EXPECT_EQ(inside.distance, 0);
    EXPECT_EQ(inside.point, Vec2(10.5f, 0.5f));

    // From above, straight down onto the rotated diamond's top corner.
    auto down = Physics2D::Raycast(scene, {7, 5}, {0, -1});
    EXPECT_EQ(down.collider, Handle<Collider2D>(rotated));
    // The unit box turned 45 degrees has its top corner at 0.707, so the ray from y = 5 travels
    // about 4.29.
    EXPECT_NEAR(down.distance, 5 - std::sqrt(0.5f), 1e-4);
}
