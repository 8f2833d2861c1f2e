// The ring, wires, compass, door and sliding-tile locks: their rules as plain classes, and each
// controller over its shipped view file with real tweens, paired with a room's trigger.
#include <gtest/gtest.h>
#include <fstream>
#include "lock_fixture.h"
#include "locks/barley/BarleyBreakLockController.h"
#include "locks/compass/CompassCode.h"
#include "locks/compass/CompassLockController.h"
#include "locks/door/DoorLockController.h"
#include "locks/door/PinCode.h"
#include "locks/ring/RingDial.h"
#include "locks/ring/RingLockController.h"
#include "locks/widgets/Button.h"
#include "locks/wires/WiresLockController.h"
#include "platform/core/JsonText.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "shell/installers/VaultrySettings.h"

using namespace LockTest;
using namespace Vaultry;
using Gameplay::WireColor;

namespace {

// The lock stage with the tween engine bound, and the shipped view files.
struct PuzzleStage : LockStage {
    // It runs on the fixture's own clock, so one advance in Step moves components and tweens by
    // the same time.
    std::shared_ptr<Platform::Tweens> tweens = std::make_shared<Platform::Tweens>(clock);
    // Bound here, before a test can load a view or a room, because both are instantiated through
    // this container.
    PuzzleStage() { container.Bind<Platform::Tweens>().FromInstance(tweens); }

    // The view file without its pictures and sounds (the stage has neither assets nor a sound player).
    template <class View>
    std::shared_ptr<View> LoadView(const std::string& file) {
        // The path starts at the source directory, so the test does not depend on the directory it
        // is run from.
        std::ifstream in(std::string(VAULTRY_SOURCE_DIR) + "/assets/views/" + file + ".json");
        auto doc = Platform::ParseJson(in);
        StripSprites(doc);
        auto t = Platform::SceneLoader::FromJson(file + ".json", doc);
        auto g = loader.Instantiate(scene, *t, nullptr, &container);
        // One frame lets the components start before the caller uses them, as Room does for rooms.
        Step();
        return g->template GetComponent<View>().Lock();
    }
    // Works in place on the parsed JSON and calls itself for nested objects and arrays, so it must
    // run before the template is made.
    static void StripSprites(nlohmann::json& j) {
        if (j.is_object()) {
            j.erase("_sprite");
            // erase already returns the next entry, so the iterator is stepped only when nothing
            // was removed; stepping in both cases would skip entries.
            for (auto it = j.begin(); it != j.end();)
                if (it->is_string() && it->get<std::string>().rfind("Sounds/", 0) == 0) it = j.erase(it);
                else ++it;
            // The object itself stays, only without children. This happens before the recursion,
            // which therefore has nothing left to visit below it.
            if (j.contains("name") && j["name"] == "Sounds") j["children"] = nlohmann::json::array();
            for (auto& [k, v] : j.items()) StripSprites(v);
        } else if (j.is_array()) {
            for (auto& v : j) StripSprites(v);
        }
    }
    // Runs whole frames of 1/60 s, at least one for the default argument; 0.55 s makes 33 frames.
    // The small tolerance absorbs the rounding of the summed floats, which could otherwise add a
    // frame. Unlike the base class's Frame, which Room and Unload use, it also advances the
    // tweens, so animations only move through Step.
    void Step(float seconds = 1.0f / 60) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) {
            clock.Advance(1.0f / 60);
            scene.Update();
            // After the component updates, so a tween started during them is already known in this
            // frame, and before destroyed objects are removed.
            tweens->Advance();
            scene.ProcessDestroyed();
        }
    }
    // Counts events by their JSON text, not by their name. An event counts once however often the
    // key occurs in it, and one sent without JSON has empty text, so no key used here matches it.
    int Errors(const std::string& key) const {
        int n = 0;
        for (auto& [name, json] : analytics->events)
            if (json.find(key) != std::string::npos) ++n;
        return n;
    }
};

// The object a ring's button sits on, for reading its rotation. The button must still exist, as
// the locked handle is used unchecked.
Platform::Handle<Platform::GameObject> Ring(const Platform::Handle<Widgets::Button>& b) {
    return b.Lock()->gameObject().Self();
}

} // namespace

TEST(LockRules, RingAnglesAreReportedBetweenZeroAndThreeSixtyAndOnlyNearZeroCounts) {
    using Gameplay::RingDial;
    // Whole turns are added or taken off until the angle lies from 0 up to but not including 360:
    // 450 - 360 = 90 and -90 + 360 = 270, while 359.95 is in range and stays.
    const std::pair<float, float> reported[] = {{450, 90}, {-90, 270}, {360, 0}, {-360, 0}, {0, 0}, {359.95f, 359.95f}};
    for (auto [in, out] : reported) EXPECT_NEAR(RingDial::Reported(in), out, 1e-3) << in;
    EXPECT_TRUE(RingDial::AtZero(0.05f));
    EXPECT_TRUE(RingDial::AtZero(-360));
    // Only 0.05 short of a full turn, yet it does not count: nearness is accepted just above zero,
    // and 0.1 is already too far.
    EXPECT_FALSE(RingDial::AtZero(359.95f));
    EXPECT_FALSE(RingDial::AtZero(0.1f));
    // A turn takes 90 degrees off, so the start needs 1 + 3 + 2 = 6 turns in all, the number the
    // controller test below makes.
    EXPECT_EQ(RingDial::TurnsToZero(RingDial::StartOuter), 1);
    EXPECT_EQ(RingDial::TurnsToZero(RingDial::StartMiddle), 3);
    EXPECT_EQ(RingDial::TurnsToZero(RingDial::StartInner), 2);
}

TEST(LockRules, CompassCodeKeepsThePasswordLengthAndPinsCycleDownwards) {
    using Gameplay::CompassCode;
    EXPECT_EQ(CompassCode::Append("NE", "S", 4), "NES");
    // Already at full length, so the oldest letter drops out: NESW plus N gives NESWN, and its
    // last four are ESWN.
    EXPECT_EQ(CompassCode::Append("NESW", "N", 4), "ESWN");
    EXPECT_EQ(CompassCode::Append("NESWN", "E", 4), "SWNE"); // kept from a longer password: cut back
    using Gameplay::PinCode;
    // A pin has three positions, stepping 1, 0, -1 and back to 1.
    EXPECT_EQ(PinCode::Next(1), 0);
    EXPECT_EQ(PinCode::Next(0), -1);
    EXPECT_EQ(PinCode::Next(-1), 1);
    // Each digit is the pin's position plus one: 1 gives 2, 0 gives 1, -1 gives 0 and 1 gives 2,
    // hence 2102.
    EXPECT_EQ(PinCode::Code({1, 0, -1, 1}), "2102");
}

TEST(LockRules, WiresBoardUsesUpTheSelectionAndIgnoresEverythingOnceOpen) {
    Gameplay::WiresBoard b;
    using Hole = Gameplay::WiresBoard::Hole;
    EXPECT_EQ(b.Connect(WireColor::Red), Hole::Wrong); // nothing selected yet
    b.Select(WireColor::Red);
    EXPECT_EQ(b.Connect(WireColor::Blue), Hole::Wrong);
    EXPECT_EQ(b.Selected(), WireColor::Red); // a wrong socket keeps the wire in hand
    EXPECT_EQ(b.Connect(WireColor::Red), Hole::Connected);
    EXPECT_EQ(b.Connect(WireColor::Red), Hole::Wrong); // used up: no second count for the same wire
    EXPECT_EQ(b.Connections(), 1);
    for (auto c : {WireColor::Blue, WireColor::Green}) {
        b.Select(c);
        EXPECT_EQ(b.Connect(c), Hole::Connected);
    }
    b.Select(WireColor::Yellow);
    // The fourth connection reports Opened in place of Connected, so a caller learns of the
    // solution from the result of that one call.
    EXPECT_EQ(b.Connect(WireColor::Yellow), Hole::Opened);
    EXPECT_FALSE(b.Select(WireColor::Red));
    EXPECT_EQ(b.Connect(WireColor::Red), Hole::Ignored);
    // The colour is checked before the open state: an opened board throws for a value outside the
    // enum instead of ignoring it.
    EXPECT_THROW(b.Connect(static_cast<WireColor>(5)), std::out_of_range);
    EXPECT_STREQ(Gameplay::WireColorName(WireColor::Green), "green");
}

TEST(LockRules, BarleyBoardSlidesOnlyIntoTheGapBesideATile) {
    Gameplay::BarleyBoard b;
    // The argument is a tile number, and the result is the square of the gap it can slide into, or
    // -1. At the start the gap is on square 0, tile 0 on square 1, tile 1 on square 2 and tile 4
    // on square 4.
    EXPECT_EQ(b.findEmptyCell(4), 0);  // below the gap
    EXPECT_EQ(b.findEmptyCell(1), -1); // two squares away
    EXPECT_EQ(b.findEmptyCell(15), -1); // the gap itself
    EXPECT_FALSE(b.Move(1));
    EXPECT_TRUE(b.Move(4));
    // Locations is indexed by square and holds tile numbers, so tile 4 now lies on square 0.
    EXPECT_EQ(b.Locations()[0], 4);
    // Takes back the slide of tile 4, as the solution below holds only from the start layout.
    b.Reset();
    // Each tile slides into the gap left by the one before. The gap walks over squares 0, 1, 2, 3,
    // 7, 11 and ends on 15, with each moved tile on the square of its own number.
    for (int t : {0, 1, 2, 3, 7, 11}) EXPECT_TRUE(b.Move(t)) << t;
    EXPECT_TRUE(b.Solved());
}

TEST(LockPuzzles, RingTurnsTakeASecondIgnoreTapsMeanwhileAndTheSixthTurnSolves) {
    PuzzleStage s;
    auto view = s.LoadView<Ui::RingLock>("ringlock");
    ASSERT_NE(view, nullptr);
    Ux::RingLockController ring(view, s.container.Signals());
    auto& room = s.Room({Trigger("R", "r", "RingLockController", "unused"), Shown("ROpen")});
    // The room has to exist by now, since Listen is where the controller finds its trigger. The
    // angles alone decide this lock: the trigger's password is never matched.
    ring.Listen();
    ASSERT_NE(ring.Trigger(), nullptr);

    // Makes one complete turn. The extra taps come at 0.5 s, halfway through the one-second turn,
    // and the remaining 0.55 s bring the total to 1.05 s, so the ring is at rest when the next
    // turn begins.
    auto turn = [&](const Platform::Handle<Widgets::Button>& r) {
        r.Lock()->Click();
        s.Step(0.5f);
        view->_outerRing.Lock()->Click(); // ignored while a ring turns
        view->_innerRing.Lock()->Click();
        s.Step(0.55f);
    };
    turn(view->_innerRing);
    // A finished turn that leaves the lock unsolved reports one wrong answer, so the count also
    // proves that the two extra taps made no turn.
    EXPECT_EQ(s.Errors("RingLock_input_password"), 1);
    // The outer ring is still at its start angle of 90, and the inner one went from 180 to 90. Had
    // the ignored taps turned them, both would read less.
    EXPECT_NEAR(Gameplay::RingDial::Reported(Ring(view->_outerRing)->RotationZ()), 90, 0.01);
    EXPECT_NEAR(Gameplay::RingDial::Reported(Ring(view->_innerRing)->RotationZ()), 90, 0.01);
    // With these four the inner ring has had its two turns, the outer its one and the middle two
    // of its three, which leaves the middle ring at 90.
    turn(view->_innerRing);
    turn(view->_outerRing);
    turn(view->_middleRing);
    turn(view->_middleRing);
    EXPECT_EQ(s.Errors("RingLock_input_password"), 5);
    EXPECT_FALSE(room.Find("ROpen")->ActiveSelf());
    // The sixth turn takes the middle ring from 90 to 0. It solves the lock, so it adds no wrong
    // answer to the five.
    view->_middleRing.Lock()->Click();
    s.Step(1.1f);
    EXPECT_TRUE(room.Find("ROpen")->ActiveSelf());
    EXPECT_TRUE(ring.Trigger()->Solved);
    EXPECT_EQ(s.Errors("RingLock_input_password"), 5);
    EXPECT_EQ(s.backs, 0); // the window stays open

    // Solved: turns do nothing, also after reopening (the solved trigger is kept).
    ring.Unlisten();
    ring.Listen();
    view->_outerRing.Lock()->Click();
    s.Step(1.1f);
    // A turn from 0 would have reported 270.
    EXPECT_NEAR(Gameplay::RingDial::Reported(Ring(view->_outerRing)->RotationZ()), 0, 0.01);
    // A level start while open puts the rings back and the trigger unsolved.
    s.container.Signals().Fire<Signals::QuestSignal::LevelStart>();
    EXPECT_FALSE(ring.Trigger()->Solved);
    EXPECT_NEAR(Gameplay::RingDial::Reported(Ring(view->_middleRing)->RotationZ()), 270, 0.01);
}

TEST(LockPuzzles, WiresConnectByColourAndAnOpenedLockIgnoresTaps) {
    PuzzleStage s;
    auto view = s.LoadView<Ui::WiresLock>("wireslock");
    Ux::WiresLockController wires(view, s.container.Signals());
    auto& room = s.Room({Trigger("W", "w", "WiresLockController", ""), Shown("WOpen")});
    wires.Listen();
    view->_blueHole.Lock()->Click(); // nothing selected
    view->_redWire.Lock()->Click();
    EXPECT_TRUE(view->_redWireSelect.Lock()->ActiveSelf());
    view->_blueHole.Lock()->Click();
    // One for the tap with nothing selected and one for the blue socket with the red wire in hand.
    EXPECT_EQ(s.Errors("Error_color"), 2);
    view->_redHole.Lock()->Click();
    // A connected wire swaps objects: the plugged-in one is shown and the loose one, which carries
    // the button, is hidden.
    EXPECT_TRUE(view->_redWireOn.Lock()->ActiveSelf());
    EXPECT_FALSE(view->_redWire.Lock()->gameObject().ActiveSelf());
    view->_redHole.Lock()->Click(); // the red wire is in: no second connection
    EXPECT_EQ(wires.Board().Connections(), 1);
    EXPECT_EQ(s.Errors("Error_color"), 3);
    // The first pair is spelled out because the braced ones after it take their type from it.
    for (auto [w, h] : {std::pair{view->_blueWire, view->_blueHole}, {view->_greenWire, view->_greenHole},
                        {view->_yellowWire, view->_yellowHole}}) {
        w.Lock()->Click();
        h.Lock()->Click();
    }
    EXPECT_TRUE(room.Find("WOpen")->ActiveSelf());
    EXPECT_TRUE(wires.Trigger()->Solved);
    // The same tap counted as an error above; on the opened lock it reports nothing.
    view->_redHole.Lock()->Click();
    EXPECT_EQ(s.Errors("Error_color"), 3);
    EXPECT_EQ(s.backs, 0);
}

TEST(LockPuzzles, CompassRollsToNeighboursSolvesMidWalkAndClosesAfterArriving) {
    PuzzleStage s;
    auto view = s.LoadView<Ui::CompassLock>("compasslock");
    Ux::CompassLockController compass(view, s.container.Signals());
    auto& room = s.Room({Trigger("C", "c", "CompassLockController", "NESW"), Shown("COpen")});
    compass.Listen();
    auto tap = [&](int i) {
        view->_points[static_cast<size_t>(i)].Lock()->GetComponent<Widgets::Button>().Lock()->Click();
    };
    // In the order of the view's points, so the names serve as indexes into them.
    enum { C, N, E, S, W };
    tap(S);
    tap(E); // ignored: the ball is rolling
    s.Step(0.55f);
    EXPECT_EQ(compass.CurrentCode(), "S");
    tap(N); // not next to S
    EXPECT_EQ(compass.CurrentCode(), "S");
    // A roll to the centre adds its letter too, so S, C, N, E reads SCNE. Shorter codes are not
    // judged, which is why the first wrong answer comes only with the fourth letter.
    for (int p : {C, N, E}) {
        tap(p);
        s.Step(0.55f);
    }
    EXPECT_EQ(compass.CurrentCode(), "SCNE");
    EXPECT_EQ(s.Errors("Compass_input_password"), 1); // the first full-length code
    // The code keeps the last four moves: SCNE becomes CNES, the second wrong answer, and the tap
    // on W makes it NESW. The solution may therefore begin in the middle of a longer walk.
    tap(S);
    s.Step(0.55f);
    tap(W);
    EXPECT_TRUE(room.Find("COpen")->ActiveSelf()); // unlocked at the tap
    s.Step(0.55f);
    EXPECT_EQ(s.backs, 0); // arrived: the highlight shows first
    // The window closes only after the highlight, in a step of its own after the ball has arrived.
    s.Step(0.9f);
    EXPECT_EQ(s.backs, 1);
    EXPECT_EQ(s.Errors("Compass_input_password"), 2);
    // A reset puts the ball home and forgets the moves: the code is rolled from home again.
    compass.ResetPuzzle();
    EXPECT_EQ(compass.CurrentCode(), "");
    EXPECT_EQ(compass.CurrentPoint().Get(), view->StartPoint().Get());
}

TEST(LockPuzzles, DoorPinsStepDownAndAPasswordOfAnotherLengthNeverMatches) {
    PuzzleStage s;
    auto view = s.LoadView<Ui::DoorLock>("doorlock");
    Ux::DoorLockController door(view, s.container.Signals());
    auto& room = s.Room({Trigger("D", "d", "DoorLockController", "20122"), Shown("DOpen")});
    door.Listen();
    auto tap = [&](int i) {
        view->_pins[static_cast<size_t>(i)].Lock()->GetComponent<Widgets::Button>().Lock()->Click();
    };
    tap(1);
    // Had this tap counted, the third digit would have changed as well.
    tap(2); // ignored while the pin moves
    s.Step(0.55f);
    // All pins start at 2, so one step of pin 1 gives 2122. The two steps below pass 2022 and wrap
    // round to 2222.
    EXPECT_EQ(view->Queue, "2122");
    for (int i = 0; i < 2; ++i) {
        tap(1);
        s.Step(0.55f);
    }
    EXPECT_EQ(view->Queue, "2222");
    EXPECT_EQ(s.Errors("DoorLock_input_password"), 0); // four pins, five digits: never a full code
    EXPECT_FALSE(room.Find("DOpen")->ActiveSelf());
}

TEST(LockPuzzles, DoorSolvingMoveClosesTheWindowAndReopeningIgnoresTaps) {
    PuzzleStage s;
    auto view = s.LoadView<Ui::DoorLock>("doorlock");
    Ux::DoorLockController door(view, s.container.Signals());
    auto& room = s.Room({Trigger("D", "d", "DoorLockController", "2122"), Shown("DOpen")});
    door.Listen();
    view->_pins[0].Lock()->GetComponent<Widgets::Button>().Lock()->Click();
    s.Step(0.55f);
    // Four pins against four digits: here each finished move makes a full code, and a wrong one is
    // reported.
    EXPECT_EQ(s.Errors("DoorLock_input_password"), 1); // 1222
    // Pin 0 goes on from 1 to 0 and wraps back to 2, which leaves 2222. One step of pin 1 then
    // gives the password 2122.
    for (int i = 0; i < 2; ++i) {
        view->_pins[0].Lock()->GetComponent<Widgets::Button>().Lock()->Click();
        s.Step(0.55f);
    }
    view->_pins[1].Lock()->GetComponent<Widgets::Button>().Lock()->Click();
    s.Step(0.55f);
    EXPECT_TRUE(room.Find("DOpen")->ActiveSelf());
    s.Step(0.9f);
    EXPECT_EQ(s.backs, 1);
    door.Unlisten();
    door.Listen();
    view->_pins[3].Lock()->GetComponent<Widgets::Button>().Lock()->Click();
    s.Step(0.55f);
    // Reopening neither resets the pins nor lets them move, as the trigger is still solved; a step
    // of pin 3 would have given 2121.
    EXPECT_EQ(view->Queue, "2122");
}

TEST(LockPuzzles, SlidingTilesStartFixedSolveInSixAndEveryOpeningStartsAgain) {
    PuzzleStage s;
    auto view = s.LoadView<Ui::BarleyBreakLock>("barleybreaklock");
    Ux::BarleyBreakLockController barley(view, s.container.Signals());
    auto& room = s.Room({Trigger("B", "b", "BarleyBreakLockController", ""), Shown("BOpen")});
    barley.Listen();
    auto tap = [&](int tile) { view->_cells[static_cast<size_t>(tile)].Lock()->GetComponent<Widgets::Button>().Lock()->Click(); };
    tap(1); // two squares from the gap
    tap(0);
    // Tile 1 is beside the gap by now, as tile 0 has just left square 1, so only the running slide
    // can hold it back.
    tap(1); // ignored while tile 0 slides
    // The board changes at the tap, while the tile on screen is still on its way.
    EXPECT_EQ(barley.Locations()[0], 0);
    EXPECT_EQ(barley.Locations()[2], 1);
    s.Step(0.55f);
    // Square 0 lies at x = 0 and square 1 at x = 156, one tile further right.
    EXPECT_NEAR(view->_cells[0].Lock()->gameObject().LocalPosition().x, 0, 0.01);
    // Reopening slides the tiles back to the start layout.
    barley.Unlisten();
    barley.Listen();
    // The tiles slide home over time, and a tap made before they arrive would be ignored.
    s.Step(0.55f);
    EXPECT_EQ(barley.Locations(), Gameplay::BarleyBoard::START_LOCATIONS);
    EXPECT_NEAR(view->_cells[0].Lock()->gameObject().LocalPosition().x, 156, 0.01);
    // The solution of the board test above. Each slide must finish before the next tap, or that
    // tap would be lost.
    for (int t : {0, 1, 2, 3, 7, 11}) {
        tap(t);
        s.Step(0.55f);
    }
    EXPECT_TRUE(room.Find("BOpen")->ActiveSelf());
    s.Step(0.9f);
    EXPECT_EQ(s.backs, 1);
    EXPECT_TRUE(s.analytics->events.empty()); // this lock reports no wrong answers
}

TEST(LockPuzzles, TwoCompassTriggersAreTakenInTurnAndANewRoomRebindsTheController) {
    PuzzleStage s;
    auto view = s.LoadView<Ui::CompassLock>("compasslock");
    Ux::CompassLockController compass(view, s.container.Signals());
    auto& room = s.Room({Trigger("A", "a", "CompassLockController", "NE"), Shown("AOpen"),
                         Trigger("B", "b", "CompassLockController", "SW"), Shown("BOpen")});
    // This helper also waits for the roll to end, so calls can follow one another directly.
    auto tap = [&](int i) {
        view->_points[static_cast<size_t>(i)].Lock()->GetComponent<Widgets::Button>().Lock()->Click();
        s.Step(0.55f);
    };
    enum { C, N, E, S, W };
    compass.Listen();
    EXPECT_EQ(compass.Trigger()->Uid(), "b"); // the last to answer
    tap(S);
    tap(W);
    EXPECT_TRUE(room.Find("BOpen")->ActiveSelf());
    s.Step(0.9f);
    EXPECT_EQ(s.backs, 1);
    compass.Unlisten();
    // Reopened: the other, unsolved trigger takes over without a reset, so the ball stays on W.
    compass.Listen();
    EXPECT_EQ(compass.Trigger()->Uid(), "a");
    EXPECT_EQ(compass.CurrentPoint().Get(), view->_points[W].Get());
    // The code keeps two letters for this trigger. The moves S and W are still there, so N makes
    // it WN and E makes it NE, the password.
    tap(N);
    tap(E);
    EXPECT_TRUE(room.Find("AOpen")->ActiveSelf());
    compass.Unlisten();

    // The next level's room: the unloaded triggers read as none, and the first opening binds the
    // new room's trigger with a reset (the ball home again, the moves rolled here forgotten).
    s.Unload(room);
    // The controller holds no claim on the room: once its trigger is destroyed, it reads as null
    // instead of as a stale object.
    EXPECT_EQ(compass.Trigger(), nullptr);
    auto& next = s.Room({Trigger("C", "c", "CompassLockController", "EN"), Shown("COpen")});
    compass.Listen();
    ASSERT_NE(compass.Trigger(), nullptr);
    EXPECT_EQ(compass.Trigger()->Uid(), "c");
    EXPECT_FALSE(compass.Trigger()->Solved);
    EXPECT_EQ(compass.CurrentPoint().Get(), view->StartPoint().Get());
    EXPECT_EQ(compass.CurrentCode(), "");
    // With the kept N, E a single roll north would have read E, N and opened it.
    const int errors = s.Errors("Compass_input_password");
    tap(N);
    EXPECT_FALSE(next.Find("COpen")->ActiveSelf());
    EXPECT_EQ(s.Errors("Compass_input_password"), errors) << "one move is no full code";
    // N, E is a full code but not the password EN. The roll back to N drops the older N and leaves
    // E, N, which opens the lock.
    tap(E);
    EXPECT_FALSE(next.Find("COpen")->ActiveSelf());
    tap(N);
    EXPECT_TRUE(next.Find("COpen")->ActiveSelf());
}

TEST(LockPuzzles, ACompassClosedWhileTheBallRollsTakesTapsAgainWhenReopened) {
    PuzzleStage s;
    auto view = s.LoadView<Ui::CompassLock>("compasslock");
    Ux::CompassLockController compass(view, s.container.Signals());
    s.Room({Trigger("C", "c", "CompassLockController", "NESW"), Shown("COpen")});
    compass.Listen();
    auto tap = [&](int i) {
        view->_points[static_cast<size_t>(i)].Lock()->GetComponent<Widgets::Button>().Lock()->Click();
    };
    tap(1); // north
    compass.Unlisten(); // closed mid-roll
    // The time of the roll passes while the lock is closed, so its end must still clear the busy
    // state.
    s.Step(0.6f);
    compass.Listen();
    EXPECT_TRUE(compass.Ready());
    tap(2); // east, next to north
    s.Step(0.6f);
    // N was recorded at the tap and survives the closing. East is reachable only because the ball
    // is at north.
    EXPECT_EQ(compass.CurrentCode(), "NE");
}

TEST(LockPuzzles, TheInstallerRefusesSettingsWithoutAPuzzlesView) {
    PuzzleStage s;
    // The loader is a member of the stage, so this pointer has a deleter that does nothing; an
    // owning one would destroy it a second time. It must not outlive the stage.
    auto loader = std::shared_ptr<const Platform::SceneLoader>(&s.loader, [](const Platform::SceneLoader*) {});
    auto some = Platform::SceneLoader::FromJson("view.json", {{"name", "View"}});
    Vaultry::Windows windows;
    // Every window but the sliding tiles' gets a view, so the error can only name that one.
    windows.CodelockView = windows.RingLock = windows.DoorLock = windows.WiresLock = windows.CompassLock = some;
    try {
        Vaultry::Installers::BindLockViews(s.container, {}, loader, windows);
        ADD_FAILURE() << "bound without the sliding tiles' view";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The settings name no view for the window \"BarleyBreakLock\"");
    }
}
