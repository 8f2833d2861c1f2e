#pragma once
#include <fstream>
#include <string>
#include <vector>
#include "app/Options.h"
#include "app/Script.h"

namespace Vaultry::App {

// The program's version, written into recordings: a replay must run the game that made it.
const char* GameVersion();

// Writes a run's input as a script that --script replays on the simulated clock: a first line with
// the version and the switches the game's behaviour depends on (seed, window size, advertising
// stand-in), then "frame N" marks and "input" events, flushed as they come so a crash leaves a
// usable file. Options must carry a seed (the program draws one when recording without --seed).
class Recorder {
public:
    Recorder(const std::string& path, const Options& options); // throws std::runtime_error
    void Record(long frame, const RecordedInput& input);
    // The last frame the run played: the replay ends there too.
    void Finish(long lastFrame);
    const std::string& Path() const { return _path; }

private:
    void Mark(long frame);
    std::string _path;
    std::ofstream _out;
    long _frame = -1;
};

// The first line of a recording made with these options.
std::string RecordingHeader(const Options& options);
// When the script is a recording, sets the switches from its first line; a recording from another
// version, or a header that cannot be read, throws ScriptError naming the line.
void ApplyRecordingHeader(const std::vector<ScriptCommand>& script, Options& options);

} // namespace Vaultry::App
