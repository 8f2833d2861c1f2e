#include "app/Script.h"
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace Vaultry::App {

namespace {
struct Arity {
    int min, max; // max -1: the rest of the line is one word
};
const std::map<std::string, Arity>& Commands() {
    static const std::map<std::string, Arity> k = {
        {"frames", {1, 1}},        {"wait", {1, 1}},          {"tap-ui", {1, 1}},
        {"tap", {1, -1}},          {"press", {2, 2}},         {"move", {2, 2}},
        {"release", {2, 2}},       {"screenshot", {1, -1}},   {"expect-window", {1, 1}},
        {"expect-pref", {2, 2}},   {"expect-level", {1, 1}},  {"expect-cell", {3, 3}},
        {"expect-selected", {1, 1}}, {"back", {0, 0}},      {"key", {1, 1}},
        {"expect-text", {1, -1}},
    };
    return k;
}

bool ToNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && std::isfinite(out);
}
bool ToInt(const std::string& s, long& out) {
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0';
}

// "Ui.Levels._levels[4]" -> view "Ui.Levels", field "_levels", index 4 (-1 without brackets).
bool SplitWidget(const std::string& w, std::string& view, std::string& field, int& index) {
    auto dot = w.rfind('.', w.find('['));
    if (dot == std::string::npos || dot == 0 || dot + 1 >= w.size()) return false;
    view = w.substr(0, dot);
    std::string rest = w.substr(dot + 1);
    index = -1;
    auto br = rest.find('[');
    if (br != std::string::npos) {
        if (rest.back() != ']') return false;
        long i;
        if (!ToInt(rest.substr(br + 1, rest.size() - br - 2), i) || i < 0) return false;
        index = static_cast<int>(i);
        rest = rest.substr(0, br);
    }
    field = rest;
    return !field.empty();
}
} // namespace

std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& file) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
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
            auto b = rest.find_first_not_of(" \t\r");
            auto e = rest.find_last_not_of(" \t\r");
            if (b != std::string::npos) c.args.push_back(rest.substr(b, e - b + 1));
        } else {
            for (std::string w; words >> w;) c.args.push_back(w);
        }
        int count = static_cast<int>(c.args.size());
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
        if (c.name == "wait" && (!ToNumber(c.args[0], d) || d < 0))
            throw ScriptError(c.Where() + ": 'wait' needs a number of seconds");
        if ((c.name == "press" || c.name == "move" || c.name == "release") &&
            (!ToNumber(c.args[0], d) || !ToNumber(c.args[1], d)))
            throw ScriptError(c.Where() + ": '" + c.name + "' needs X Y in window pixels");
        if (c.name == "tap-ui" && !SplitWidget(c.args[0], v, f, idx))
            throw ScriptError(c.Where() + ": 'tap-ui' needs VIEW.FIELD or VIEW.FIELD[i], got '" + c.args[0] + "'");
        if ((c.name == "expect-level" || c.name == "expect-selected") && !ToInt(c.args[0], l))
            throw ScriptError(c.Where() + ": '" + c.name + "' needs a whole number");
        if (c.name == "expect-text") {
            // "VIEW.FIELD[i] TEXT...": the widget, then the rest of the line (may be empty).
            const std::string rest = c.args.empty() ? std::string() : c.args[0];
            const auto space = rest.find_first_of(" \t");
            c.args = {rest.substr(0, space), space == std::string::npos ? std::string() : rest.substr(rest.find_first_not_of(" \t", space))};
            if (!SplitWidget(c.args[0], v, f, idx))
                throw ScriptError(c.Where() + ": 'expect-text' needs VIEW.FIELD and a text, got '" + c.args[0] + "'");
        }
        if (c.name == "key" && !(c.args[0] == "backspace" || (c.args[0].size() == 1 && std::isdigit(static_cast<unsigned char>(c.args[0][0])))))
            throw ScriptError(c.Where() + ": 'key' takes a digit 0 to 9 or 'backspace', got '" + c.args[0] + "'");
        if (c.name == "expect-cell" && (!ToInt(c.args[0], l) || !ToInt(c.args[2], l)))
            throw ScriptError(c.Where() + ": 'expect-cell' needs I THING COUNT");
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<ScriptCommand> ReadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path + ": cannot open the script");
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseScript(ss.str(), path);
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, IScriptHost& host)
    : _commands(std::move(commands)), _host(host) {}

bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& what) {
    _status = Status::Failed;
    _failure = c.Where() + ": " + what;
    return false;
}

ScriptRunner::Status ScriptRunner::Step() {
    if (_status != Status::Running) return _status;
    if (_pendingRelease) { // the second frame of a tap
        _host.PointerEvent(IScriptHost::Pointer::Release, _pendingRelease->first, _pendingRelease->second);
        _pendingRelease.reset();
        _waitFrames = _pace;
        return _status;
    }
    if (_waitFrames > 0) {
        --_waitFrames;
        return _status;
    }
    if (_waitUntil >= 0) {
        if (_host.GameTime() + 1e-9 < _waitUntil) return _status;
        _waitUntil = -1;
    }
    while (_pc < _commands.size()) {
        const ScriptCommand& c = _commands[_pc++];
        const std::string& cmd = c.name;
        double d = 0;
        long l = 0;
        if (cmd == "frames") {
            ToInt(c.args[0], l);
            if (l > 0) {
                _waitFrames = l - 1; // this frame counts as the first
                return _status;
            }
        } else if (cmd == "wait") {
            ToNumber(c.args[0], d);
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
                Fail(c, *err + " (window on top: " + (_host.TopWindow().empty() ? "none" : _host.TopWindow()) +
                            ", level index " + std::to_string(_host.CurrentLevel()) + ")");
                return _status;
            }
            _host.PointerEvent(IScriptHost::Pointer::Move, x, y);
            _host.PointerEvent(IScriptHost::Pointer::Press, x, y);
            _pendingRelease = std::make_pair(x, y);
            return _status;
        } else if (cmd == "press" || cmd == "move" || cmd == "release") {
            double x, y;
            ToNumber(c.args[0], x);
            ToNumber(c.args[1], y);
            auto kind = cmd == "press" ? IScriptHost::Pointer::Press
                        : cmd == "move" ? IScriptHost::Pointer::Move : IScriptHost::Pointer::Release;
            _host.PointerEvent(kind, static_cast<float>(x), static_cast<float>(y));
            return _status;
        } else if (cmd == "back") {
            _host.BackKey();
            return _status; // the key is read on the next frame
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
            _host.TextKey(c.args[0] == "backspace" ? '\b' : c.args[0][0]);
            return _status;
        } else if (cmd == "screenshot") {
            _host.Screenshot(c.args[0]);
        } else if (cmd == "expect-window") {
            std::string top = _host.TopWindow();
            if (top != c.args[0]) {
                Fail(c, "expected window " + c.args[0] + " on top, found " + (top.empty() ? "none" : top));
                return _status;
            }
        } else if (cmd == "expect-pref") {
            auto v = _host.Pref(c.args[0]);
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
        } else if (cmd == "expect-selected") {
            ToInt(c.args[0], l);
            if (_host.SelectedCell() != l) {
                Fail(c, "expected selected cell " + c.args[0] + ", found " + std::to_string(_host.SelectedCell()));
                return _status;
            }
        }
    }
    _status = Status::Finished;
    return _status;
}

} // namespace Vaultry::App
