// Every level's room, checked and played on its own (see levels_room_bench.h): the file loads with
// the game's component registry, the tappable objects follow the layout rules, and the walkthrough
// finishes the room only with its last tap.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include "app/ContentCheck.h"
#include "app/Script.h"
#include "objects/input/IInteractable.h"
#include "objects/values/ValueCache.h"
#include "platform/physics2d/Collider2D.h"
#include "tests/e2e/levels_room_bench.h"

using namespace LevelsTest;

namespace {
constexpr int kRoomLevels = 30;

class LevelRoom : public ::testing::TestWithParam<int> {};

std::string LevelRoomName(const ::testing::TestParamInfo<int>& info) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Level%02d", info.param);
    return buf;
}
} // namespace

TEST_P(LevelRoom, WalkthroughUsesOnlyTapsAndWaitsAndEndsOnTheNextLevel) {
    const int level = GetParam();
    auto commands = Vaultry::App::ReadScript(AssetDir() + "/" + RoomFile(level) + ".walk");
    ASSERT_FALSE(commands.empty());
    const std::set<std::string> allowed = {"tap", "tap-ui", "wait", "drag"}; // a drag: a slider in the room
    for (size_t i = 0; i + 1 < commands.size(); ++i) {
        EXPECT_TRUE(allowed.count(commands[i].name)) << commands[i].Where() << ": " << commands[i].name;
        if (commands[i].name != "tap-ui") continue;
        // The inventory's cells, and the widgets of the lock windows.
        const std::string& widget = commands[i].args[0];
        bool known = false;
        for (const char* prefix : {"Ui.Game._cells[", "Ui.CodeLock.", "Ui.RingLock.", "Ui.WiresLock.", "Ui.CompassLock.",
                                   "Ui.DoorLock.", "Ui.BarleyBreakLock."})
            known = known || widget.rfind(prefix, 0) == 0;
        EXPECT_TRUE(known) << commands[i].Where() << ": " << widget;
    }
    ASSERT_EQ(commands.back().args.size(), 1u);
    if (level == kRoomLevels) {
        // The last level leads back to the main menu.
        EXPECT_EQ(commands.back().name, "expect-window");
        EXPECT_EQ(commands.back().args[0], "Ux.Menu");
    } else {
        EXPECT_EQ(commands.back().name, "expect-level");
        EXPECT_EQ(commands.back().args[0], std::to_string(level)); // level NN has index NN-1; the next is NN
    }
}

TEST_P(LevelRoom, TappableObjectsAreLargeEnoughAndOutOfTheButtonBands) {
    LevelsTest::RoomBench bench(GetParam());
    int tappable = 0;
    bench.Object("")->Visit([&](const Platform::GameObject& g) {
        for (auto& c : g.Components())
            if (dynamic_cast<Tessel::IInteractable*>(c.get()) && g.GetComponent<Platform::Collider2D>()) {
                ++tappable;
                break;
            }
        return true;
    });
    EXPECT_GE(tappable, 3);
    // 80 px at the reference size; the top 1.6 and the bottom 3 units belong to the buttons and the inventory.
    EXPECT_EQ(Vaultry::App::TappableLayoutProblems(bench), std::vector<std::string>{});
}

TEST_P(LevelRoom, WalkthroughFinishesTheRoomAndOnlyItsLastTapDoes) {
    const int level = GetParam();
    auto commands = Vaultry::App::ReadScript(AssetDir() + "/" + RoomFile(level) + ".walk");
    // Without its last tap, the walkthrough leaves the room unfinished.
    size_t lastTap = commands.size();
    for (size_t i = 0; i < commands.size(); ++i)
        if (commands[i].name == "tap") lastTap = i;
    ASSERT_LT(lastTap, commands.size());
    {
        LevelsTest::RoomBench bench(level);
        std::vector<Vaultry::App::ScriptCommand> shortened(commands.begin(), commands.begin() + static_cast<long>(lastTap));
        EXPECT_EQ(bench.Play(shortened), std::nullopt);
        EXPECT_FALSE(bench.Ended()) << "level " << level << " ends before " << commands[lastTap].Where();
    }
    LevelsTest::RoomBench bench(level);
    auto failure = bench.Play(commands);
    EXPECT_EQ(failure, std::nullopt) << "level " << level << ": " << failure.value_or("");
    EXPECT_TRUE(bench.Ended());
}

INSTANTIATE_TEST_SUITE_P(All, LevelRoom, ::testing::Range(1, kRoomLevels + 1), LevelRoomName);

TEST(LevelRooms, EveryLevelHasARoomAndAWalkthroughAndNothingElseLiesBesideThem) {
    namespace fs = std::filesystem;
    std::set<std::string> expected;
    for (int level = 1; level <= kRoomLevels; ++level) {
        expected.insert(fs::path(RoomFile(level)).filename().string() + ".json");
        expected.insert(fs::path(RoomFile(level)).filename().string() + ".walk");
    }
    std::set<std::string> found;
    for (auto& entry : fs::directory_iterator(AssetDir() + "/rooms"))
        if (entry.is_regular_file() && (entry.path().extension() == ".json" || entry.path().extension() == ".walk"))
            found.insert(entry.path().filename().string());
    EXPECT_EQ(found, expected);
}

// The music room's chime counts strikes; the music box plays the tally back. Only the score's five
// strikes open it: any other count, fewer or more, puts every mark out and the count starts again.
TEST(LevelRooms, TheMusicBoxOpensOnlyOnTheScoresCountAndAWrongCountWipesTheTally) {
    auto walk = Vaultry::App::ReadScript(AssetDir() + "/" + RoomFile(16) + ".walk");
    auto firstStrike = std::find_if(walk.begin(), walk.end(), [](const Vaultry::App::ScriptCommand& c) {
        return c.name == "tap" && c.args.size() == 1 && c.args[0] == "Chime";
    });
    ASSERT_NE(firstStrike, walk.end());
    LevelsTest::RoomBench bench(16);
    ASSERT_EQ(bench.Play({walk.begin(), firstStrike}), std::nullopt);
    auto lit = [&] {
        int n = 0;
        for (int i = 1; i <= 6; ++i)
            n += bench.Object("Logic/S" + std::to_string(i))->GetComponent<Tessel::Components::ValueCache>().Lock()->Value() > 0.5;
        return n;
    };
    auto strikeAndPlay = [&](int strikes) {
        std::string script;
        for (int i = 0; i < strikes; ++i) script += "tap Chime\n";
        script += "wait 0.1\n";
        EXPECT_EQ(bench.Play(Vaultry::App::ParseScript(script, "strikes")), std::nullopt);
        EXPECT_EQ(lit(), std::min(strikes, 6)) << strikes << " strikes";
        EXPECT_EQ(bench.Play(Vaultry::App::ParseScript("tap MusicBox\nwait 0.3\n", "box")), std::nullopt);
    };
    for (int wrong : {4, 7, 1}) {
        strikeAndPlay(wrong);
        EXPECT_EQ(lit(), 0) << wrong << " strikes";
        EXPECT_FALSE(bench.Object("MusicBox/Play/Key")->ActiveSelf()) << wrong << " strikes";
    }
    strikeAndPlay(5);
    EXPECT_EQ(lit(), 5);
    EXPECT_TRUE(bench.Object("MusicBox/Play/Key")->ActiveSelf());
}
