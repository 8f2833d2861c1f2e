/*
 * Taps the clickable objects of a loaded room and checks what each tap leaves behind: a value, an
 * object switched on or off, an event that ran, or a report. Rooms are written as JSON and loaded
 * through the fixture, so the tests also exercise the reading of fields and target paths. One test
 * steps input, controller and scene by hand to look between updates, and the others let Tap do it.
 * The Registration tests load no room; they look types up in the registry and collect the error
 * text for faulty documents.
 */
#include "objects/interactables/Button.h"
#include "objects/interactables/ButtonActivator.h"
#include "objects/interactables/QuestButton.h"
#include "objects/values/ValueCache.h"
#include "tests/objects/interact_fixture.h"
#include <nlohmann/json.hpp>

using namespace InteractTest;
using Tessel::Components::Button;
using Tessel::Components::ButtonActivator;
using Tessel::Components::ValueCache;
using Vaultry::Components::QuestButton;

namespace {

json ButtonAt(const std::string& name, Vec2 at, int kind) {
    return Obj(name, at, json::array({{{"type", "Button"}, {"_kind", kind}}}));
}

class Buttons : public Room {};

} // namespace

TEST_F(Buttons, ClickReleasesAtTheThirdFrameUpdate) {
    auto& room = Load({ButtonAt("Bell", {0, 0}, 0)});
    auto bell = Get<Button>(room, "Bell");
    Vec2 s = ScreenOf({0, 0});
    input.Source().Press(s);
    input.Update();
    controller->Tick();
    EXPECT_EQ(bell->Value(), 1);
    std::vector<double> seen;
    // The pointer is never released here, so the fall back to 0 comes from counting scene updates.
    // The value is still 1 after the first two and 0 after the third.
    for (int i = 0; i < 4; ++i) {
        scene.Update();
        seen.push_back(bell->Value());
        input.Update();
        controller->Tick();
    }
    EXPECT_EQ(seen, (std::vector<double>{1, 1, 0, 0}));
}

TEST_F(Buttons, ToggleFlipsAndPushLatches) {
    auto& room = Load({ButtonAt("Switch", {-2, 0}, 1), ButtonAt("Plunger", {2, 0}, 2)});
    auto toggle = Get<Button>(room, "Switch");
    auto push = Get<Button>(room, "Plunger");

    std::vector<double> toggled;
    for (int i = 0; i < 3; ++i) {
        Tap({-2, 0});
        toggled.push_back(toggle->Value());
    }
    EXPECT_EQ(toggled, (std::vector<double>{1, 0, 1}));
    // After three taps the button is pressed and its value is 1. The write makes the value 0 but
    // leaves it pressed, so the next tap flips it to released and writes 0 again. A toggle working
    // from the value would give 1.
    toggle->SetValue(0); // writing the value leaves the toggle state alone
    EXPECT_TRUE(toggle->IsPressed());
    Tap({-2, 0});
    EXPECT_EQ(toggle->Value(), 0);

    for (int i = 0; i < 4; ++i) {
        Tap({2, 0});
        // Further taps on a latched button leave it at 1; it does not toggle.
        EXPECT_EQ(push->Value(), 1);
    }
    push->SetValue(0); // a scene event may release it; the next tap latches again
    Tap({2, 0});
    EXPECT_EQ(push->Value(), 1);
}

TEST_F(Buttons, ActivatorShowsAndHidesItsTarget) {
    json parent = {{"name", "Shelf"}, {"active", false},
                   {"children", json::array({{{"name", "Book"}, {"components", json::array()}}})}};
    // The kind can be given as a number or as a name. Here 0 toggles, "Activate" switches on and 2
    // switches off, and the target is a path from the room's root.
    auto& room = Load({Obj("Toggle", {-3, 0}, json::array({{{"type", "ButtonActivator"}, {"_target", "Shelf/Book"}, {"_kind", 0}}})),
                       Obj("On", {0, 0}, json::array({{{"type", "ButtonActivator"}, {"_target", "Lamp"}, {"_kind", "Activate"}}})),
                       Obj("Off", {3, 0}, json::array({{{"type", "ButtonActivator"}, {"_target", "Lamp"}, {"_kind", 2}, {"_priority", 4}}})),
                       {{"name", "Lamp"}, {"active", false}},
                       parent});
    auto& book = *room.Find("Shelf/Book");
    auto& lamp = *room.Find("Lamp");
    EXPECT_EQ(manager->Count(), 3);

    // The book is active itself but not in the hierarchy (its shelf is off): toggling switches it
    // on, and since the shelf stays off, the next toggle switches it on again.
    book.SetActive(true);
    book.SetActive(false);
    // The book's own flag is off at this point, so the toggle turns it on, although the closed
    // shelf keeps it hidden.
    Tap({-3, 0});
    EXPECT_TRUE(book.ActiveSelf());
    EXPECT_FALSE(book.ActiveInHierarchy());
    // With the shelf on, the book really is active in the hierarchy, so the next tap turns it off
    // and the one after that on again.
    room.Find("Shelf")->SetActive(true);
    Tap({-3, 0});
    EXPECT_FALSE(book.ActiveSelf());
    Tap({-3, 0});
    EXPECT_TRUE(book.ActiveInHierarchy());

    Tap({0, 0});
    EXPECT_TRUE(lamp.ActiveSelf());
    // A second tap changes nothing, because this kind sets the state and does not flip it.
    Tap({0, 0});
    EXPECT_TRUE(lamp.ActiveSelf());
    Tap({3, 0});
    EXPECT_FALSE(lamp.ActiveSelf());

    // A switch that is itself hidden is never tapped, and registers once when shown again.
    room.Find("On")->SetActive(false);
    Tap({0, 0});
    EXPECT_FALSE(lamp.ActiveSelf());
    room.Find("On")->SetActive(true);
    // The switch kept its entry while hidden, so the count is still 3.
    EXPECT_EQ(manager->Count(), 3);
    Tap({0, 0});
    EXPECT_TRUE(lamp.ActiveSelf());
}

TEST_F(Buttons, ActivatorRevealsAnInteractableThatThenTakesTaps) {
    // The cover targets itself and has priority 5, so it takes the first tap and then no longer
    // stands in the way of the button at the same place.
    auto& room = Load({Obj("Cover", {0, 0}, json::array({{{"type", "ButtonActivator"}, {"_target", "Cover"}, {"_kind", 2}, {"_priority", 5}}})),
                       Obj("Under", {0, 0}, json::array({{{"type", "Button"}, {"_kind", 1}}}))});
    auto under = Get<Button>(room, "Under");
    Tap({0, 0}); // the cover hides itself
    EXPECT_EQ(under->Value(), 0);
    Tap({0, 0});
    EXPECT_EQ(under->Value(), 1);
}

TEST_F(Buttons, QuestButtonRunsItsEventOrReportsALockedDoor) {
    // The event writes 1 into the counter's value, so that value tells whether a tap ran it.
    json setCounter = json::array({{{"target", "Counter"}, {"call", "ValueCache.SetValue"}, {"args", {1}}}});
    auto& room = Load({Obj("Exit", {-2, 0}, json::array({{{"type", "QuestButton"}, {"_locked", true}, {"_door", true}, {"_event", setCounter}}})),
                       Obj("Drawer", {2, 0}, json::array({{{"type", "QuestButton"}, {"_locked", true}, {"_event", setCounter}}})),
                       Obj("Counter", {0, 6}, json::array({{{"type", "ValueCache"}}}), {0, 0})});
    auto counter = Get<ValueCache>(room, "Counter");
    auto exit = Get<QuestButton>(room, "Exit");

    Tap({2, 0}); // locked, not a door: nothing
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(log.empty());

    // The entry added here comes back as the inner key "007" of the report below. It has to be in
    // the list before the tap that sends the report.
    Analytics::ActionList::Instance()._listTrueAction.push_back("007");
    Tap({-2, 0});
    // A locked button does not run its event, even when it reports the attempt.
    EXPECT_EQ(counter->Value(), 0);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].first, "GAME.level.error.action");
    EXPECT_EQ(analytics->events[0].second, R"({"Level_number":{"003":{"007":{"open_door":"door_closed"}}}})");
    // The "locked" entry comes before the report, and the comparison fixes that order.
    EXPECT_EQ(log, (std::vector<std::string>{"locked", R"({"Level_number":{"003":{"007":{"open_door":"door_closed"}}}})"}));

    exit->SetLocked(false);
    // Emptied so that the comparison below sees the entries of the next tap alone.
    log.clear();
    Tap({-2, 0});
    EXPECT_EQ(counter->Value(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
    // Still the one report from before: an unlocked door sends none.
    EXPECT_EQ(analytics->events.size(), 1u);

    exit->SetValue(0.25);
    // 0.25 has an exact binary form, so comparing for equality is fine here.
    EXPECT_EQ(exit->Value(), 0.25);
}

namespace {
class Registration : public Room {
protected:
    // Gives back the loader's message for a room with this one component, or an empty string if
    // validation passes. The document is just validated and no object is made. Exceptions other
    // than LoadError go on to the test.
    std::string ErrorOf(json component) {
        json doc = {{"name", "Room"}, {"components", json::array({component})}};
        try {
            loader.Validate(*Platform::SceneLoader::FromJson("rooms/bad.json", doc));
        } catch (const Platform::LoadError& e) {
            return e.what();
        }
        return "";
    }
};
} // namespace

TEST_F(Registration, ComponentsAreKnownToRoomFilesWithTheirFieldsAndOperations) {
    struct Type {
        const char* name;
        std::vector<std::string> fields, ops;
    };
    // These lists name what must be present. Extra fields or operations in the registry do not
    // fail the test, and the order does not matter.
    const std::vector<Type> types = {
        {"ItemInstance", {"_guid", "_priority", "_item", "_locked", "_event"}, {"SetLocked", "SetValue", "Interact"}},
        {"ItemInput",
         {"_guid", "_priority", "_item", "_neededQuantity", "_currentCount", "_removable", "_locked", "_numbelLevel",
          "_numbelStep", "_nameStep", "_event"},
         {"SetLocked", "SetValue", "Interact"}},
        {"Button", {"_guid", "_priority", "_kind"}, {"SetValue", "Interact"}},
        {"ButtonActivator", {"_target", "_kind", "_priority"}, {"Interact"}},
        {"QuestButton", {"_guid", "_priority", "_locked", "_door", "_event"}, {"SetLocked", "SetValue", "Interact"}},
        {"TouchArea", {"_dragDistance", "SendDelta"}, {"SetCollider"}},
        {"UiTouchArea", {"_dragDistance", "_sendDelta"}, {"SetCollider", "ResetDragging"}},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.name);
        const auto* type = registry.Find(t.name);
        // Stops the test before the pointer is used below.
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->create);
        for (auto& f : t.fields) EXPECT_TRUE(type->fields.count(f)) << f;
        for (auto& o : t.ops) EXPECT_TRUE(type->ops.count(o)) << o;
    }
    ASSERT_NE(registry.Find("AbstractInteractable"), nullptr);
    // The base type is registered but has no create function, so a room file cannot place it.
    EXPECT_FALSE(registry.Find("AbstractInteractable")->create);
}

TEST_F(Registration, BadFieldsStopLoading) {
    // Kinds run from 0 to 2, so 3 is the first number past the end.
    EXPECT_NE(ErrorOf({{"type", "Button"}, {"_kind", 3}}).find("out of range"), std::string::npos);
    EXPECT_NE(ErrorOf({{"type", "ButtonActivator"}, {"_kind", "Flip"}}).find("unknown value \"Flip\""), std::string::npos);
    EXPECT_NE(ErrorOf({{"type", "ItemInput"}, {"_neededQuantity", -2}}).find("_neededQuantity"), std::string::npos);
    EXPECT_NE(ErrorOf({{"type", "ItemInstance"}, {"_item", 5}}).find("ItemInstance._item"), std::string::npos);
    // The target is an empty string and the type is known, so the message is about the operation
    // name alone.
    EXPECT_NE(ErrorOf({{"type", "QuestButton"}, {"_event", json::array({{{"target", ""}, {"call", "QuestButton.Open"}}})}})
                  .find("no operation \"Open\""),
              std::string::npos);
    // The limit for the needed quantity lies between -2, refused above, and -1, accepted here. The
    // valid documents also show that ErrorOf does not report errors for everything.
    EXPECT_EQ(ErrorOf({{"type", "ItemInput"}, {"_neededQuantity", -1}, {"_item", "key"}}), "");
    EXPECT_EQ(ErrorOf({{"type", "Button"}, {"_kind", "Push"}, {"_priority", -7}}), "");
}
