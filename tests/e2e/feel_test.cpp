// How the game answers the player, played through the real game (headless, simulated clock, taps
// through the real input path): the wrong thing on a door, a stack of fuses, the level's number,
// the moment between levels and the closing screen after the last one.
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>
#include "app/Game.h"
#include "locks/widgets/Button.h"
#include "platform/core/JsonText.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/scene/Scene.h"
#include "rooms/feel/LevelMoments.h"
#include "rooms/feel/TapFeedback.h"
#include "rooms/helpers/RoomController.h"
#include "rooms/screen/Game.h"
#include "services/analytics/AnalyticsEvents.h"
#include "shell/audio/AudioPlayer.h"
#include "shell/levels/LevelButton.h"
#include "shell/levels/Levels.h"
#include "tests/platform/helpers/TempDir.h"

using namespace Vaultry::App;
namespace fs = std::filesystem;
using Vaultry::Helpers::RoomController;

namespace {

// Plays the real game frame by frame and checks the feedback a player sees and hears. A test calls
// Open, which boots to the menu and starts recording sound names, then passes short scripts to
// Play and inspects the live scene between them. Sounds gather in the fixture's list, while level
// reports are read back from the journal in the data folder. Since the game stands still between
// two Play calls, a test can stop in the middle of an animation, look at it, and let it run on.
const std::string kAssets = VAULTRY_SOURCE_DIR "/assets";
// 36,000 frames, ten minutes at 60 frames a second; a script still running by then counts as stuck
// and fails instead of hanging the test.
constexpr long kMaxFrames = 60L * 60 * 10;

struct Outcome {
    bool finished;
    std::string failure;
};

// The level events of analytics.jsonl in order, each as its payload's JSON text.
std::vector<std::string> LevelEvents(const fs::path& dataDir) {
    std::vector<std::string> out;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto j = Platform::TryParseJson(line);
        // Lines that do not parse to an object are skipped, as are events of another kind, so the
        // size of the result counts level reports alone.
        if (!j.is_object() || j.value("event", "") != Analytics::AnalyticsEvents::ErrorAction) continue;
        // The payload stays unparsed text, which lets tests compare a report character for
        // character.
        out.push_back(j.value("json", ""));
    }
    return out;
}

int Count(const std::vector<std::string>& v, const std::string& what) {
    int n = 0;
    // Counts the strings that contain the text, not its occurrences: a report holding it twice
    // still adds one.
    for (auto& s : v) n += s.find(what) != std::string::npos ? 1 : 0;
    return n;
}

class Feel : public ::testing::Test {
protected:
    // Boots a game on a fresh data folder (with maxOpenedLevel stored when given) to the menu and
    // starts listening to the sounds it plays.
    void Open(std::optional<int> maxOpened = std::nullopt, int width = 540, int height = 960) {
        // The store is written and closed within this block, before the game opens the same
        // folder. The number is a zero-based index: 4 means that level 5 has been reached.
        if (maxOpened) {
            Platform::SqlitePrefs store(dir.Path());
            store.SetInt(RoomController::MaxLevelKey, *maxOpened);
            store.Flush();
        }
        Options o;
        o.assetDir = assetDir;
        o.dataDir = dir.Path().string();
        o.headless = true;
        // Simulated time and a fixed seed keep waits and random draws the same from run to run.
        o.simTime = true;
        o.seed = 1;
        o.width = width;
        o.height = height;
        game = std::make_shared<Game>(o);
        game->Start();
        auto booted = Play("wait 1\nexpect-window Ux.Menu\n");
        ASSERT_TRUE(booted.finished) << booted.failure;
        auto player = game->GetContainer()->TryResolve<Common::AudioPlayer>();
        ASSERT_TRUE(player);
        // Subscribed only after the boot script has ended, so sounds played on the way to the menu
        // are not in the list.
        played = player->Played().Subscribe([this](const std::string& name) { sounds.push_back(name); });
    }
    void TearDown() override {
        // The handler writes into this fixture, so it is disconnected before the game that calls
        // it is let go.
        played.Disconnect();
        game.reset();
    }
    Outcome Play(const std::string& text) { return Play(ParseScript(text, "test")); }
    Outcome Play(std::vector<ScriptCommand> commands) {
        ScriptRunner runner(std::move(commands), *game);
        for (long frame = 0; frame < kMaxFrames; ++frame) {
            // The script steps before the frame runs, and the loop returns as soon as the script
            // ends, without a further frame. A script ending in a tap may therefore need a
            // trailing "frames" or "wait" before its effect can be seen.
            if (runner.Step() != ScriptRunner::Status::Running)
                return {runner.CurrentStatus() == ScriptRunner::Status::Finished, runner.FailureMessage()};
            if (!game->Frame()) return {false, "the window closed"};
        }
        return {false, "the script did not end"};
    }
    // Levels are counted from 1 here, unlike in the scripts: level 2 reads /rooms/02.walk, while
    // expect-level calls it 1.
    std::vector<ScriptCommand> Walk(int level, bool upToTheLastTap) {
        char name[16];
        std::snprintf(name, sizeof name, "/rooms/%02d.walk", level);
        auto walk = ReadScript(kAssets + name);
        if (upToTheLastTap) {
            size_t end = 0;
            for (size_t i = 0; i < walk.size(); ++i)
                if (walk[i].name == "tap" || walk[i].name == "tap-ui") end = i + 1;
            // Drops whatever follows the last tap, so the caller gets the game at the instant the
            // room is solved. With taps at positions 0 and 3 of a six-command walk, end is 4 and
            // the two commands after it go. A walk without taps becomes empty.
            walk.resize(end);
        }
        return walk;
    }
    template <class T>
    std::shared_ptr<T> Resolve() {
        // Null when the game has no container yet or the type is not registered, so callers check
        // the result before using it.
        return game->GetContainer() ? game->GetContainer()->TryResolve<T>() : nullptr;
    }
    std::shared_ptr<Platform::GameObject> RoomObject(const std::string& path) {
        auto rooms = Resolve<RoomController>();
        auto room = rooms ? rooms->CurrentRoom().Lock() : nullptr;
        // Find yields a bare pointer; the shared one made from it below keeps the object alive for
        // the test even if the room drops it. A missing controller, room or path gives null.
        auto* g = room ? room->gameObject().Find(path) : nullptr;
        return g ? std::static_pointer_cast<Platform::GameObject>(g->shared_from_this()) : nullptr;
    }
    int SoundsNamed(const std::string& name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }

    // A copy of the shipped assets whose level `level` (1-based) is the test room tests/e2e/rooms/<room>.json;
    // the next Open boots it.
    void UseRoom(int level, const std::string& room) {
        const fs::path assets = assetCopy.Path() / "assets";
        // Works on a copy so that the shipped assets are never edited. It must run before Open,
        // which hands assetDir to the game.
        fs::copy(kAssets, assets, fs::copy_options::recursive);
        fs::copy_file(fs::path(VAULTRY_SOURCE_DIR "/tests/e2e/rooms") / (room + ".json"), assets / "rooms" / (room + ".json"));
        std::ifstream in(assets / "settings.json");
        nlohmann::json settings = Platform::ParseJson(in);
        // The same file is rewritten two lines below, so the reading stream is closed first.
        in.close();
        // The list is zero-based and its entries carry no extension: level 5 with "feel_fuses"
        // sets entry 4 to "rooms/feel_fuses".
        settings["_roomsData"][level - 1] = "rooms/" + room;
        std::ofstream(assets / "settings.json") << Platform::JsonText(settings, 2);
        assetDir = assets.string();
    }

    // Both folders are declared before the game, so they are destroyed after it and outlive
    // whatever files it holds open.
    TestHelpers::TempDir dir{"vaultry-feel"};
    TestHelpers::TempDir assetCopy{"vaultry-feel-assets"};
    std::string assetDir = kAssets;
    std::shared_ptr<Game> game;
    // The tests name their script outcome "played" as well. That local hides this member, which
    // TearDown still disconnects.
    Platform::Connection played;
    std::vector<std::string> sounds;
};

TEST_F(Feel, TheWrongThingOnADoorShakesItAndPlaysTheWrongSoundWithTheReportUnchanged) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Level 1: the small key, selected, on the door that wants the brass key.
    auto played = Play("tap-ui Ui.Menu._play\nwait 2\ntap Plant\ntap KeySmall\nwait 0.5\ntap-ui Ui.Game._cells[0]\nexpect-selected 0\n");
    ASSERT_TRUE(played.finished) << played.failure;
    // An empty cell does nothing, tapped or asked directly: the key stays selected.
    played = Play("tap-ui Ui.Game._cells[2]\nframes 2\nexpect-selected 0\n");
    ASSERT_TRUE(played.finished) << played.failure;
    auto screen = Resolve<Vaultry::Ux::Game>();
    ASSERT_TRUE(screen);
    // Calls the handler directly, past the tap input, so a guard in the input path alone could not
    // make this pass.
    EXPECT_NO_THROW(screen->OnCell(2));
    EXPECT_NO_THROW(screen->OnCell(7));
    EXPECT_EQ(game->SelectedCell(), 0);
    auto door = RoomObject("Door");
    ASSERT_TRUE(door);
    // Kept by value, as the door itself moves during the shake.
    const Platform::Vec3 rest = door->LocalPosition();
    // The opening steps have already written reports, so later checks count from this baseline.
    const auto reportsBefore = LevelEvents(dir.Path());
    sounds.clear();

    // Six frames stop the game in mid-shake; after a longer wait the door would be back at rest
    // and the displacement missed.
    played = Play("tap Door\nframes 6\n");
    ASSERT_TRUE(played.finished) << played.failure;
    EXPECT_EQ(SoundsNamed("wrong"), 1);
    EXPECT_NE(door->LocalPosition().x, rest.x) << "the door shakes";
    // The shake is sideways only, so the height must match exactly, with no tolerance.
    EXPECT_EQ(door->LocalPosition().y, rest.y);
    auto reports = LevelEvents(dir.Path());
    // Fatal on a mismatch, because back() on the next check needs a list that is not empty.
    ASSERT_EQ(reports.size(), reportsBefore.size() + 1);
    // The report names the last step taken: the plant moved aside.
    EXPECT_EQ(reports.back(), R"({"Level_number":{"001":{"001":{"open_door":"door_closed"}}}})");
    EXPECT_EQ(game->Cell(0), (std::pair<std::string, int>{"key_small", 1})) << "the refused key stays";

    played = Play("wait 0.5\n");
    ASSERT_TRUE(played.finished) << played.failure;
    // A small tolerance allows for float rounding in the way back.
    EXPECT_NEAR(door->LocalPosition().x, rest.x, 1e-5f) << "the door is back where it stood";

    // The painting the room marks as plain answers with a pulse and a click, and reports nothing.
    auto painting = RoomObject("Painting");
    ASSERT_TRUE(painting);
    const Platform::Vec3 size = painting->LocalScale();
    sounds.clear();
    played = Play("tap Painting\nframes 6\n");
    ASSERT_TRUE(played.finished) << played.failure;
    EXPECT_GT(painting->LocalScale().x, size.x);
    EXPECT_EQ(SoundsNamed("click"), 1);
    EXPECT_EQ(SoundsNamed("wrong"), 0);
    played = Play("wait 0.5\n");
    ASSERT_TRUE(played.finished) << played.failure;
    EXPECT_NEAR(painting->LocalScale().x, size.x, 1e-5f);
    EXPECT_EQ(LevelEvents(dir.Path()).size(), reportsBefore.size() + 1) << "only the door's report";
    EXPECT_EQ(Resolve<Vaultry::Feel::TapFeedback>()->Running(), 0);

    // Shaking while the room is left for the menu: the shake ends with the room.
    played = Play("tap Door\nframes 3\ntap-ui Ui.Game._pause\nwait 0.3\ntap-ui Ui.Pause._menu\nwait 1\nexpect-level -1\n");
    ASSERT_TRUE(played.finished) << played.failure;
    EXPECT_EQ(Resolve<Vaultry::Feel::TapFeedback>()->Running(), 0);
}

TEST_F(Feel, ThreeFusesShowACountBadgeAndTheScreenNamesTheLevel) {
    // Level 5 is a room of three fuses lying about.
    UseRoom(5, "feel_fuses");
    // Index 4 is the replaced level 5, which makes its button in the list open to taps.
    ASSERT_NO_FATAL_FAILURE(Open(4));
    auto played = Play("tap-ui Ui.Menu._levels\nwait 0.5\ntap-ui Ui.Levels._levels[4]\nwait 2\nexpect-level 4\n");
    ASSERT_TRUE(played.finished) << played.failure;
    auto view = Resolve<Vaultry::Ui::Game>();
    ASSERT_TRUE(view);
    auto level = view->_level.Lock();
    ASSERT_TRUE(level);
    // The label is one-based and padded to three digits: index 4 reads "005".
    EXPECT_EQ(level->Text(), "Level 005");

    // The three fuses picked up, one after another.
    played = Play("tap FuseA\ntap FuseB\ntap FuseC\n");
    ASSERT_TRUE(played.finished) << played.failure;
    played = Play("wait 0.5\n");
    ASSERT_TRUE(played.finished) << played.failure;
    // The cell is searched for rather than assumed, so the test does not depend on where the stack
    // lands; -1 means that no cell holds a fuse.
    int fuses = -1;
    for (int i = 0; i < 3; ++i)
        if (game->Cell(i).first == "fuse") fuses = i;
    ASSERT_GE(fuses, 0);
    EXPECT_EQ(game->Cell(fuses).second, 3);
    for (int i = 0; i < 3; ++i) {
        auto cell = view->_cells[i].Lock();
        ASSERT_TRUE(cell);
        auto badge = cell->_badge.Lock();
        auto count = cell->_count.Lock();
        ASSERT_TRUE(badge && count);
        // With all three fuses in one cell the other two are empty, and an empty cell must show no
        // badge.
        EXPECT_EQ(badge->ActiveInHierarchy(), i == fuses) << "cell " << i << " holds " << game->Cell(i).second;
        if (i == fuses) {
            EXPECT_EQ(count->Text(), "3");
        }
    }
    // Every pickup flew to its cell and landed.
    EXPECT_EQ(view->gameObject().Find("PickUpFlight"), nullptr);

    // The list marks the four levels finished before the one reached.
    played = Play("tap-ui Ui.Game._pause\nwait 0.3\ntap-ui Ui.Pause._menu\nwait 0.5\ntap-ui Ui.Menu._levels\nwait 0.5\n");
    ASSERT_TRUE(played.finished) << played.failure;
    auto levels = Resolve<Vaultry::Ui::Levels>();
    ASSERT_TRUE(levels);
    for (int i = 0; i < 30; ++i) {
        auto button = levels->_levels[i].Lock();
        ASSERT_TRUE(button);
        auto mark = button->_finished.Lock();
        ASSERT_TRUE(mark);
        // The stored 4 means levels 1 to 4 are finished and level 5 is merely reached, so indexes
        // 0 to 3 carry the mark and index 4 does not.
        EXPECT_EQ(mark->ActiveInHierarchy(), i < 4) << "level " << i + 1;
    }
}

TEST_F(Feel, APickUpFliesIntoItsCellAndCombiningFlashesWithTheCombineSound) {
    // Index 1 opens level 2 from the list without playing level 1 first.
    ASSERT_NO_FATAL_FAILURE(Open(1));
    auto played = Play("tap-ui Ui.Menu._levels\nwait 0.5\ntap-ui Ui.Levels._levels[1]\nwait 2\nexpect-level 1\n");
    ASSERT_TRUE(played.finished) << played.failure;
    auto view = Resolve<Vaultry::Ui::Game>();
    ASSERT_TRUE(view);
    auto cell0 = view->_cells[0].Lock();
    ASSERT_TRUE(cell0);
    // Level 2 (the combining lesson), tap by tap: the first pickup flies, the combination flashes.
    bool flew = false, flashed = false;
    // One command per Play call, so the scene can be inspected right after the tap that caused a
    // pickup or a combination, before the effect has run out.
    for (const auto& command : Walk(2, true)) {
        played = Play(std::vector<ScriptCommand>{command});
        ASSERT_TRUE(played.finished) << played.failure;
        // An empty cell reports the name "null", so the first other name marks the first pickup.
        if (!flew && game->Cell(0).first != "null") {
            flew = true;
            auto flight = view->gameObject().Find("PickUpFlight");
            ASSERT_NE(flight, nullptr) << "picked up at " << command.Where();
            EXPECT_TRUE(cell0->IconHidden()) << "the icon waits for the thing to land";
            Platform::Vec3 start = flight->LocalPosition();
            // Ten frames, a sixth of a second, keep the flight in the air. The bare pointer is
            // used only up to here: after the half-second wait below, the object is gone from the
            // scene.
            played = Play("frames 10\n");
            ASSERT_TRUE(played.finished) << played.failure;
            EXPECT_NE(flight->LocalPosition(), start);
            played = Play("wait 0.5\n");
            ASSERT_TRUE(played.finished) << played.failure;
            EXPECT_EQ(view->gameObject().Find("PickUpFlight"), nullptr);
            EXPECT_FALSE(cell0->IconHidden());
        }
        // Becomes true on the command that combined the things, while the flash is still on its
        // cell.
        if (!flashed && SoundsNamed("combine") == 1) {
            flashed = true;
            EXPECT_NE(cell0->gameObject().Find("CombineFlash"), nullptr) << "combined at " << command.Where();
            played = Play("wait 0.6\n");
            ASSERT_TRUE(played.finished) << played.failure;
            EXPECT_EQ(cell0->gameObject().Find("CombineFlash"), nullptr) << "the flash is short";
        }
    }
    // Without these flags the test could pass with neither block above ever entered.
    EXPECT_TRUE(flew);
    EXPECT_TRUE(flashed);
    EXPECT_EQ(SoundsNamed("combine"), 1);
}

TEST_F(Feel, TheLevelCompleteMomentHoldsTapsAndKeepsTheReportsInOrder) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto played = Play("tap-ui Ui.Menu._play\nwait 2\n");
    ASSERT_TRUE(played.finished) << played.failure;
    // The walk is cut at its last tap; its trailing waits could otherwise carry the game past the
    // moment being tested.
    played = Play(Walk(1, true));
    ASSERT_TRUE(played.finished) << played.failure;
    EXPECT_EQ(SoundsNamed("success"), 1) << "the chime";
    auto moments = Resolve<Vaultry::Feel::LevelMoments>();
    auto view = Resolve<Vaultry::Ui::Moments>();
    ASSERT_TRUE(moments && view);
    auto complete = view->_complete.Lock();
    ASSERT_TRUE(complete);
    played = Play("frames 6\n");
    ASSERT_TRUE(played.finished) << played.failure;
    EXPECT_TRUE(complete->gameObject().ActiveInHierarchy());
    EXPECT_EQ(complete->_title.Lock()->Text(), "Level 001");
    EXPECT_EQ(complete->_subtitle.Lock()->Text(), "complete");

    // Taps during the moment are dropped: the drawer's filled keyhole, tapped with nothing
    // selected, would otherwise report a closed door and play the wrong sound.
    sounds.clear();
    played = Play("tap Door\ntap Drawer\nframes 2\n");
    ASSERT_TRUE(played.finished) << played.failure;
    played = Play("wait 1.5\nexpect-level 1\n");
    ASSERT_TRUE(played.finished) << played.failure;
    EXPECT_EQ(SoundsNamed("wrong"), 0) << "no tap of the moment reached a room, this one or the next";
    EXPECT_FALSE(complete->gameObject().ActiveInHierarchy()) << "the moment is over within a second and a half";

    // The reports as without the moment: start, the room's three steps, completion, the next start;
    // no door report.
    auto reports = LevelEvents(dir.Path());
    // One start, three steps, one completion and the next start make six. Fatal on a mismatch,
    // because the checks below index the list.
    ASSERT_EQ(reports.size(), 6u) << testing::PrintToString(reports);
    EXPECT_EQ(reports[0], R"({"Level_number":"001"})");
    EXPECT_EQ(reports[1], R"({"Level_number":{"001":{"plant_moved":"001"}}})");
    EXPECT_EQ(reports[2], R"({"Level_number":{"001":{"drawer_opened":"002"}}})");
    EXPECT_EQ(reports[3], R"({"Level_number":{"001":{"door_opened":"003"}}})");
    // Only the beginning is compared, as the rest holds the time taken. Searching backwards from
    // position 0 can match only there, so a result of 0 means "starts with".
    EXPECT_EQ(reports[4].rfind(R"({"Level_number":{"001":)", 0), 0u) << reports[4];
    EXPECT_EQ(reports[5], R"({"Level_number":"002"})");
    EXPECT_EQ(Count(reports, "door_closed"), 0);

    // The new room takes taps again once it is there.
    played = Play("wait 1\ntap Crate\ntap Crate/Hook\nwait 0.5\n");
    // Picking up the hook shows that taps were held back for the moment only and reach the second
    // room.
    ASSERT_TRUE(played.finished) << played.failure;
    EXPECT_NE(game->Cell(0).first, "null");
}

TEST_F(Feel, TheMomentGoesWhenThePauseWindowCoversItAndStaysGoneBehindTheMenu) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto played = Play("tap-ui Ui.Menu._play\nwait 2\n");
    ASSERT_TRUE(played.finished) << played.failure;
    played = Play(Walk(1, true));
    ASSERT_TRUE(played.finished) << played.failure;
    auto complete = Resolve<Vaultry::Ui::Moments>()->_complete.Lock();
    ASSERT_TRUE(complete);
    played = Play("frames 2\n");
    ASSERT_TRUE(played.finished) << played.failure;
    // Confirms that the moment is showing before the pause opens; otherwise its absence afterwards
    // would prove nothing.
    EXPECT_TRUE(complete->gameObject().ActiveInHierarchy());
    played = Play("tap-ui Ui.Game._pause\nwait 0.3\nexpect-window Ux.Pause\n");
    ASSERT_TRUE(played.finished) << played.failure;
    EXPECT_FALSE(complete->gameObject().ActiveInHierarchy()) << "not drawn over the pause window";
    // Three seconds outlast the second and a half in which the moment normally ends and the next
    // level arrives, so a late room or a returning moment would be caught here.
    played = Play("tap-ui Ui.Pause._menu\nwait 3\nexpect-window Ux.Menu\nexpect-level -1\n");
    ASSERT_TRUE(played.finished) << played.failure;
    EXPECT_FALSE(complete->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(Resolve<Vaultry::Feel::LevelMoments>()->CompleteShowing());
}

TEST_F(Feel, AfterTheLastLevelTheClosingScreenShowsAndOnlyItsButtonLeavesIt) {
    // Index 29 is level 30, the last one, which can then be opened straight from the list.
    ASSERT_NO_FATAL_FAILURE(Open(29));
    auto played = Play("tap-ui Ui.Menu._levels\nwait 0.5\ntap-ui Ui.Levels._levels[29]\nwait 2\nexpect-level 29\n");
    ASSERT_TRUE(played.finished) << played.failure;
    played = Play(Walk(30, true));
    ASSERT_TRUE(played.finished) << played.failure;
    auto view = Resolve<Vaultry::Ui::Moments>();
    ASSERT_TRUE(view);
    auto ending = view->_ending.Lock();
    ASSERT_TRUE(ending);

    // At once: the menu beneath, the closing screen over it; its button is deaf while it fades in.
    played = Play("frames 2\nexpect-window Ux.Menu\nexpect-level -1\ntap-ui Ui.Ending._menu\nwait 1\n");
    ASSERT_TRUE(played.finished) << played.failure;
    EXPECT_TRUE(ending->gameObject().ActiveInHierarchy());
    EXPECT_EQ(ending->_title.Lock()->Text(), "Thank you for playing!");
    EXPECT_EQ(ending->_count.Lock()->Text(), "30");
    EXPECT_EQ(ending->_rooms.Lock()->Text(), "rooms escaped");
    EXPECT_EQ(ending->_menuLabel.Lock()->Text(), "Back to the menu");

    // The menu's buttons lie beneath it: a tap on one does nothing, now or later.
    played = Play("tap-ui Ui.Menu._levels\nwait 0.5\nexpect-window Ux.Menu\n");
    ASSERT_TRUE(played.finished) << played.failure;
    EXPECT_TRUE(ending->gameObject().ActiveInHierarchy());

    // The same tap as before, now after the fade, closes the screen.
    played = Play("tap-ui Ui.Ending._menu\nwait 1\nexpect-window Ux.Menu\n");
    ASSERT_TRUE(played.finished) << played.failure;
    EXPECT_FALSE(ending->gameObject().ActiveInHierarchy());
    // The tap that did nothing under the closing screen now opens the list, so the menu is free
    // again.
    played = Play("tap-ui Ui.Menu._levels\nwait 0.5\nexpect-window Ux.Levels\n");
    EXPECT_TRUE(played.finished) << played.failure;
    // Level 30's start and completion only; its steps and its locks' answers are reports of their own.
    int levelReports = 0;
    for (const auto& report : LevelEvents(dir.Path())) {
        auto j = Platform::TryParseJson(report);
        // A payload without the level key becomes a null value, which neither form below matches.
        auto level = j.is_object() && j.contains("Level_number") ? j["Level_number"] : nlohmann::json();
        // A start holds a plain string, "030"; a completion holds one level whose value is a
        // string, such as {"030":"120"}. In a step or a lock's answer that value is an object, so
        // neither is counted.
        if (level.is_string() || (level.is_object() && level.size() == 1 && level.begin().value().is_string()))
            ++levelReports;
    }
    EXPECT_EQ(levelReports, 2) << "level 30's start and completion only";
}

TEST_F(Feel, AWideWindowFillsItsBarsWithTheBackdropDarkened) {
    ASSERT_NO_FATAL_FAILURE(Open(std::nullopt, 1280, 720));
    auto& renderer = game->GetEngine().Renderer();
    // At the fixture's usual shape of 540 by 960, a picture 720 high is 405 wide and spans about x
    // 437 to 842 of the 1280. So x 40 lies in the left bar and x 640 inside the picture.
    auto bar = [&] { return renderer.ReadPixel(40, 360); };
    auto centre = [&] { return renderer.ReadPixel(640, 600); };
    const Platform::Color clear{0.05f, 0.05f, 0.07f, 1};
    auto differs = [](Platform::Color a, Platform::Color b) {
        // Adds up the differences of red, green and blue and leaves alpha out. A shift of 0.02 in
        // all three gives 0.06 and counts as different; 0.02 in one channel alone does not.
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.03f;
    };
    game->GetEngine().Draw(); // headless frames are drawn only when asked for
    // Kept by value for the comparison with the room's bar, which is read from the same pixel
    // after the next draw.
    const Platform::Color menuBar = bar();
    EXPECT_TRUE(differs(menuBar, clear)) << "the menu's bars show its background";
    EXPECT_LT(menuBar.r + menuBar.g + menuBar.b, centre().r + centre().g + centre().b + 0.5f);
    auto played = Play("tap-ui Ui.Menu._play\nwait 2.5\nexpect-level 0\n");
    ASSERT_TRUE(played.finished) << played.failure;
    game->GetEngine().Draw();
    EXPECT_TRUE(differs(bar(), clear));
    EXPECT_TRUE(differs(bar(), menuBar)) << "a room's bars show the room's own backdrop";
}

TEST_F(Feel, TheStartScreenIsSeenBeforeTheGameLoads) {
    // Boots by hand because Open runs on until the menu shows, long past the screen tested here.
    Options o;
    o.assetDir = kAssets;
    o.dataDir = dir.Path().string();
    o.headless = true;
    o.simTime = true;
    game = std::make_shared<Game>(o);
    game->Start();
    ASSERT_TRUE(game->Frame());
    EXPECT_FALSE(game->InGameScene()) << "the first frame shows the start screen, not a blank one";
    auto& renderer = game->GetEngine().Renderer();
    const Platform::Color logo = renderer.ReadPixel(270, 960 - 350);
    const Platform::Color clear{0.05f, 0.05f, 0.07f, 1};
    EXPECT_GT(std::fabs(logo.r - clear.r) + std::fabs(logo.g - clear.g) + std::fabs(logo.b - clear.b), 0.05f);
    // Allows up to ten more frames for loading and stops as soon as the game scene is there, so
    // the test does not fix the exact frame of the change.
    for (int i = 0; i < 10 && !game->InGameScene(); ++i) ASSERT_TRUE(game->Frame());
    EXPECT_TRUE(game->InGameScene());
}

} // namespace
