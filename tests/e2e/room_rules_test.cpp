// Rules of single rooms that their walkthroughs do not show: what stays shut until both of its
// conditions hold, and what refuses taps before the room gives it power. Each plays the room on the
// room bench through the real input path.
#include <gtest/gtest.h>
#include "app/Script.h"
#include "platform/scene/GameObject.h"
#include "tests/e2e/levels_room_bench.h"

using namespace LevelsTest;

namespace {
std::optional<std::string> Play(LevelsTest::RoomBench& bench, const std::string& script) {
    return bench.Play(Vaultry::App::ParseScript(script, "test"));
}

bool Active(LevelsTest::RoomBench& bench, const std::string& path) {
    auto* o = bench.Object(path);
    return o && o->ActiveInHierarchy();
}

// The train door's handle dragged from its place on the door to the left (540 x 960 window).
const char* kDragHandle = "press 329 570\nwait 0.05\nmove 270 570\nwait 0.05\nmove 210 570\nwait 0.05\n"
                          "release 210 570\nwait 0.1\n";
} // namespace

TEST(RoomRules, TheTrainDoorSlidesOnlyOnceTheHandleIsOnAndTheLatchIsReleased) {
    LevelsTest::RoomBench bench(21);
    // The handle from the suitcase (pins bottom, top, middle, bottom), fitted before the latch.
    ASSERT_EQ(Play(bench, "wait 2\ntap Coat\ntap Suitcase\nwait 0.3\n"
                          "tap-ui Ui.DoorLock._pins[0]\nwait 0.6\ntap-ui Ui.DoorLock._pins[0]\nwait 0.6\n"
                          "tap-ui Ui.DoorLock._pins[2]\nwait 0.6\ntap-ui Ui.DoorLock._pins[3]\nwait 0.6\n"
                          "tap-ui Ui.DoorLock._pins[3]\nwait 1.5\n"
                          "tap Suitcase/Handle\ntap-ui Ui.Game._cells[0]\ntap Door\nwait 0.2\n"),
              std::nullopt);
    ASSERT_TRUE(Active(bench, "Door/Handle"));
    const float before = bench.Object("Door/Handle")->Position().x;
    ASSERT_EQ(Play(bench, kDragHandle), std::nullopt);
    EXPECT_FALSE(Active(bench, "Door/Exit")) << "the latch still holds the door";
    EXPECT_FLOAT_EQ(bench.Object("Door/Handle")->Position().x, before) << "a held door does not follow the drag";

    ASSERT_EQ(Play(bench, "tap Screwdriver\ntap-ui Ui.Game._cells[0]\ntap Panel\ntap Panel/Lever\nwait 0.2\n"),
              std::nullopt);
    EXPECT_FALSE(Active(bench, "Door/Exit")) << "releasing the latch alone opens nothing";
    ASSERT_EQ(Play(bench, kDragHandle), std::nullopt);
    EXPECT_TRUE(Active(bench, "Door/Exit"));
    EXPECT_FALSE(Active(bench, "Door/Handle")) << "the handle went with the sliding door";
    EXPECT_FALSE(bench.Ended());
}

TEST(RoomRules, TheObservatoryStarLampsWaitForPowerAndTheConstellationForTheChartsLampsOnly) {
    LevelsTest::RoomBench bench(20);
    // Unpowered, the lamps refuse taps.
    ASSERT_EQ(Play(bench, "wait 2\ntap Stars/Dead/L1\nwait 0.2\n"), std::nullopt);
    EXPECT_FALSE(Active(bench, "Stars/Lamps"));
    ASSERT_EQ(Play(bench, "tap Drawer\ntap Drawer/Fuse\ntap-ui Ui.Game._cells[0]\ntap FuseBox\nwait 0.2\n"),
              std::nullopt);
    ASSERT_TRUE(Active(bench, "Stars/Lamps"));
    EXPECT_FALSE(Active(bench, "Stars/Dead"));
    // The chart's four lamps and one more: no constellation; that one off again: it shows.
    ASSERT_EQ(Play(bench, "tap Stars/Lamps/L1\ntap Stars/Lamps/L3\ntap Stars/Lamps/L5\ntap Stars/Lamps/L6\n"
                          "tap Stars/Lamps/L2\nwait 0.3\n"),
              std::nullopt);
    EXPECT_FALSE(Active(bench, "Stars/Constellation"));
    ASSERT_EQ(Play(bench, "tap Stars/Lamps/L2\nwait 1.2\n"), std::nullopt);
    EXPECT_TRUE(Active(bench, "Stars/Constellation"));
    EXPECT_FALSE(Active(bench, "Door/Exit")) << "the vane is still to turn";
}

TEST(RoomRules, TheLaboratoryDoorOpensOnlyWhileExactlyTheLitPanesSwitchesAreOn) {
    LevelsTest::RoomBench bench(24);
    // Before the wiring, the switches refuse taps.
    ASSERT_EQ(Play(bench, "wait 2\ntap DeadSwitches/Circle\nwait 0.2\n"), std::nullopt);
    EXPECT_FALSE(Active(bench, "Switches"));
    ASSERT_EQ(Play(bench, "tap Screwdriver\ntap-ui Ui.Game._cells[0]\ntap Cabinet\ntap Cabinet/Wiring\nwait 0.3\n"
                          "tap-ui Ui.WiresLock._redWire\ntap-ui Ui.WiresLock._redHole\n"
                          "tap-ui Ui.WiresLock._blueWire\ntap-ui Ui.WiresLock._blueHole\n"
                          "tap-ui Ui.WiresLock._greenWire\ntap-ui Ui.WiresLock._greenHole\n"
                          "tap-ui Ui.WiresLock._yellowWire\ntap-ui Ui.WiresLock._yellowHole\nwait 0.3\n"
                          "tap-ui Ui.WiresLock._back\nwait 0.3\n"),
              std::nullopt);
    ASSERT_TRUE(Active(bench, "Switches"));
    ASSERT_EQ(Play(bench, "tap Switches/Circle\ntap Switches/Star\ntap Switches/Triangle\ntap Switches/Square\nwait 0.3\n"),
              std::nullopt);
    EXPECT_FALSE(Active(bench, "Door/Exit")) << "a fourth switch keeps the door shut";
    ASSERT_EQ(Play(bench, "tap Switches/Square\nwait 1\n"), std::nullopt);
    EXPECT_TRUE(Active(bench, "Door/Exit"));
}
