/*
 * Steps a QueueSprite through a chain of QueueState components, one room frame at a time. Each
 * test sets the ValueCache numbers that serve as conditions (1 passes, 0 does not), runs frames
 * and compares what is visible afterwards: the sprite on the renderer, the value of each state,
 * which becomes 1 once reached, and the guid of the current state.
 */
#include <gtest/gtest.h>
#include "objects/state/QueueSprite.h"
#include "objects/state/QueueState.h"
#include "state_fixture.h"

using Tessel::Components::QueueSprite;
using Tessel::Components::QueueState;

namespace {

// A picture frame with the sequence A -> B -> C. B waits for the value "Lever", C for "Key".
struct Sequence : ::testing::Test {
    StateTest::Room room;

    void SetUp() override {
        // A has no Condition, so the first frame enters it at once; C has no Next, so the chain
        // ends there. Conditions, followers and the renderer are given as object names, which must
        // match the names in this list.
        room.Load(R"([
            {"name": "Lever", "components": [{"type": "ValueCache", "_guid": "lever"}]},
            {"name": "Key", "components": [{"type": "ValueCache", "_guid": "key"}]},
            {"name": "A", "components": [{"type": "QueueState", "_guid": "state-a", "Sprite": "state/a", "Next": "B"}]},
            {"name": "B", "components": [{"type": "QueueState", "_guid": "state-b", "Sprite": "state/b",
                                          "Condition": "Lever", "_threshold": {}, "Next": "C"}]},
            {"name": "C", "components": [{"type": "QueueState", "_guid": "state-c", "Sprite": "state/c",
                                          "Condition": "Key"}]},
            {"name": "Frame", "components": [{"type": "SpriteRenderer"},
                                             {"type": "QueueSprite", "_renderer": "Frame", "_begin": "A"}]}
        ])");
    }
    QueueState& State(const std::string& name) { return room.Get<QueueState>(name); }
    QueueSprite& Queue() { return room.Get<QueueSprite>("Frame"); }
};

} // namespace

TEST_F(Sequence, ConditionsThatAllHoldAdvanceOneStateAFrame) {
    room.Value("Lever").SetValue(1);
    room.Value("Key").SetValue(1);

    room.Frame();
    EXPECT_EQ(room.Shown("Frame"), "b") << "A is entered and left in the first frame";
    // A keeps its 1 after the queue has moved on: the value records that a state was reached, not
    // that it is current.
    EXPECT_EQ(State("A").Value(), 1);
    EXPECT_EQ(State("B").Value(), 1);
    EXPECT_EQ(State("C").Value(), 0) << "at most one step after entering the first state";
    EXPECT_EQ(Queue().StateGuid(), "state-b");

    room.Frame();
    EXPECT_EQ(room.Shown("Frame"), "c");
    EXPECT_EQ(State("C").Value(), 1);
    EXPECT_EQ(Queue().StateGuid(), "state-c");
}

TEST_F(Sequence, WaitsForEachConditionAndNeverGoesBack) {
    room.Frame();
    // A second frame shows that waiting is stable: with Lever at 0 the queue stays on A however
    // often it is updated.
    room.Frame();
    EXPECT_EQ(room.Shown("Frame"), "a");
    EXPECT_EQ(Queue().StateGuid(), "state-a");

    room.Value("Key").SetValue(1); // C's condition, but B comes first
    room.Frame();
    EXPECT_EQ(room.Shown("Frame"), "a");

    room.Value("Lever").SetValue(1);
    // Key has been 1 for a while, yet this frame goes from A to B only, since one frame takes one
    // step. C follows in the next frame.
    room.Frame();
    EXPECT_EQ(room.Shown("Frame"), "b");
    room.Value("Lever").SetValue(0); // dropping an earlier condition does not step back
    room.Frame();
    EXPECT_EQ(room.Shown("Frame"), "c");
    room.Value("Key").SetValue(0);
    room.Frame();
    EXPECT_EQ(room.Shown("Frame"), "c");
    EXPECT_EQ(State("C").Value(), 1);
}

TEST_F(Sequence, LastStateShowsItsSpriteAgainAfterAChangeFromOutside) {
    room.Value("Lever").SetValue(1);
    room.Value("Key").SetValue(1);
    room.Frame();
    room.Frame();
    ASSERT_EQ(room.Shown("Frame"), "c");

    // Replaces the picture without telling the queue. No state changes afterwards, so the queue
    // cannot rely on having set the sprite once.
    room.Get<Platform::SpriteRenderer>("Frame").SetSprite(room.Sprite("other"));
    room.Frame();
    EXPECT_EQ(room.Shown("Frame"), "c");
}

TEST_F(Sequence, AReachedStateResetFromOutsideIsEnteredAgainWhenItsConditionHolds) {
    room.Value("Lever").SetValue(1);
    room.Frame();
    ASSERT_EQ(room.Shown("Frame"), "b");

    // A scene event writes 0 into the current state: it waits for its condition again.
    State("B").SetValue(0);
    // Lever has to drop as well, or B would be entered again in the very next frame.
    room.Value("Lever").SetValue(0);
    // A marker: if the queue entered B or showed its sprite again, "other" would be overwritten
    // with "b".
    room.Get<Platform::SpriteRenderer>("Frame").SetSprite(room.Sprite("other"));
    room.Frame();
    EXPECT_EQ(room.Shown("Frame"), "other");
    EXPECT_EQ(State("B").Value(), 0);

    room.Value("Lever").SetValue(1);
    room.Frame();
    EXPECT_EQ(room.Shown("Frame"), "b");
    EXPECT_EQ(State("B").Value(), 1);
}

// With no "_begin" there is no current state, and the renderer, authored without a sprite, is left
// as it was.
TEST(QueueSpriteAlone, WithoutAFirstStateNothingHappens) {
    StateTest::Room room;
    room.Load(R"([{"name": "Frame", "components": [{"type": "SpriteRenderer"},
                                                   {"type": "QueueSprite", "_renderer": "Frame"}]}])");
    room.Frame();
    EXPECT_EQ(room.Shown("Frame"), "none");
    EXPECT_FALSE(room.Get<QueueSprite>("Frame").Current());
}
