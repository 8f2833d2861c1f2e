// The whole game played headless on simulated time: scripts tap the screens and the rooms through
// the real input path, and the results are read back from the store, the analytics journal and the
// screens' own widgets.
#include <gtest/gtest.h>
#include <SDL.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>
#include "app/Game.h"
#include "locks/widgets/ToggleButton.h"
#include "platform/audio/MixerApi.h"
#include "platform/core/JsonText.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/scene/Scene.h"
#include "rooms/gameplay/Fade.h"
#include "rooms/helpers/RoomController.h"
#include "services/analytics/AnalyticsEvents.h"
#include "shell/audio/AudioPlayer.h"
#include "shell/audio/MusicPlayer.h"
#include "shell/levels/LevelButton.h"
#include "shell/levels/Levels.h"
#include "shell/options/Options.h"
#include "shell/pause/Pause.h"
#include "rooms/screen/Game.h"
#include "tests/e2e/ScriptText.h"
#include "tests/platform/helpers/ScopedEnv.h"
#include "tests/platform/helpers/TempDir.h"

using namespace Vaultry::App;
namespace fs = std::filesystem;
using Vaultry::Helpers::RoomController;

namespace {

constexpr int kLevels = 30;
const std::string kFlowAssets = VAULTRY_SOURCE_DIR "/assets";
// Two simulated hours: a script that has not ended by then is stuck.
constexpr long kFlowMaxFrames = 60L * 60 * 60 * 2;

struct FlowOutcome {
    ScriptRunner::Status status;
    std::string failure;
};

std::ostream& operator<<(std::ostream& os, const FlowOutcome& o) {
    const char* s = o.status == ScriptRunner::Status::Finished ? "finished"
                    : o.status == ScriptRunner::Status::Failed ? "failed"
                                                                : "running";
    return os << s << (o.failure.empty() ? "" : ": " + o.failure);
}

bool Finished(const FlowOutcome& o) { return o.status == ScriptRunner::Status::Finished; }

Options Headless(const fs::path& dataDir) {
    Options o;
    o.assetDir = kFlowAssets;
    o.dataDir = dataDir.string();
    o.headless = true;
    o.simTime = true;
    o.seed = 1;
    return o;
}

std::string LevelNumber(int index) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", index + 1);
    return buf;
}

std::string WalkPath(int index) { return kFlowAssets + "/rooms/" + LevelNumber(index).substr(1) + ".walk"; }

// A level's walkthrough cut after its last tap: the room is finished, nothing waited for.
std::vector<ScriptCommand> WalkUpToTheLastTap(int index) {
    auto walk = ReadScript(WalkPath(index));
    size_t end = 0;
    for (size_t i = 0; i < walk.size(); ++i)
        if (walk[i].name == "tap" || walk[i].name == "tap-ui") end = i + 1;
    walk.resize(end);
    return walk;
}

std::vector<ScriptCommand> Join(std::vector<ScriptCommand> a, const std::vector<ScriptCommand>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What analytics.jsonl says about the levels: start and completion reports by level number, the
// group reports, and any level report in neither form.
struct Reports {
    std::map<std::string, int> starts, completions;
    std::map<std::string, int> wrongAnswers; // a lock's wrong-answer reports, by level
    std::vector<nlohmann::json> groups;
    std::vector<std::string> malformed;
    std::map<std::string, std::map<std::string, int>> steps; // a level's step reports, by step id
};

// A lock's wrong answer: {"<level>": {"<last step>": {"<error key>": "<error value>"}}}.
bool IsWrongAnswer(const nlohmann::json& level) {
    if (!level.is_object() || level.size() != 1) return false;
    const auto& step = level.begin().value();
    if (!step.is_object() || step.size() != 1) return false;
    const auto& error = step.begin().value();
    return error.is_object() && error.size() == 1 && error.begin().value().is_string();
}

// A step of a level: {"<level>": {"<step name>": "<step id, three digits>"}}.
bool IsStep(const nlohmann::json& level) {
    if (!level.is_object() || level.size() != 1) return false;
    const auto& step = level.begin().value();
    if (!step.is_object() || step.size() != 1 || !step.begin().value().is_string()) return false;
    const std::string id = step.begin().value().get<std::string>();
    return id.size() == 3 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Reports ReadReports(const fs::path& dataDir) {
    Reports r;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto j = Platform::TryParseJson(line);
        if (j.is_discarded() || !j.is_object()) {
            r.malformed.push_back(line);
            continue;
        }
        const std::string event = j.value("event", "");
        const bool withPayload = j.value("method", "") == "sendEventJson";
        auto payload = withPayload ? Platform::TryParseJson(j.value("json", "")) : nlohmann::json();
        if (event == Analytics::AnalyticsEvents::GroupAdv) {
            r.groups.push_back(payload);
            continue;
        }
        if (event != Analytics::AnalyticsEvents::ErrorAction) continue;
        // A start: {"Level_number":"001"}; a completion: {"Level_number":{"001":"<seconds, a multiple of 10>"}}.
        const auto level = payload.is_object() && payload.size() == 1 && payload.contains("Level_number")
                               ? payload["Level_number"] : nlohmann::json();
        if (IsWrongAnswer(level)) {
            ++r.wrongAnswers[level.begin().key()];
        } else if (IsStep(level)) {
            ++r.steps[level.begin().key()][level.begin().value().begin().value().get<std::string>()];
        } else if (level.is_string()) {
            ++r.starts[level.get<std::string>()];
        } else if (level.is_object() && level.size() == 1 && level.begin().value().is_string()) {
            const std::string t = level.begin().value().get<std::string>();
            char* end = nullptr;
            long seconds = std::strtol(t.c_str(), &end, 10);
            if (t.empty() || *end != '\0' || seconds < 0 || seconds % 10 != 0) r.malformed.push_back(line);
            else ++r.completions[level.begin().key()];
        } else {
            r.malformed.push_back(line);
        }
    }
    return r;
}

// Replays native.jsonl against the interstitial rule of a group: at every level event (a level
// loading or completing, reported right after its interstitial step) an interstitial must have
// been shown exactly when the step was due and the stand-in had reported one ready. Returns the
// violations and counts the shows.
std::vector<std::string> InterstitialViolations(const fs::path& dataDir, int group, int& shows) {
    auto due = [group](int index) { return group == 1 ? index > 2 && index % 2 == 1 : index > 4 && (index + 1) % 3 == 0; };
    std::vector<std::string> violations;
    bool ready = false, shown = false;
    shows = 0;
    std::ifstream in(dataDir / "native.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto j = Platform::TryParseJson(line);
        if (!j.is_object()) continue;
        if (j.value("to", "") == "ADSDK" && j.value("method", "") == "INTERSTITIAL") {
            const std::string arg = j.value("arg", "");
            if (arg == "READY") ready = true;
            else if (arg == "FAIL") ready = false;
            continue;
        }
        if (j.value("target", "") == "interstitial" && j.value("method", "") == "showAd") {
            if (!ready) violations.push_back("an interstitial was shown while none was ready");
            ready = false;
            shown = true;
            ++shows;
            continue;
        }
        if (j.value("method", "") != "sendEventJson" || !j["args"].is_array() || j["args"].size() != 2 ||
            j["args"][0] != Analytics::AnalyticsEvents::ErrorAction)
            continue;
        auto level = Platform::TryParseJson(j["args"][1].get<std::string>())["Level_number"];
        if (IsWrongAnswer(level) || IsStep(level)) continue; // a lock's or a step's report, not a level event
        const std::string number = level.is_string() ? level.get<std::string>() : level.begin().key();
        const std::string point = (level.is_string() ? "loading level " : "completing level ") + number;
        const bool isDue = due(std::stoi(number) - 1);
        if (shown && !isDue) violations.push_back("shown while " + point + ", which is not due");
        if (!shown && isDue && ready) violations.push_back("not shown while " + point + " with one ready");
        shown = false;
    }
    return violations;
}

std::map<std::string, int> EachOnce(int levels) {
    std::map<std::string, int> m;
    for (int i = 0; i < levels; ++i) m[LevelNumber(i)] = 1;
    return m;
}

// The stored row of a key as SQLite holds it: its kind, the value's SQLite type and its text.
struct Row {
    std::string kind, type, value;
};
std::optional<Row> ReadRow(const fs::path& dataDir, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<Row> row;
    const std::string path = (dataDir / Platform::SqlitePrefs::FileName).string();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT kind, typeof(value), CAST(value AS TEXT) FROM prefs WHERE key = ?", -1, &st,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) {
                auto text = [&](int c) {
                    auto p = sqlite3_column_text(st, c);
                    return p ? std::string(reinterpret_cast<const char*>(p)) : std::string();
                };
                row = Row{text(0), text(1), text(2)};
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return row;
}

std::vector<std::string> MovedAside(const fs::path& dataDir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dataDir))
        if (e.path().filename().string().rfind(std::string(Platform::SqlitePrefs::FileName) + ".broken", 0) == 0)
            out.push_back(e.path().filename().string());
    return out;
}

// Each test plays in its own data folder; Open() boots a game on it to the main menu, Play() runs
// a script on that game frame by frame (the runner steps before each frame's input is read, as in
// Game::Run) and leaves the game as the script left it.
class GameFlow : public ::testing::Test {
protected:
    void Open() {
        game = std::make_shared<Game>(Headless(dir.Path()));
        game->Start();
        auto booted = Play("wait 1\nexpect-window Ux.Menu\n");
        ASSERT_TRUE(Finished(booted)) << booted;
    }
    // As the program ends: the store is flushed, then the game is destroyed.
    void Close() {
        if (!game) return;
        game->GetEngine().Prefs().Flush();
        game.reset();
    }
    void TearDown() override { Close(); }

    FlowOutcome Play(const std::string& text) { return Play(ParseScript(text, "test")); }
    FlowOutcome Play(std::vector<ScriptCommand> commands) {
        ScriptRunner runner(std::move(commands), *game);
        for (long frame = 0; frame < kFlowMaxFrames; ++frame) {
            if (runner.Step() != ScriptRunner::Status::Running)
                return {runner.CurrentStatus(), runner.FailureMessage()};
            if (!game->Frame()) return {ScriptRunner::Status::Failed, "the window closed"};
        }
        return {ScriptRunner::Status::Failed,
                "the script did not end within " + std::to_string(kFlowMaxFrames) + " frames"};
    }

    template <class View>
    std::shared_ptr<View> ViewOf() {
        return game->GetContainer() ? game->GetContainer()->TryResolve<View>() : nullptr;
    }
    // The switches of a settings view as shown: {sound, music}.
    template <class View>
    std::pair<bool, bool> Switches() {
        auto view = ViewOf<View>();
        if (!view) {
            ADD_FAILURE() << "no view";
            return {};
        }
        auto sound = view->_sound.Lock();
        auto music = view->_music.Lock();
        if (!sound || !music) {
            ADD_FAILURE() << "the view lacks a switch";
            return {};
        }
        return {sound->State(), music->State()};
    }
    // How many level buttons are enabled; each one's lock overlay, tap state and label must agree.
    int EnabledLevelButtons() {
        auto levels = ViewOf<Vaultry::Ui::Levels>();
        if (!levels) {
            ADD_FAILURE() << "no level list";
            return -1;
        }
        EXPECT_EQ(levels->_levels.size(), static_cast<size_t>(kLevels));
        int enabled = 0;
        for (size_t i = 0; i < levels->_levels.size(); ++i) {
            auto button = levels->_levels[i].Lock();
            auto lock = button ? button->_disabled.Lock() : nullptr;
            auto label = button ? button->_label.Lock() : nullptr;
            if (!button || !lock || !label) {
                ADD_FAILURE() << "level button " << i + 1 << " is incomplete";
                continue;
            }
            EXPECT_EQ(lock->ActiveInHierarchy(), !button->IsEnabled()) << "the lock over level " << i + 1;
            EXPECT_EQ(button->Interactable(), button->IsEnabled()) << "level " << i + 1;
            EXPECT_EQ(label->Text(), LevelNumber(static_cast<int>(i)));
            enabled += button->IsEnabled() ? 1 : 0;
        }
        // Enabled buttons form a prefix of the list.
        for (int i = 0; i < static_cast<int>(levels->_levels.size()); ++i)
            if (auto b = levels->_levels[i].Lock()) {
                EXPECT_EQ(b->IsEnabled(), i < enabled) << "level " << i + 1;
            }
        return enabled;
    }

    TestHelpers::TempDir dir{"vaultry-flow"};
    std::shared_ptr<Game> game;
};

// From an empty data folder through every level to the menu after the last one. Slow (every room is
// played), so it is the only test that plays them all.
TEST_F(GameFlow, TheWholeGameIsPlayedThroughAndEveryLevelIsReportedOnce) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto full = game->AutoplayScript();
    auto played = Play(full);
    ASSERT_TRUE(Finished(played)) << played;
    EXPECT_EQ(game->TopWindow(), "Ux.Menu");
    EXPECT_EQ(game->CurrentLevel(), -1) << "no room is left behind the menu";
    EXPECT_EQ(game->Pref(RoomController::MaxLevelKey), std::optional<std::string>(std::to_string(kLevels - 1)));

    const Reports reports = ReadReports(dir.Path());
    EXPECT_EQ(reports.starts, EachOnce(kLevels));
    EXPECT_EQ(reports.completions, EachOnce(kLevels));
    EXPECT_TRUE(reports.malformed.empty()) << reports.malformed.front();
    // A room that reports its steps reports each once, numbered 001, 002... without a gap: the
    // walkthrough is the shortest way out, so it completes every step of its chain.
    for (const auto& [level, ids] : reports.steps) {
        int next = 1;
        for (const auto& [id, count] : ids) {
            char want[16];
            std::snprintf(want, sizeof want, "%03d", next++);
            EXPECT_EQ(id, want) << "level " << level;
            EXPECT_EQ(count, 1) << "level " << level << ", step " << id;
        }
    }
    // Locks that judge every move: the ring locks of levels 6, 15, 22 and 28 report each of the five
    // turns that leave their rings unsolved, the door-pin locks of levels 12, 18, 21 and 30 each pin
    // code set on the way to their own. A compass course is judged only once it is as long as its
    // password, and the walkthroughs roll it right. Every other lock is answered right the first time.
    EXPECT_EQ(reports.wrongAnswers, (std::map<std::string, int>{{"006", 5}, {"012", 4}, {"015", 5}, {"018", 3},
                                                                {"021", 4}, {"022", 5}, {"028", 5}, {"030", 2}}));
    // One advertising group, drawn once, stored and reported with the same value.
    auto group = game->Pref(RoomController::GroupKey);
    ASSERT_TRUE(group.has_value());
    EXPECT_TRUE(*group == "1" || *group == "2") << *group;
    ASSERT_EQ(reports.groups.size(), 1u);
    EXPECT_EQ(reports.groups[0], (nlohmann::json{{"User Group", *group}}));

    // Interstitials through the real advertising facade and the desktop stand-in: shown at the
    // group's indexes whenever one is ready, and nowhere else.
    int shows = 0;
    EXPECT_EQ(InterstitialViolations(dir.Path(), std::stoi(*group), shows), std::vector<std::string>{}) << "group " << *group;
    EXPECT_GE(shows, 10) << "group " << *group;

    // Every level is open in the list, and the last one can be started from it.
    auto list = Play("tap-ui Ui.Menu._levels\nwait 0.5\nexpect-window Ux.Levels\n");
    ASSERT_TRUE(Finished(list)) << list;
    EXPECT_EQ(EnabledLevelButtons(), kLevels);
    auto last = Play("tap-ui Ui.Levels._levels[29]\nwait 2\nexpect-window Ux.Game\nexpect-level 29\n");
    EXPECT_TRUE(Finished(last)) << last;

    // The progress outlives the run: a new game on the same folder lists all levels open too.
    Close();
    ASSERT_NO_FATAL_FAILURE(Open());
    list = Play("tap-ui Ui.Menu._levels\nwait 0.5\nexpect-window Ux.Levels\n");
    ASSERT_TRUE(Finished(list)) << list;
    EXPECT_EQ(EnabledLevelButtons(), kLevels);
    EXPECT_EQ(ReadReports(dir.Path()).groups.size(), 1u) << "the group is drawn only once";
}

TEST_F(GameFlow, PauseBackResumesTheSameRoomAndPauseMenuLeavesItUnreported) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto played = Play(
        "tap-ui Ui.Menu._play\nwait 2\nexpect-window Ux.Game\nexpect-level 0\n"
        "tap Plant\ntap KeySmall\nwait 0.5\nexpect-cell 0 key_small 1\n"
        "tap-ui Ui.Game._pause\nwait 0.5\nexpect-window Ux.Pause\n"
        "tap-ui Ui.Pause._back\nwait 0.5\nexpect-window Ux.Game\n"
        // the same room, not a reload of it: what was picked up is still held
        "expect-level 0\nexpect-cell 0 key_small 1\n"
        "tap-ui Ui.Game._pause\nwait 0.5\nexpect-window Ux.Pause\n"
        "tap-ui Ui.Pause._menu\nwait 0.5\nexpect-window Ux.Menu\nexpect-level -1\n");
    ASSERT_TRUE(Finished(played)) << played;
    Reports reports = ReadReports(dir.Path());
    EXPECT_EQ(reports.starts, EachOnce(1));
    EXPECT_TRUE(reports.completions.empty()) << "leaving through the pause menu completes nothing";
    EXPECT_TRUE(reports.malformed.empty());
    // The one step taken (the plant moved aside), and none of the steps not taken.
    EXPECT_EQ(reports.steps, (std::map<std::string, std::map<std::string, int>>{{"001", {{"001", 1}}}}));
    EXPECT_EQ(game->Pref(RoomController::MaxLevelKey), std::optional<std::string>("0"));

    // Play again starts that level afresh: an empty inventory and a second start report.
    played = Play("tap-ui Ui.Menu._play\nwait 2\nexpect-window Ux.Game\nexpect-level 0\nexpect-cell 0 null 0\n");
    ASSERT_TRUE(Finished(played)) << played;
    reports = ReadReports(dir.Path());
    EXPECT_EQ(reports.starts, (std::map<std::string, int>{{"001", 2}}));
    EXPECT_TRUE(reports.completions.empty());
}

TEST_F(GameFlow, PauseMenuDuringTheFadeToTheNextLevelLoadsNoRoomBehindTheMenu) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto played = Play(
        "tap-ui Ui.Menu._play\nwait 2\nexpect-level 0\n"
        "tap Plant\ntap KeySmall\ntap-ui Ui.Game._cells[0]\ntap Drawer\ntap Drawer/Key\ntap-ui Ui.Game._cells[0]\n"
        "tap Door\ntap Door/Exit\nframes 2\n"
        // the level is complete and the screen is fading out
        "tap-ui Ui.Game._pause\nwait 0.3\nexpect-window Ux.Pause\ntap-ui Ui.Pause._menu\nwait 3\n"
        "expect-window Ux.Menu\nexpect-level -1\n");
    ASSERT_TRUE(Finished(played)) << played;
    EXPECT_EQ(ReadReports(dir.Path()).starts, EachOnce(1)) << "no level starts while the menu shows";

    // Play goes on with the level the player was heading for.
    played = Play("tap-ui Ui.Menu._play\nwait 2\nexpect-window Ux.Game\nexpect-level 1\nexpect-pref maxOpenedLevel 1\n");
    ASSERT_TRUE(Finished(played)) << played;
    EXPECT_EQ(ReadReports(dir.Path()).starts, EachOnce(2));
}

// Sound and music switches: each tap stores 0 or 1, and whichever screen opens next shows what
// is stored, whichever screen switched it.
TEST_F(GameFlow, SoundAndMusicSwitchesAreStoredAndShownByPauseAndSettings) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // A fresh store has neither key: both play at full volume.
    EXPECT_EQ(game->Pref(Common::AudioPlayer::VolumeKey), std::nullopt);
    EXPECT_EQ(game->Pref(Common::MusicPlayer::VolumeKey), std::nullopt);

    enum class Screen { Pause, Settings };
    struct Step {
        const char* what;
        const char* script;
        Screen shown;
        bool sound, music;
    };
    const Step steps[] = {
        {"pause opened", "tap-ui Ui.Menu._play\nwait 2\ntap-ui Ui.Game._pause\nwait 0.5\nexpect-window Ux.Pause\n",
         Screen::Pause, true, true},
        {"sound off in pause", "tap-ui Ui.Pause._sound\nwait 0.5\nexpect-pref SoundVolume 0\n",
         Screen::Pause, false, true},
        {"music off in pause", "tap-ui Ui.Pause._music\nwait 0.5\nexpect-pref MusicVolume 0\n",
         Screen::Pause, false, false},
        {"settings opened",
         "tap-ui Ui.Pause._menu\nwait 0.5\ntap-ui Ui.Menu._settings\nwait 0.5\nexpect-window Ux.Options\n",
         Screen::Settings, false, false},
        {"sound on in settings",
         "tap-ui Ui.Options._sound\nwait 0.5\nexpect-pref SoundVolume 1\nexpect-pref MusicVolume 0\n",
         Screen::Settings, true, false},
        {"settings reopened", "tap-ui Ui.Options._back\nwait 0.5\nexpect-window Ux.Menu\n"
                              "tap-ui Ui.Menu._settings\nwait 0.5\nexpect-window Ux.Options\n",
         Screen::Settings, true, false},
        {"pause reopened", "tap-ui Ui.Options._back\nwait 0.5\ntap-ui Ui.Menu._play\nwait 2\n"
                           "tap-ui Ui.Game._pause\nwait 0.5\nexpect-window Ux.Pause\n",
         Screen::Pause, true, false},
        {"music on in pause",
         "tap-ui Ui.Pause._music\nwait 0.5\nexpect-pref MusicVolume 1\nexpect-pref SoundVolume 1\n",
         Screen::Pause, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        auto played = Play(s.script);
        ASSERT_TRUE(Finished(played)) << played;
        auto shown = s.shown == Screen::Pause ? Switches<Vaultry::Ui::Pause>() : Switches<Vaultry::Ui::Options>();
        EXPECT_EQ(shown, std::make_pair(s.sound, s.music));
    }
    // The settings survive the run.
    Close();
    auto sound = ReadRow(dir.Path(), Common::AudioPlayer::VolumeKey);
    auto music = ReadRow(dir.Path(), Common::MusicPlayer::VolumeKey);
    ASSERT_TRUE(sound && music);
    EXPECT_EQ(sound->kind, "float");
    EXPECT_EQ(std::stod(sound->value), 1.0);
    EXPECT_EQ(std::stod(music->value), 1.0);
}

// Advertising group 2 (the full-game test draws group 1 with its seed): from the level list to
// level 5, then five walkthroughs through the interstitial points at indexes 5 and 8.
TEST_F(GameFlow, GroupTwoSeesInterstitialsAtItsOwnIndexes) {
    Close();
    fs::remove_all(dir.Path());
    fs::create_directories(dir.Path());
    {
        Platform::SqlitePrefs store(dir.Path());
        store.SetInt(RoomController::GroupKey, 2);
        store.SetInt(RoomController::MaxLevelKey, 29);
        store.Flush();
    }
    ASSERT_NO_FATAL_FAILURE(Open());
    auto commands = ParseScript("tap-ui Ui.Menu._levels\nwait 0.5\ntap-ui Ui.Levels._levels[4]\nwait 2\nexpect-level 4\n", "test");
    for (const char* walk : {"05", "06", "07", "08", "09"}) {
        auto w = ReadScript(kFlowAssets + "/rooms/" + walk + ".walk");
        commands.insert(commands.end(), w.begin(), w.end());
        auto pause = ParseScript("wait 2\n", "test");
        commands.insert(commands.end(), pause.begin(), pause.end());
    }
    auto played = Play(commands);
    ASSERT_TRUE(Finished(played)) << played;
    int shows = 0;
    EXPECT_EQ(InterstitialViolations(dir.Path(), 2, shows), std::vector<std::string>{});
    EXPECT_GE(shows, 3) << "loading and completing level 6, loading level 9";
    EXPECT_TRUE(ReadReports(dir.Path()).groups.empty()) << "a stored group is not drawn again";
}

// The level list opens exactly the levels reached and the one after; a locked button takes no tap.
TEST_F(GameFlow, TheLevelListOpensTheLevelsReachedAndIgnoresLockedOnes) {
    struct Case {
        const char* what;
        std::optional<int> storedMax; // written before the game starts
        int enabled;
        std::vector<int> locked;      // tapped, to no effect
        int open;                     // tapped: the level loads
    };
    const Case cases[] = {
        {"fresh store", std::nullopt, 1, {1, 2, 29}, 0},
        {"reached level 5", 4, 5, {5, 29}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Close();
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        if (c.storedMax) {
            Platform::SqlitePrefs store(dir.Path());
            store.SetInt(RoomController::MaxLevelKey, *c.storedMax);
            store.Flush();
        }
        ASSERT_NO_FATAL_FAILURE(Open());
        auto list = Play("tap-ui Ui.Menu._levels\nwait 0.5\nexpect-window Ux.Levels\n");
        ASSERT_TRUE(Finished(list)) << list;
        EXPECT_EQ(EnabledLevelButtons(), c.enabled);
        for (int index : c.locked) {
            auto tapped = Play("tap-ui Ui.Levels._levels[" + std::to_string(index) +
                               "]\nwait 1\nexpect-window Ux.Levels\nexpect-level -1\n");
            EXPECT_TRUE(Finished(tapped)) << "locked level " << index + 1 << ": " << tapped;
        }
        EXPECT_TRUE(ReadReports(dir.Path()).starts.empty()) << "a locked level started";
        auto opened = Play("tap-ui Ui.Levels._levels[" + std::to_string(c.open) + "]\nwait 2\nexpect-window Ux.Game\n" +
                           "expect-level " + std::to_string(c.open) + "\n");
        EXPECT_TRUE(Finished(opened)) << opened;
        EXPECT_EQ(ReadReports(dir.Path()).starts, (std::map<std::string, int>{{LevelNumber(c.open), 1}}));
        EXPECT_EQ(game->Pref(RoomController::MaxLevelKey),
                  std::optional<std::string>(std::to_string(c.storedMax.value_or(0))))
            << "opening a level already reached changes no progress";
    }
}

// The game is shut down while the screen fades between level 1 and level 2: the next start finds
// the store intact, at the level reached, and boots to the menu.
TEST_F(GameFlow, ClosingDuringTheFadeBetweenLevelsKeepsTheStore) {
    enum class Quit { WindowClosed, Destroyed };
    struct Case {
        const char* what;
        std::vector<ScriptCommand> play; // in level 1, after Play on the menu
        Quit quit;
        int storedMax;
    };
    const auto fewFrames = ParseScript("frames 3\n", "test");
    const auto outOfLevel1 = Join(WalkUpToTheLastTap(0), fewFrames); // the exit tapped: fading to black
    const auto intoLevel2 = Join(ReadScript(WalkPath(0)), fewFrames);  // level 2 loaded: fading in
    const Case cases[] = {
        // through Game::Run, whose loop ends as when the window closes: the store is flushed, the game destroyed
        {"fading out of level 1, run ends", outOfLevel1, Quit::WindowClosed, 0},
        {"fading into level 2, run ends", intoLevel2, Quit::WindowClosed, 1},
        // the window's close event in the frame loop, then the game object goes with nothing flushed first
        {"fading out of level 1, destroyed", outOfLevel1, Quit::Destroyed, 0},
        {"fading into level 2, destroyed", intoLevel2, Quit::Destroyed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Close();
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        auto fading = [&] {
            auto fade = game->GetEngine().Scene().FindObjectOfType<Vaultry::Gameplay::Fade>(true).Lock();
            ASSERT_TRUE(fade);
            ASSERT_TRUE(fade->gameObject().ActiveInHierarchy()) << "no fade runs";
            auto renderer = fade->gameObject().GetComponent<Platform::SpriteRenderer>().Lock();
            ASSERT_TRUE(renderer);
            float alpha = renderer->GetColor().a;
            EXPECT_GT(alpha, 0.0f) << "the fade has not begun";
            EXPECT_LT(alpha, 1.0f) << "the fade is not under way";
        };
        if (c.quit == Quit::WindowClosed) {
            const fs::path script = dir / "close.txt";
            std::ofstream out(script);
            out << "wait 1\ntap-ui Ui.Menu._play\nwait 2\nexpect-level 0\n";
            for (auto& cmd : c.play) {
                out << cmd.name;
                for (auto& a : cmd.args) out << ' ' << a;
                out << '\n';
            }
            out.close();
            Options o = Headless(dir.Path());
            o.script = script.string();
            game = std::make_shared<Game>(o);
            testing::internal::CaptureStderr();
            int status = game->Run();
            std::string err = testing::internal::GetCapturedStderr();
            ASSERT_EQ(status, 0) << err;
            ASSERT_NO_FATAL_FAILURE(fading());
            game.reset();
        } else {
            ASSERT_NO_FATAL_FAILURE(Open());
            auto played = Play(Join(ParseScript("tap-ui Ui.Menu._play\nwait 2\nexpect-level 0\n", "test"), c.play));
            ASSERT_TRUE(Finished(played)) << played;
            ASSERT_NO_FATAL_FAILURE(fading());
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
            EXPECT_FALSE(game->Frame()) << "the close event ends the frame loop";
            game.reset();
        }

        EXPECT_TRUE(MovedAside(dir.Path()).empty()) << "the store was moved aside: " << MovedAside(dir.Path()).front();
        auto row = ReadRow(dir.Path(), RoomController::MaxLevelKey);
        ASSERT_TRUE(row.has_value()) << "maxOpenedLevel is not stored";
        EXPECT_EQ(row->kind, "int");
        EXPECT_EQ(row->type, "integer");
        EXPECT_EQ(row->value, std::to_string(c.storedMax));

        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(game->Pref(RoomController::MaxLevelKey), std::optional<std::string>(std::to_string(c.storedMax)));
        auto again = Play("tap-ui Ui.Menu._levels\nwait 0.5\nexpect-window Ux.Levels\n");
        ASSERT_TRUE(Finished(again)) << again;
        EXPECT_EQ(EnabledLevelButtons(), c.storedMax + 1);
        EXPECT_TRUE(MovedAside(dir.Path()).empty());
    }
}

} // namespace

// The game screen is made ahead, hidden, while the menu stands still, so that Play does not make
// it on the frame that opens the first room. The player sees nothing of it: the still menu draws
// as before it was made, Play shows the same frames as when the screen is made on the tap, and
// what opens over the game screen later still draws over it.
TEST_F(GameFlow, TheGameScreenMadeAheadStaysHiddenAndPlayShowsTheSameFrames) {
    auto bootToMenu = [&](const fs::path& data) {
        game = std::make_shared<Game>(Headless(data));
        game->Start();
        for (int i = 0; i < 3000 && game->TopWindow() != "Ux.Menu"; ++i) ASSERT_TRUE(game->Frame());
        ASSERT_EQ(game->TopWindow(), "Ux.Menu");
    };
    auto gameViews = [&] { return game->GetEngine().Scene().FindObjectsOfType<Vaultry::Ui::Game>(true); };
    const std::string afterPlay = "tap-ui Ui.Menu._play\nframes 40\nscreenshot " + (dir / "%s.png").string() + "\n";
    auto playAndShoot = [&](const std::string& name) {
        std::string script = afterPlay;
        script.replace(script.find("%s"), 2, name);
        auto played = Play(script);
        ASSERT_TRUE(Finished(played)) << played;
    };

    // Play on the menu's first frame: the screen is made on the tap.
    ASSERT_NO_FATAL_FAILURE(bootToMenu(dir / "on-tap"));
    EXPECT_TRUE(gameViews().empty()) << "made before the menu had stood still";
    ASSERT_NO_FATAL_FAILURE(playAndShoot("on-tap"));
    Close();

    // Play after a second on the menu: the screen was made meanwhile, hidden.
    ASSERT_NO_FATAL_FAILURE(bootToMenu(dir / "ahead"));
    auto shot = Play("frames 1\nscreenshot " + (dir / "menu-before.png").string() + "\nwait 1\nscreenshot " +
                     (dir / "menu-after.png").string() + "\n");
    ASSERT_TRUE(Finished(shot)) << shot;
    auto made = gameViews();
    ASSERT_EQ(made.size(), 1u) << "not made while the menu stood still";
    auto madeView = made[0].Lock();
    ASSERT_TRUE(madeView);
    EXPECT_FALSE(madeView->gameObject().ActiveInHierarchy()) << "made visible";
    EXPECT_EQ(game->TopWindow(), "Ux.Menu");
    EXPECT_EQ(TestHelpers::ReadText(dir / "menu-after.png"), TestHelpers::ReadText(dir / "menu-before.png"))
        << "the hidden screen changed the menu's picture";
    ASSERT_NO_FATAL_FAILURE(playAndShoot("ahead"));
    ASSERT_EQ(gameViews().size(), 1u) << "a second game screen was made";
    EXPECT_EQ(gameViews()[0].Lock(), madeView) << "the screen made ahead is not the one shown";
    EXPECT_TRUE(madeView->gameObject().ActiveInHierarchy());
    const std::string onTap = TestHelpers::ReadText(dir / "on-tap.png");
    ASSERT_FALSE(onTap.empty());
    EXPECT_EQ(TestHelpers::ReadText(dir / "ahead.png"), onTap) << "the first room does not show as when made on the tap";

    auto paused = Play("tap-ui Ui.Game._pause\nwait 0.5\nexpect-window Ux.Pause\n");
    ASSERT_TRUE(Finished(paused)) << paused;
    auto pause = ViewOf<Vaultry::Ui::Pause>();
    ASSERT_TRUE(pause);
    EXPECT_GT(pause->gameObject().SiblingIndex(), madeView->gameObject().SiblingIndex()) << "the pause window draws under the game screen";
}

// In a window the sound device opens only once the menu is up (its library and the sound server
// are not waited for before the first screen), and the music the menu asked for then starts.
TEST_F(GameFlow, InAWindowTheMusicStartsOnceTheDeviceOpensAfterTheMenuShows) {
    TestHelpers::ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    setenv("SDL_AUDIODRIVER", "dummy", 0); // no sound card on a test machine
    Options o = Headless(dir / "data");
    o.headless = false;
    o.renderer = "software";
    o.sizeGiven = true;
    game = std::make_shared<Game>(o);
    game->Start();
    auto& audio = game->GetEngine().Audio();
    for (int i = 0; i < 3000 && game->TopWindow() != "Ux.Menu"; ++i) {
        ASSERT_FALSE(audio.IsOpen()) << "the sound device was opened before the menu showed";
        ASSERT_TRUE(game->Frame());
    }
    ASSERT_EQ(game->TopWindow(), "Ux.Menu");
    // The device opens on a worker, in real time: on a loaded machine loading the mixer's libraries
    // can take seconds.
    bool playing = false;
    const Uint64 giveUp = SDL_GetTicks64() + 30000;
    while (!playing && SDL_GetTicks64() < giveUp) {
        ASSERT_TRUE(game->Frame());
        playing = audio.IsOpen() && Platform::Mixer()->PlayingMusic();
        if (!playing) SDL_Delay(2);
    }
    EXPECT_TRUE(playing) << "the menu's music did not start once the device was open";
}

// A game let go of while its loading screen shows is freed: that screen does not keep it alive.
TEST_F(GameFlow, AGameLetGoOfOnItsLoadingScreenIsFreed) {
    auto loading = std::make_shared<Game>(Headless(dir / "data"));
    loading->Start();
    ASSERT_TRUE(loading->Frame());
    ASSERT_NE(loading->TopWindow(), "Ux.Menu") << "the menu came before a loading screen could be let go of";
    std::weak_ptr<Game> weak = loading;
    loading.reset();
    EXPECT_TRUE(weak.expired()) << "the loading screen kept the game alive";
}

// The frame that first shows the menu shows it whole: its title and its buttons' texts, which
// their components set when they start, are there from that frame on, not one frame later.
TEST_F(GameFlow, TheMenusFirstFrameShowsItsTexts) {
    game = std::make_shared<Game>(Headless(dir / "data"));
    game->Start();
    int frame = 0;
    for (; frame < 3000 && game->TopWindow() != "Ux.Menu"; ++frame) {
        game->Screenshot((dir / ("frame-" + std::to_string(frame) + ".png")).string());
        ASSERT_TRUE(game->Frame());
    }
    ASSERT_EQ(game->TopWindow(), "Ux.Menu");
    const std::string first = TestHelpers::ReadText(dir / ("frame-" + std::to_string(frame - 1) + ".png"));
    ASSERT_FALSE(first.empty()) << "the menu's first frame was not drawn";
    game->Screenshot((dir / "next.png").string());
    ASSERT_TRUE(game->Frame());
    EXPECT_TRUE(TestHelpers::ReadText(dir / "next.png") == first) << "the menu's first frame differs from the still menu after it";
}
