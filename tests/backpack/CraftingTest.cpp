/*
 * Turns things into other things in two ways over three-cell containers and checks what is left in
 * the cells. One fixture taps cells to combine components. The other feeds recipes to a queue
 * whose clock is moved by hand. Both build a fresh catalogue, factory and container for each test,
 * with members declared in the order they depend on one another. The queue measures time only when
 * asked, so a test advances the clock first, then calls Tick, and only then reads progress or
 * stack counts.
 */
#include <gtest/gtest.h>
#include "backpack/containers/ContainersFactory.h"
#include "backpack/crafting/BuildItems.h"
#include "backpack/crafting/CraftingQueue.h"
#include "tests/backpack/Fixtures.h"

using namespace Backpack;
using BackpackTest::SmallCatalogue;
using Vaultry::Components::BuildItems;

namespace {
struct Combining : ::testing::Test {
    std::shared_ptr<Items> items = SmallCatalogue();
    ContainersFactory factory{items};
    std::shared_ptr<CellContainer> cells = factory.Cell({"Main", 3});
    Backpack::Container& main = cells->Container();
    BuildItems build{cells};

    // Cell i receives the i-th uid, and an empty string leaves its cell empty but still uses up
    // the index: {"coin", "", "key"} fills cells 0 and 2. Each uid must be in the catalogue,
    // because the result of Get is dereferenced, and there may be at most three.
    void Fill(std::initializer_list<const char*> uids) {
        int i = 0;
        for (const char* uid : uids) {
            if (*uid) main.Cells[i].Put(*items->Get(ThingType(uid)), 1);
            ++i;
        }
    }
    std::string Held(int i) const { return main.Cells[i].IsEmpty() ? "-" : main.Cells[i].Thing()->Uid.ToString(); }
};
} // namespace

TEST_F(Combining, TwoComponentsBuildIntoTheFirstCell) {
    Fill({"lens", "handle"});
    EXPECT_TRUE(build.IsBuildItem());
    EXPECT_EQ(build.AmountBuildItems(), 2);
    // The first tap only selects; the second completes the pair, and only then does Tap return
    // true.
    EXPECT_FALSE(build.Tap(0));
    EXPECT_FALSE(build.IsComponentsSelected());
    EXPECT_TRUE(build.Tap(1));
    EXPECT_EQ(Held(0), "magnifier");
    EXPECT_EQ(Held(1), "-");
    EXPECT_EQ(main.Cells[0].Quantity(), 1);
}

TEST_F(Combining, AnotherThingKeepsTheSelectionSingle) {
    Fill({"lens", "handle", "coin"});
    EXPECT_FALSE(build.IsBuildItem()); // 1 + 1 - 1
    build.Tap(0);
    build.Tap(1);
    // The second tap moves the selection instead of adding to it, so no pair forms and both
    // components stay.
    EXPECT_FALSE(main.Cells[0].Selected);
    EXPECT_TRUE(main.Cells[1].Selected);
    EXPECT_EQ(Held(0), "lens");
    EXPECT_EQ(Held(1), "handle");
}

TEST_F(Combining, FirstComponentDecidesAndEveryComponentPays) {
    Fill({"rod", "lens", "handle"});
    EXPECT_EQ(build.GetNameForBuild(), "fishing_rod"); // not the selected pair's target
    build.Tap(1);
    EXPECT_FALSE(build.Tap(2)); // fishing_rod is not in this catalogue: nothing is produced
    // The rod was never tapped, yet its cell is emptied along with the selected pair.
    EXPECT_EQ(Held(0), "-");
    EXPECT_EQ(Held(1), "-");
    EXPECT_EQ(Held(2), "-");
}

TEST_F(Combining, NothingToBuildWithoutComponents) {
    Fill({"coin", "", "key"});
    EXPECT_FALSE(build.IsBuildItem());
    EXPECT_EQ(build.GetNameForBuild(), "");
    EXPECT_EQ(build.AmountBuildItems(), 0);
}

namespace {
struct Queue : ::testing::Test {
    std::shared_ptr<Items> items = SmallCatalogue();
    ContainersFactory factory{items};
    std::shared_ptr<StackContainer> stack = factory.Stack({"Main", 3});
    std::shared_ptr<ManualUtcClock> clock = std::make_shared<ManualUtcClock>();
    CraftingQueue queue{stack, clock};

    // The result is a coin, so the tests count coins to see finished units. Rate is in steps of 10
    // ms: 50 means 500 ms per unit.
    static Recipe Magnifier(int rate = 50) {
        return Recipe{{Ingredient{ThingType("lens"), std::nullopt, 1}, Ingredient{ThingType("gem"), std::nullopt, 2}},
                      Ingredient{ThingType("coin"), std::nullopt, 1}, RecipeClass::Instruments, rate};
    }
};
} // namespace

TEST_F(Queue, TimestampIsFileTimeInTenMillisecondSteps) {
    // File time counts 100 ns steps, so 10 ms is 100000 of them; the division drops the remainder
    // 23456.
    clock->Set(133000000000123456LL);
    EXPECT_EQ(queue.GetTimestamp(), 1330000000001LL);
    SystemUtcClock real;
    CraftingQueue live(stack, std::make_shared<SystemUtcClock>());
    // 2020-01-01 in file time is 132223104000000000.
    EXPECT_GT(live.GetTimestamp(), 132223104000000000LL / 100000);
    EXPECT_GT(real.FileTimeUtc(), 132223104000000000LL);
}

TEST_F(Queue, UnitsCompleteOnceMoreThanTheRateHasPassed) {
    queue.Enqueue(Magnifier(50), 2);
    EXPECT_EQ(queue.Current(), nullptr);
    queue.Tick(); // becomes current, first unit starts
    ASSERT_NE(queue.Current(), nullptr);
    EXPECT_EQ(queue.Current()->Timestamp, queue.GetTimestamp());

    // 250 ms is 25 steps: 25 / 50 of this unit, but 25 / 100 of the two units ordered.
    clock->AdvanceMilliseconds(250);
    queue.Tick();
    EXPECT_FLOAT_EQ(queue.Progress(), 0.5f);
    EXPECT_FLOAT_EQ(queue.Total(), 0.25f);

    clock->AdvanceMilliseconds(250); // exactly the rate: not yet
    queue.Tick();
    EXPECT_EQ(stack->Count(ThingType("coin")), 0);
    EXPECT_FLOAT_EQ(queue.Progress(), 1.0f);

    // Step 51 is the first above the rate of 50.
    clock->AdvanceMilliseconds(10);
    queue.Tick();
    EXPECT_EQ(stack->Count(ThingType("coin")), 1);
    EXPECT_EQ(queue.Current()->Amount, 1);

    clock->AdvanceMilliseconds(100);
    queue.Tick();
    EXPECT_FLOAT_EQ(queue.Progress(), 0.2f); // restarts per unit
    // 25 + 25 + 1 + 10 = 61 steps since the product began, out of 100.
    EXPECT_FLOAT_EQ(queue.Total(), 0.61f);   // grows over the product

    // 10 + 41 = 51 steps into the second unit, again just past the rate.
    clock->AdvanceMilliseconds(410);
    queue.Tick();
    EXPECT_EQ(stack->Count(ThingType("coin")), 2);
    EXPECT_EQ(queue.Length(), 0);
    EXPECT_EQ(queue.Current(), nullptr);
    EXPECT_EQ(stack->Count(ThingType("gem")), 0); // nothing given back for a finished product
}

TEST_F(Queue, ProductsAreMadeInOrderAndDequeueRefunds) {
    Recipe coins{{Ingredient{ThingType("coin"), std::nullopt, 2}, Ingredient{ThingType("gem"), std::nullopt, 1}},
                 Ingredient{ThingType("key"), std::nullopt, 1}, RecipeClass::Common, 10};
    queue.Enqueue(coins, 3);
    queue.Enqueue(Magnifier(20), 1);
    queue.Tick();
    queue.Dequeue(0); // cancels the current product: 2 x 3 coins and 1 x 3 gems come back
    EXPECT_EQ(stack->Count(ThingType("coin")), 6);
    EXPECT_EQ(stack->Count(ThingType("gem")), 3);
    ASSERT_NE(queue.Current(), nullptr);
    // The rate identifies the second product, which became current without another Tick.
    EXPECT_EQ(queue.Current()->Recipe.Rate, 20);

    queue.Dequeue(5); // out of range: nothing removed, the head stays current
    EXPECT_EQ(queue.Length(), 1);
    ASSERT_NE(queue.Current(), nullptr);
}

TEST_F(Queue, ZeroRateMakesAUnitOnTheNextTick) {
    queue.Enqueue(Magnifier(0), 1);
    queue.Tick();
    queue.Tick(); // same timestamp: elapsed 0 is not above the rate
    // A zero rate reports a full unit rather than dividing by zero.
    EXPECT_FLOAT_EQ(queue.Progress(), 1.0f);
    clock->AdvanceMilliseconds(10);
    queue.Tick();
    EXPECT_EQ(stack->Count(ThingType("coin")), 1);
    EXPECT_EQ(queue.Length(), 0);
}
