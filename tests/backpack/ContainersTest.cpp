/*
 * Checks the inventory from the bottom up: single cells, the two managers that work on a container
 * of cells, listeners, the saved document and the installer's bindings. The fixture asks one
 * factory for a stack manager and a cell manager under the same name, so both work on one
 * container and a change made through either shows in main. Tests then compare the container
 * written out as text and the number of notifications its listener received. Cells are often
 * filled directly, past the managers, and the counter is set back afterwards so that it reflects
 * just the operation under test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "backpack/InventoryInstaller.h"
#include "backpack/containers/ContainersFactory.h"
#include "backpack/containers/Signals.h"
#include "backpack/things/ThingsJson.h"
#include "objects/Signals.h"
#include "platform/core/JsonText.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "tests/backpack/Fixtures.h"

using namespace Backpack;
using BackpackTest::MakeItem;
using BackpackTest::SmallCatalogue;

namespace {
// Returns the text of what f throws. The fallback text matches no expected message, so a call that
// fails to throw shows up as an ordinary mismatch.
std::string Error(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// "coin:3" per cell, "-" for empty, "*" suffix for a selected cell.
std::string Show(const Backpack::Container& c) {
    std::string out;
    for (const auto& cell : c.Cells) {
        if (!out.empty()) out += " ";
        // Emptiness is asked first, so Thing() is followed only for a cell that holds something.
        out += cell.IsEmpty() ? "-" : cell.Thing()->Uid.ToString() + ":" + std::to_string(cell.Quantity());
        if (cell.Selected) out += "*";
    }
    return out;
}

struct Inventory : ::testing::Test {
    // Members are built in the order of declaration, and the order matters here: the factory takes
    // items, the managers come from the factory, and main refers into the container behind stack.
    std::shared_ptr<Items> items = SmallCatalogue();
    ContainersFactory factory{items};
    std::shared_ptr<StackContainer> stack = factory.Stack({"Main", 3});
    std::shared_ptr<CellContainer> cells = factory.Cell({"Main", 3});
    Backpack::Container& main = stack->Container();
    int fired = 0;
    // The fixture has to hold this pointer itself. A container does not keep its listeners alive,
    // so a callback owned by nobody else would not be called.
    Backpack::Container::Listener counter = std::make_shared<Backpack::Container::Callback>([this] { ++fired; });

    Inventory() { main.Listen(counter); }
    // Writes pairs into the cells from index 0 on, without the managers' rules. A count of 0 skips
    // the cell and leaves what it holds, so a used container must be cleared first. The index is
    // not checked, so no more than three pairs fit.
    void Fill(std::initializer_list<std::pair<const char*, int>> content) {
        int i = 0;
        for (auto [uid, n] : content) {
            if (n > 0) main.Cells[i].Put(*items->Get(ThingType(uid)), n);
            ++i;
        }
        // Set back last, so that a test counts only what happens after filling.
        fired = 0;
    }
};
} // namespace

TEST(Cell, AddPutRemoveAndTheirErrors) {
    Cell cell;
    EXPECT_EQ(Error([&] { cell.Put(MakeItem("coin"), 0); }), "Count can't be smaller than 1");
    EXPECT_TRUE(cell.IsEmpty());
    cell.Put(MakeItem("coin"), 3);
    cell.Selected = true;
    EXPECT_EQ(Error([&] { cell.Add(-1); }), "Count can't be smaller than 1");
    // The message gives the shortfall and then the amount asked for: with 3 held, asking for 5
    // lacks 2, and asking for -4 counts as 4 and lacks 1.
    EXPECT_EQ(Error([&] { cell.Remove(5); }), "Not enough of items-2/5");
    EXPECT_EQ(Error([&] { cell.Remove(-4); }), "Not enough of items-1/4");
    // A refused removal takes nothing, not even the units that were there.
    EXPECT_EQ(cell.Quantity(), 3);
    cell.Remove(-1); // the magnitude counts
    EXPECT_EQ(cell.Quantity(), 2);
    EXPECT_TRUE(cell.Selected);
    // Taking the last unit also clears the mark; the partial removal before it left the mark in
    // place.
    cell.Remove(2);
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_EQ(cell.Quantity(), 0);
    EXPECT_FALSE(cell.Selected);
    EXPECT_EQ(Error([&] { cell.Remove(1); }), "Not enough of items-1/1");
}

TEST(Cell, SwapExchangesContentAndClearsBothMarks) {
    Cell a, b;
    a.Put(MakeItem("coin"), 2);
    a.Selected = b.Selected = true;
    // The marks do not travel with the content: both cells were marked and neither is afterwards.
    a.Swap(b);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(b.Contains(ThingType("coin")));
    EXPECT_EQ(b.Quantity(), 2);
    EXPECT_FALSE(a.Selected || b.Selected);
}

TEST_F(Inventory, StackPutCases) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> before;
        const char* thing;
        int count;
        bool result;
        const char* after;
        int notified;
    };
    // A put first tops up cells of the same kind and then opens empty ones in order: 4 coins onto
    // a stack of 8 give 2 to the first cell and 2 to the next, as coins stack to 10. When not
    // everything fits, what was placed stays, yet the result is false and nobody is notified: of
    // 25 coins with two free cells, 20 are placed. A caller must not read false as "nothing
    // changed".
    const Case cases[] = {
        {"full stack spills into the next cell", {{"coin", 10}}, "coin", 1, true, "coin:10 coin:1 -", 1},
        {"tops up then fills", {{"coin", 8}}, "coin", 4, true, "coin:10 coin:2 -", 1},
        {"splits over empty cells", {}, "coin", 25, true, "coin:10 coin:10 coin:5", 1},
        {"partial put keeps what fitted", {{"", 0}, {"", 0}, {"key", 1}}, "coin", 25, false, "coin:10 coin:10 key:1", 0},
        {"tops up several short stacks", {{"gem", 3}, {"gem", 2}, {"gem", 2}}, "gem", 2, true, "gem:3 gem:3 gem:3", 1},
        {"top-ups stay when the rest has no room", {{"gem", 2}, {"gem", 2}, {"gem", 2}}, "gem", 4, false, "gem:3 gem:3 gem:3", 0},
        {"non-stackable takes a new cell", {{"key", 1}}, "key", 1, true, "key:1 key:1 -", 1},
        {"non-stackable never joins", {{"key", 1}, {"coin", 1}, {"coin", 1}}, "key", 1, false, "key:1 coin:1 coin:1", 0},
        {"non-stackable into an empty cell", {{"coin", 1}}, "key", 1, true, "coin:1 key:1 -", 1},
        {"none", {}, "null", 1, false, "- - -", 0},
        {"not listed", {}, "rope", 1, false, "- - -", 0},
        {"count zero", {}, "coin", 0, false, "- - -", 0},
        {"stack size zero", {}, "broken", 1, false, "- - -", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so each starts by emptying the container.
        main.Clear();
        for (std::size_t i = 0; i < c.before.size(); ++i)
            if (c.before[i].second > 0) main.Cells[i].Put(*items->Get(ThingType(c.before[i].first)), c.before[i].second);
        fired = 0;
        EXPECT_EQ(stack->Put(ThingType(c.thing), c.count), c.result);
        EXPECT_EQ(Show(main), c.after);
        EXPECT_EQ(fired, c.notified);
    }
}

TEST_F(Inventory, SelectMarksEveryCellOfTheKindOrRaises) {
    Fill({{"coin", 10}, {"key", 1}, {"coin", 2}});
    main.Cells[1].Selected = true;
    stack->Select(ThingType("coin"));
    // The old mark on the key is dropped and both coin cells are marked, with a single
    // notification for the whole change. Selected() then gives the first marked cell.
    EXPECT_EQ(Show(main), "coin:10* key:1 coin:2*");
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(stack->Selected(), &main.Cells[0]);

    EXPECT_EQ(Error([&] { stack->Select(ThingType("gem")); }), "No item of \"gem\" kind in inventory!");
    // The old marks are already gone when the call raises, and the counter shows that listeners
    // were not told of it.
    EXPECT_EQ(Show(main), "coin:10 key:1 coin:2");
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Error([&] { stack->Select(Item::None); }), "No item of \"null\" kind in inventory!");
}

TEST_F(Inventory, CountAndRemove) {
    Fill({{"gem", 2}, {"coin", 1}, {"gem", 2}});
    EXPECT_EQ(stack->Count(ThingType("gem")), 4);
    EXPECT_EQ(stack->Count(Item::None), 0);
    // Removal by kind is all or nothing: 4 gems are held and 5 are asked for, so none is taken.
    EXPECT_FALSE(stack->Remove(ThingType("gem"), 5));
    EXPECT_FALSE(stack->Remove(ThingType("gem"), 0));
    EXPECT_EQ(fired, 0);
    // Units are taken in cell order: 2 gems empty the first cell and the third gem comes from the
    // last one, all under one notification.
    EXPECT_TRUE(stack->Remove(ThingType("gem"), 3));
    EXPECT_EQ(Show(main), "- coin:1 gem:1");
    EXPECT_EQ(fired, 1);

    main.Cells[1].Selected = true;
    // Without a count, one unit is taken.
    EXPECT_TRUE(stack->Remove(ThingType("gem")));
    EXPECT_EQ(Show(main), "- coin:1 -"); // the first selected mark is cleared too
    EXPECT_FALSE(stack->Remove(ThingType("gem")));
    EXPECT_FALSE(stack->Remove(Item::None));
    EXPECT_TRUE(stack->Contains(ThingType("coin")));
    EXPECT_FALSE(stack->Contains(Item::None));
}

TEST_F(Inventory, RemoveAllTakesOneUnitPerCellQuietly) {
    Fill({{"coin", 1}, {"gem", 3}});
    main.Cells[1].Selected = true;
    // The mark on the gem cell goes as well although two gems remain, whereas Cell::Remove on its
    // own keeps the mark of a cell it does not empty.
    stack->RemoveAll();
    EXPECT_EQ(Show(main), "- gem:2 -");
    EXPECT_EQ(fired, 0);
}

TEST_F(Inventory, CellPutCases) {
    struct Case {
        const char* name;
        int index;
        const char* thing;
        int count;
        bool result;
        const char* after;
    };
    // A put aimed at one cell is all or nothing, unlike the stack manager's: 6 coins onto 5 would
    // make 11, past the limit of 10, so the cell stays at 5 and nothing spills over. A thing that
    // does not stack needs an empty cell and a count of 1.
    const Case cases[] = {
        {"into an empty cell", 2, "coin", 4, true, "coin:5 key:1 coin:4"},
        {"onto the same kind", 0, "coin", 5, true, "coin:10 key:1 -"},
        {"beyond the stack", 0, "coin", 6, false, "coin:5 key:1 -"},
        {"another kind", 1, "coin", 1, false, "coin:5 key:1 -"},
        {"non-stackable onto its own kind", 1, "key", 1, false, "coin:5 key:1 -"},
        {"non-stackable two at once", 2, "key", 2, false, "coin:5 key:1 -"},
        {"non-stackable one", 2, "key", 1, true, "coin:5 key:1 key:1"},
        {"index out of range", 3, "coin", 1, false, "coin:5 key:1 -"},
        {"negative index", -1, "coin", 1, false, "coin:5 key:1 -"},
        {"none", 2, "null", 1, false, "coin:5 key:1 -"},
        {"not listed", 2, "rope", 1, false, "coin:5 key:1 -"},
        {"count zero", 2, "coin", 0, false, "coin:5 key:1 -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        main.Clear();
        Fill({{"coin", 5}, {"key", 1}});
        EXPECT_EQ(cells->Put(c.index, ThingType(c.thing), c.count), c.result);
        EXPECT_EQ(Show(main), c.after);
        // A refused put changes nothing and therefore notifies nobody.
        EXPECT_EQ(fired, c.result ? 1 : 0);
    }
}

TEST_F(Inventory, CellRemoveTakesOnlyTheKindAskedFor) {
    Fill({{"coin", 5}, {"key", 1}});
    EXPECT_FALSE(cells->Remove(1, ThingType("coin"), 1));
    EXPECT_FALSE(cells->Remove(3, ThingType("coin"), 1));
    EXPECT_FALSE(cells->Remove(0, ThingType("coin"), 0));
    EXPECT_EQ(fired, 0);
    // Asking for more than the cell holds raises, while a wrong kind, a bad index or a zero count
    // just returns false. The stack manager answers the same shortage with false.
    EXPECT_EQ(Error([&] { cells->Remove(0, ThingType("coin"), 6); }), "Not enough of items-1/6");
    EXPECT_TRUE(cells->Remove(0, ThingType("coin"), 2));
    EXPECT_EQ(Show(main), "coin:3 key:1 -");
    // The one notification belongs to the removal that worked; the call that raised sent none.
    EXPECT_EQ(fired, 1);
}

TEST_F(Inventory, SwapAndCombine) {
    struct Case {
        const char* name;
        std::pair<const char*, int> a, b;
        const char* after;
    };
    // The first pair goes into cell 0, the target, and the second into cell 1. With 7 and 6 coins
    // the target takes 3 to reach 10 and leaves 3 behind. A full target moves nothing, but the
    // call still returns true and notifies.
    const Case cases[] = {
        {"combine with overflow", {"coin", 7}, {"coin", 6}, "coin:10 coin:3 -"},
        {"combine all", {"coin", 4}, {"coin", 6}, "coin:10 - -"},
        {"full stack stays, other untouched", {"coin", 10}, {"coin", 6}, "coin:10 coin:6 -"},
        {"different kinds swap", {"coin", 2}, {"gem", 1}, "gem:1 coin:2 -"},
        {"non-stackable same kind swaps", {"key", 1}, {"key", 1}, "key:1 key:1 -"},
        {"into an empty cell", {"", 0}, {"gem", 2}, "gem:2 - -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        main.Clear();
        Fill({c.a, c.b});
        EXPECT_TRUE(cells->SwapOrCombine(0, main.Cells[1]));
        EXPECT_EQ(Show(main), c.after);
        EXPECT_EQ(fired, 1);
    }
    // A cell cannot be exchanged with itself, and index 3 is past the end of three cells; both
    // give false.
    EXPECT_FALSE(cells->SwapOrCombine(0, main.Cells[0]));
    EXPECT_FALSE(cells->SwapOrCombine(3, main.Cells[0]));
    EXPECT_FALSE(cells->Swap(1, main.Cells[1]));

    // The second cell may belong to another container: the contents change places across the two,
    // and the marks on both sides are cleared.
    Backpack::Container other({"Other", 1});
    other.Cells[0].Put(MakeItem("key", false, 1), 1);
    main.Clear();
    Fill({{"coin", 3}});
    main.Cells[0].Selected = other.Cells[0].Selected = true;
    EXPECT_TRUE(cells->Swap(0, other.Cells[0]));
    EXPECT_EQ(Show(main), "key:1 - -");
    EXPECT_EQ(Show(other), "coin:3");
}

TEST_F(Inventory, CellSelectAddsMarksAndDeselectAlwaysNotifies) {
    cells->Select(0); // an empty cell can be marked
    cells->Select(2);
    // No cell has index 5, so nothing is marked and nobody is notified, which leaves the count at
    // 2. Unlike the stack manager's Select, the earlier mark on cell 0 stays.
    cells->Select(5);
    EXPECT_EQ(Show(main), "-* - -*");
    EXPECT_EQ(fired, 2);
    cells->Deselect(2);
    // No cell has index 7 either, yet this call still notifies, which brings the count to 4.
    cells->Deselect(7);
    EXPECT_EQ(Show(main), "-* - -");
    EXPECT_EQ(fired, 4);
    cells->Deselect(); // the manager's: first mark, quietly
    EXPECT_EQ(Show(main), "- - -");
    EXPECT_EQ(fired, 4);
}

TEST(ContainerListeners, OncePerCallbackInOrderAndEndingWithTheirOwner) {
    Backpack::Container c({"L", 1});
    std::string calls;
    auto a = std::make_shared<Backpack::Container::Callback>([&] { calls += "a"; });
    auto b = std::make_shared<Backpack::Container::Callback>([&] { calls += "b"; });
    c.Listen(a);
    c.Listen(b);
    // Adding a callback again has no effect: it is called once and keeps its first place.
    c.Listen(a);
    c.Fire();
    EXPECT_EQ(calls, "ab");
    c.Unlisten(a);
    // Removing a callback that is no longer there is allowed and does nothing.
    c.Unlisten(a);
    c.Fire();
    // The second Fire adds only "b" to the earlier "ab".
    EXPECT_EQ(calls, "abb");
    b.reset(); // owner gone: nothing is called, nothing dangles
    c.Fire();
    EXPECT_EQ(calls, "abb");
}

TEST(ContainersFactory, OneContainerPerNameWhateverTheLaterSize) {
    ContainersFactory factory(SmallCatalogue());
    auto first = factory.Container({"Main", 3});
    // The size counts only when a name is first asked for; here the container made with 3 cells is
    // returned and the 5 is ignored.
    auto second = factory.Container({"Main", 5});
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Length(), 3);
    EXPECT_EQ(first->SaveKey(), "Container[Main].Data");
    // The managers find their container by the same name, which is how separate managers come to
    // share cells.
    EXPECT_EQ(&factory.Stack({"Main", 1})->Container(), first.get());
    EXPECT_EQ(&factory.Cell({"Main", 1})->Container(), first.get());
    EXPECT_NE(factory.Container({"Chest", 2}), first);
}

TEST(ContainerDocument, SavedDocumentLoadsBackEqual) {
    auto items = SmallCatalogue();
    Backpack::Container saved({"Main", 3});
    saved.Cells[0].Put(*items->Get(ThingType("coin")), 7);
    saved.Cells[0].Selected = true;
    saved.Cells[2].Put(*items->Get(ThingType("lens")), 1);
    saved.Cells[1].Selected = true; // a marked empty cell

    Platform::MemoryPrefs prefs;
    saved.Save(prefs);
    // One Save flushes the preferences once, however many cells it writes.
    EXPECT_EQ(prefs.Flushes(), 1);
    const std::string text = prefs.GetString("Container[Main].Data");
    EXPECT_NE(text.find("\n  \"Cells\""), std::string::npos); // pretty-printed

    // The ordered form keeps members as they stand in the text, so begin() is the member that was
    // written first.
    auto doc = Platform::ParseOrderedJson(text);
    EXPECT_EQ(doc.begin().key(), "Uid");
    EXPECT_EQ(doc["Uid"], "Main");
    EXPECT_EQ(doc["Cells"][0]["_thing"]["_uid"], "coin");
    EXPECT_EQ(doc["Cells"][0]["_quantity"], 7);
    EXPECT_TRUE(doc["Cells"][1]["_thing"].is_null());
    EXPECT_EQ(doc["Cells"][2]["_thing"]["Use"], 2);

    // Built with one cell on purpose: loading replaces the cells as a whole, so the length comes
    // from the document and becomes 3.
    Backpack::Container loaded({"Main", 1});
    loaded.Load(prefs);
    EXPECT_EQ(loaded.Cells, saved.Cells);
    // Writing the loaded container again gives the identical text, so a load and save cycle does
    // not alter the document.
    EXPECT_EQ(loaded.ToJson(), text);
}

TEST(ContainerDocument, EmptyMarkerAndStoredUidAreNotTaken) {
    Platform::MemoryPrefs prefs;
    Backpack::Container c({"Main", 2});
    c.Cells[0].Put(MakeItem("coin"), 1);
    c.Load(prefs); // no key
    // An empty object counts as nothing saved, just like a missing key, so the coin put in before
    // stays.
    prefs.SetString("Container[Main].Data", "{}");
    c.Load(prefs);
    EXPECT_EQ(c.Cells[0].Quantity(), 1);

    prefs.SetString("Container[Main].Data",
                    R"({"Uid": "Elsewhere", "Cells": [{"_thing": null, "_quantity": 0, "Selected": false}]})");
    // The cells are taken from the document, shrinking the container from 2 to 1, but the name it
    // was built with stays.
    c.Load(prefs);
    EXPECT_EQ(c.Uid(), "Main");
    ASSERT_EQ(c.Length(), 1);
    EXPECT_TRUE(c.Cells[0].IsEmpty());
}

TEST(ContainerDocument, BadDocumentsRaiseAndLeaveCellsAlone) {
    struct Case { const char* text; const char* message; bool parseError; };
    // Text that is not JSON raises the parser's own exception, so those rows carry no message. A
    // readable document with a bad member raises an error that names the path to that member.
    const Case cases[] = {
        {"{\"Cells\": [", "", true},
        {"not json", "", true},
        {R"({"Uid": "Main"})", "Container[Main].Data: member \"Cells\" is missing", false},
        {R"({"Cells": [{"_thing": null, "_quantity": 0}]})", "member \"Cells[0].Selected\" is missing", false},
        {R"({"Cells": [{"_thing": {"_uid": "coin"}, "_quantity": 0, "Selected": false}]})", "\"Cells[0]._quantity\" must be at least 1", false},
        {R"({"Cells": [{"_thing": {"Kind": 1}, "_quantity": 1, "Selected": false}]})", "\"Cells[0]._thing._uid\" is missing", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Platform::MemoryPrefs prefs;
        prefs.SetString("Container[Main].Data", c.text);
        Backpack::Container container({"Main", 2});
        container.Cells[1].Put(MakeItem("gem"), 2);
        const auto before = container.Cells;
        if (c.parseError) {
            EXPECT_THROW(container.Load(prefs), nlohmann::json::parse_error);
        } else {
            std::string m = Error([&] { container.Load(prefs); });
            EXPECT_NE(m.find(c.message), std::string::npos) << m;
        }
        // Whatever the error, the old cells must be intact, so a load may replace them only after
        // the whole document has been checked.
        EXPECT_EQ(container.Cells, before);
    }
}

TEST(InventoryInstaller, DeclaresSignalsAndSharesMainBetweenBothManagers) {
    Platform::Container c;
    std::vector<std::string> lines;
    // The log is shared by the whole test program, so the former sink is kept to be put back.
    // Messages still reach subscribers while the sink is empty.
    auto previous = Platform::Log::SetSink({});
    auto conn = Platform::Log::MessageReceived().Subscribe(
        [&](const std::string& text, const std::string&, Platform::LogType) { lines.push_back(text); });
    auto items = SmallCatalogue();
    InventoryInstaller(items).InstallBindings(c);
    // The handler refers to the local lines, so it must be disconnected before that vector goes
    // away.
    conn.Disconnect();
    Platform::Log::SetSink(previous);

    EXPECT_EQ(lines, std::vector<std::string>{"INSTALL BINDINGS"});
    auto& s = c.Signals();
    EXPECT_TRUE(s.IsDeclared<Signals::OnPickUp>());
    EXPECT_TRUE(s.IsDeclared<Signals::OnUse>());
    EXPECT_TRUE(s.IsDeclared<Tessel::Signals::OnLocationSwapBegin>());
    EXPECT_TRUE(s.IsDeclared<Tessel::Signals::RegisterInteractable>());
    EXPECT_TRUE(s.IsDeclared<Tessel::Signals::RegisterValue>());
    EXPECT_TRUE(s.IsDeclared<Tessel::Signals::SaveValue>());
    EXPECT_TRUE(s.IsDeclared<Tessel::Signals::LoadValue>());
    s.Fire(Signals::OnUse{}); // nobody listens: nothing happens

    c.Build();
    EXPECT_EQ(c.Resolve<Items>(), items);
    auto stack = c.Resolve<StackContainer>();
    auto cells = c.Resolve<CellContainer>();
    EXPECT_EQ(stack, c.Resolve<StackContainer>());
    // Two managers but one container, so the coins put in through stack below are read back
    // through cells.
    EXPECT_EQ(&stack->Container(), &cells->Container());
    EXPECT_EQ(stack->Container().Uid(), "Main");
    EXPECT_EQ(stack->Container().Length(), 3);
    EXPECT_TRUE(stack->Put(ThingType("coin"), 2));
    EXPECT_EQ(cells->Container().Cells[0].Quantity(), 2);
}
