#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include "localization/Language.h"

namespace Vaultry::App {

// A command line the program cannot run with; the text says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::string dataDir;       // prefs, logs and the phone-side stand-in's files
    std::string assetDir;      // the shipped assets
    bool assetDirGiven = false; // --asset-dir was on the command line
    bool headless = false;
    bool simTime = false;
    long frames = -1;          // quit after this many frames (-1: run until closed)
    std::string screenshot;    // written from the last frame before quitting
    std::string script;        // played, then the program quits
    std::string record;        // every input event written here as a replayable script
    std::optional<std::uint64_t> seed;
    bool checkAssets = false;
    bool checkContent = false; // the levels' figures against the game's targets
    bool autoplay = false;
    bool debugLog = false;
    bool help = false;
    int width = 540, height = 960;
    std::string renderer = "auto"; // auto | gpu | software
    bool drawHeadless = false;     // headless, draw every frame anyway (frame-cost benchmarks)
    bool sizeGiven = false; // --size said: the remembered window geometry does not apply
    // Phone-side stand-in.
    std::string ads = "fill";  // fill | nofill | offline
    float adDelay = 1.0f;
    float adLength = 3.0f;
    // The language for this run, over the stored choice and the system's (--lang).
    std::optional<Kestrel::Localization::Enums::Language> language;
    std::string installedApps; // comma-separated packages the package manager reports
    bool demoModules = false;  // the network modules against a loopback server (app/demo)
    bool dev = false;          // designers' tools: F5 and saving the room file reload the room
};

// Parses argv; throws UsageError for unknown options or bad values.
Options ParseOptions(int argc, const char* const* argv);
std::string HelpText();
// A language by enumerator name ("German") or two-letter code ("de"); throws UsageError otherwise.
Kestrel::Localization::Enums::Language ParseLanguageOption(const std::string& value);
// $XDG_DATA_HOME/vaultry, else ~/.local/share/vaultry.
std::string DefaultDataDir();
// Where the assets may be, in the order looked at: the installed share folder beside the program,
// then the source tree the program was built from.
std::vector<std::string> AssetDirCandidates();
// The first candidate that holds settings.json, else the installed location (so errors name it).
std::string DefaultAssetDir();

} // namespace Vaultry::App
