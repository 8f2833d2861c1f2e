/*
 * Turns the command line into an Options value, starting from defaults taken from the environment
 * and the disk and overwriting them as switches are read. ParseOptions walks the arguments once,
 * left to right, and passes numbers, seconds and languages to small parsers that either return a
 * checked value or throw UsageError. Nothing is returned from a bad command line, so a caller gets
 * a complete Options or an exception. The asset folder is looked for before any switch is read,
 * and --asset-dir then replaces the result.
 */
#include "app/Options.h"
#include <SDL.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string_view>
#include "localization/LanguageName.h"

#ifndef VAULTRY_ASSET_DIR
// Used when the build defines no asset folder; being relative, it is resolved against the working
// directory.
#define VAULTRY_ASSET_DIR "assets"
#endif

namespace Vaultry::App {

// Picks the folder by environment alone and creates nothing. A variable that is set but empty
// counts as unset, since otherwise the result would be "/vaultry" at the file system root. With
// neither variable usable the folder is relative to the working directory, so the result is never
// empty.
std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/vaultry";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/vaultry";
    return ".vaultry";
}

// The order matters: DefaultAssetDir takes the first match and falls back to the front entry. The
// list has at least one entry, because the built-in folder is added even when SDL cannot tell
// where the program is.
std::vector<std::string> AssetDirCandidates() {
    std::vector<std::string> dirs;
    // An installed game keeps its assets in <prefix>/share/vaultry beside <prefix>/bin.
    if (char* base = SDL_GetBasePath()) {
        // Normalising works on the text alone and needs no existing folder: "/usr/bin/" becomes
        // "/usr/bin/../share/vaultry", then "/usr/share/vaultry".
        dirs.push_back((std::filesystem::path(base) / ".." / "share" / "vaultry").lexically_normal().string());
        // SDL hands over ownership of the string, so it is released here once the path has been
        // copied out of it.
        SDL_free(base);
    }
    dirs.push_back(VAULTRY_ASSET_DIR);
    return dirs;
}

std::string DefaultAssetDir() {
    auto dirs = AssetDirCandidates();
    for (const auto& d : dirs) {
        // The error_code overload reports an unreadable or missing folder as "no such file"
        // instead of throwing, so the search goes on to the next candidate.
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(d) / "settings.json", ec)) return d;
    }
    return dirs.front();
}

// Nothing ties this text to ParseOptions or to the defaults in Options, so a new switch or a
// changed default has to be entered here by hand as well.
std::string HelpText() {
    return R"(Usage: vaultry [options]

A room-escape puzzle game.

Options:
  --help                 show this text and exit
  --data-dir DIR         where preferences, logs and the phone-side files go
                         (default: $XDG_DATA_HOME/vaultry, else ~/.local/share/vaultry)
  --asset-dir DIR        where the game's assets are (default: ../share/vaultry beside
                         the program when installed, else the source tree's assets/)
  --headless             no window; render off screen (screenshots still work)
  --sim-time             simulated clock: 1/60 s per frame, as fast as the CPU allows
  --frames N             quit after N frames
  --screenshot FILE      write the last frame as PNG before quitting
  --script FILE          play a script, then quit (exit 0: ran to its end, 1: an expect
                         failed, 2: bad script)
  --record FILE          write every input event of the run to FILE, with the seed and
                         switches; --script FILE --sim-time replays it frame for frame
  --autoplay             play every level's walkthrough in the window, from the menu on
  --seed N               seed every random draw of the game
  --check-assets         validate every shipped asset; exit 0, or 2 with the messages
  --check-content        print the levels' figures (locks, effects, mechanisms, steps,
                         backdrops, languages), play every walkthrough and check every
                         room's layout; exit 0, or 2 with one message per problem
  --size WxH             window size in pixels (default: as the window was left, else 540x960)
  --renderer KIND        gpu (the graphics card), software (the CPU, least memory) or
                         auto (default: gpu unless that is only a software OpenGL)
  --ads MODE             advertising stand-in: fill, nofill or offline (default fill)
  --ad-delay SECONDS     time an advert takes to load (default 1)
  --ad-length SECONDS    time a full-screen advert shows (default 3)
  --debug-log            print the developers' debug log
  --lang NAME            play in this language for this run: a language name as the
                         table writes it (German, ChineseSimplified) or a two-letter
                         code (de); without it the stored choice, then the system's
  --demo-modules         bind the shared library's network modules against a server on
                         127.0.0.1 and show a native banner and a cross-promotion tile
  --installed-apps LIST  packages the stand-in reports as installed (comma-separated)
  --dev                  designers' mode: F5 reloads the current room from its file, and
                         saving the file reloads it too; a broken file shows its problem
                         on screen and the room as it was stays playable
)";
}

namespace {
// The largest window side: a frame of 8192 x 8192 pixels already takes 256 MB.
constexpr long kMaxWindowSide = 8192;

// Reads a whole decimal number and holds it to min and max, both inclusive. A leading sign is
// accepted by strtol, so it is the range that keeps negative numbers out: --frames has a minimum
// of 1 and refuses "-5".
long ParseLong(std::string_view opt, const std::string& v, long min, long max = LONG_MAX) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    long n = std::strtol(v.c_str(), &end, 10);
    // The empty test is needed because strtol stops at once on "", where *end is already the
    // terminator and the result would pass as 0. The *end test refuses trailing text such as
    // "12abc".
    if (v.empty() || *end != '\0' || errno == ERANGE || n < min || n > max)
        throw UsageError(std::string(opt) + " needs a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", got '" + v + "'");
    return n;
}
std::uint64_t ParseSeed(std::string_view opt, const std::string& v) {
    char* end = nullptr;
    errno = 0;
    unsigned long long n = std::strtoull(v.c_str(), &end, 10);
    // The first character must be a digit because strtoull accepts a minus sign and wraps: "-1"
    // would become the largest 64-bit seed. This also refuses leading spaces and "+".
    if (v.empty() || v[0] < '0' || v[0] > '9' || *end != '\0' || errno == ERANGE)
        throw UsageError(std::string(opt) + " needs a whole number from 0 to " +
                         std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got '" + v + "'");
    return n;
}
float ParseSeconds(std::string_view opt, const std::string& v) {
    char* end = nullptr;
    float f = std::strtof(v.c_str(), &end);
    // Written as !(f >= 0) so that "nan" is refused too, as any comparison with NaN is false. The
    // upper limit of one hour also stops "inf".
    if (v.empty() || *end != '\0' || !(f >= 0) || f > 3600)
        throw UsageError(std::string(opt) + " needs a number of seconds, got '" + v + "'");
    return f;
}
} // namespace

// The enumerator name is tried first and the code second. When both fail, the message lists the
// known names, so the user can correct the switch without opening the help.
Kestrel::Localization::Enums::Language ParseLanguageOption(const std::string& value) {
    using namespace Kestrel::Localization;
    if (auto language = Enums::ParseLanguage(value)) return *language;
    if (auto named = LanguageName::FindByCode(value)) return named->Id;
    std::string names;
    for (const auto& n : Enums::LanguageNames) names += (names.empty() ? "" : ", ") + std::string(n);
    throw UsageError("--lang takes a language name or a two-letter code, got '" + value + "'; the languages are " + names);
}

Options ParseOptions(int argc, const char* const* argv) {
    Options o;
    // Defaults go in before the loop, so a switch simply overwrites them, and the last of several
    // repeats wins.
    o.dataDir = DefaultDataDir();
    o.assetDir = DefaultAssetDir();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as a switch.
        // It is taken as it stands: in "--script --dev" the file name is "--dev". Call it once per
        // switch, since each call consumes one more argument.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError(a + " needs a value");
            return argv[++i];
        };
        // --help only sets a flag and parsing goes on, so an unknown switch after it still throws.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--asset-dir") { o.assetDir = value(); o.assetDirGiven = true; }
        else if (a == "--headless") o.headless = true;
        else if (a == "--sim-time") o.simTime = true;
        else if (a == "--frames") o.frames = ParseLong(a, value(), 1);
        else if (a == "--screenshot") o.screenshot = value();
        else if (a == "--script") o.script = value();
        else if (a == "--record") o.record = value();
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--seed") o.seed = ParseSeed(a, value());
        else if (a == "--check-assets") o.checkAssets = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--debug-log") o.debugLog = true;
        else if (a == "--lang") o.language = ParseLanguageOption(value());
        else if (a == "--renderer") {
            o.renderer = value();
            if (o.renderer != "auto" && o.renderer != "gpu" && o.renderer != "software")
                throw UsageError("--renderer takes auto, gpu or software, got '" + o.renderer + "'");
        }
        else if (a == "--demo-modules") o.demoModules = true;
        else if (a == "--dev") o.dev = true;
        else if (a == "--installed-apps") o.installedApps = value();
        else if (a == "--ads") {
            o.ads = value();
            if (o.ads != "fill" && o.ads != "nofill" && o.ads != "offline")
                throw UsageError("--ads takes fill, nofill or offline, got '" + o.ads + "'");
        } else if (a == "--ad-delay") o.adDelay = ParseSeconds(a, value());
        else if (a == "--ad-length") o.adLength = ParseSeconds(a, value());
        else if (a == "--size") {
            // "768x1024" splits at index 3 into "768" and "1024". A missing side, as in "768x",
            // reaches ParseLong as an empty string and is refused there, as is a second "x". The
            // limits of 64 and kMaxWindowSide keep both casts to int lossless.
            std::string v = value();
            auto x = v.find('x');
            if (x == std::string::npos) throw UsageError("--size takes WxH, e.g. 768x1024, got '" + v + "'");
            o.width = static_cast<int>(ParseLong(a, v.substr(0, x), 64, kMaxWindowSide));
            o.height = static_cast<int>(ParseLong(a, v.substr(x + 1), 64, kMaxWindowSide));
            o.sizeGiven = true;
        } else throw UsageError("unknown option '" + a + "' (see --help)");
    }
    // DefaultDataDir never gives an empty path, so this catches an empty value given on the
    // command line.
    if (o.dataDir.empty()) throw UsageError("--data-dir cannot be empty");
    return o;
}

} // namespace Vaultry::App
