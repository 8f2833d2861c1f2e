/*
 * Checks that a script is parsed into commands with precise error messages, and that ScriptRunner
 * then carries them out step by step against a host. FakeHost stands in for the game: it logs the
 * input and screenshots it is asked for and answers queries from fixed values. The runner works on
 * the very host object it is given, so a test can move the host's time between two steps and see
 * the effect in the next one. The last test covers the general command-line options.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include "app/Options.h"
#include "app/Script.h"

using namespace Vaultry::App;

TEST(ScriptParse, BadLinesNameFileLineAndProblem) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error is a fragment looked for in the message, so only the first two rows also pin the
    // file and line. The large numbers are chosen to show wrapping: 4294967296 is 2^32 and would
    // become 0 in 32 bits, 4294967297 would become 1, and the script would then quietly check
    // another value.
    const Case cases[] = {
        {"frames 3\nfly away\n", "s.txt:2: unknown command 'fly'"},
        {"frames -1", "s.txt:1: 'frames' needs a whole number"},
        {"wait soon", "'wait' needs a number of seconds"},
        {"tap-ui Levels", "'tap-ui' needs VIEW.FIELD"},
        {"tap-ui Ui.Levels._levels[x]", "'tap-ui' needs VIEW.FIELD"},
        {"press 10", "'press' takes 2 argument(s)"},
        {"expect-cell 0 key", "'expect-cell' takes 3 argument(s)"},
        // Numbers past what the game can use are refused, never wrapped or clamped.
        {"tap-ui Ui.Levels._levels[4294967296]", "'tap-ui' needs VIEW.FIELD"},
        {"expect-cell 99999999999999 null 0", "'expect-cell' needs I THING COUNT"},
        {"expect-cell 0 null 4294967297", "'expect-cell' needs I THING COUNT"},
        {"expect-level 4294967296", "'expect-level' needs a whole number"},
        {"frames 99999999999999999999", "'frames' needs a whole number"},
        {"wait 1e308", "'wait' needs a number of seconds from 0 to 86400"},
        {"wait 1e999", "'wait' needs a number of seconds"},
        {"move 1e300 5", "'move' needs X Y in window pixels"},
        {"key 12", "'key' takes a digit 0 to 9 or 'backspace', got '12'"},
        {"key enter", "'key' takes a digit"},
        {"expect-object Box size 1 2", "'expect-object' knows position"},
        {"expect-object Box position 1", "'expect-object PATH position' takes 2 value(s)"},
        {"expect-object Box rotation 1 2", "'expect-object PATH rotation' takes 1 value(s)"},
        {"expect-object Box scale 1 x", "'x' is not a number"},
        {"expect-object Box active yes", "takes true or false"},
    };
    for (auto& c : cases) {
        try {
            ParseScript(c.text, "s.txt");
            // Reached only when nothing was thrown; the failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    auto ok = ParseScript("# comment\n\ntap Room/Desk Drawer  # a path with a space\nexpect-level 2\n", "s.txt");
    // An ASSERT, because the lines below index both commands.
    ASSERT_EQ(ok.size(), 2u);
    EXPECT_EQ(ok[0].args[0], "Room/Desk Drawer");
    EXPECT_EQ(ok[1].line, 4);
}

namespace {
// A host that records what the runner asks for.
struct FakeHost : IScriptHost {
    // Holds one entry per request in the order of the calls; of the queries, only UiPoint adds
    // one.
    std::vector<std::string> events;
    double time = 0;
    std::string top = "Ux.Menu";
    // An empty result means success and a string gives the reason for failure. The point is x 10
    // and y 20 plus the index, a negative index counting as 0, so index 3 would give 10,23.
    std::optional<std::string> UiPoint(const std::string& v, const std::string& f, int i, float& x, float& y) override {
        if (v != "Ui.Menu") return "no view " + v;
        x = 10;
        y = 20 + std::max(i, 0);
        events.push_back("ui " + f);
        return std::nullopt;
    }
    // Knows a single label, whatever view is asked for.
    std::optional<std::string> UiText(const std::string&, const std::string& f, int, std::string& text) override {
        if (f != "_screen") return "no label " + f;
        text = "Error";
        return std::nullopt;
    }
    // Fails for any path, so every tap on a room object fails with this text.
    std::optional<std::string> RoomPoint(const std::string&, float&, float&) override { return "no room is loaded"; }
    // Coordinates are cut to whole numbers for the log, which keeps the expected strings short.
    void PointerEvent(Pointer k, float x, float y) override {
        events.push_back(std::string(k == Pointer::Press ? "press" : k == Pointer::Move ? "move" : "release") + " " +
                         std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    void BackKey() override { events.push_back("back"); }
    // Backspace arrives as the character '\b' and is logged as a word.
    void TextKey(char key) override { events.push_back(std::string("key ") + (key == '\b' ? std::string("backspace") : std::string(1, key))); }
    void Screenshot(const std::string& f) override { events.push_back("shot " + f); }
    double GameTime() const override { return time; }
    std::string TopWindow() const override { return top; }
    std::optional<std::string> Pref(const std::string& k) const override {
        return k == "group" ? std::optional<std::string>("2") : std::nullopt;
    }
    int CurrentLevel() const override { return -1; }
    std::pair<std::string, int> Cell(int) const override { return {"null", 0}; }
    int SelectedCell() const override { return -1; }
};
} // namespace

TEST(ScriptParse, AFolderIsNotAScript) {
    try {
        // The macro must expand to a string literal, since it is joined to "/assets" by literal
        // concatenation.
        ReadScript(VAULTRY_SOURCE_DIR "/assets");
        ADD_FAILURE() << "a folder read as a script";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("is a folder"), std::string::npos) << e.what();
    }
}

TEST(ScriptRun, TapsTakeTwoFramesWaitsUseGameTimeExpectsStop) {
    FakeHost host;
    // The window check is the fifth line, the number expected in the failure message; the sixth
    // line is there to be left unreached.
    ScriptRunner r(ParseScript("tap-ui Ui.Menu._play\nwait 0.5\nexpect-pref group 2\nscreenshot a.png\n"
                               "expect-window Ux.Game\nscreenshot never.png\n", "s"),
                   host);
    EXPECT_EQ(r.Step(), ScriptRunner::Status::Running); // frame 1: move + press
    EXPECT_EQ(host.events, (std::vector<std::string>{"ui _play", "move 10,20", "press 10,20"}));
    r.Step(); // frame 2: release
    EXPECT_EQ(host.events.back(), "release 10,20");
    r.Step(); // starts the wait
    host.time = 0.4;
    // Game time is 0.4 and the wait began at 0, so 0.5 seconds have not passed and nothing else
    // runs.
    EXPECT_EQ(r.Step(), ScriptRunner::Status::Running);
    host.time = 0.5;
    // The wait ends at exactly 0.5. The same step goes on through the preference check and takes
    // the screenshot, which ends the frame, so the window check that fails is left for the next
    // step.
    EXPECT_EQ(r.Step(), ScriptRunner::Status::Running);
    EXPECT_EQ(host.events.back(), "shot a.png");
    EXPECT_EQ(r.Step(), ScriptRunner::Status::Failed);
    EXPECT_EQ(r.FailureMessage(), "s:5: expected window Ux.Game on top, found Ux.Menu");
}

TEST(ScriptRun, AScreenshotEndsItsFrameSoTheNextTapIsNotInIt) {
    FakeHost host;
    ScriptRunner r(ParseScript("screenshot start.png\ntap-ui Ui.Menu._play\n", "s"), host);
    r.Step();
    // Had the step run on, the tap's lookup, move and press would be in this list too.
    EXPECT_EQ(host.events, (std::vector<std::string>{"shot start.png"}));
    r.Step();
    EXPECT_EQ(host.events.back(), "press 10,20");
}

TEST(ScriptRun, ExpectTextComparesTheWholeRestOfTheLine) {
    FakeHost host;
    ScriptRunner ok(ParseScript("expect-text Ui.CodeLock._screen Error\n", "s"), host);
    // A passing expectation uses up no frame, so a script of one line finishes in its first step.
    EXPECT_EQ(ok.Step(), ScriptRunner::Status::Finished);
    // The words after the target form one expected text, "Error 2"; the label's "Error" is only
    // its beginning and is not enough.
    ScriptRunner wrong(ParseScript("expect-text Ui.CodeLock._screen Error 2\n", "s"), host);
    EXPECT_EQ(wrong.Step(), ScriptRunner::Status::Failed);
    EXPECT_EQ(wrong.FailureMessage(), "s:1: expected 'Error 2' on Ui.CodeLock._screen, found 'Error'");
    // The host knows no such label, and a failed lookup fails the step just as a wrong text does.
    ScriptRunner missing(ParseScript("expect-text Ui.CodeLock._nums[2] 2\n", "s"), host);
    EXPECT_EQ(missing.Step(), ScriptRunner::Status::Failed);
    // A target without a field part is refused while parsing, before any runner exists.
    EXPECT_THROW(ParseScript("expect-text Screen\n", "s"), ScriptError);
}

TEST(ScriptRun, KeysTakeAFrameEach) {
    FakeHost host;
    ScriptRunner r(ParseScript("key 7\nkey backspace\n", "s"), host);
    r.Step();
    // The second key is still missing here, because the first one ended the frame.
    EXPECT_EQ(host.events, (std::vector<std::string>{"key 7"}));
    r.Step();
    EXPECT_EQ(host.events, (std::vector<std::string>{"key 7", "key backspace"}));
}

TEST(ScriptRun, ObjectExpectationsCompareWithinTheirToleranceAndNameWhatWasFound) {
    struct Host : FakeHost {
        // Fills in active, position and rotation only. The sprite renderer is left as ObjectState
        // starts out, which is what the color row below relies on.
        std::optional<std::string> RoomObject(const std::string& path, ObjectState& o) const override {
            if (path != "Box") return "the room has no object '" + path + "'";
            o.active = true;
            o.position[0] = 1.0f;
            o.position[1] = 2.5f;
            o.rotation = 90;
            return std::nullopt;
        }
    };
    struct Case {
        const char* line;
        const char* failure; // "" when it passes
    } cases[] = {
        {"expect-object Box position 1 2.5", ""},
        {"expect-object Box position 1.05 2.5 ~0.1", ""},
        {"expect-object Box position 1.05 2.5", "s:1: expected position of 'Box' to be 1.05 2.5 (within 0.001), found 1 2.5"},
        {"expect-object Box rotation 90", ""},
        {"expect-object Box active false", "s:1: expected 'Box' to be inactive"},
        {"expect-object Box color 1 1 1 1", "s:1: 'Box' has no sprite renderer"},
        {"expect-object Lid active true", "s:1: the room has no object 'Lid'"},
    };
    // An x of 1.05 is 0.05 away from the host's 1: inside the ~0.1 of the second row, but outside
    // the 0.001 that applies when the line names no tolerance.
    for (auto& c : cases) {
        Host host;
        ScriptRunner r(ParseScript(c.line, "s"), host);
        auto status = r.Step();
        if (*c.failure) {
            EXPECT_EQ(status, ScriptRunner::Status::Failed) << c.line;
            EXPECT_EQ(r.FailureMessage(), c.failure);
        } else {
            EXPECT_EQ(status, ScriptRunner::Status::Finished) << c.line << ": " << r.FailureMessage();
        }
    }
}

TEST(ScriptRun, ATapOnAMissingObjectFailsWithTheWindowOnTop) {
    FakeHost host;
    ScriptRunner r(ParseScript("tap Drawer\n", "walk"), host);
    EXPECT_EQ(r.Step(), ScriptRunner::Status::Failed);
    // The reason comes from the host's RoomPoint; the runner adds the top window and the level
    // index, which show where the script had got to.
    EXPECT_EQ(r.FailureMessage(), "walk:1: no room is loaded (window on top: Ux.Menu, level index -1)");
}

TEST(Options, ParsesValuesAndRejectsUnknownOrBadOnes) {
    const char* good[] = {"vaultry", "--headless", "--sim-time", "--frames", "120", "--seed", "7", "--ads", "nofill",
                          "--size", "768x1024", "--data-dir", "/tmp/x", "--renderer", "software"};
    Options o = ParseOptions(15, good);
    EXPECT_EQ(o.renderer, "software");
    // A count of 1 leaves just the program name of the same array, so this reads the default.
    EXPECT_EQ(ParseOptions(1, good).renderer, "auto");
    EXPECT_TRUE(o.headless && o.simTime);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.ads, "nofill");
    EXPECT_EQ(o.width, 768);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    // Some numbers are picked for how they would slip through: 4294967360 is 2^32 + 64 and would
    // wrap to a width of 64, 18446744073709551616 is 2^64, one past the largest 64-bit seed, and
    // the C number functions would skip the blank in " 5".
    const std::vector<std::vector<const char*>> bad = {
        {"vaultry", "--fly"}, {"vaultry", "--frames"}, {"vaultry", "--frames", "0"},
        {"vaultry", "--ads", "lots"}, {"vaultry", "--size", "big"}, {"vaultry", "--ad-delay", "-1"},
        // Numbers past their range are refused, never wrapped or clamped.
        {"vaultry", "--size", "4294967360x960"}, {"vaultry", "--size", "12000x21000"},
        {"vaultry", "--frames", "99999999999999999999"}, {"vaultry", "--seed", "18446744073709551616"},
        {"vaultry", "--seed", "-1"}, {"vaultry", "--seed", " 5"},
        {"vaultry", "--renderer", "opengl"}};
    for (auto& b : bad) {
        try {
            ParseOptions(static_cast<int>(b.size()), b.data());
            ADD_FAILURE() << b[1] << " " << (b.size() > 2 ? b[2] : "");
        } catch (const UsageError& e) {
            // Rows with a value must name their option in the message; the shorter rows need only
            // raise UsageError.
            if (b.size() > 2) {
                EXPECT_NE(std::string(e.what()).find(b[1]), std::string::npos) << e.what();
            }
        }
    }
    // This seed is 2^64 - 1, one less than the seed refused above, so the whole unsigned 64-bit
    // range is usable.
    const char* largest[] = {"vaultry", "--seed", "18446744073709551615", "--size", "8192x8192"};
    Options big = ParseOptions(5, largest);
    EXPECT_EQ(*big.seed, 18446744073709551615ull);
    EXPECT_EQ(big.height, 8192);
}
