/*
 * Follows a number between three places: a ValueCache in a scene, the map in TesselDataBase, and
 * the text saved in the prefs. Injecting a value registers it with the ValueManager, which records
 * its number if the identifier is new and otherwise hands it the stored one. After that, SaveValue
 * copies the component's number into the map and LoadValue copies it back. Only the data base's
 * own Save and Load move the map to and from the prefs.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "backpack/InventoryInstaller.h"
#include "objects/values/ValueCache.h"
#include "objects/values/ValueManager.h"
#include "objects/values/ValueTypes.h"
#include "platform/core/JsonText.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/serial/SceneLoader.h"

using Tessel::Components::ValueCache;

namespace {
// A value as authored in a room: its identifier is given once, at creation.
struct Authored : ValueCache {
    explicit Authored(const std::string& guid) { _guid = Tessel::Guid(guid); }
};

// The composition with the value manager bound (the game itself does not bind it).
struct Values : ::testing::Test {
    // Held by the fixture as well as the data base, so tests can read or plant the saved text
    // directly.
    std::shared_ptr<Platform::MemoryPrefs> prefs = std::make_shared<Platform::MemoryPrefs>();
    std::shared_ptr<Tessel::TesselDataBase> db = std::make_shared<Tessel::TesselDataBase>(prefs);
    Platform::Container container;
    Platform::Clock clock;
    Platform::Scene scene{clock};
    std::shared_ptr<Tessel::ValueManager> manager;

    Values() {
        Backpack::InventoryInstaller(std::make_shared<Backpack::Items>()).InstallBindings(container);
        container.Bind<Tessel::TesselDataBase>().FromInstance(db);
        // Runs later, when the container creates the manager, so it can resolve the data base
        // bound above.
        container.Bind<Tessel::ValueManager>().FromMethod([](Platform::Container& c) {
            return std::make_shared<Tessel::ValueManager>(c.Resolve<Tessel::TesselDataBase>(), c.Signals());
        });
        container.Build();
        // Resolved here so that the manager exists and is listening before a test injects its
        // first value.
        manager = container.Resolve<Tessel::ValueManager>();
    }
    // One test disposes of the container itself, so Dispose has to bear a second call.
    ~Values() override { container.Dispose(); }

    // Sets the number before any injection, as a room file would. The returned pointer keeps the
    // component readable after its object is destroyed, which one test depends on.
    std::shared_ptr<ValueCache> Cache(const std::string& guid, double authored) {
        auto g = scene.CreateObject(guid);
        std::shared_ptr<ValueCache> v = g->AddComponent<Authored>(guid);
        v->SetValue(authored);
        return v;
    }
    template <class S>
    void Fire(const std::shared_ptr<ValueCache>& v) {
        container.Signals().Fire(S{std::static_pointer_cast<Tessel::IValue>(v)});
    }
};
} // namespace

TEST_F(Values, InjectionRegistersAndTheFirstValueIsRecorded) {
    auto drawer = Cache("drawer", 1);
    drawer->Inject(container);
    EXPECT_EQ(manager->Count(), 1);
    EXPECT_EQ(drawer->Value(), 1);
    double stored = 0;
    ASSERT_TRUE(db->TryGet("drawer", stored));
    EXPECT_EQ(stored, 1);

    // SetValue changes only the component; the map still holds 1. A second load would bring that 1
    // back, so the 0 read below shows it was skipped.
    drawer->SetValue(0);
    drawer->Inject(container); // already registered: not loaded again
    EXPECT_EQ(manager->Count(), 1);
    EXPECT_EQ(drawer->Value(), 0);
}

TEST_F(Values, SameIdentifierSharesTheFirstNumber) {
    auto first = Cache("lamp", 1);
    auto second = Cache("lamp", 0);
    first->Inject(container);
    second->Inject(container);
    // Two components are counted although they share one identifier and one stored number. The
    // second was authored as 0 and takes the 1 that the first recorded.
    EXPECT_EQ(manager->Count(), 2);
    EXPECT_EQ(second->Value(), 1);
}

TEST_F(Values, SaveValueTouchesOnlyTheMapUntilTheStoreSaves) {
    auto v = Cache("switch", 0);
    v->Inject(container);
    // Gives the comparison below a saved text to start from, with "switch" at 0.
    db->Save();
    const std::string before = prefs->GetString(Tessel::TesselDataBase::SaveKey);
    v->SetValue(1);
    Fire<Tessel::Signals::SaveValue>(v);
    EXPECT_EQ(prefs->GetString(Tessel::TesselDataBase::SaveKey), before);
    db->Save();

    // A separate data base over the same prefs, so the number checked comes from the saved text
    // and not from the map in db.
    Tessel::TesselDataBase reread(prefs);
    reread.Load();
    double stored = 0;
    ASSERT_TRUE(reread.TryGet("switch", stored));
    EXPECT_EQ(stored, 1);

    // 7 is never saved, so loading goes back to the 1 that SaveValue put in the map.
    v->SetValue(7);
    Fire<Tessel::Signals::LoadValue>(v);
    EXPECT_EQ(v->Value(), 1);
}

TEST_F(Values, DestroyedValuesAndDisposedManagersAreLeftAlone) {
    auto v = Cache("gone", 3);
    v->Inject(container);
    // The map holds 3 from the injection. If the signal still reached the destroyed component, it
    // would read 3 again instead of 8.
    v->SetValue(8);
    scene.DestroyImmediate(v->gameObject());
    Fire<Tessel::Signals::LoadValue>(v); // destroyed: reads as none
    EXPECT_EQ(v->Value(), 8);

    container.Dispose();
    EXPECT_EQ(container.Signals().NumSubscribers<Tessel::Signals::RegisterValue>(), 0);
    EXPECT_EQ(container.Signals().NumSubscribers<Tessel::Signals::SaveValue>(), 0);
    EXPECT_EQ(container.Signals().NumSubscribers<Tessel::Signals::LoadValue>(), 0);
    auto late = Cache("late", 2);
    late->Inject(container);
    // The 1 is the destroyed "gone", which still counts; "late" found no subscriber and was not
    // added.
    EXPECT_EQ(manager->Count(), 1);
}

TEST_F(Values, RoomFileValuesTakeTheirStoredNumbersWhenInstantiated) {
    prefs->SetString(Tessel::TesselDataBase::SaveKey, R"({"Values": [{"Guid": "4c1e", "Value": 2.5}]})");
    // Has to come before Instantiate: values take their stored numbers while the room is being
    // built, through the container passed to it.
    db->Load();
    Platform::ComponentRegistry registry;
    Tessel::RegisterValueTypes(registry);
    Platform::SceneLoader loader(registry);
    // The identifier may be a plain string or an object with "_value"; both forms appear here.
    // "Stored" is authored as 1 but the map has 2.5 for it, while "Fresh" is unknown and keeps its
    // 4.
    auto room = Platform::SceneLoader::FromJson("room.json", Platform::ParseJson(R"({
        "name": "Room",
        "children": [
            {"name": "Stored", "components": [{"type": "ValueCache", "_guid": "4c1e", "_value": 1}]},
            {"name": "Fresh", "components": [{"type": "ValueCache", "_guid": {"_value": "77aa"}, "_value": 4}]}
        ]})"));
    auto root = loader.Instantiate(scene, *room, nullptr, &container);
    auto stored = root->Find("Stored")->GetComponent<ValueCache>();
    auto fresh = root->Find("Fresh")->GetComponent<ValueCache>();
    ASSERT_TRUE(stored && fresh);
    EXPECT_EQ(stored->Value(), 2.5);
    EXPECT_EQ(fresh->Guid().Value(), "77aa");
    EXPECT_EQ(fresh->Value(), 4);
    EXPECT_EQ(manager->Count(), 2);

    auto bad = Platform::SceneLoader::FromJson("bad.json", Platform::ParseJson(
        R"({"name": "Room", "components": [{"type": "ValueCache", "_guid": 12}]})"));
    // Validate alone reports the numeric identifier, before any object is created.
    EXPECT_THROW(loader.Validate(*bad), Platform::LoadError);
}

TEST(AbstractValue, InjectionWithoutRoomSignalsDoesNothing) {
    // Nothing is bound and Build is not called, so there is nothing to register with; injection
    // has to accept that quietly.
    Platform::Container container;
    Platform::Clock clock;
    Platform::Scene scene(clock);
    auto v = scene.CreateObject("v")->AddComponent<ValueCache>();
    EXPECT_NO_THROW(v->Inject(container));
}
