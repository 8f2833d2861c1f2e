/*
 * Checks a component that keeps one instance alive across scene loads and offers static calls to
 * add, get and remove other components on that instance's object. Each test spawns objects into
 * its own scene and then watches them through handles, which read as false once their component is
 * gone.
 */
#include <gtest/gtest.h>
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "services/data/Persistent.h"

using Kestrel::Common::Persistent;

namespace {

struct Marker : Platform::Component {
    explicit Marker(int v = 0) : value(v) {}
    int value;
};

struct PersistentTest : ::testing::Test {
    Platform::Clock clock;
    std::unique_ptr<Platform::Scene> scene = std::make_unique<Platform::Scene>(clock);

    // Runs one scene update so that Start has happened before the caller looks at the result. The
    // handle matters for duplicates: they are destroyed during that update, and a raw pointer
    // would dangle where the handle reads as empty.
    Platform::Handle<Persistent> Spawn(const std::string& name, Platform::GameObject* parent = nullptr) {
        auto g = scene->CreateObject(name, parent);
        auto p = g->AddComponent<Persistent>();
        scene->Update(); // Start
        return Platform::Handle<Persistent>(p);
    }
};

} // namespace

TEST_F(PersistentTest, FirstInstanceSurvivesSceneLoadsAndLaterOnesDestroyThemselves) {
    EXPECT_FALSE(Persistent::Instance());
    auto first = Spawn("Services");
    scene->CreateObject("Room");
    EXPECT_EQ(Persistent::Instance(), first);

    scene->UnloadScene();
    EXPECT_NE(scene->Find("Services"), nullptr);
    EXPECT_EQ(scene->Find("Room"), nullptr);

    auto second = Spawn("Services");
    EXPECT_FALSE(second) << "the duplicate is gone at once, not at the end of the frame";
    // One root is left: Room went with the unload and the second Services object destroyed itself.
    EXPECT_EQ(scene->Roots().size(), 1u);
    EXPECT_EQ(Persistent::Instance(), first);
}

TEST_F(PersistentTest, AddGetAndRemoveActOnTheInstanceObject) {
    EXPECT_FALSE(Persistent::Add<Marker>(1)) << "no instance yet";
    EXPECT_FALSE(Persistent::Get<Marker>());
    EXPECT_FALSE(Persistent::Remove<Marker>());

    auto p = Spawn("Services");
    auto added = Persistent::Add<Marker>(7);
    ASSERT_TRUE(added);
    EXPECT_EQ(&added->gameObject(), &p->gameObject());
    EXPECT_EQ(Persistent::Get<Marker>(), added);
    EXPECT_EQ(Persistent::Get<Marker>()->value, 7);

    EXPECT_TRUE(Persistent::Remove<Marker>());
    // The destruction pass has to run before the handle is expected to read as empty.
    scene->ProcessDestroyed();
    EXPECT_FALSE(added);
    EXPECT_FALSE(Persistent::Get<Marker>());
    EXPECT_FALSE(Persistent::Remove<Marker>());
    EXPECT_TRUE(p) << "removing a component leaves the instance";
}

TEST_F(PersistentTest, DestroyedInstanceReadsAsNoneAndANewOneTakesOver) {
    auto first = Spawn("Old");
    scene->Destroy(first->gameObject());
    scene->ProcessDestroyed();
    EXPECT_FALSE(Persistent::Instance());
    EXPECT_FALSE(Persistent::Get<Marker>());

    auto second = Spawn("New");
    EXPECT_TRUE(second);
    EXPECT_EQ(Persistent::Instance(), second);
}

TEST_F(PersistentTest, NestedInstanceIsLiftedToTheRootAndKept) {
    auto holder = scene->CreateObject("Level");
    // The holder sits at x = 2 and the child is given no offset of its own, so reading x = 2 after
    // the child has lost its parent shows that its world position was kept.
    holder->SetLocalPosition({2, 3, 0});
    auto p = Spawn("Services", holder.get());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->gameObject().Parent(), nullptr);
    EXPECT_FLOAT_EQ(p->gameObject().Position().x, 2.0f);
    scene->UnloadScene();
    EXPECT_TRUE(Persistent::Instance());
    EXPECT_NE(scene->Find("Services"), nullptr);
}

TEST_F(PersistentTest, InstanceEndsWithItsScene) {
    Spawn("Services");
    // The instance is reached through static calls, so it must end with its scene; otherwise it
    // would still be found by the next test, whose fixture builds a new scene.
    scene.reset();
    EXPECT_FALSE(Persistent::Instance());
}
