// The hotspot reveal's rules: which objects get an outline and how, the stored switch, and how
// long and how strongly the outlines show.
#include <gtest/gtest.h>
#include <memory>
#include "objects/input/InteractManager.h"
#include "platform/di/SignalBus.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "rooms/hotspots/Hotspots.h"
#include "services/data/MockDataService.h"

using Platform::Vec2;
using Vaultry::Gameplay::Hotspots;

namespace {

// A tappable object whose hit shape is its own collider.
class Tappable : public Platform::Component, public Tessel::IInteractable {
public:
    // The handle may be empty or its collider gone, and in either case the object overlaps
    // nothing.
    bool Overlap(Vec2 p) const override { return shape.Lock() && shape.Lock()->OverlapPoint(p); }
    void Interact() override {}
    Platform::Handle<Platform::Collider2D> HitShape() const override { return shape; }
    Platform::Handle<Platform::Collider2D> shape;
};

// Members are initialised in the order they are declared, and later ones use earlier ones: the
// scene takes the clock, the manager the signals and the store the prefs. Keep that order when
// adding or moving members.
struct Room {
    Platform::Clock clock;
    Platform::Scene scene{clock};
    Platform::SignalBus signals;
    std::shared_ptr<Tessel::InteractManager> manager = std::make_shared<Tessel::InteractManager>(signals);
    std::shared_ptr<Platform::MemoryPrefs> prefs = std::make_shared<Platform::MemoryPrefs>();
    std::shared_ptr<Kestrel::Cloud::DataService::MockDataService> store =
        std::make_shared<Kestrel::Cloud::DataService::MockDataService>(prefs);

    // With `tappable` false the object gets only its collider and the manager never hears of it,
    // so `priority` has no effect.
    template <class C>
    std::shared_ptr<Platform::GameObject> Add(const char* name, Vec2 at, int priority, bool tappable = true) {
        auto g = scene.CreateObject(name);
        g->SetLocalPosition({at.x, at.y, 0});
        auto collider = g->AddComponent<C>();
        if (tappable) {
            auto t = g->AddComponent<Tappable>();
            // The shape is set before registering, so the manager never holds a Tappable without
            // one.
            t->shape = collider;
            manager->Register(t, priority);
        }
        return g;
    }
};

} // namespace

TEST(Hotspots, OnlyLiveTappableCollidersAreOutlinedFollowingTheirShapes) {
    Room r;
    auto box = r.Add<Platform::BoxCollider2D>("Box", {1, 2}, 0);
    // Centred on (1, 2), a box of 2 by 4 runs from (0, 0) to (2, 4), which are the corners checked
    // below as points 0 and 2.
    box->GetComponent<Platform::BoxCollider2D>()->SetSize({2, 4});
    auto circle = r.Add<Platform::CircleCollider2D>("Circle", {-3, 0}, 5);
    circle->SetLocalScale({2, 1, 1}); // a circle stays a circle: the larger scale
    auto polygon = r.Add<Platform::PolygonCollider2D>("Wedge", {0, -5}, 1);
    polygon->GetComponent<Platform::PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {0, 3}});
    r.Add<Platform::BoxCollider2D>("Hidden", {5, 5}, 0)->SetActive(false);
    r.Add<Platform::BoxCollider2D>("Switched off", {6, 6}, 0)->GetComponent<Platform::BoxCollider2D>()->SetEnabled(false);
    r.Add<Platform::BoxCollider2D>("Never tapped", {7, 7}, Tessel::InteractManager::kNoPriority);
    r.Add<Platform::BoxCollider2D>("Not registered", {8, 8}, 0, false);
    r.Add<Platform::CircleCollider2D>("Flat", {9, 9}, 0)->GetComponent<Platform::CircleCollider2D>()->SetRadius(0);

    Hotspots hotspots(r.store, r.manager);
    auto outlines = hotspots.Outlines();
    // Eight objects were added. The inactive one, the one with its collider off, the one without
    // priority and the unregistered one drop out, which leaves four.
    ASSERT_EQ(outlines.size(), 4u); // the flat circle is still tappable at its centre
    // Outlines keep the order of registration and not of priority: the circle has priority 5 but
    // still comes second, after the box with 0.
    ASSERT_EQ(outlines[0].path.size(), 4u);
    EXPECT_FALSE(outlines[0].circle);
    EXPECT_FLOAT_EQ(outlines[0].path[0].x, 0);
    EXPECT_FLOAT_EQ(outlines[0].path[0].y, 0);
    EXPECT_FLOAT_EQ(outlines[0].path[2].x, 2);
    EXPECT_FLOAT_EQ(outlines[0].path[2].y, 4);
    ASSERT_TRUE(outlines[1].circle);
    EXPECT_FLOAT_EQ(outlines[1].centre.x, -3);
    // The larger scale, 2, doubles a radius of 0.5.
    EXPECT_FLOAT_EQ(outlines[1].radius, 1.0f);
    ASSERT_EQ(outlines[2].path.size(), 3u);
    // The wedge's third point is 3 above an object placed at y = -5, so it lies at -2.
    EXPECT_FLOAT_EQ(outlines[2].path[2].y, -2);

    // An object destroyed goes with its outline.
    r.scene.DestroyImmediate(*box);
    // Nothing is unregistered here; the outlines are worked out again on each call and skip the
    // object that is gone.
    EXPECT_EQ(hotspots.Outlines().size(), 3u);
}

TEST(Hotspots, TheSwitchIsStoredAndTheOutlinesShowWhileHeldOrBrieflyAfterTheEye) {
    Room r;
    Hotspots hotspots(r.store, r.manager);
    EXPECT_FALSE(hotspots.Enabled());
    hotspots.Reveal();
    hotspots.Tick(true, 0.1f);
    EXPECT_EQ(hotspots.Strength(), 0.0f) << "nothing shows while the switch is off";

    hotspots.SetEnabled(true);
    EXPECT_TRUE(r.prefs->HasKey(Hotspots::StoreKey));
    // A second instance on the same store plays the part of the next start.
    EXPECT_TRUE(Hotspots(r.store, r.manager).Enabled()) << "stored for the next start";
    // The first argument says whether the key is held. Holding it gives full strength at once and
    // letting go gives zero at once; only a timed reveal fades.
    hotspots.Tick(true, 0.1f);
    EXPECT_EQ(hotspots.Strength(), 1.0f);
    hotspots.Tick(false, 0.1f);
    EXPECT_EQ(hotspots.Strength(), 0.0f) << "the key let go";

    hotspots.Reveal();
    // Stops 0.01 s before the fade begins, so the strength must still be full.
    hotspots.Tick(false, Hotspots::kRevealSeconds - Hotspots::kFadeSeconds - 0.01f);
    EXPECT_EQ(hotspots.Strength(), 1.0f);
    // The 0.01 s left over plus half the fade brings the time to the middle of the fade, hence a
    // strength of about 0.5.
    hotspots.Tick(false, Hotspots::kFadeSeconds / 2 + 0.01f);
    EXPECT_NEAR(hotspots.Strength(), 0.5f, 0.01f);
    hotspots.Tick(false, 1.0f);
    EXPECT_EQ(hotspots.Strength(), 0.0f);

    hotspots.Reveal();
    hotspots.SetEnabled(false);
    EXPECT_EQ(hotspots.Strength(), 0.0f) << "off hides the outlines at once";
    // Without a store the switch counts as off, and without a manager there is nothing to outline;
    // neither case may crash.
    EXPECT_EQ(Hotspots(nullptr, r.manager).Strength(), 0.0f);
    EXPECT_TRUE(Hotspots(r.store, nullptr).Outlines().empty());
}
