#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace Vaultry::App {

// A command line the program cannot run with; the text says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::string dataDir;       // prefs, logs and the phone-side stand-in's files
    std::string assetDir;      // the shipped assets
    bool headless = false;
    bool simTime = false;
    long frames = -1;          // quit after this many frames (-1: run until closed)
    std::string screenshot;    // written from the last frame before quitting
    std::string script;        // played, then the program quits
    std::optional<std::uint64_t> seed;
    bool checkAssets = false;
    bool autoplay = false;
    bool debugLog = false;
    bool help = false;
    int width = 540, height = 960;
    bool sizeGiven = false; // --size said: the remembered window geometry does not apply
    // Phone-side stand-in.
    std::string ads = "fill";  // fill | nofill | offline
    float adDelay = 1.0f;
    float adLength = 3.0f;
};

// Parses argv; throws UsageError for unknown options or bad values.
Options ParseOptions(int argc, const char* const* argv);
std::string HelpText();
// $XDG_DATA_HOME/vaultry, else ~/.local/share/vaultry.
std::string DefaultDataDir();

} // namespace Vaultry::App
