/*
 * Plays through picking things up from a room and feeding them into inputs that ask for them. Each
 * test loads a room from JSON, prepares the inventory, taps world points and then checks the
 * inventory, the component's count or value, the signals and the reports. Scene events write a
 * number into a ValueCache on "Counter", which shows whether an event ran and which one. Selection
 * is part of the state that carries over from tap to tap: taking a unit clears it, so tests select
 * again before the next tap.
 */
#include "objects/interactables/ItemInput.h"
#include "objects/interactables/ItemInstance.h"
#include "objects/values/ValueCache.h"
#include "tests/objects/interact_fixture.h"
#include <nlohmann/json.hpp>

using namespace InteractTest;
using Tessel::Components::ItemInput;
using Tessel::Components::ItemInstance;
using Tessel::Components::ValueCache;

namespace {

// "003" is the fixture's level 2 counted from one, and "000" stands where no step of the level has
// been recorded yet.
const char* kClosedDoor = R"({"Level_number":{"003":{"000":{"open_door":"door_closed"}}}})";

// A scene event that counts into a ValueCache on "Counter".
json CountCall(double value) {
    // The value overwrites the counter rather than adding to it, so giving each object its own
    // number tells which event ran.
    return json::array({{{"target", "Counter"}, {"call", "ValueCache.SetValue"}, {"args", {value}}}});
}
// Size {0, 0} leaves out the collider, so the counter can't catch a tap.
json Counter() { return Obj("Counter", {4, -8}, json::array({{{"type", "ValueCache"}}}), {0, 0}); }

class Items : public Room {
protected:
    void Select(const std::string& thing) { inventory->Select(thing); }
    int Held(const std::string& thing) const { return inventory->Count(thing); }
};

} // namespace

TEST_F(Items, TappedThingGoesIntoTheInventoryOnce) {
    auto& room = Load({Obj("Key", {1, 1}, json::array({{{"type", "ItemInstance"}, {"_item", "key"}, {"_event", CountCall(1)}}})),
                       Counter()});
    auto key = Get<ItemInstance>(room, "Key");
    auto counter = Get<ValueCache>(room, "Counter");
    EXPECT_EQ(key->Value(), 0);

    Tap({1, 1});
    EXPECT_EQ(Held("key"), 1);
    EXPECT_TRUE(Logged("Key"));
    ASSERT_EQ(pickedUp.size(), 1u);
    EXPECT_EQ(pickedUp[0].Thing, Backpack::ThingType("key"));
    // The signal carries the position of the object in the world, here the same (1, 1) it was
    // loaded at.
    EXPECT_EQ(pickedUp[0].Position, (Platform::Vec3{1, 1, 0}));
    EXPECT_EQ(counter->Value(), 1);
    EXPECT_EQ(key->Value(), 1);
    EXPECT_TRUE(key->PickedUp());
    EXPECT_FALSE(key->gameObject().ActiveSelf());

    Tap({1, 1}); // picked up: no longer there to tap
    EXPECT_EQ(Held("key"), 1);
    EXPECT_EQ(pickedUp.size(), 1u);
}

TEST_F(Items, ValueReadsBackWhatWasWritten) {
    auto& room = Load({Obj("Coin", {0, 0}, json::array({{{"type", "ItemInstance"}, {"_item", "coin"}}}))});
    auto coin = Get<ItemInstance>(room, "Coin");
    coin->SetValue(1);
    EXPECT_EQ(coin->Value(), 1);
    EXPECT_FALSE(coin->gameObject().ActiveSelf());
    coin->SetValue(0);
    EXPECT_EQ(coin->Value(), 0);
    EXPECT_TRUE(coin->gameObject().ActiveSelf());
    coin->SetValue(0.5); // neither lying nor picked up: hidden, and reads as not picked up
    EXPECT_EQ(coin->Value(), 0);
    EXPECT_FALSE(coin->gameObject().ActiveSelf());
}

// Three refusals, each with its own cause: a lock, a full inventory and a thing the catalogue
// doesn't know. The events would write 5, 7 and 9, so a counter still at 0 proves that none of
// them ran.
TEST_F(Items, LockedOrUnplaceableThingsStayLying) {
    auto& room = Load({Obj("Locked", {-2, 0}, json::array({{{"type", "ItemInstance"}, {"_item", "key"}, {"_locked", true}, {"_event", CountCall(5)}}})),
                       Obj("Gear", {2, 0}, json::array({{{"type", "ItemInstance"}, {"_item", "gear"}, {"_event", CountCall(7)}}})),
                       Obj("Ghost", {0, 4}, json::array({{{"type", "ItemInstance"}, {"_item", "ghost"}, {"_event", CountCall(9)}}})),
                       Obj("Unlock", {0, -4}, json::array({{{"type", "QuestButton"},
                           {"_event", json::array({{{"target", "Locked"}, {"call", "ItemInstance.SetLocked"}, {"args", {false}}}})}}})),
                       Counter()});
    auto counter = Get<ValueCache>(room, "Counter");

    Tap({-2, 0});
    EXPECT_EQ(Held("key"), 0);
    EXPECT_FALSE(Logged("Key"));
    EXPECT_TRUE(Get<ItemInstance>(room, "Locked")->gameObject().ActiveSelf());

    // Coins stack to 10, so these two puts fill two cells and the oil takes the third; a gear
    // can't join any of those stacks.
    ASSERT_TRUE(inventory->Put("coin", 10));
    ASSERT_TRUE(inventory->Put("coin", 10));
    ASSERT_TRUE(inventory->Put("oil", 1));
    Tap({2, 0}); // no room left
    EXPECT_EQ(Held("gear"), 0);
    EXPECT_EQ(Get<ItemInstance>(room, "Gear")->Value(), 0);
    EXPECT_TRUE(Get<ItemInstance>(room, "Gear")->gameObject().ActiveSelf());

    // Emptied first, so that the next refusal can only come from the unknown thing and not from a
    // lack of space.
    inventory->Clear();
    Tap({0, 4}); // not in the catalogue
    EXPECT_TRUE(Get<ItemInstance>(room, "Ghost")->gameObject().ActiveSelf());
    EXPECT_EQ(counter->Value(), 0);
    EXPECT_TRUE(pickedUp.empty());

    Tap({0, -4}); // a scene event unlocks it
    Tap({-2, 0});
    EXPECT_EQ(Held("key"), 1);
    EXPECT_EQ(counter->Value(), 5);
}

namespace {
// Builds an object with one ItemInput, copying the given fields next to its type; fields left out
// keep the component's defaults. The collider is the 2 x 2 one from Obj.
json Input(const std::string& name, Vec2 at, json fields) {
    json c = {{"type", "ItemInput"}};
    for (auto& [k, v] : fields.items()) c[k] = v;
    return Obj(name, at, json::array({c}));
}
} // namespace

TEST_F(Items, InputTakesTheSelectedThingUntilFull) {
    auto& room = Load({Input("Socket", {0, 0}, {{"_item", "coin"}, {"_neededQuantity", 2}, {"_numbelLevel", "L3"},
                                                {"_event", CountCall(1)}}),
                       Counter()});
    auto socket = Get<ItemInput>(room, "Socket");
    ASSERT_TRUE(inventory->Put("coin", 5));

    Select("coin");
    Tap({0, 0});
    EXPECT_EQ(socket->Count(), 1);
    // One of two needed units is in, so the value is 1 / 2.
    EXPECT_DOUBLE_EQ(socket->Value(), 0.5);
    EXPECT_EQ(Held("coin"), 4);
    EXPECT_EQ(inventory->Selected(), nullptr); // taking a unit clears the mark
    EXPECT_EQ(used, 1);

    Select("coin");
    Tap({0, 0});
    EXPECT_TRUE(socket->IsFull());
    EXPECT_EQ(socket->Value(), 1);
    EXPECT_EQ(used, 2);

    Select("coin");
    Tap({0, 0}); // full: ignored, no report
    // Five coins less the two that went in; the third tap took nothing.
    EXPECT_EQ(Held("coin"), 3);
    EXPECT_EQ(used, 2);
    EXPECT_TRUE(analytics->events.empty());

    ASSERT_TRUE(inventory->Put("gear", 1));
    Select("gear");
    // A full input stays quiet only for its own thing. A different one still counts as a failed
    // attempt.
    Tap({0, 0}); // another thing: the closed-door report
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].first, "GAME.level.error.action");
    EXPECT_EQ(analytics->events[0].second, kClosedDoor);
    EXPECT_TRUE(Logged("Door"));
    // The logged text uses the input's own _numbelLevel, "L3", while the analytics event above
    // carries the current level, "003".
    EXPECT_TRUE(Logged(R"({"Level_number":{"L3":{"000":{"open_door":"door_closed"}}}})"));
    EXPECT_EQ(Held("gear"), 1);
    EXPECT_EQ(socket->Count(), 2);
}

TEST_F(Items, ReportCarriesTheLastStepOfTheLevel) {
    auto& room = Load({Input("Door", {0, 0}, {{"_item", "key"}})});
    (void)room;
    // Level 11 is reported as "012", and the pushed step "004" takes the place of "000".
    Analytics::ActionList::Instance().ResetForLevel(11);
    Analytics::ActionList::Instance()._listTrueAction.push_back("004");
    Tap({0, 0}); // nothing selected on a non-removable input
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].second, R"({"Level_number":{"012":{"004":{"open_door":"door_closed"}}}})");
}

// Starts with one of two keys in the hook. With nothing selected a tap takes a unit out, and with
// a key selected it puts one in, so the same input works both ways.
TEST_F(Items, RemovableInputGivesUnitsBack) {
    auto& room = Load({Input("Hook", {0, 0}, {{"_item", "key"}, {"_neededQuantity", 2}, {"_currentCount", 1}, {"_removable", true}})});
    auto hook = Get<ItemInput>(room, "Hook");

    Tap({0, 0}); // nothing selected: one unit comes back
    EXPECT_EQ(hook->Count(), 0);
    EXPECT_EQ(Held("key"), 1);
    ASSERT_EQ(pickedUp.size(), 1u);
    EXPECT_EQ(pickedUp[0].Thing, Backpack::ThingType("key"));

    Tap({0, 0}); // empty: a failed attempt
    EXPECT_EQ(analytics->events.size(), 1u);

    Select("key");
    Tap({0, 0}); // its own thing goes back in
    EXPECT_EQ(hook->Count(), 1);
    EXPECT_EQ(Held("key"), 0);

    ASSERT_TRUE(inventory->Put("gear", 1));
    Select("gear");
    Tap({0, 0}); // another thing selected while holding a unit: a failed attempt, nothing moves
    EXPECT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(hook->Count(), 1);
    EXPECT_EQ(Held("gear"), 1);

    // With the gear deselected the tap asks for the key back. The gear and two full coin stacks
    // occupy all three cells, so the key has nowhere to go and no further pick-up is signalled.
    inventory->Deselect();
    ASSERT_TRUE(inventory->Put("coin", 10));
    ASSERT_TRUE(inventory->Put("coin", 10)); // full inventory: the unit stays in the hook
    Tap({0, 0});
    EXPECT_EQ(hook->Count(), 1);
    EXPECT_EQ(pickedUp.size(), 1u);
}

// A needed quantity of -1 means no limit: each tap uses up a coin and runs the event, but the
// count stays at 0. Oil is marked as infinite, so the lamp's count rises while the inventory keeps
// its units and the selection.
TEST_F(Items, UnlimitedAndInfiniteInputs) {
    auto& room = Load({Input("Well", {-2, 0}, {{"_item", "coin"}, {"_neededQuantity", -1}, {"_event", CountCall(3)}}),
                       Input("Lamp", {2, 0}, {{"_item", "oil"}, {"_neededQuantity", 3}}),
                       Counter()});
    auto well = Get<ItemInput>(room, "Well");
    auto counter = Get<ValueCache>(room, "Counter");
    ASSERT_TRUE(inventory->Put("coin", 4));
    for (int i = 0; i < 3; ++i) {
        Select("coin");
        // Reset before each tap, since the event writes the same 3 every time and a stale value
        // would hide a missed run.
        counter->SetValue(0);
        Tap({-2, 0});
        EXPECT_EQ(counter->Value(), 3); // the event runs on every tap
    }
    // Four coins less three taps.
    EXPECT_EQ(Held("coin"), 1);
    EXPECT_EQ(well->Count(), 0);
    EXPECT_EQ(used, 3);

    auto lamp = Get<ItemInput>(room, "Lamp");
    ASSERT_TRUE(inventory->Put("oil", 2));
    Select("oil");
    Tap({2, 0});
    EXPECT_EQ(lamp->Count(), 1);
    EXPECT_EQ(Held("oil"), 2); // never used up
    ASSERT_NE(inventory->Selected(), nullptr);
    EXPECT_TRUE(inventory->Selected()->Contains("oil"));
}

TEST_F(Items, LockedInputDoesNothingAtAll) {
    auto& room = Load({Input("Safe", {0, 0}, {{"_item", "key"}, {"_locked", true}, {"_event", CountCall(1)}}), Counter()});
    ASSERT_TRUE(inventory->Put("gear", 1));
    // A wrong thing on an unlocked input would be reported as a failed attempt; the lock has to
    // suppress that report too.
    Select("gear");
    Tap({0, 0});
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_FALSE(Logged("Door"));
    ASSERT_TRUE(inventory->Put("key", 1));
    Select("key");
    Tap({0, 0});
    EXPECT_EQ(Held("key"), 1);
    EXPECT_EQ(Get<ItemInput>(room, "Safe")->Count(), 0);

    // The key is still selected, because the tap on the locked input left the mark alone, so the
    // next tap takes it without a new Select.
    Get<ItemInput>(room, "Safe")->SetLocked(false);
    Tap({0, 0});
    EXPECT_EQ(Held("key"), 0);
    EXPECT_EQ(Get<ValueCache>(room, "Counter")->Value(), 1);
}

TEST_F(Items, InputValueIsTheFilledFraction) {
    auto& room = Load({Input("Four", {0, 0}, {{"_item", "coin"}, {"_neededQuantity", 4}, {"_currentCount", 1}}),
                       Input("Open", {3, 0}, {{"_item", "coin"}, {"_neededQuantity", -1}, {"_currentCount", 2}})});
    auto four = Get<ItemInput>(room, "Four");
    // One unit of four needed.
    EXPECT_DOUBLE_EQ(four->Value(), 0.25);
    four->SetValue(0.5);
    EXPECT_EQ(four->Count(), 2);
    // 0.99 * 4 = 3.96, and the fraction is dropped: a unit counts only once it is complete.
    four->SetValue(0.99);
    EXPECT_EQ(four->Count(), 3);
    // Out-of-range values end at the nearest limit, here 4 and below 0.
    four->SetValue(7);
    EXPECT_EQ(four->Count(), 4);
    four->SetValue(-1);
    EXPECT_EQ(four->Count(), 0);
    // Far beyond the range of an int, so the limit has to apply before the number is converted;
    // converting first would be undefined behaviour.
    four->SetValue(1e300);
    EXPECT_EQ(four->Count(), 4);

    auto open = Get<ItemInput>(room, "Open");
    EXPECT_EQ(open->Value(), 1); // 2 / max(-1, 1), clamped
    open->SetCount(50);
    EXPECT_EQ(open->Count(), 50); // no upper limit
    // With no limit there is no full count to take a fraction of, so writing 1 gives 0 units and
    // not the 1 that Value read above.
    open->SetValue(1);
    EXPECT_EQ(open->Count(), 0);
}
