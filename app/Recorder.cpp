/*
 * Writes a run's input as a text script, and reads the switches back from the first command of
 * such a script. A Recorder writes the header when it is built, then puts a frame mark ahead of
 * each frame's events. RecordingHeader and ApplyRecordingHeader are two ends of one format: a
 * switch added to the first must be known to the second, which refuses unknown and missing ones.
 */
#include "app/Recorder.h"
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#ifndef VAULTRY_VERSION
#define VAULTRY_VERSION "dev"
#endif

namespace Vaultry::App {

const char* GameVersion() { return VAULTRY_VERSION; }

namespace {
std::string Num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", v); // exact for a float
    return buf;
}
} // namespace

std::string RecordingHeader(const Options& o) {
    return "recording vaultry " + std::string(GameVersion()) + " seed " + std::to_string(o.seed.value_or(0)) +
           " size " + std::to_string(o.width) + "x" + std::to_string(o.height) + " ads " + o.ads + " ad-delay " +
           Num(o.adDelay) + " ad-length " + Num(o.adLength);
}

Recorder::Recorder(const std::string& path, const Options& options) : _path(path) {
    _out.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!_out) throw std::runtime_error("cannot write the recording " + path);
    // ParseScript drops the '#' line, so the header below it still counts as the first command,
    // the only place the parser accepts it.
    _out << "# Vaultry input recording: replay with --script " << path << " --sim-time\n"
         << RecordingHeader(options) << "\n";
    _out.flush();
}

void Recorder::Mark(long frame) {
    // Events at frames 5, 5 and 7 give "frame 5", two inputs, "frame 7", one input. _frame starts
    // at -1, so frame 0 gets its mark too.
    if (frame == _frame) return;
    _frame = frame;
    _out << "frame " << frame << "\n";
}

void Recorder::Record(long frame, const RecordedInput& in) {
    Mark(frame);
    _out << "input " << in.kind << " " << in.id << " " << Num(in.x) << " " << Num(in.y) << "\n";
    _out.flush();
}

void Recorder::Finish(long lastFrame) {
    // Marks must not go backwards, because a replay fails on a frame that has passed.
    if (lastFrame > _frame) Mark(lastFrame);
    _out.flush();
}

void ApplyRecordingHeader(const std::vector<ScriptCommand>& script, Options& o) {
    if (script.empty() || script.front().name != "recording") return;
    const ScriptCommand& c = script.front();
    std::istringstream words(c.args.empty() ? std::string() : c.args[0]);
    std::string maker, version;
    words >> maker >> version;
    if (maker != "vaultry" || version.empty())
        throw ScriptError(c.Where() + ": not a Vaultry recording header");
    if (version != GameVersion())
        throw ScriptError(c.Where() + ": recorded by Vaultry " + version + ", this is " + GameVersion() +
                          "; replay it with the version that made it");
    // Switches gather in a copy that is assigned at the very end, so a header that throws halfway
    // leaves the caller's options as they were.
    Options r = o;
    bool seed = false, size = false, ads = false, delay = false, length = false;
    auto bad = [&](const std::string& what) { return ScriptError(c.Where() + ": bad recording header: " + what); };
    for (std::string key, value; words >> key;) {
        if (!(words >> value)) throw bad("'" + key + "' has no value");
        char* end = nullptr;
        if (key == "seed") {
            unsigned long long n = std::strtoull(value.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps the value round, hence the look at the first
            // character.
            if (*end || value[0] == '-') throw bad("seed '" + value + "'");
            r.seed = n;
            seed = true;
        } else if (key == "size") {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // Exactly three conversions must succeed: "800x600" gives 800, 'x' and 600, while
            // "800x600a" also fills rest and is refused.
            if (std::sscanf(value.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 64 || h < 64 ||
                w > 8192 || h > 8192)
                throw bad("size '" + value + "'");
            r.width = w;
            r.height = h;
            size = true;
        } else if (key == "ads") {
            if (value != "fill" && value != "nofill" && value != "offline") throw bad("ads '" + value + "'");
            r.ads = value;
            ads = true;
        } else if (key == "ad-delay" || key == "ad-length") {
            float f = std::strtof(value.c_str(), &end);
            // Written as !(f >= 0) so that NaN, which fails every ordered comparison, is refused
            // as well.
            if (*end || !(f >= 0) || f > 3600) throw bad(key + " '" + value + "'");
            (key == "ad-delay" ? r.adDelay : r.adLength) = f;
            (key == "ad-delay" ? delay : length) = true;
        } else {
            throw bad("unknown switch '" + key + "'");
        }
    }
    if (!seed || !size || !ads || !delay || !length) throw bad("a switch is missing");
    o = r;
}

} // namespace Vaultry::App
