// The real binary against what lies outside it: a store it cannot save to, a second instance, data
// folders it cannot write, files cut short by an earlier run.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>
#include <thread>
#include "platform/core/JsonText.h"
#include "platform/prefs/SqlitePrefs.h"
#include "tests/e2e/RunGame.h"
#include "tests/platform/helpers/LogCapture.h"
#include "tests/platform/helpers/TempDir.h"

using namespace TestHelpers;
namespace fs = std::filesystem;

namespace {

// Runs the game binary through RunGame against a data folder, asset folder or script put into an
// awkward state, and judges it by its exit code, its stderr and the files it leaves. Each test
// makes its own TempDir, sets up the obstacle first, then starts the run and only afterwards reads
// the results. Describe is streamed into the expectations so that a failure shows the exit code,
// signal and whole stderr of the run. Lines reads a file back for the test on cut lines.
std::string Describe(const GameRun& r) {
    return "exit " + std::to_string(r.exitCode) + " signal " + std::to_string(r.signal) + "\nstderr:\n" + r.err;
}

// Binary mode keeps the bytes as written and getline drops only the newline. A last piece without
// a newline still counts as a line. A file that cannot be opened gives an empty vector, so check
// the size before indexing.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

} // namespace

TEST(Outside, AStoreThatRefusesTheLastSaveEndsTheRunCleanly) {
    TempDir dir("vaultry-refusing-store");
    // An undisturbed run first, so that the lock below is taken on a store the game itself has set
    // up and not on an empty file that sqlite3_open would create.
    ASSERT_EQ(RunGame(HeadlessArgs(dir.Path().string(), 20)).exitCode, 0);
    // Another connection holds the write lock for the whole run: every save fails.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    // A plain BEGIN is deferred and takes no lock until its first write, so the game could still
    // save. IMMEDIATE takes the write lock at this statement.
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Playing the first level saves (the run counter, the level reached), and so does the exit.
    const fs::path script = dir / "play.txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // script before the game opens it.
    std::ofstream(script) << "wait 1\ntap-ui Ui.Menu._play\nwait 2\nexpect-level 0\n";
    std::vector<std::string> args = HeadlessArgs(dir.Path().string(), 100000);
    args.insert(args.end(), {"--script", script.string()});
    GameRun run = RunGame(args);
    // Released only after the run has ended, so the save at exit meets the lock too. Nothing was
    // written in this transaction, so the store stays as it was.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(run.exitCode, 0) << Describe(run);
    // Exit code 0 alone would also come from a run whose saves all worked; this text shows that a
    // save did fail.
    EXPECT_NE(run.err.find("flush failed"), std::string::npos) << Describe(run);
}

TEST(Outside, ASecondInstanceOnTheSameDataFolderSaysSoAndNeverWritesProgress) {
    TempDir dir("vaultry-second-instance");
    {
        LogCapture quiet;
        // The test process itself is the first instance. This object has to stay alive until
        // RunGame returns, or the game would find the folder free.
        Platform::SqlitePrefs first(dir.Path());
        first.SetInt("maxOpenedLevel", 9);
        first.Flush();
        GameRun run = RunGame(HeadlessArgs(dir.Path().string(), 30));
        EXPECT_EQ(run.exitCode, 0) << Describe(run);
        EXPECT_EQ(CountOf(run.err, "another Vaultry is running"), 1) << Describe(run);
        EXPECT_EQ(first.GetInt("maxOpenedLevel"), 9);
    }
    // The block above has destroyed the first store, so the 9 is read back through a newly opened
    // one.
    EXPECT_EQ(Platform::SqlitePrefs(dir.Path()).GetInt("maxOpenedLevel"), 9);

    // Two started at once on a fresh folder: both play, the store is sound afterwards.
    TempDir fresh("vaultry-twin-start");
    std::vector<std::string> args = HeadlessArgs(fresh.Path().string(), 30);
    GameRun other;
    // The thread writes only to other, which may not be read before join. The second run goes on
    // in this thread at the same time.
    std::thread twin([&] { other = RunGame(args); });
    GameRun run = RunGame(args);
    twin.join();
    // Which of the two comes first is not fixed, so both are held to the same expectations.
    for (const GameRun* r : {&run, &other}) {
        EXPECT_EQ(r->exitCode, 0) << Describe(*r);
        EXPECT_EQ(r->err.find("[Error]"), std::string::npos) << Describe(*r);
    }
    LogCapture log;
    Platform::SqlitePrefs after(fresh.Path());
    EXPECT_TRUE(log.Problems().empty());
    EXPECT_TRUE(after.HasKey("maxOpenedLevel"));
}

TEST(Outside, AnUnusableDataFolderPlaysOnDefaultsWithOneWarning) {
    struct Case {
        const char* name;
        std::function<fs::path(const TempDir&)> prepare; // returns the data folder to give
        // Handed to RunGame along with the arguments. Empty except for the full disk, which is a
        // process limit and not something a folder can be prepared with.
        std::function<void()> inChild;
        // Text that must occur in stderr exactly once; a repeated warning fails the case as well.
        const char* warning;
    };
    const Case cases[] = {
        {"the data folder is a file",
         [](const TempDir& d) {
             std::ofstream(d / "data") << "x";
             return d / "data";
         },
         {}, "plays on defaults"},
        {"the store's name is taken by a folder",
         [](const TempDir& d) {
             fs::create_directories(d / "data" / "prefs.sqlite3");
             return d / "data";
         },
         {}, "plays on defaults"},
        {"the analytics file cannot be written",
         [](const TempDir& d) {
             fs::create_directories(d / "data" / "analytics.jsonl");
             return d / "data";
         },
         {}, "analytics.jsonl"},
        {"a full disk",
         [](const TempDir& d) { return d / "data"; },
         [] {
             // Writing past the file size limit raises SIGXFSZ, which by default kills the
             // process. With the signal ignored the write fails with an error code instead, as on
             // a full disk. The limit of 0 lets no file grow at all.
             signal(SIGXFSZ, SIG_IGN);
             rlimit none{0, 0};
             setrlimit(RLIMIT_FSIZE, &none);
         },
         "plays on defaults"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("vaultry-unusable");
        fs::path data = c.prepare(dir);
        GameRun run = RunGame(HeadlessArgs(data.string(), 30), c.inChild);
        EXPECT_EQ(run.exitCode, 0) << Describe(run);
        EXPECT_EQ(CountOf(run.err, c.warning), 1) << Describe(run);
        EXPECT_EQ(run.err.find("filesystem error"), std::string::npos) << Describe(run);
        EXPECT_EQ(run.err.find("[Error]"), std::string::npos) << Describe(run);
    }
}

TEST(Outside, LinesCutShortByAnEarlierRunStayApartFromNewOnes) {
    TempDir dir("vaultry-cut-lines");
    const char* files[] = {"analytics.jsonl", "native.jsonl"};
    // No closing quote, brace or newline: the file ends in the middle of a JSON string.
    for (const char* f : files) std::ofstream(dir / f, std::ios::binary) << "{\"cut\": \"sh";
    GameRun run = RunGame(HeadlessArgs(dir.Path().string(), 60));
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    for (const char* f : files) {
        SCOPED_TRACE(f);
        auto lines = Lines(dir / f);
        ASSERT_GE(lines.size(), 2u) << "the run wrote lines";
        // Had the run appended straight after the cut text, its first record would be glued to
        // this line and the comparison would fail.
        EXPECT_EQ(lines[0], "{\"cut\": \"sh");
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_TRUE(!Platform::TryParseJson(lines[i]).is_discarded()) << "line " << i + 1 << ": " << lines[i];
    }
}

TEST(Outside, AGameSceneOrMenuThatCannotBeReadEndsTheRunWithTheReason) {
    TempDir dir("vaultry-no-menu");
    const fs::path assets = dir / "assets";
    // A copy, so that menu.json can be removed without touching the source tree.
    fs::copy(VAULTRY_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    fs::remove(assets / "views/menu.json");
    std::vector<std::string> args = HeadlessArgs((dir / "data").string(), 600);
    args.insert(args.end(), {"--asset-dir", assets.string()});
    GameRun run = RunGame(args);
    EXPECT_EQ(run.exitCode, 2) << Describe(run) << "\n(not left on the loading screen)";
    // Refused at start, before any window, or when the game scene is composed: either way the
    // message names the file.
    EXPECT_NE(run.err.find("vaultry: "), std::string::npos) << Describe(run);
    EXPECT_NE(run.err.find((assets / "views/menu.json").string() + ": cannot open"), std::string::npos) << Describe(run);
}

TEST(Outside, AScriptThatIsAFolderOrWhoseScreenshotFailsIsNotASuccess) {
    TempDir dir("vaultry-script-faults");
    std::vector<std::string> args = HeadlessArgs((dir / "data").string(), 600);
    args.insert(args.end(), {"--script", dir.Path().string()});
    GameRun folder = RunGame(args);
    EXPECT_EQ(folder.exitCode, 2) << Describe(folder);
    EXPECT_NE(folder.err.find("is a folder"), std::string::npos) << Describe(folder);

    std::ofstream(dir / "file") << "x";
    // "file" is a regular file, so no path below it can be created and the screenshot has to fail.
    std::ofstream(dir / "shot.txt") << "wait 0.2\nscreenshot " << (dir / "file" / "shot.png").string() << "\nframes 2\n";
    // Built afresh, since the earlier --script pair was appended to the same vector.
    args = HeadlessArgs((dir / "data").string(), 600);
    args.insert(args.end(), {"--script", (dir / "shot.txt").string()});
    GameRun shot = RunGame(args);
    EXPECT_EQ(shot.exitCode, 1) << Describe(shot);
    EXPECT_NE(shot.err.find("screenshot"), std::string::npos) << Describe(shot);
}
