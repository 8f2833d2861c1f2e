// --record writes a run's input as a script; replaying it on the simulated clock reproduces the
// run: the same store, the same phone-side and analytics lines, the same last frame.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include "app/Game.h"
#include "app/Recorder.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqlitePrefs.h"
#include "tests/platform/helpers/TempDir.h"

using namespace Vaultry::App;
namespace fs = std::filesystem;

namespace {

// Plays the game inside the test process: Options are filled in, a Game is made from them and run,
// and what it leaves on disk is compared. The main test records a run of random taps, then plays
// the recording into a second folder and expects the same store, line files and last picture. The
// other tests feed in faulty recordings and check the crash report written while recording. For a
// replay, ApplyRecordingHeader has to change the options before the Game is built from them.
const std::string kReplayAssets = VAULTRY_SOURCE_DIR "/assets";

// Base options for each run here. Simulated time matters because runs are compared frame for
// frame, which the speed of the machine must not influence.
Options ReplayHeadless(const fs::path& dataDir) {
    Options o;
    o.assetDir = kReplayAssets;
    o.dataDir = dataDir.string();
    o.headless = true;
    o.simTime = true;
    return o;
}

// A missing file reads as an empty string, so callers also check for content before trusting that
// two files are equal.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every stored row, as text.
std::string StoreDump(const fs::path& dataDir) {
    sqlite3* db = nullptr;
    std::string out;
    // Read-only, so a missing store is reported and not created by the act of looking at it.
    if (sqlite3_open_v2((dataDir / Platform::SqlitePrefs::FileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return "cannot open";
    }
    sqlite3_stmt* st = nullptr;
    // Ordered by key, so the dump does not depend on the order in which rows were stored. If
    // preparing fails, st stays null, the loop is skipped and finalize does nothing.
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < 3; ++c) {
            // Numbers are converted to text by SQLite, and SQL NULL comes back as a null pointer.
            // The text is valid only until the statement moves on, so it is copied at once.
            auto* v = sqlite3_column_text(st, c);
            out += (v ? reinterpret_cast<const char*>(v) : "NULL") + std::string(c == 2 ? "\n" : " ");
        }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Into the first room, then random presses and releases all over the window, some of them drags.
std::string RandomTaps(unsigned seed, int taps) {
    // A fixed seed gives the same script again with the same standard library.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> x(10, 530), y(10, 950), hold(1, 4), gap(1, 40);
    std::ostringstream s;
    s << "wait 1\ntap-ui Ui.Menu._play\nwait 2\n";
    for (int i = 0; i < taps; ++i) {
        int px = x(rng), py = y(rng);
        s << "press " << px << " " << py << "\nframes " << hold(rng) << "\n";
        // Every fifth tap is a drag, so 50 taps contain 10. The move can leave the 540x960 window:
        // from (530, 950) it goes to (550, 965).
        if (i % 5 == 0) s << "move " << px + 20 << " " << py + 15 << "\nframes 1\n";
        s << "release " << px << " " << py << "\nframes " << gap(rng) << "\n";
    }
    return s.str();
}

TEST(RecordReplay, ARecordedRunOfRandomTapsReplaysFrameForFrame) {
    TestHelpers::TempDir dir{"vaultry-record"};
    std::ofstream(dir / "random.script") << RandomTaps(11, 50);

    Options rec = ReplayHeadless(dir / "first");
    rec.seed = 4242;
    rec.script = (dir / "random.script").string();
    rec.record = (dir / "run.rec").string();
    rec.screenshot = (dir / "first.png").string();
    ASSERT_EQ(std::make_shared<Game>(rec)->Run(), 0);

    std::string recording = Slurp(dir / "run.rec");
    EXPECT_NE(recording.find("recording vaultry " + std::string(GameVersion()) + " seed 4242 size 540x960 ads fill"),
              std::string::npos) << recording.substr(0, 300);
    size_t downs = 0;
    // The search resumes one character after each hit, so no hit is counted twice.
    for (size_t at = 0; (at = recording.find("\ninput down 0 ", at)) != std::string::npos; ++at) ++downs;
    // 50 random presses plus the one from tap-ui on the play button.
    EXPECT_GE(downs, 51u);

    // The replay takes its switches from the recording, whatever the command line says.
    Options play = ReplayHeadless(dir / "second");
    // Seed and width are set wrong on purpose; the checks below show that the header replaced
    // them.
    play.seed = 1;
    play.width = 768;
    play.script = rec.record;
    play.screenshot = (dir / "second.png").string();
    ApplyRecordingHeader(ReadScript(play.script), play);
    EXPECT_EQ(play.seed, 4242u);
    EXPECT_EQ(play.width, 540);
    ASSERT_EQ(std::make_shared<Game>(play)->Run(), 0);

    EXPECT_EQ(StoreDump(dir / "first"), StoreDump(dir / "second"));
    // Two stores that cannot be opened would also dump the same text, so one known key is looked
    // for as well.
    EXPECT_NE(StoreDump(dir / "first").find("maxOpenedLevel"), std::string::npos);
    for (const char* file : {"analytics.jsonl", "native.jsonl"}) {
        std::string a = Slurp(dir / "first" / file);
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_EQ(a, Slurp(dir / "second" / file)) << file;
    }
    std::string shot = Slurp(dir / "first.png");
    ASSERT_FALSE(shot.empty());
    // Compared as a bool so that a mismatch does not print the bytes of both pictures.
    EXPECT_TRUE(shot == Slurp(dir / "second.png")) << "the last frames differ";
}

TEST(RecordReplay, BadRecordingsAreRefusedNamingTheLine) {
    // A valid header from default options, so that the cases built on it fail because of the lines
    // around it.
    const std::string header = RecordingHeader(Options{});
    struct Case {
        std::string text, message;
    } cases[] = {
        {"recording vaultry 0.0.1 seed 1 size 540x960 ads fill ad-delay 1 ad-length 3\n",
         "rec:1: recorded by Vaultry 0.0.1, this is " + std::string(GameVersion())},
        {"recording something else\n", "rec:1: not a Vaultry recording header"},
        {"recording vaultry " + std::string(GameVersion()) + " seed 1\n", "rec:1: bad recording header: a switch is missing"},
        {"recording vaultry " + std::string(GameVersion()) + " seed 1 size 10x10 ads fill ad-delay 1 ad-length 3\n",
         "rec:1: bad recording header: size '10x10'"},
        {header + "\nframe 3\ninput jump 0 1 2\n", "rec:3: 'input' needs KIND ID X Y"},
        {header + "\nframe -3\n", "rec:2: 'frame' needs a frame number"},
        {"wait 1\n" + header + "\n", "rec:2: 'recording' may only be the first command"},
    };
    for (const auto& c : cases) {
        try {
            Options o;
            ApplyRecordingHeader(ParseScript(c.text, "rec"), o);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            // rfind from position 0 finds the message only at the very start, so this is a prefix
            // check and more text may follow.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST(RecordReplay, AReplayOutOfStepStopsAndACrashReportNamesTheRecording) {
    TestHelpers::TempDir dir{"vaultry-record"};
    // Frame marks that go backwards cannot be replayed.
    std::ofstream(dir / "bad.rec") << RecordingHeader(Options{}) << "\nframe 30\ninput down 0 10 10\nframe 20\n";
    Options o = ReplayHeadless(dir / "data");
    o.script = (dir / "bad.rec").string();
    ApplyRecordingHeader(ReadScript(o.script), o);
    EXPECT_EQ(std::make_shared<Game>(o)->Run(), 1);

    // While recording, an exception's crash report carries the recording's path.
    Options r = ReplayHeadless(dir / "crash");
    r.seed = 5;
    r.record = (dir / "crash.rec").string();
    // Long enough to reach frame 200, where the exception is logged.
    r.frames = 240;
    auto game = std::make_shared<Game>(r);
    // The exception is only logged, not thrown, so the run goes on and still returns 0.
    game->GetEngine().onFrameEnd.push_back([&] {
        if (game->FrameNumber() == 200) Platform::Log::Exception("probe failure", "at Probe.Step()");
    });
    ASSERT_EQ(game->Run(), 0);
    std::string native = Slurp(dir / "crash" / "native.jsonl");
    auto at = native.find("probe failure");
    ASSERT_NE(at, std::string::npos) << native;
    // Searching from the failure's own position makes sure the path comes after it in the file and
    // not in something logged earlier.
    EXPECT_NE(native.find("Input recording of this run: " + r.record, at), std::string::npos) << native.substr(at, 400);
}

} // namespace
