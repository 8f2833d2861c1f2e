/*
 * Turns script text into checked commands and plays them against an IScriptHost, with one Step
 * call for each frame. ParseScript checks the arguments and throws ScriptError naming the place,
 * so Step converts them again without looking at the results. Step runs commands until one needs a
 * frame to pass, and keeps its position and its waits in members between calls. A failed
 * expectation or a host's error ends the run for good, with the message stored beside the status.
 */
#include "app/Script.h"
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace Vaultry::App {

namespace {
struct Arity {
    int min, max; // max -1: the rest of the line is one word
};
// Names and argument counts of the commands ParseScript accepts. A new command needs an entry here
// and a branch in Step, which silently passes over a name it has no branch for. "recording" relies
// on that: ApplyRecordingHeader reads it, and the runner just moves on.
const std::map<std::string, Arity>& Commands() {
    static const std::map<std::string, Arity> k = {
        {"frames", {1, 1}},        {"wait", {1, 1}},          {"tap-ui", {1, 1}},
        {"tap", {1, -1}},          {"press", {2, 2}},         {"move", {2, 2}},
        {"release", {2, 2}},       {"screenshot", {1, -1}},   {"expect-window", {1, 1}},
        {"expect-pref", {2, 2}},   {"expect-level", {1, 1}},  {"expect-cell", {3, 3}},
        {"expect-selected", {1, 1}}, {"back", {0, 0}},
        // Recordings (--record): a header, frame marks and raw input events.
        {"recording", {1, -1}},    {"frame", {1, 1}},         {"input", {4, 4}},
        {"key", {1, 1}},           {"expect-text", {1, -1}},
        {"expect-object", {3, 7}},
    };
    return k;
}

// Numbers of a script are read whole and within what the game can use; anything else is an error
// of the script, never a value silently cut to fit.
constexpr double kMaxCoordinate = 1e6;   // window pixels
constexpr double kMaxWait = 86400;       // seconds of game time
// The whole word must be used up: "1.5x" leaves end at the 'x' and is refused. An empty string
// leaves end at the terminator, so it needs its own test, and isfinite turns away "inf" and "nan".
// errno is cleared first because strtod sets it on error but does not reset it. out is written
// even when the result is false.
bool ToNumber(const std::string& s, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && errno != ERANGE && std::isfinite(out);
}
bool ToInt(const std::string& s, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    // The value must fit an int although out is a long, because callers narrow it with a cast.
    return !s.empty() && *end == '\0' && errno != ERANGE && out >= INT_MIN && out <= INT_MAX;
}

// "Ui.Levels._levels[4]" -> view "Ui.Levels", field "_levels", index 4 (-1 without brackets).
bool SplitWidget(const std::string& w, std::string& view, std::string& field, int& index) {
    // The search for the dot runs backwards from the bracket, so a dot inside the brackets is not
    // taken for the separator. Without a bracket, find gives npos and rfind searches the whole
    // word. In "Ui.Levels._levels[4]" this finds the dot at 9, not the one at 2.
    auto dot = w.rfind('.', w.find('['));
    if (dot == std::string::npos || dot == 0 || dot + 1 >= w.size()) return false;
    view = w.substr(0, dot);
    std::string rest = w.substr(dot + 1);
    index = -1;
    auto br = rest.find('[');
    if (br != std::string::npos) {
        if (rest.back() != ']') return false;
        long i;
        // For "_levels[4]" the size is 10 and br is 7, so one character from position 8 is read:
        // "4". Empty brackets give an empty string, which ToInt refuses.
        if (!ToInt(rest.substr(br + 1, rest.size() - br - 2), i) || i < 0) return false;
        index = static_cast<int>(i);
        rest = rest.substr(0, br);
    }
    field = rest;
    return !field.empty();
}
// expect-object PATH PROPERTY VALUE... [~TOLERANCE]: how many numbers each property takes.
int ObjectValueCount(const std::string& property) {
    if (property == "position" || property == "local-position" || property == "scale") return 2;
    if (property == "rotation") return 1;
    if (property == "color") return 4;
    if (property == "active") return 1;
    // ParseScript turns this -1 into an error, so Step can use the count for its loop and its
    // tolerance test.
    return -1;
}
} // namespace

// The match is exact, including case. ParseScript's error text for 'input' spells out the same
// kinds, so a new kind belongs in both.
bool IsRecordedInputKind(const std::string& k) {
    return k == "down" || k == "up" || k == "move" || k == "finger-down" || k == "finger-up" ||
           k == "finger-move" || k == "finger-cancel" || k == "back" || k == "key" || k == "key-up";
}

std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& file) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // A '#' starts a comment wherever it stands, even within the text of expect-text. Comment
        // and blank lines have already been counted in n, so messages still give the line as an
        // editor shows it.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        ScriptCommand c;
        c.file = file;
        c.line = n;
        if (!(words >> c.name)) continue;
        auto it = Commands().find(c.name);
        if (it == Commands().end()) throw ScriptError(c.Where() + ": unknown command '" + c.name + "'");
        if (it->second.max == -1) {
            std::string rest;
            std::getline(words, rest);
            // Trimming also removes the '\r' that getline leaves from Windows line ends. Blanks
            // inside stay, so a path such as "Desk/Left drawer" remains one argument. A rest that
            // is all blank adds no argument and then fails the minimum count.
            auto b = rest.find_first_not_of(" \t\r");
            auto e = rest.find_last_not_of(" \t\r");
            if (b != std::string::npos) c.args.push_back(rest.substr(b, e - b + 1));
        } else {
            for (std::string w; words >> w;) c.args.push_back(w);
        }
        int count = static_cast<int>(c.args.size());
        // A rest-of-line command has at most one argument, so its -1 becomes 1 for the count check
        // and the message.
        int max = it->second.max == -1 ? 1 : it->second.max;
        if (count < it->second.min || count > max)
            throw ScriptError(c.Where() + ": '" + c.name + "' takes " + std::to_string(it->second.min) +
                              (max != it->second.min ? " to " + std::to_string(max) : std::string()) + " argument(s)");
        double d;
        long l;
        std::string v, f;
        int idx;
        if (c.name == "frames" && (!ToInt(c.args[0], l) || l < 0))
            throw ScriptError(c.Where() + ": 'frames' needs a whole number of frames");
        if (c.name == "wait" && (!ToNumber(c.args[0], d) || d < 0 || d > kMaxWait))
            throw ScriptError(c.Where() + ": 'wait' needs a number of seconds from 0 to " +
                              std::to_string(static_cast<long>(kMaxWait)) + ", got '" + c.args[0] + "'");
        if (c.name == "press" || c.name == "move" || c.name == "release") {
            double x = 0, y = 0;
            if (!ToNumber(c.args[0], x) || !ToNumber(c.args[1], y) || std::fabs(x) > kMaxCoordinate ||
                std::fabs(y) > kMaxCoordinate)
                throw ScriptError(c.Where() + ": '" + c.name + "' needs X Y in window pixels");
        }
        if (c.name == "tap-ui" && !SplitWidget(c.args[0], v, f, idx))
            throw ScriptError(c.Where() + ": 'tap-ui' needs VIEW.FIELD or VIEW.FIELD[i] (i from 0 to " +
                              std::to_string(INT_MAX) + "), got '" + c.args[0] + "'");
        if ((c.name == "expect-level" || c.name == "expect-selected") && !ToInt(c.args[0], l))
            throw ScriptError(c.Where() + ": '" + c.name + "' needs a whole number");
        if (c.name == "expect-text") {
            // "VIEW.FIELD[i] TEXT...": the widget, then the rest of the line (may be empty).
            const std::string rest = c.args.empty() ? std::string() : c.args[0];
            // "Ui.Sign._text Hello there" splits into the widget and "Hello there". With no blank
            // the expected text is empty, which asks for an empty label. The rest was trimmed
            // above, so a blank found here is followed by some text and the second search cannot
            // fail.
            const auto space = rest.find_first_of(" \t");
            c.args = {rest.substr(0, space), space == std::string::npos ? std::string() : rest.substr(rest.find_first_not_of(" \t", space))};
            if (!SplitWidget(c.args[0], v, f, idx))
                throw ScriptError(c.Where() + ": 'expect-text' needs VIEW.FIELD and a text, got '" + c.args[0] + "'");
        }
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        if (c.name == "key" && !(c.args[0] == "backspace" || (c.args[0].size() == 1 && std::isdigit(static_cast<unsigned char>(c.args[0][0])))))
            throw ScriptError(c.Where() + ": 'key' takes a digit 0 to 9 or 'backspace', got '" + c.args[0] + "'");
        if (c.name == "expect-cell" && (!ToInt(c.args[0], l) || !ToInt(c.args[2], l)))
            throw ScriptError(c.Where() + ": 'expect-cell' needs I THING COUNT (whole numbers), got '" + c.args[0] +
                              " " + c.args[1] + " " + c.args[2] + "'");
        // out holds only commands, so comments and blank lines may come before the header.
        if (c.name == "recording" && !out.empty())
            throw ScriptError(c.Where() + ": 'recording' may only be the first command");
        if (c.name == "frame" && (!ToInt(c.args[0], l) || l < 0))
            throw ScriptError(c.Where() + ": 'frame' needs a frame number");
        double ix = 0, iy = 0;
        // The argument count was checked above, so all four can be indexed here. The coordinate
        // limit is the same as for press, move and release.
        if (c.name == "input" && (!IsRecordedInputKind(c.args[0]) || !ToInt(c.args[1], l) || l < 0 ||
                                  !ToNumber(c.args[2], ix) || !ToNumber(c.args[3], iy) ||
                                  std::fabs(ix) > kMaxCoordinate || std::fabs(iy) > kMaxCoordinate))
            throw ScriptError(c.Where() + ": 'input' needs KIND ID X Y (KIND: down, up, move, finger-down, "
                                          "finger-up, finger-move, finger-cancel, back, key or key-up)");
        if (c.name == "expect-object") {
            int n = ObjectValueCount(c.args[1]);
            if (n < 0)
                throw ScriptError(c.Where() + ": 'expect-object' knows position, local-position, scale, rotation, color "
                                              "and active, not '" + c.args[1] + "'");
            // Path and property are not values, hence the minus 2. For "Door rotation 90 ~2" given
            // is 2, one more than rotation takes, and the last word starts with '~', so it is the
            // tolerance. A lone "~" does not count as one.
            size_t given = c.args.size() - 2;
            bool tolerance = given == static_cast<size_t>(n) + 1 && c.args.back().size() > 1 && c.args.back()[0] == '~';
            if (given != static_cast<size_t>(n) + (tolerance ? 1 : 0))
                throw ScriptError(c.Where() + ": 'expect-object PATH " + c.args[1] + "' takes " + std::to_string(n) +
                                  " value(s) and an optional ~TOLERANCE");
            if (c.args[1] == "active") {
                if (c.args[2] != "true" && c.args[2] != "false")
                    throw ScriptError(c.Where() + ": 'expect-object PATH active' takes true or false");
            } else {
                for (size_t i = 2; i < c.args.size(); ++i) {
                    std::string w = c.args[i][0] == '~' ? c.args[i].substr(1) : c.args[i];
                    if (!ToNumber(w, d)) throw ScriptError(c.Where() + ": '" + c.args[i] + "' is not a number");
                }
            }
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<ScriptCommand> ReadScript(const std::string& path) {
    std::error_code ec;
    // Opening a folder as a file can succeed on some systems and fail only on reading, so folders
    // are refused first. The error_code form does not throw for a missing path, which then gets
    // the "cannot open" message below.
    if (std::filesystem::is_directory(path, ec)) throw ScriptError(path + ": is a folder, not a script");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path + ": cannot open the script");
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseScript(ss.str(), path);
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, IScriptHost& host)
    : _commands(std::move(commands)), _host(host) {}

// Only records the failure; it does not leave Step. The calling branch has to return straight
// after it, or the loop would go on to the next command.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& what) {
    _status = Status::Failed;
    _failure = c.Where() + ": " + what;
    return false;
}

// Plays what belongs to one frame. Open waits are served first, in the order release, frame count,
// game time, and a call that serves one of the first two runs no command. After that, commands run
// one after another until a branch returns, so expectations that hold and injected events share a
// frame.
ScriptRunner::Status ScriptRunner::Step() {
    if (_status != Status::Running) return _status;
    if (_pendingRelease) { // the second frame of a tap
        _host.PointerEvent(IScriptHost::Pointer::Release, _pendingRelease->first, _pendingRelease->second);
        _pendingRelease.reset();
        // The pause after a tap: with a _pace of 3, the next three calls only count down and the
        // fourth runs the next command.
        _waitFrames = _pace;
        return _status;
    }
    if (_waitFrames > 0) {
        --_waitFrames;
        return _status;
    }
    if (_waitUntil >= 0) {
        // The small slack absorbs rounding in the clock, which could otherwise make a wait last
        // one frame too long. A negative _waitUntil means that no wait is open.
        if (_host.GameTime() + 1e-9 < _waitUntil) return _status;
        _waitUntil = -1;
    }
    while (_pc < _commands.size()) {
        // _pc moves on as the command is fetched, so a branch that returns resumes with the
        // following command on the next call.
        const ScriptCommand& c = _commands[_pc++];
        const std::string& cmd = c.name;
        double d = 0;
        long l = 0;
        if (cmd == "frames") {
            ToInt(c.args[0], l);
            if (l > 0) {
                // "frames 3" stores 2: this call returns, two more count down, and the next
                // command runs three frames from now. "frames 0" goes straight on within this
                // frame.
                _waitFrames = l - 1; // this frame counts as the first
                return _status;
            }
        } else if (cmd == "wait") {
            ToNumber(c.args[0], d);
            // Counted from the current game time, not from the end of an earlier wait. Even "wait
            // 0" ends this frame.
            _waitUntil = _host.GameTime() + d;
            return _status;
        } else if (cmd == "tap-ui" || cmd == "tap") {
            float x = 0, y = 0;
            std::optional<std::string> err;
            if (cmd == "tap-ui") {
                std::string view, field;
                int index;
                SplitWidget(c.args[0], view, field, index);
                err = _host.UiPoint(view, field, index, x, y);
            } else {
                err = _host.RoomPoint(c.args[0], x, y);
            }
            if (err) {
                // The top window and level are added because a tap often finds no target when the
                // game is on a different screen than the script expects.
                Fail(c, *err + " (window on top: " + (_host.TopWindow().empty() ? "none" : _host.TopWindow()) +
                            ", level index " + std::to_string(_host.CurrentLevel()) + ")");
                return _status;
            }
            _host.PointerEvent(IScriptHost::Pointer::Move, x, y);
            _host.PointerEvent(IScriptHost::Pointer::Press, x, y);
            // The release waits for the next call, so the game gets a frame with the pointer down.
            // It uses the stored point, even if the target has moved by then.
            _pendingRelease = std::make_pair(x, y);
            return _status;
        } else if (cmd == "press" || cmd == "move" || cmd == "release") {
            double x, y;
            ToNumber(c.args[0], x);
            ToNumber(c.args[1], y);
            auto kind = cmd == "press" ? IScriptHost::Pointer::Press
                        : cmd == "move" ? IScriptHost::Pointer::Move : IScriptHost::Pointer::Release;
            // Unlike a tap, a press here queues no release and adds no pause; the script sends its
            // own. A press, a move and a release on successive lines make a drag spread over three
            // frames.
            _host.PointerEvent(kind, static_cast<float>(x), static_cast<float>(y));
            return _status;
        } else if (cmd == "back") {
            _host.BackKey();
            return _status; // the key is read on the next frame
        } else if (cmd == "frame") {
            ToInt(c.args[0], l);
            long now = _host.FrameNumber();
            if (now < 0) {
                Fail(c, "this host counts no frames, so it cannot replay a recording");
                return _status;
            }
            // Being late is an error, not something to catch up on, because the events would reach
            // the game on another frame than the recorded one.
            if (now > l) {
                Fail(c, "the replay is out of step: frame " + std::to_string(l) + " has passed (now " + std::to_string(now) + ")");
                return _status;
            }
            if (now < l) {
                // Stepping back makes the next call fetch this mark again. "frame 120" met at
                // frame 118 waits through two calls, and at 120 it falls through, so the inputs
                // after it run in that same call.
                --_pc; // this frame mark again next frame
                return _status;
            }
        } else if (cmd == "input") {
            RecordedInput in;
            in.kind = c.args[0];
            ToInt(c.args[1], l);
            in.id = l;
            ToNumber(c.args[2], d);
            in.x = static_cast<float>(d);
            ToNumber(c.args[3], d);
            in.y = static_cast<float>(d);
            // Success does not return, so all events recorded under one mark are injected within
            // one frame, in their order in the file.
            if (auto err = _host.Inject(in)) {
                Fail(c, *err);
                return _status;
            }
        } else if (cmd == "expect-text") {
            std::string view, field, text;
            int index;
            SplitWidget(c.args[0], view, field, index);
            if (auto problem = _host.UiText(view, field, index, text)) {
                Fail(c, *problem);
                return _status;
            }
            if (text != c.args[1]) {
                Fail(c, "expected '" + c.args[1] + "' on " + c.args[0] + ", found '" + text + "'");
                return _status;
            }
        } else if (cmd == "key") {
            // Backspace travels as the character '\b'; otherwise the parser has made sure that the
            // argument is a single digit.
            _host.TextKey(c.args[0] == "backspace" ? '\b' : c.args[0][0]);
            return _status;
        } else if (cmd == "screenshot") {
            _host.Screenshot(c.args[0]);
            return _status; // the frame is captured as it ends: the next command waits, so no later tap shows in it
        } else if (cmd == "expect-window") {
            std::string top = _host.TopWindow();
            if (top != c.args[0]) {
                Fail(c, "expected window " + c.args[0] + " on top, found " + (top.empty() ? "none" : top));
                return _status;
            }
        } else if (cmd == "expect-pref") {
            auto v = _host.Pref(c.args[0]);
            // The comparison is on text, so "1" and "1.0" differ, and a missing key fails whatever
            // value was expected.
            if (!v || *v != c.args[1]) {
                Fail(c, "expected pref " + c.args[0] + " = " + c.args[1] + ", found " + (v ? *v : "no such key"));
                return _status;
            }
        } else if (cmd == "expect-level") {
            ToInt(c.args[0], l);
            if (_host.CurrentLevel() != l) {
                Fail(c, "expected level index " + c.args[0] + ", found " + std::to_string(_host.CurrentLevel()) +
                            " (window on top: " + _host.TopWindow() + ")");
                return _status;
            }
        } else if (cmd == "expect-cell") {
            ToInt(c.args[0], l);
            long count;
            ToInt(c.args[2], count);
            auto [thing, n] = _host.Cell(static_cast<int>(l));
            if (thing != c.args[1] || n != count) {
                Fail(c, "expected cell " + c.args[0] + " to hold " + c.args[2] + " x " + c.args[1] + ", found " +
                            std::to_string(n) + " x " + thing);
                return _status;
            }
        } else if (cmd == "expect-object") {
            IScriptHost::ObjectState o;
            if (auto err = _host.RoomObject(c.args[0], o)) {
                Fail(c, *err);
                return _status;
            }
            const std::string& property = c.args[1];
            if (property == "active") {
                bool want = c.args[2] == "true";
                if (o.active != want) {
                    Fail(c, "expected '" + c.args[0] + "' to be " + (want ? "active" : "inactive"));
                    return _status;
                }
                // "active" is a yes or no, so it skips the number comparison below, which has no
                // field for it.
                continue;
            }
            if (property == "color" && !o.hasColor) {
                Fail(c, "'" + c.args[0] + "' has no sprite renderer");
                return _status;
            }
            // Points at the first of n floats. Rotation is a single float, so its address serves
            // as an array of one.
            const float* actual = property == "position"         ? o.position
                                  : property == "local-position" ? o.localPosition
                                  : property == "scale"          ? o.scale
                                  : property == "rotation"       ? &o.rotation
                                                                 : o.color;
            int n = ObjectValueCount(property);
            double tolerance = 1e-3;
            // Path, property and n values make n + 2 arguments, so one more means a tolerance,
            // read without its '~'. With "rotation 90 ~2" an actual 91.5 passes and 93 fails.
            if (c.args.size() == static_cast<size_t>(n) + 3) ToNumber(c.args.back().substr(1), tolerance);
            std::string found, wanted;
            bool ok = true;
            // The loop goes on after a mismatch so that the message shows every component. An
            // actual value of NaN fails, since its comparison is false.
            for (int i = 0; i < n; ++i) {
                wanted += (i ? " " : "") + c.args[2 + i];
                double want;
                ToNumber(c.args[2 + i], want);
                ok = ok && std::fabs(actual[i] - want) <= tolerance;
                char buf[32];
                std::snprintf(buf, sizeof buf, "%s%.4g", i ? " " : "", actual[i]);
                found += buf;
            }
            if (!ok) {
                char tol[32];
                std::snprintf(tol, sizeof tol, "%g", tolerance);
                Fail(c, "expected " + property + " of '" + c.args[0] + "' to be " + wanted + " (within " + tol + "), found " + found);
                return _status;
            }
        } else if (cmd == "expect-selected") {
            ToInt(c.args[0], l);
            if (_host.SelectedCell() != l) {
                Fail(c, "expected selected cell " + c.args[0] + ", found " + std::to_string(_host.SelectedCell()));
                return _status;
            }
        }
    }
    // Reached only when no command is left and no wait is open. If the last command is a tap, its
    // release and pause are played out before the run counts as finished.
    _status = Status::Finished;
    return _status;
}

} // namespace Vaultry::App
